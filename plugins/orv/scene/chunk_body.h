// Reading the body of the innermost open chunk while counting what is left of it, so that a stored count
// is checked against the bytes that can hold it before anything is allocated.
#pragma once

#include <cstdint>

#include "kit/contracts/chunk_reader.h"
#include "kit/le_record.h"

// Little-endian fields and stored bytes from the chunk, each read asking the reader once.
class ChunkBodyC : public LeRecordReaderC {
public:
    // Call right after the chunk was opened.
    explicit ChunkBodyC(ChunkReaderC* reader) : LeRecordReaderC(reader), size_(reader->get_chunk_size()) {}

    // Whether count elements of that size fit into what is left of the chunk.
    bool fits(uint64_t count, uint32_t element_bytes) const { return count * element_bytes <= left(); }
    // The chunk's size less what the reads so far asked for.
    uint32_t left() const { return taken() < size_ ? size_ - taken() : 0; }

private:
    uint32_t size_;
};
