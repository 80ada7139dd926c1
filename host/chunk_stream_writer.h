// The host's chunk writer core: 12-byte headers, sizes fixed at end_chunk, strings, a sticky failure code.
// It cuts no text (the savers do); where the bytes go is left to the memory and file writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/chunk_codes.h"
#include "kit/chunk_writer.h"

class ChunkStreamWriterI : public ChunkWriterI {
public:
    // Writes id, version and a size that end_chunk fills in.
    void begin_chunk(uint32_t id, uint32_t version) override;
    // Fixes the innermost chunk's size (header included); ignored with no chunk open.
    void end_chunk() override;
    // 0, 3 when nothing is open to write to, 5 after any failed write (sticky).
    int write(const void* data, uint32_t bytes) override;
    // A 16-bit length and the bytes; a text longer than 65535 bytes cannot be stored and fails with 5.
    int write_string(const char* text) override;

    // Number of chunks begun and not yet ended.
    int get_depth() const { return int(starts_.size()); }
    // 0, or the code of the first failure since open.
    int get_state() const { return state_; }

protected:
    // Appends bytes at the end of what was written.
    virtual bool put(const void* data, size_t bytes) = 0;
    // Overwrites four bytes at an offset already written.
    virtual bool patch(int64_t offset, const unsigned char (&bytes)[4]) = 0;
    // True while there is a place to write to.
    virtual bool is_open() const = 0;

    // Forgets open chunks and failures; the next write starts at offset `written`.
    void restart(int64_t written);
    // Ends every chunk still open, so a closed stream is always well formed.
    void end_all_chunks();
    int fail(int code);

private:
    std::vector<int64_t> starts_;
    int64_t written_ = 0;
    int state_ = kChunkOk;
};
