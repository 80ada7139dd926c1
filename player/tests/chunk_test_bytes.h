// Test fixture for chunk tests: raw little-endian byte building and a reader opened on such bytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/scratch_file.h"
#include "player/chunk_reader.h"

namespace chunk_test {

using Bytes = std::vector<unsigned char>;

constexpr char kSignature[] = "QUORR|VELMORIX";
constexpr int kSignatureLength = 14;

// Raw bytes as they stand in a file, built field by field; nothing here computes a chunk size.
struct Raw {
    Bytes bytes;
    Raw& u8(unsigned value)
    {
        bytes.push_back((unsigned char)value);
        return *this;
    }
    Raw& u16(unsigned value) { return u8(value & 0xFF).u8((value >> 8) & 0xFF); }
    Raw& u32(uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    // A chunk header with the size as given (total size, header included).
    Raw& header(uint32_t id, uint32_t version, uint32_t size) { return u32(id).u32(version).u32(size); }
    Raw& text(const std::string& value)
    {
        bytes.insert(bytes.end(), value.begin(), value.end());
        return *this;
    }
    Raw& fill(size_t count, unsigned char value)
    {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    Raw& raw(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

inline Bytes with_signature(const Bytes& body)
{
    Bytes file(kSignature, kSignature + kSignatureLength);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A scratch document (signature, then the body) with a reader opened on it.
struct OpenDocument {
    explicit OpenDocument(const Bytes& body, const char* hint = "chunk_doc") : file(hint), reader(nullptr)
    {
        file.write_bytes(with_signature(body));
        opened = reader.open(file.path(), kSignature, kSignatureLength);
    }
    ScratchFileC file;
    FileChunkReaderC reader;
    int opened;
};

}  // namespace chunk_test
