// LineWriterC: the scene text writer's line output: indentation, the chosen line end, and the filler lines
// the options place after text lines, list ends and closing braces.
#pragma once

#include <cstdio>
#include <string>

#include "plugins/orv/import/tools/scene_text_writer.h"

namespace scene_text {

class LineWriterC {
public:
    // Writes to the file, to the text, or to both (either may be null).
    LineWriterC(std::FILE* file, std::string* text, const OptionsC& options);

    // One line at the given indentation (tabs).
    void line(int indent, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    // The "}" that closes a counted list: the parser reads it without a keyword test.
    void list_end(int indent);
    bool ok() const { return ok_; }

private:
    void put_line(const char* data, size_t size);
    void put(const char* data, size_t size);

    std::FILE* file_;
    std::string* text_;
    const char* eol_;
    unsigned filler_places_;
    std::string filler_;
    bool ok_ = true;
};

}  // namespace scene_text
