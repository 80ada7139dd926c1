// A scene text with closing braces missing or to spare, for the import tests and the scene text fuzz
// target: a statement (an object, the scene, a material list, a group) ends every other block that is
// open where it stands, the end of the file ends every open block, and a "}" at the top level closes
// nothing, so the text must import as it did with the braces where they belong.
#pragma once

#include <string>

namespace scene_test {

// Where the forms below know that no group is open around a line.
enum class GroupScopeC {
    // Up to the text's first "*GROUP" line, for any text.
    before_first_group,
    // Everywhere, with groups told by counting the lines that hold a "{" against the "}" lines: right only
    // for a text each of whose blocks ends at its own "}" (the fuzz seeds).
    counted,
};

// The text without each "}" line that directly comes before a statement (the next line with a token opens
// one) unless the "}" may close a group, and without its last "}" lines.
std::string without_closing_braces(const std::string& text, GroupScopeC scope);

// The text with a "}" line before each statement that stands at the top level, and one at its end.
std::string with_extra_closing_braces(const std::string& text, GroupScopeC scope);

}  // namespace scene_test
