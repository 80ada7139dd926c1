// Lines that hold no token, and a scene text with such a line after every one of its lines, for the
// import tests and the scene text fuzz target: the reader passes over such lines, so the text must import
// as it did without them.
#pragma once

#include <string>

namespace scene_test {

// The forms of a line that holds no token: empty, spaces, a tab, white space, and a line a NUL ends before
// its token; pick chooses one (any value, taken modulo the number of forms).
std::string line_without_token(unsigned pick);
constexpr unsigned kLineWithoutTokenForms = 5;

// The text with `line` (one of the forms above) after each of its line ends (CR LF, CR, LF), each time
// ended the way the line before it ends. So every line of the text keeps its bytes and its line end, and
// the added line is read as one line of its own: it is shorter than a 1000-byte piece, holds no line-end
// byte, and its end cannot join the next byte (a CR is only added after a lone CR, which no LF follows).
// A piece cut is no line end and gets nothing; a line end right after a full piece belongs to that piece
// and ends its line as any other. Nothing goes into a text the reader refuses as UTF-16 (its line ends may
// be halves of UTF-16 characters), and a line that starts with a NUL is not put after the first line end:
// the UTF-16 test takes a line end followed by a NUL in the first line for a UTF-16 one.
std::string with_line_after_each_line(const std::string& text, const std::string& line);

}  // namespace scene_test
