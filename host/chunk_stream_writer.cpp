// The host's chunk writer core: headers, size patching, strings and the sticky failure code.
#include "host/chunk_stream_writer.h"

#include <cstring>

namespace {

// A header holds the id, the version and the size, four little-endian bytes each.
constexpr int64_t kHeaderBytes = 12;

void put_le32(unsigned char* out, uint32_t value)
{
    // Low byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out[i] = (unsigned char)(value >> (8 * i));
}

}  // namespace

void ChunkStreamWriterI::begin_chunk(uint32_t id, uint32_t version)
{
    // The offset is taken before the header, so the size covers the header: an empty chunk has
    // size 12.
    const int64_t start = written_;
    unsigned char header[kHeaderBytes];
    put_le32(header, id);
    put_le32(header + 4, version);
    put_le32(header + 8, 0);
    // Pushed even when the write fails, so begin/end stay paired for the saver.
    starts_.push_back(start);
    write(header, sizeof header);
}

void ChunkStreamWriterI::end_chunk()
{
    if (starts_.empty()) return;
    const int64_t start = starts_.back();
    starts_.pop_back();
    // After a failure the start is still popped, keeping depth correct, but nothing is patched.
    if (state_ != kChunkOk || !is_open()) return;
    const int64_t size = written_ - start;
    if (size > int64_t(UINT32_MAX)) {
        fail(kChunkReadError);
        return;
    }
    unsigned char stored[4];
    put_le32(stored, uint32_t(size));
    // The size field is the last four bytes of the header, eight bytes after its start.
    if (!patch(start + 8, stored)) fail(kChunkReadError);
}

int ChunkStreamWriterI::write(const void* data, uint32_t bytes)
{
    // Once a write has failed, every later write returns that code without writing. written_ only
    // grows on success, so patch offsets stay correct.
    if (state_ != kChunkOk) return state_;
    if (!is_open()) return kChunkNothingOpen;
    if (bytes == 0) return kChunkOk;
    if (!data || !put(data, bytes)) return fail(kChunkReadError);
    written_ += bytes;
    return kChunkOk;
}

int ChunkStreamWriterI::write_string(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    if (length > 0xFFFF) return fail(kChunkReadError);
    // The length is stored low byte first: a three-byte text is written as 03 00 followed by its
    // three bytes. A null text stores length 0.
    const unsigned char stored[2] = {(unsigned char)(length & 0xFF), (unsigned char)(length >> 8)};
    write(stored, 2);
    return write(text, uint32_t(length));
}

void ChunkStreamWriterI::restart(int64_t written)
{
    starts_.clear();
    written_ = written;
    state_ = kChunkOk;
}

void ChunkStreamWriterI::end_all_chunks()
{
    while (!starts_.empty()) end_chunk();
}

int ChunkStreamWriterI::fail(int code)
{
    // Only the first failure is kept; later failures return it unchanged.
    if (state_ == kChunkOk) state_ = code;
    return state_;
}
