// The scene text writer's line output.
#include "plugins/orv/import/tools/scene_text_lines.h"

#include <cstdarg>
#include <cstring>

namespace scene_text {

// cr takes precedence over lf; with neither set, lines end in "\r\n". A null filler becomes an
// empty string, which makes each filler line blank.
LineWriterC::LineWriterC(std::FILE* file, std::string* text, const OptionsC& options)
    : file_(file), text_(text), eol_(options.cr   ? "\r"
                                     : options.lf ? "\n"
                                                  : "\r\n"),
      filler_places_(options.filler_places), filler_(options.filler ? options.filler : "")
{}

void LineWriterC::line(int indent, const char* format, ...)
{
    char buffer[512];
    int n = 0;
    // Tabs first, then the formatted text after them; indent must stay well below the 512-byte
    // buffer.
    for (; n < indent; ++n) buffer[n] = '\t';
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer + n, sizeof buffer - size_t(n), format, args);
    va_end(args);
    // vsnprintf returns the full length it wanted, so n is clamped to the last byte before the
    // terminator. For example, indent 2 and 600 formatted bytes give 510 free bytes, so n becomes
    // 2 + 509 = 511.
    if (written > 0) n += written < int(sizeof buffer) - n ? written : int(sizeof buffer) - n - 1;
    put_line(buffer, size_t(n));
    const char* content = buffer + indent;
    // Only a line that is exactly "}" after its tabs counts as a closing brace. Any line
    // containing a double quote counts as text.
    const bool closing_brace = std::strcmp(content, "}") == 0;
    const bool text = std::strchr(content, '"') != nullptr;
    if ((closing_brace && (filler_places_ & kAfterBrace)) || (text && (filler_places_ & kAfterText)))
        put_line(filler_.data(), filler_.size());
}

void LineWriterC::list_end(int indent)
{
    const std::string closing = std::string(size_t(indent), '\t') + "}";
    put_line(closing.data(), closing.size());
    if (filler_places_ & kAfterList) put_line(filler_.data(), filler_.size());
}

void LineWriterC::put_line(const char* data, size_t size)
{
    put(data, size);
    put(eol_, std::strlen(eol_));
}

// Appends to the text first, then writes to the file. A single short fwrite leaves ok_ false for
// the rest of the writer's life.
void LineWriterC::put(const char* data, size_t size)
{
    if (text_) text_->append(data, size);
    if (file_ && std::fwrite(data, 1, size, file_) != size) ok_ = false;
}

}  // namespace scene_text
