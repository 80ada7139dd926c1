// TextParamC: the text parameter (type 6).
#pragma once

#include <string>

#include "kit/plain_param.h"

// The order of the virtual operations is the contract between modules; do not reorder.
class TextParamC : public PlainParamI {
public:
    static constexpr uint32_t kChunkText = 0x7000;
    // The longest text stored; the loader's buffer holds it and the terminator.
    static constexpr size_t kStoredTextLength = 1024;

    // Empty text.
    TextParamC();
    explicit TextParamC(EditObjectI* original);
    TextParamC(GizmoI* parent, const char* name, const char* text, int id, uint32_t style);
    static TextParamC* create_new(GizmoI* parent, const char* name, const char* text, int id, uint32_t style);

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // copy and restore alike: the base part and the text.
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // The base chunk, then the text cut to 1024 characters; the string write's result.
    int save(ChunkWriterI* writer) override;
    // A stored text longer than 1024 characters keeps its first 1024.
    int load(ChunkReaderC* reader) override;
    int get_type() override;

    // Assigns the text (null: empty); the group's answer.
    virtual int set_text(int time, const char* text);
    // Copies at most size - 1 characters into the buffer (when not null) and fills the rest of it with zero
    // bytes, so the copy is always terminated; returns the parameter's own text.
    virtual const char* get_text(int time, char* buffer, int size);

private:
    std::string text_;
};
