// Small chunk helpers the parameter, group and effect savers and loaders share: texts cut to their stored
// length, and the name-and-flags head that groups and effects write at the start of their base chunk.
#pragma once

#include <cstdint>
#include <string>

#include "kit/chunk_writer.h"

class ChunkReaderC;

// Longest text stored for a name or label; readers pass buffers one byte larger.
constexpr size_t kStoredNameLength = 255;

// Writes at most max_length characters of the text as a chunk string; the write's result.
int write_cut_string(ChunkWriterI* writer, const std::string& text, size_t max_length);

// The name (cut to 255 characters), then the flags as 4 bytes; the flags write's result.
int write_name_and_flags(ChunkWriterI* writer, const std::string& name, uint32_t flags);

// Reads what write_name_and_flags wrote; a field the reader cannot deliver leaves the name empty or the
// flags unchanged. The flags read's code.
int read_name_and_flags(ChunkReaderC* reader, std::string* name, uint32_t* flags);
