// Reading the body of the innermost open chunk while counting what is left of it, so that a stored count
// is checked against the bytes that can hold it before anything is allocated.
#pragma once

#include <cstdint>

#include "kit/chunk_codes.h"
#include "kit/contracts/chunk_reader.h"

class ChunkBodyC {
public:
    // Call right after the chunk was opened.
    explicit ChunkBodyC(ChunkReaderC* reader) : reader_(reader), left_(reader->get_chunk_size()) {}

    // The reader's code; the count of bytes left drops by what was asked for.
    int read(void* buffer, uint32_t bytes)
    {
        left_ = bytes < left_ ? left_ - bytes : 0;
        return reader_->read(buffer, int(bytes));
    }
    template <typename T>
    int read_value(T* value)
    {
        return read(value, uint32_t(sizeof(T)));
    }
    // Whether count elements of that size fit into what is left of the chunk.
    bool fits(uint64_t count, uint32_t element_bytes) const { return count * element_bytes <= left_; }
    uint32_t left() const { return left_; }

private:
    ChunkReaderC* reader_;
    uint32_t left_;
};
