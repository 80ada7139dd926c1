// Lines that hold no token, put after every line of a scene text.
#include "plugins/orv/import/tests/scene_text_blank_lines.h"

#include "plugins/orv/import/scene_text_reader.h"

namespace scene_test {

std::string line_without_token(unsigned pick)
{
    // What follows the NUL would be a keyword opening a block, were the line read past it.
    static const char kNulLed[] = "\0*NODE_NAME \"Lost\" {";
    const std::string forms[kLineWithoutTokenForms] = {"", "    ", "\t", " \t  \t",
                                                       std::string(kNulLed, sizeof kNulLed - 1)};
    return forms[pick % kLineWithoutTokenForms];
}

std::string with_line_after_each_line(const std::string& text, const std::string& line)
{
    SceneTextReaderC reader;
    reader.open_memory(text.data(), text.size());
    if (reader.looks_like_utf16()) return text;
    const bool nul_led = !line.empty() && line[0] == 0;
    std::string out;
    out.reserve(text.size() * 2);
    bool first_end = true;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i++];
            continue;
        }
        const size_t end_length = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        const std::string end = text.substr(i, end_length);
        out += end;
        i += end_length;
        if (!(first_end && nul_led)) out += line + end;
        first_end = false;
    }
    return out;
}

}  // namespace scene_test
