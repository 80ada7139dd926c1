// Result codes shared by every load and save operation, and the loop that walks one chunk level.
#pragma once

enum : int {
    kChunkOk = 0,   // success / a chunk is open
    kChunkEnd = 1,  // end of the enclosing chunk; at the top level, end of data
    kChunkEndOfFile = 2,
    kChunkNothingOpen = 3,
    kChunkReadError = 5,  // short read; also a stored class that cannot be created
    kChunkBadSignature = 6,
};

// 0 and 1 both mean a load went well.
inline bool chunk_ok(int code) { return code == kChunkOk || code == kChunkEnd; }
