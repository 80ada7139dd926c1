// Test support: chunk bytes typed in by hand, saving through the host's memory writer and loading
// through the real chunk reader from a scratch file.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/chunk_memory_writer.h"
#include "host/scratch_file.h"
#include "kit/edit_object.h"
#include "player/chunk_reader.h"

namespace chunk_test {

using Bytes = std::vector<unsigned char>;

// Little-endian field builder for expected layouts.
class Layout {
public:
    Layout& u8(unsigned value)
    {
        bytes_.push_back((unsigned char)value);
        return *this;
    }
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
    // A chunk: id, version, size including the 12 header bytes, then the body.
    Layout& chunk(uint32_t id, uint32_t version, const Layout& body)
    {
        u32(id).u32(version).u32(uint32_t(12 + body.bytes_.size()));
        bytes_.insert(bytes_.end(), body.bytes_.begin(), body.bytes_.end());
        return *this;
    }
    // A chunk header whose size is given as is (for bodies cut short).
    Layout& header(uint32_t id, uint32_t version, uint32_t size) { return u32(id).u32(version).u32(size); }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

constexpr char kSignature[] = "QUORR|VELMORIX";
constexpr int kSignatureLength = 14;
constexpr uint32_t kOuterId = 0x7000;

// What `object` writes, inside one outer chunk, without the signature and the outer header.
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

// Loads `object` from `body` placed as the content of one outer chunk of a document file.
inline int load_body(EditObjectI& object, const Bytes& body)
{
    Layout document;
    Layout inner;
    for (unsigned char byte : body) inner.u8(byte);
    document.chunk(kOuterId, 1, inner);
    Bytes file(kSignature, kSignature + kSignatureLength);
    file.insert(file.end(), document.bytes().begin(), document.bytes().end());

    ScratchFileC scratch("time_chunks");
    if (!scratch.write_bytes(file)) return -1;
    ChunkReaderC reader(nullptr);
    if (reader.open(scratch.path(), kSignature, kSignatureLength) != kChunkOk) return -1;
    if (reader.open_chunk() != kChunkOk) return -1;
    return object.load(&reader);
}

}  // namespace chunk_test
