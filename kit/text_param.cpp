// The text parameter: its value, the bounded copy out, and its text chunk.
#include "kit/text_param.h"

#include <cstring>

#include "kit/contracts/chunk_reader.h"
#include "kit/param_chunk_io.h"

TextParamC::TextParamC() {}

TextParamC::TextParamC(EditObjectI* original) : PlainParamI(original) {}

// A null text becomes the empty string.
TextParamC::TextParamC(GizmoI* parent, const char* name, const char* text, int id, uint32_t style)
    : PlainParamI(parent, name, id, style), text_(text ? text : "")
{}

TextParamC* TextParamC::create_new(GizmoI* parent, const char* name, const char* text, int id, uint32_t style)
{
    return new TextParamC(parent, name, text, id, style);
}

RootObjectI* TextParamC::create() { return new TextParamC(); }
EditObjectI* TextParamC::create_from(EditObjectI* original) { return new TextParamC(original); }

void TextParamC::copy(EditObjectI* source)
{
    TextParamC* other = static_cast<TextParamC*>(source);
    // A null source, or the parameter itself, leaves everything unchanged.
    if (!other || other == this) return;
    take_base(*other);
    text_ = other->text_;
}

void TextParamC::restore(EditObjectI* source) { copy(source); }

int TextParamC::save(ChunkWriterI* writer)
{
    save_base(writer);
    writer->begin_chunk(kChunkText, kParamChunkVersion);
    // The text is cut to kStoredTextLength characters; only the string write's code is returned.
    const int result = write_cut_string(writer, text_, kStoredTextLength);
    writer->end_chunk();
    return result;
}

int TextParamC::load(ChunkReaderC* reader)
{
    return load_param_chunks(reader, [this](uint32_t id, ChunkReaderC* level) -> int {
        // Chunks other than the text chunk get ok from this callback.
        if (id != kChunkText) return kChunkOk;
        // The buffer is zeroed and the read is bounded by its size of 1025, so text_ takes a
        // terminated string; text_ is assigned before the read's result is returned.
        char text[kStoredTextLength + 1] = {};
        const int result = level->read_string_bounded(text, sizeof text);
        text_ = text;
        return result;
    });
}

int TextParamC::get_type() { return kParamText; }

int TextParamC::set_text(int time, const char* text)
{
    text_ = text ? text : "";
    return notify_parent(time);
}

const char* TextParamC::get_text(int time, char* buffer, int size)
{
    if (buffer && size > 0) {
        // Example: size 4 and text "hello": room 3, length 3, "hel" is copied and one zero byte
        // follows; with size 8, five characters and three zero bytes.
        const size_t room = size_t(size) - 1;
        const size_t length = text_.size() < room ? text_.size() : room;
        std::memcpy(buffer, text_.data(), length);
        std::memset(buffer + length, 0, size_t(size) - length);
    }
    // The pointer is the parameter's own storage and stays valid only until the text changes.
    return text_.c_str();
}
