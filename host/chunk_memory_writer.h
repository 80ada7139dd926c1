// A chunk writer that keeps the document in memory; ready to write at construction.
#pragma once

#include <vector>

#include "host/chunk_stream_writer.h"

class ChunkMemoryWriterC : public ChunkStreamWriterI {
public:
    ChunkMemoryWriterC() = default;

    // Starts a new document holding only the signature; the path is not used.
    int open(const char* path, const void* signature, int length) override;
    // Ends the chunks still open; the bytes stay. The first failure's code, else 0.
    int close() override;

    // Everything written so far.
    const std::vector<unsigned char>& bytes() const { return bytes_; }

protected:
    bool put(const void* data, size_t bytes) override;
    bool patch(int64_t offset, const unsigned char (&bytes)[4]) override;
    bool is_open() const override { return true; }

private:
    std::vector<unsigned char> bytes_;
};
