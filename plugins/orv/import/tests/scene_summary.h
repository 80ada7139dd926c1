// What one scene import gave, written out a line per object, so that two imports of the same scene written
// two ways compare line by line: for the import tests and the scene text fuzz target (no GoogleTest).
#pragma once

#include <string>
#include <vector>

struct SceneContentsC;

namespace scene_test {

// The outcome (ok, or the error), the four timing words, the files requested in order, then each
// material, node (depth-first, with its path of names), camera and light: its names, kinds, list counts,
// key counts and attribute names, and a digest of its saved document form, which holds every value the
// player reads back. Saving evaluates the objects at tick 0, as the document save does.
std::vector<std::string> describe_import(bool ok, const std::string& error, const SceneContentsC& scene,
                                         const std::vector<std::string>& requests);

// "" when the two descriptions are the same; otherwise the first line where they part, in both.
std::string first_difference(const std::vector<std::string>& expected,
                             const std::vector<std::string>& actual);

}  // namespace scene_test
