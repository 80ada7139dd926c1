// The scene text fuzz target's seeds, as the seed tool writes them and the import tests read them.
#pragma once

#include <string>
#include <vector>

namespace scene_text {

struct SeedSceneC {
    std::string name;  // the seed's file name
    std::string text;
};

// Whole scenes of two exporter versions and line-end forms, and each block group alone (after the
// header, the scene block and the one-material list, so that the fuzzer mutates small files) in every
// line-end form, and with blank and white-space lines after text lines, list ends and closing braces.
std::vector<SeedSceneC> seed_scenes();

}  // namespace scene_text
