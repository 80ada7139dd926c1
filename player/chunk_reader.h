// Reading side of the chunk format: nested chunks with sticky result codes, plus the registry,
// file-index patches and error texts that loaders need. Every module calls it through its virtuals.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/chunk_codes.h"

class ClassRegistryC;
class FileHandleC;

class ChunkReaderC {
public:
    explicit ChunkReaderC(ClassRegistryC* registry);

    // The order of these operations is the contract between modules; do not reorder.
    virtual ~ChunkReaderC();
    // 0, 3 (already open or unreadable) or 6 (wrong signature).
    virtual int open(const char* path, const void* signature, int length);
    virtual int close();
    virtual int open_chunk();
    virtual uint32_t get_chunk_id();
    virtual uint32_t get_chunk_version();
    // Data size of the innermost chunk (its size less the header).
    virtual uint32_t get_chunk_size();
    virtual int get_depth();
    virtual int pop_chunk();
    virtual int close_chunk();
    virtual int read(void* buffer, int bytes);
    // Reads a 16-bit length and the text into a 256-byte buffer, terminated; a longer text is cut to
    // 255 bytes and the rest of it skipped.
    virtual int read_string(char* buffer);
    virtual int get_state();
    virtual void add_file_patch(FileHandleC** slot, int file_index);
    virtual int get_patch_count();
    virtual FileHandleC** get_patch_slot(int index);
    virtual int get_patch_file_index(int index);
    virtual ClassRegistryC* get_registry();
    virtual int get_error_count();
    virtual const char* get_error_text(int index);
    virtual void add_error(const char* text);

    // The longest text read_string stores; callers pass buffers one byte larger.
    static constexpr int kMaxString = 255;

    // Reads a string into a buffer of the given size (text parameters use 1025), cut to size - 1 bytes;
    // inline and built on read() alone, so every module may call it on the player's reader.
    inline int read_string_bounded(char* buffer, int buffer_size);

    // Current file position; it never leaves [0, file size]. For tests and the fuzz target.
    int64_t get_position() const { return position_; }
    // File size taken at open, 0 when closed.
    int64_t get_file_size() const { return file_size_; }

private:
    struct OpenChunk {
        uint32_t id;
        uint32_t version;
        uint32_t data_size;
        int64_t end;
    };
    struct FilePatch {
        FileHandleC** slot;
        int file_index;
    };

    ClassRegistryC* registry_;
    std::FILE* file_ = nullptr;
    std::vector<OpenChunk> chunks_;
    int state_ = kChunkOk;
    int64_t file_size_ = 0;
    int64_t position_ = 0;
    // A read came up short; the next open_chunk reports the end of the file.
    bool hit_end_of_file_ = false;
    std::vector<FilePatch> patches_;
    std::vector<std::string> errors_;

    bool read_bytes(void* buffer, int64_t bytes);
    bool seek_to(int64_t position);
    // Makes the reader sticky 5 and returns 5.
    int fail();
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
