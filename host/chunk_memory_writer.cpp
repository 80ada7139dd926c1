// The in-memory chunk writer.
#include "host/chunk_memory_writer.h"

#include <cstring>

// Any earlier bytes are discarded; a zero length gives an empty document whose offsets start at 0.
int ChunkMemoryWriterC::open(const char* path, const void* signature, int length)
{
    bytes_.clear();
    restart(0);
    if (length < 0 || (length > 0 && !signature)) return fail(kChunkReadError);
    const unsigned char* first = static_cast<const unsigned char*>(signature);
    bytes_.assign(first, first + length);
    restart(length);
    return kChunkOk;
}

// The bytes are kept after close, so they can be read with bytes() afterward.
int ChunkMemoryWriterC::close()
{
    end_all_chunks();
    return get_state();
}

bool ChunkMemoryWriterC::put(const void* data, size_t bytes)
{
    const unsigned char* first = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), first, first + bytes);
    return true;
}

bool ChunkMemoryWriterC::patch(int64_t offset, const unsigned char (&bytes)[4])
{
    // Only bytes already written can be patched, such as a chunk's size field.
    if (offset < 0 || size_t(offset) + 4 > bytes_.size()) return false;
    std::memcpy(bytes_.data() + offset, bytes, 4);
    return true;
}
