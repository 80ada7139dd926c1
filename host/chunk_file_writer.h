// A chunk writer that writes a document file, going back to fill in each chunk's size at end_chunk.
#pragma once

#include <cstdio>

#include "host/chunk_stream_writer.h"

class ChunkFileWriterC : public ChunkStreamWriterI {
public:
    ChunkFileWriterC() = default;
    ChunkFileWriterC(const ChunkFileWriterC&) = delete;
    ChunkFileWriterC& operator=(const ChunkFileWriterC&) = delete;
    ~ChunkFileWriterC() override;

    // Creates the file and writes the signature: 0, 3 (already open, or the file cannot be created) or 5.
    int open(const char* path, const void* signature, int length) override;
    // Ends the chunks still open and closes the file: the first failure's code, else 0.
    int close() override;

protected:
    bool put(const void* data, size_t bytes) override;
    bool patch(int64_t offset, const unsigned char (&bytes)[4]) override;
    bool is_open() const override { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};
