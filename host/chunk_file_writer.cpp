// The document file chunk writer.
#include "host/chunk_file_writer.h"

// Destroying an open writer ends its open chunks and closes the file.
ChunkFileWriterC::~ChunkFileWriterC() { close(); }

int ChunkFileWriterC::open(const char* path, const void* signature, int length)
{
    // A writer that is already open is left as it was and returns the nothing-open code.
    if (file_ || !path) return kChunkNothingOpen;
    file_ = std::fopen(path, "wb");
    if (!file_) return kChunkNothingOpen;
    // Failures are cleared before the signature is written. Afterwards the offset restarts at the
    // signature's length, so chunk offsets count from the file's start.
    restart(0);
    if (length < 0 || (length > 0 && !signature)) return fail(kChunkReadError);
    if (length > 0 && !put(signature, size_t(length))) return fail(kChunkReadError);
    restart(length);
    return kChunkOk;
}

int ChunkFileWriterC::close()
{
    if (!file_) return kChunkOk;
    end_all_chunks();
    // A failing fclose is recorded, but the file is treated as closed either way.
    if (std::fclose(file_) != 0) fail(kChunkReadError);
    file_ = nullptr;
    return get_state();
}

bool ChunkFileWriterC::put(const void* data, size_t bytes)
{
    return std::fwrite(data, 1, bytes, file_) == bytes;
}

bool ChunkFileWriterC::patch(int64_t offset, const unsigned char (&bytes)[4])
{
    // After the size is patched, the position returns to the end so later puts append.
    return std::fseek(file_, long(offset), SEEK_SET) == 0 && std::fwrite(bytes, 1, 4, file_) == 4 &&
           std::fseek(file_, 0, SEEK_END) == 0;
}
