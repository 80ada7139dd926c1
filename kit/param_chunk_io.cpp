// Chunk helpers shared by the parameter, group and effect savers and loaders.
#include "kit/param_chunk_io.h"

#include "kit/contracts/chunk_reader.h"

int write_cut_string(ChunkWriterI* writer, const std::string& text, size_t max_length)
{
    // The text is cut by char count: a 300-character name keeps its first 255.
    if (text.size() <= max_length) return writer->write_string(text.c_str());
    return writer->write_string(text.substr(0, max_length).c_str());
}

int write_name_and_flags(ChunkWriterI* writer, const std::string& name, uint32_t flags)
{
    write_cut_string(writer, name, kStoredNameLength);
    return writer->write(&flags, 4);
}

int read_name_and_flags(ChunkReaderC* reader, std::string* name, uint32_t* flags)
{
    // The zeroed buffer is one byte over the stored length, so a failed string read leaves an
    // empty name. The flags are written back only on kChunkOk.
    char text[kStoredNameLength + 1] = {};
    reader->read_string_bounded(text, sizeof text);
    *name = text;
    uint32_t stored = *flags;
    const int code = reader->read(&stored, 4);
    if (code == kChunkOk) *flags = stored;
    return code;
}
