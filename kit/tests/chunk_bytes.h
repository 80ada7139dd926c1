// Test support, the one builder of chunk bytes for every test and fuzz target: fields and chunks typed
// in by hand, documents (signature first), a level split into its chunks, saving through the host's
// memory writer and loading through the real chunk reader from a scratch file.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "host/scratch_file.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/document_format.h"
#include "kit/edit_object.h"
#include "kit/le_bytes.h"

namespace chunk_test {

using Bytes = std::vector<unsigned char>;

// Little-endian field builder for expected layouts.
class Layout {
public:
    Layout& u8(unsigned value)
    {
        data.push_back((unsigned char)value);
        return *this;
    }
    Layout& u16(uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
    Layout& u32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i) data.push_back((unsigned char)(value >> (8 * i)));
        return *this;
    }
    Layout& i32(int32_t value) { return u32(uint32_t(value)); }
    Layout& f32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return u32(bits);
    }
    // A 16-bit length and the characters.
    Layout& str(const std::string& text)
    {
        u16(uint16_t(text.size()));
        return chars(text);
    }
    // The characters alone, with no length.
    Layout& chars(const std::string& text)
    {
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Layout& fill(size_t count, unsigned char value)
    {
        data.insert(data.end(), count, value);
        return *this;
    }
    // A chunk: id, version, size including the 12 header bytes, then the body.
    Layout& chunk(uint32_t id, uint32_t version, const Layout& body)
    {
        return header(id, version, uint32_t(12 + body.data.size())).append(body);
    }
    // A chunk header whose size is given as is (for bodies cut short).
    Layout& header(uint32_t id, uint32_t version, uint32_t size) { return u32(id).u32(version).u32(size); }
    Layout& append(const Layout& more) { return append(more.data); }
    Layout& append(const Bytes& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    const Bytes& bytes() const { return data; }

    Bytes data;
};

// A document file: the signature, then `body`.
inline Bytes document_bytes(const Bytes& body)
{
    return Layout()
        .append(Bytes(kDocumentSignature, kDocumentSignature + kDocumentSignatureLength))
        .append(body)
        .data;
}

// A document of one top-level chunk `outer_id` (version 1) that holds `body`.
inline Bytes outer_chunk_document(uint32_t outer_id, const Bytes& body)
{
    return document_bytes(Layout().header(outer_id, 1, uint32_t(12 + body.size())).append(body).data);
}

// One chunk of a level: its header fields and its body.
struct Chunk {
    uint32_t id;
    uint32_t version;
    Bytes body;
};

// The chunks of one level, in order; stops at the first header that does not fit.
inline std::vector<Chunk> split_chunks(const Bytes& level)
{
    std::vector<Chunk> chunks;
    for (size_t at = 0; at + 12 <= level.size();) {
        const uint32_t size = le_u32(&level[at + 8]);
        if (size < 12 || size > level.size() - at) break;
        chunks.push_back(Chunk{le_u32(&level[at]), le_u32(&level[at + 4]),
                               Bytes(level.begin() + long(at + 12), level.begin() + long(at + size))});
        at += size;
    }
    return chunks;
}

// The chunks written back as one level.
inline Bytes join_chunks(const std::vector<Chunk>& chunks)
{
    Layout level;
    for (const Chunk& chunk : chunks) level.chunk(chunk.id, chunk.version, Layout().append(chunk.body));
    return level.data;
}

// A scratch document (signature, then the body) with a reader of type Reader (constructed from a null
// registry) opened on it.
template <typename Reader>
struct OpenDocumentT {
    explicit OpenDocumentT(const Bytes& body, const char* hint = "chunk_doc") : file(hint), reader(nullptr)
    {
        file.write_bytes(document_bytes(body));
        opened = reader.open(file.path(), kDocumentSignature, kDocumentSignatureLength);
    }
    ScratchFileC file;
    Reader reader;
    int opened;
};

constexpr uint32_t kOuterId = 0x7000;

// What `save` writes, called as int(ChunkWriterI*) inside one outer chunk, without the signature and the
// outer header; for objects that are not editable objects (scene nodes, controllers).
inline Bytes saved_body_of(const std::function<int(ChunkWriterI*)>& save, int* result = nullptr,
                           uint32_t outer_id = kOuterId)
{
    ChunkMemoryWriterC writer;
    writer.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
    writer.begin_chunk(outer_id, 1);
    const int code = save(&writer);
    writer.end_chunk();
    writer.close();
    if (result) *result = code;
    const Bytes& all = writer.bytes();
    const size_t head = kDocumentSignatureLength + 12;
    if (all.size() < head) return {};
    return Bytes(all.begin() + long(head), all.end());
}

// What `object` writes, inside one outer chunk, without the signature and the outer header.
inline Bytes saved_body(EditObjectI& object, int* result = nullptr, uint32_t outer_id = kOuterId)
{
    return saved_body_of([&object](ChunkWriterI* writer) { return object.save(writer); }, result, outer_id);
}

// Runs `load`, called as int(ChunkReaderC*), on `body` placed as the content of one outer chunk of a
// document file; then hands the reader to `after` (when given). The load's result, -1 when the document
// cannot be set up.
inline int load_body_with(const std::function<int(ChunkReaderC*)>& load, const Bytes& body,
                          uint32_t outer_id = kOuterId,
                          const std::function<void(ChunkReaderC&)>& after = nullptr)
{
    ScratchFileC scratch("chunk_body");
    if (!scratch.write_bytes(outer_chunk_document(outer_id, body))) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch.path(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk) return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    const int code = load(reader.get());
    if (after) after(*reader);
    return code;
}

// Loads `object` from `body` placed as the content of one outer chunk of a document file; then hands the
// reader to `after` (when given). The load's result, -1 when the document cannot be set up.
inline int load_body(EditObjectI& object, const Bytes& body, uint32_t outer_id = kOuterId,
                     const std::function<void(ChunkReaderC&)>& after = nullptr)
{
    return load_body_with([&object](ChunkReaderC* reader) { return object.load(reader); }, body, outer_id,
                          after);
}

}  // namespace chunk_test
