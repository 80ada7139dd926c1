// Writing side of the chunk format; implemented by the authoring host, called by every save.
#pragma once

#include <cstdint>

class ChunkWriterI {
public:
    // The first three slots serve the host only.
    virtual ~ChunkWriterI() {}
    virtual int open(const char* path, const void* signature, int length) = 0;
    virtual int close() = 0;

    // Opens a chunk inside the current one.
    virtual void begin_chunk(uint32_t id, uint32_t version) = 0;
    // Closes the innermost chunk and fixes its size.
    virtual void end_chunk() = 0;
    // 0 on success, else a chunk code.
    virtual int write(const void* data, uint32_t bytes) = 0;
    // A 16-bit length, then the bytes without terminator.
    virtual int write_string(const char* text) = 0;
};
