// Documents written by the host writer and read back by the reader, field by field and level by level.
#include <gtest/gtest.h>

#include <string>

#include "host/chunk_file_writer.h"
#include "kit/tests/chunk_bytes.h"
#include "player/chunk_reader.h"

namespace {

// One chunk of a test document: id, version, a 32-bit, an 8-bit, a 64-bit field and a text, then children.
struct Node {
    uint32_t id;
    uint32_t version;
    uint32_t word;
    uint8_t byte;
    uint64_t wide;
    std::string text;
    std::vector<Node> children;
};

// Writes the fields in the same order and widths that expect_level reads them. Children are
// written depth first before end_chunk, so each child lies inside its parent's size.
void save(ChunkWriterI& w, const Node& node)
{
    w.begin_chunk(node.id, node.version);
    w.write(&node.word, 4);
    w.write(&node.byte, 1);
    w.write(&node.wide, 8);
    w.write_string(node.text.c_str());
    for (const Node& child : node.children) save(w, child);
    w.end_chunk();
}

// Walks one level in write order. Each chunk must open, match its id and version, yield its four
// fields, then its children recursively. The next open_chunk must report kChunkEnd before the
// chunk is closed, which catches extra children. The where path names the failing chunk in
// decimal, such as "document shape/8192/8192".
void expect_level(ChunkReaderC& r, const std::vector<Node>& nodes, const std::string& where)
{
    for (const Node& node : nodes) {
        const std::string here = where + "/" + std::to_string(node.id);
        ASSERT_EQ(r.open_chunk(), kChunkOk) << here;
        EXPECT_EQ(r.get_chunk_id(), node.id) << here;
        EXPECT_EQ(r.get_chunk_version(), node.version) << here;
        uint32_t word = 0;
        uint8_t byte = 0;
        uint64_t wide = 0;
        // Room for 255 characters and the terminator, the length the longest kept text case uses.
        char text[256];
        EXPECT_EQ(r.read(&word, 4), kChunkOk) << here;
        EXPECT_EQ(r.read(&byte, 1), kChunkOk) << here;
        EXPECT_EQ(r.read(&wide, 8), kChunkOk) << here;
        EXPECT_EQ(r.read_string(text), kChunkOk) << here;
        EXPECT_EQ(word, node.word) << here;
        EXPECT_EQ(byte, node.byte) << here;
        EXPECT_EQ(wide, node.wide) << here;
        EXPECT_EQ(std::string(text), node.text) << here;
        expect_level(r, node.children, here);
        EXPECT_EQ(r.open_chunk(), kChunkEnd) << here << ": more chunks than were written";
        // Chunks that end with the file close into the end of the data (1), the others with 0.
        EXPECT_TRUE(chunk_ok(r.close_chunk())) << here;
    }
}

// Builds a chain of chunks nested levels deep, each holding one child. For example, deep(40)
// starts at id 0x7028 with word 40 and wide 40 << 40. The innermost node, at levels 1, has no
// children.
Node deep(int levels)
{
    Node node{
        0x7000u + uint32_t(levels), 1, uint32_t(levels), uint8_t(levels), uint64_t(levels) << 40, "d", {}};
    if (levels > 1) node.children.push_back(deep(levels - 1));
    return node;
}

struct RoundTripCase {
    const char* name;
    std::vector<Node> top;
};

TEST(ChunkRoundTrip, WhatTheWriterWritesTheReaderReads)
{
    // The cases cover a lone chunk, siblings with nested children, a 255-character text, all-ones
    // values in every field to show no width is lost, and forty levels of nesting.
    const RoundTripCase cases[] = {
        {"one chunk", {{0x1000, 0x10000, 1, 2, 3, "name", {}}}},
        {"document shape",
         {{0x1000, 0x10000, 0x1234, 0xFF, 0x0102030405060708ull, "image.png", {{0x1000, 1, 0, 0, 0, "", {}}}},
          {0x2000,
           0x10000,
           640,
           1,
           480,
           "scene",
           {{0x2000, 1, 0, 0, 0, "layer one", {{0x1000, 2, 9, 9, 9, "effect", {}}}},
            {0x2000, 1, 0, 0, 0, "layer two", {}}}},
          {0x4000, 0x10000, 0, 0, 0, "music.ogg", {}},
          {0x5000, 0x10000, 0, 0, 10000, "OpenGL Device Driver", {}}}},
        {"longest kept text", {{0x1001, 1, 0, 0, 0, std::string(255, 'z'), {}}}},
        {"extreme field values", {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF, ~0ull, "\x01\x7f", {}}}},
        {"forty levels deep", {deep(40)}},
    };
    for (const RoundTripCase& c : cases) {
        // Each case gets its own scratch file, and the writer closes it before the reader opens
        // it.
        ScratchFileC file("chunk_round_trip");
        ChunkFileWriterC writer;
        ASSERT_EQ(writer.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk) << c.name;
        for (const Node& node : c.top) save(writer, node);
        ASSERT_EQ(writer.close(), kChunkOk) << c.name;

        FileChunkReaderC reader(nullptr);
        ASSERT_EQ(reader.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk) << c.name;
        expect_level(reader, c.top, c.name);
        // Once the top level is used up, the reader stays at kChunkEnd, and asking for another
        // chunk does not move it.
        EXPECT_EQ(reader.get_state(), kChunkEnd) << c.name;
        EXPECT_EQ(reader.open_chunk(), kChunkEnd) << c.name;
    }
}

TEST(ChunkRoundTrip, TextParameterLengthThroughTheBoundedRead)
{
    const std::string value(1024, 'v');
    ScratchFileC file("chunk_text_param");
    ChunkFileWriterC writer;
    ASSERT_EQ(writer.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    writer.begin_chunk(0x2000, 1);
    writer.write_string(value.c_str());
    writer.end_chunk();
    ASSERT_EQ(writer.close(), kChunkOk);

    FileChunkReaderC reader(nullptr);
    ASSERT_EQ(reader.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    ASSERT_EQ(reader.open_chunk(), kChunkOk);
    // 1025 holds the 1024 characters and the terminator. That is beyond the 256-byte buffer given
    // to read_string above, so the length must pass through the bounded read's limit.
    std::vector<char> text(1025);
    ASSERT_EQ(reader.read_string_bounded(text.data(), 1025), kChunkOk);
    EXPECT_EQ(std::string(text.data()), value);
}

}  // namespace
