// The parameter tests' fixtures: recording effect and group, byte builder, save and load through the real
// writer and reader.
#include "kit/tests/param_test_support.h"

#include <cstring>

#include "host/chunk_memory_writer.h"
#include "host/scratch_file.h"

namespace param_test {

const char kSignature[] = "QUORR|VELMORIX";

// A chunk id no parameter uses, standing for the chunk a group opens per parameter.
constexpr uint32_t kEnclosingChunk = 0x2005;

ListGroupC::~ListGroupC()
{
    if (is_live())
        for (ParameterI* param : params) release_object(param);
}

ParameterI* ListGroupC::get_param(int index)
{
    if (index < 0 || index >= get_param_count()) return nullptr;
    return params[size_t(index)];
}

Bytes& Bytes::u8(uint8_t value)
{
    data.push_back(value);
    return *this;
}

Bytes& Bytes::u16(uint16_t value)
{
    data.push_back(uint8_t(value));
    data.push_back(uint8_t(value >> 8));
    return *this;
}

Bytes& Bytes::u32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) data.push_back(uint8_t(value >> shift));
    return *this;
}

Bytes& Bytes::f32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return u32(bits);
}

Bytes& Bytes::str(const std::string& text)
{
    u16(uint16_t(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    return *this;
}

Bytes& Bytes::chunk(uint32_t id, uint32_t version, const Bytes& body)
{
    u32(id).u32(version).u32(uint32_t(12 + body.data.size()));
    return append(body);
}

Bytes& Bytes::append(const Bytes& more)
{
    data.insert(data.end(), more.data.begin(), more.data.end());
    return *this;
}

std::vector<unsigned char> save_body(EditObjectI* object, int* result)
{
    ChunkMemoryWriterC writer;
    writer.open(nullptr, kSignature, kSignatureLength);
    writer.begin_chunk(kEnclosingChunk, 1);
    const int code = object->save(&writer);
    writer.end_chunk();
    writer.close();
    if (result) *result = code;
    const std::vector<unsigned char>& all = writer.bytes();
    const size_t head = kSignatureLength + 12;
    if (all.size() < head) return {};
    return std::vector<unsigned char>(all.begin() + long(head), all.end());
}

int load_body(EditObjectI* object, const std::vector<unsigned char>& body,
              const std::function<void(ChunkReaderC&)>& after)
{
    Bytes file;
    file.data.assign(kSignature, kSignature + kSignatureLength);
    Bytes inner;
    inner.data = body;
    file.chunk(kEnclosingChunk, 1, inner);
    ScratchFileC scratch("param_load");
    if (!scratch.write_bytes(file.data)) return -1;
    ChunkReaderC reader(nullptr);
    if (reader.open(scratch.path(), kSignature, kSignatureLength) != 0) return -1;
    if (reader.open_chunk() != 0) return -1;
    const int result = object->load(&reader);
    if (after) after(reader);
    return result;
}

int round_trip(EditObjectI* from, EditObjectI* into) { return load_body(into, save_body(from)); }

std::string letters(size_t n)
{
    std::string text(n, 'a');
    for (size_t i = 0; i < n; ++i) text[i] = char('a' + i % 26);
    return text;
}

}  // namespace param_test
