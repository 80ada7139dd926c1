// Test support for the parameter groups: the shared chunk byte builder under one outer chunk id, a stored
// integer parameter, and a group's saved bytes split into their top-level chunks.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/edit_object.h"
#include "kit/tests/chunk_bytes.h"

namespace group_test {

using chunk_test::Bytes;
using chunk_test::Layout;

// The stored form of an integer parameter that holds `value` with no range: base and value chunk.
inline Layout int_param_body(int32_t value, uint32_t flags = 0x280)
{
    Layout body;
    body.chunk(0x1000, 1, Layout().u32(flags).i32(60));
    body.chunk(0x2000, 1, Layout().i32(value).i32(1).i32(0).i32(0));
    return body;
}

constexpr uint32_t kOuterId = 0x4000;

// What the object writes inside one outer chunk (the signature and the outer header left out).
inline Bytes saved_body(EditObjectI& object, int* result = nullptr)
{
    return chunk_test::saved_body(object, result, kOuterId);
}

using chunk_test::Chunk;
using chunk_test::split_chunks;

// Loads the object from `body`, placed as the content of one outer chunk of a document file; -1 when the
// document cannot be set up.
inline int load_body(EditObjectI& object, const Bytes& body)
{
    return chunk_test::load_body(object, body, kOuterId);
}
inline int load_body(EditObjectI& object, const Layout& body) { return load_body(object, body.bytes()); }

}  // namespace group_test
