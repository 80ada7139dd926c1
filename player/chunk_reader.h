// The player's chunk reader: nested chunks read from a file with sticky result codes, plus the registry,
// file-index patches and error texts that loaders need. Modules call it through kit/contracts/chunk_reader.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/contracts/chunk_reader.h"

class FileChunkReaderC final : public ChunkReaderC {
public:
    explicit FileChunkReaderC(ClassRegistryC* registry);
    ~FileChunkReaderC() override;

    int open(const char* path, const void* signature, int length) override;
    int close() override;
    int open_chunk() override;
    uint32_t get_chunk_id() override;
    uint32_t get_chunk_version() override;
    uint32_t get_chunk_size() override;
    int get_depth() override;
    int pop_chunk() override;
    int close_chunk() override;
    int read(void* buffer, int bytes) override;
    int read_string(char* buffer) override;
    int get_state() override;
    void add_file_patch(FileHandleC** slot, int file_index) override;
    int get_patch_count() override;
    FileHandleC** get_patch_slot(int index) override;
    int get_patch_file_index(int index) override;
    ClassRegistryC* get_registry() override;
    int get_error_count() override;
    const char* get_error_text(int index) override;
    void add_error(const char* text) override;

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
