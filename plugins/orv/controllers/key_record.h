// Little-endian key records of the scene controllers: a fixed buffer filled field by field and written
// at once, and a reader that reads field by field and stops at the first failed read.
#pragma once

#include <cstdint>
#include <cstring>

#include "kit/chunk_codes.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"

class KeyRecordWriterC {
public:
    // The longest fixed part of a key record.
    static constexpr int kCapacity = 64;

    KeyRecordWriterC& u8(unsigned value) { return put(uint32_t(value & 0xFF), 1); }
    KeyRecordWriterC& u16(unsigned value) { return put(uint32_t(value & 0xFFFF), 2); }
    KeyRecordWriterC& i32(int32_t value) { return put(uint32_t(value), 4); }
    KeyRecordWriterC& f32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return put(bits, 4);
    }
    int length() const { return length_; }
    int write_to(ChunkWriterI* writer) const { return writer->write(bytes_, uint32_t(length_)); }

private:
    KeyRecordWriterC& put(uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes && length_ < kCapacity; ++i)
            bytes_[length_++] = (unsigned char)(value >> (8 * i));
        return *this;
    }

    unsigned char bytes_[kCapacity];
    int length_ = 0;
};

// A field is stored only when its read succeeded, so a record cut short leaves the later fields as
// they were; code() is the result of the last read made.
class KeyRecordReaderC {
public:
    explicit KeyRecordReaderC(ChunkReaderC* reader) : reader_(reader) {}

    KeyRecordReaderC& u8(uint8_t& out)
    {
        return get(1, [&out](const unsigned char* b) { out = b[0]; });
    }
    KeyRecordReaderC& u16(uint16_t& out)
    {
        return get(2, [&out](const unsigned char* b) { out = uint16_t(b[0] | b[1] << 8); });
    }
    KeyRecordReaderC& i32(int32_t& out)
    {
        return get(4, [&out](const unsigned char* b) { out = int32_t(bits_of(b)); });
    }
    KeyRecordReaderC& f32(float& out)
    {
        return get(4, [&out](const unsigned char* b) {
            const uint32_t bits = bits_of(b);
            std::memcpy(&out, &bits, 4);
        });
    }
    int code() const { return code_; }
    bool ok() const { return code_ == kChunkOk; }

private:
    static uint32_t bits_of(const unsigned char* b)
    {
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    template <typename Store>
    KeyRecordReaderC& get(int bytes, Store store)
    {
        if (code_ != kChunkOk) return *this;
        unsigned char buffer[4];
        code_ = reader_->read(buffer, bytes);
        if (code_ == kChunkOk) store(buffer);
        return *this;
    }

    ChunkReaderC* reader_;
    int code_ = kChunkOk;
};
