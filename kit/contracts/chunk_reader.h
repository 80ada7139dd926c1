// The chunk reader as every module calls it: nested chunks with sticky result codes, plus the registry,
// file-index patches and error texts that loaders need. The player's file-backed reader implements it.
#pragma once

#include <cstdint>

#include "kit/chunk_codes.h"

class ClassRegistryC;
class FileHandleC;

class ChunkReaderC {
public:
    ChunkReaderC(const ChunkReaderC&) = delete;
    ChunkReaderC& operator=(const ChunkReaderC&) = delete;

    // The order of these operations is the contract between modules; do not reorder.
    virtual ~ChunkReaderC() {}
    // 0, 3 (already open or unreadable) or 6 (wrong signature).
    virtual int open(const char* path, const void* signature, int length) = 0;
    virtual int close() = 0;
    virtual int open_chunk() = 0;
    virtual uint32_t get_chunk_id() = 0;
    virtual uint32_t get_chunk_version() = 0;
    // Data size of the innermost chunk (its size less the header).
    virtual uint32_t get_chunk_size() = 0;
    virtual int get_depth() = 0;
    virtual int pop_chunk() = 0;
    virtual int close_chunk() = 0;
    virtual int read(void* buffer, int bytes) = 0;
    // Reads a 16-bit length and the text into a 256-byte buffer, terminated; a longer text is cut to
    // 255 bytes and the rest of it skipped.
    virtual int read_string(char* buffer) = 0;
    virtual int get_state() = 0;
    virtual void add_file_patch(FileHandleC** slot, int file_index) = 0;
    virtual int get_patch_count() = 0;
    virtual FileHandleC** get_patch_slot(int index) = 0;
    virtual int get_patch_file_index(int index) = 0;
    virtual ClassRegistryC* get_registry() = 0;
    virtual int get_error_count() = 0;
    virtual const char* get_error_text(int index) = 0;
    virtual void add_error(const char* text) = 0;

    // The longest text read_string stores; callers pass buffers one byte larger.
    static constexpr int kMaxString = 255;

    // Reads a string into a buffer of the given size (text parameters use 1025), cut to size - 1 bytes;
    // inline and built on read() alone, so every module may call it on the player's reader.
    inline int read_string_bounded(char* buffer, int buffer_size);

protected:
    ChunkReaderC() = default;
};

int ChunkReaderC::read_string_bounded(char* buffer, int buffer_size)
{
    if (buffer && buffer_size > 0) buffer[0] = 0;
    unsigned char stored[2];
    int code = read(stored, 2);
    if (code != kChunkOk) return code;
    const int length = stored[0] | stored[1] << 8;
    const int room = buffer && buffer_size > 0 ? buffer_size - 1 : 0;
    const int keep = length < room ? length : room;
    code = read(buffer, keep);
    if (code != kChunkOk) {
        if (room > 0) buffer[0] = 0;
        return code;
    }
    if (buffer && buffer_size > 0) buffer[keep] = 0;
    // The bytes that do not fit are skipped so the next field starts where the writer put it.
    char skipped[256];
    for (int left = length - keep; left > 0;) {
        const int step = left < int(sizeof skipped) ? left : int(sizeof skipped);
        code = read(skipped, step);
        if (code != kChunkOk) return code;
        left -= step;
    }
    return kChunkOk;
}
