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
    // Reads a 16-bit length and the text into a 256-byte buffer, terminated.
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

    // Reads a string into a buffer of the given size (text parameters use 1025).
    int read_string_bounded(char* buffer, int buffer_size);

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
    bool hit_end_of_file_ = false;
    std::vector<FilePatch> patches_;
    std::vector<std::string> errors_;
};
