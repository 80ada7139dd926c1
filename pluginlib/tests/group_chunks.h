// Test support for the parameter groups: chunk bytes typed in field by field, a group saved through the
// host's memory writer and split into its top-level chunks, and bytes loaded through the real chunk reader.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/chunk_memory_writer.h"
#include "host/scratch_file.h"
#include "kit/edit_object.h"
#include "player/chunk_reader.h"

namespace group_test {

using Bytes = std::vector<unsigned char>;

// Little-endian fields and chunks.
class Layout {
public:
    Layout& u32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i) bytes_.push_back((unsigned char)(value >> (8 * i)));
        return *this;
    }
    Layout& i32(int32_t value) { return u32(uint32_t(value)); }
    Layout& f32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return u32(bits);
    }
    Layout& str(const std::string& text)
    {
        bytes_.push_back((unsigned char)(text.size() & 0xFF));
        bytes_.push_back((unsigned char)(text.size() >> 8));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // id, version, size including the 12 header bytes, then the body.
    Layout& chunk(uint32_t id, uint32_t version, const Layout& body)
    {
        u32(id).u32(version).u32(uint32_t(12 + body.bytes_.size()));
        bytes_.insert(bytes_.end(), body.bytes_.begin(), body.bytes_.end());
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// The stored form of an integer parameter that holds `value` with no range: base and value chunk.
inline Layout int_param_body(int32_t value, uint32_t flags = 0x280)
{
    Layout body;
    body.chunk(0x1000, 1, Layout().u32(flags).i32(60));
    body.chunk(0x2000, 1, Layout().i32(value).i32(1).i32(0).i32(0));
    return body;
}

constexpr char kSignature[] = "QUORR|VELMORIX";
constexpr int kSignatureLength = 14;
constexpr uint32_t kOuterId = 0x4000;

// What the object writes inside one outer chunk (the signature and the outer header left out).
inline Bytes saved_body(EditObjectI& object, int* result = nullptr)
{
    ChunkMemoryWriterC writer;
    writer.open(nullptr, kSignature, kSignatureLength);
    writer.begin_chunk(kOuterId, 1);
    const int code = object.save(&writer);
    writer.end_chunk();
    writer.close();
    if (result) *result = code;
    const Bytes& all = writer.bytes();
    return Bytes(all.begin() + kSignatureLength + 12, all.end());
}

// One chunk of a level: its header fields and body.
struct Chunk {
    uint32_t id;
    uint32_t version;
    Bytes body;
};

// The top-level chunks of a body as the writer laid them out; stops at the first malformed header.
inline std::vector<Chunk> split_chunks(const Bytes& body)
{
    auto le32 = [&](size_t at) {
        return uint32_t(body[at]) | uint32_t(body[at + 1]) << 8 | uint32_t(body[at + 2]) << 16 |
               uint32_t(body[at + 3]) << 24;
    };
    std::vector<Chunk> chunks;
    for (size_t at = 0; at + 12 <= body.size();) {
        const uint32_t size = le32(at + 8);
        if (size < 12 || at + size > body.size()) break;
        chunks.push_back(Chunk{le32(at), le32(at + 4), Bytes(body.begin() + long(at) + 12, body.begin() + long(at + size))});
        at += size;
    }
    return chunks;
}

// Loads the object from `body`, placed as the content of one outer chunk of a document file; -1 when the
// document cannot be set up.
inline int load_body(EditObjectI& object, const Bytes& body)
{
    Bytes file(kSignature, kSignature + kSignatureLength);
    Layout outer;
    outer.u32(kOuterId).u32(1).u32(uint32_t(12 + body.size()));
    file.insert(file.end(), outer.bytes().begin(), outer.bytes().end());
    file.insert(file.end(), body.begin(), body.end());

    ScratchFileC scratch("render_groups");
    if (!scratch.write_bytes(file)) return -1;
    ChunkReaderC reader(nullptr);
    if (reader.open(scratch.path(), kSignature, kSignatureLength) != kChunkOk) return -1;
    if (reader.open_chunk() != kChunkOk) return -1;
    return object.load(&reader);
}

inline int load_body(EditObjectI& object, const Layout& body) { return load_body(object, body.bytes()); }

}  // namespace group_test
