// Little-endian records: a fixed buffer filled field by field and written at once, and a reader that takes
// fields from a chunk or from bytes in memory and stops at the first failed read.
#pragma once

#include <cstdint>
#include <cstring>

#include "kit/chunk_codes.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/le_bytes.h"

// Fields past the capacity are dropped; a record's fixed layout keeps within it.
template <int Capacity>
class LeRecordWriterT {
public:
    static constexpr int kCapacity = Capacity;

    // The low byte or bytes of the value, so a negative mode keeps its two's complement.
    LeRecordWriterT& u8(unsigned value) { return put(value & 0xFFu, 1); }
    LeRecordWriterT& u16(unsigned value) { return put(value & 0xFFFFu, 2); }
    LeRecordWriterT& i32(int32_t value) { return put(uint32_t(value), 4); }
    LeRecordWriterT& u32(uint32_t value) { return put(value, 4); }
    LeRecordWriterT& f32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return put(bits, 4);
    }
    LeRecordWriterT& f64(double value)
    {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return put(bits, 8);
    }
    int length() const { return length_; }
    const unsigned char* bytes() const { return bytes_; }
    // The writer's code for the record's bytes, in one write.
    int write_to(ChunkWriterI* writer) const { return writer->write(bytes_, uint32_t(length_)); }

private:
    LeRecordWriterT& put(uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes && length_ < kCapacity; ++i)
            bytes_[length_++] = (unsigned char)(value >> (8 * i));
        return *this;
    }

    unsigned char bytes_[kCapacity];
    int length_ = 0;
};

// A field is stored only when its read succeeded, so a record cut short leaves the later fields as they
// were; code() is the result of the last read made. From a chunk each field is one read of the reader;
// from memory a field that runs past the end fails with kChunkReadError.
class LeRecordReaderC {
public:
    explicit LeRecordReaderC(ChunkReaderC* reader) : reader_(reader) {}
    LeRecordReaderC(const unsigned char* bytes, uint32_t size) : bytes_(bytes), size_(size) {}

    // A byte into any integer field, taken as unsigned or as signed.
    template <typename Int>
    LeRecordReaderC& u8(Int& out)
    {
        return get(1, [&out](const unsigned char* b) { out = Int(b[0]); });
    }
    template <typename Int>
    LeRecordReaderC& i8(Int& out)
    {
        return get(1, [&out](const unsigned char* b) { out = Int(int8_t(b[0])); });
    }
    LeRecordReaderC& u16(uint16_t& out)
    {
        return get(2, [&out](const unsigned char* b) { out = le_u16(b); });
    }
    LeRecordReaderC& i32(int32_t& out)
    {
        return get(4, [&out](const unsigned char* b) { out = int32_t(le_u32(b)); });
    }
    LeRecordReaderC& u32(uint32_t& out)
    {
        return get(4, [&out](const unsigned char* b) { out = le_u32(b); });
    }
    LeRecordReaderC& f32(float& out)
    {
        return get(4, [&out](const unsigned char* b) { out = le_f32(b); });
    }
    LeRecordReaderC& f64(double& out)
    {
        return get(8, [&out](const unsigned char* b) { out = le_f64(b); });
    }
    // Bytes as they are stored, straight into out (left as the read left it when it fails).
    LeRecordReaderC& bytes(void* out, uint32_t count)
    {
        if (code_ == kChunkOk) code_ = fetch(out, count);
        return *this;
    }
    int code() const { return code_; }
    bool ok() const { return code_ == kChunkOk; }
    // The bytes the reads made so far asked for, failed ones included.
    uint32_t taken() const { return taken_; }

private:
    template <typename Store>
    LeRecordReaderC& get(uint32_t count, Store store)
    {
        if (code_ != kChunkOk) return *this;
        unsigned char buffer[8];
        code_ = fetch(buffer, count);
        if (code_ == kChunkOk) store(buffer);
        return *this;
    }
    int fetch(void* out, uint32_t count)
    {
        taken_ = count < UINT32_MAX - taken_ ? taken_ + count : UINT32_MAX;
        if (reader_) return reader_->read(out, int(count));
        if (count > size_ - at_) return kChunkReadError;
        if (count) std::memcpy(out, bytes_ + at_, count);
        at_ += count;
        return kChunkOk;
    }

    ChunkReaderC* reader_ = nullptr;
    const unsigned char* bytes_ = nullptr;
    uint32_t size_ = 0, at_ = 0;
    uint32_t taken_ = 0;
    int code_ = kChunkOk;
};
