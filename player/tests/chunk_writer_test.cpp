// The host chunk writers: byte layouts typed in from the container table, file and memory writers alike,
// and their failure codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/chunk_file_writer.h"
#include "host/chunk_memory_writer.h"
#include "kit/tests/chunk_bytes.h"

namespace {

using chunk_test::Bytes;

// One layout case: a save routine run on both writers, and the exact bytes it must produce.
struct LayoutCase {
    const char* name;
    std::function<void(ChunkWriterI&)> save;
    Bytes expected;  // written out by hand, after the signature
};

// Passes the value's four bytes in memory order; the tables expect them low byte first.
void put_u32(ChunkWriterI& w, uint32_t value) { w.write(&value, 4); }

// Every header is id, version and total size, each four bytes low first, and the size counts the
// 12 header bytes. The first case is 12 + 4 = 16 (0x10), and the parent case is 12 + 12 + 2 + 2 =
// 28 (0x1C). Strings are a two-byte length followed by the characters with no terminator, so an
// empty string adds 0x00 0x00 for a size of 14.
const LayoutCase kLayouts[] = {
    {"one chunk with a 32-bit field",
     [](ChunkWriterI& w) {
         w.begin_chunk(0x1000, 0x10000);
         put_u32(w, 7);
         w.end_chunk();
     },
     {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}},
    {"empty chunk is its header alone",
     [](ChunkWriterI& w) {
         w.begin_chunk(0x4000, 1);
         w.end_chunk();
     },
     {0x00, 0x40, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00}},
    {"nested chunk, then a string, inside one parent",
     [](ChunkWriterI& w) {
         w.begin_chunk(0x2000, 1);
         w.begin_chunk(0x2001, 2);
         w.end_chunk();
         w.write_string("ab");
         w.end_chunk();
     },
     {0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x00, 0x00,  // parent, 28 bytes
      0x01, 0x20, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00,  // child, 12 bytes
      0x02, 0x00, 'a',  'b'}},
    {"empty string is a zero length",
     [](ChunkWriterI& w) {
         w.begin_chunk(0x1001, 1);
         w.write_string("");
         w.end_chunk();
     },
     {0x01, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"two siblings with 8- and 16-bit fields",
     [](ChunkWriterI& w) {
         const unsigned char flag = 0xA5;
         const uint16_t count = 0x0102;
         // Version 0xFFFFFFFF and id 0xDEADBEEF show that all four bytes of each header word are
         // kept. The sizes are 12 + 1 = 13 and 12 + 2 = 14.
         w.begin_chunk(0x1000, 0xFFFFFFFFu);
         w.write(&flag, 1);
         w.end_chunk();
         w.begin_chunk(0xDEADBEEFu, 0);
         w.write(&count, 2);
         w.end_chunk();
     },
     {0x00, 0x10, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x0D, 0x00, 0x00, 0x00, 0xA5, 0xEF,
      0xBE, 0xAD, 0xDE, 0x00, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x02, 0x01}},
};

TEST(ChunkWriterLayout, MemoryAndFileWritersGiveTheTableBytes)
{
    for (const LayoutCase& c : kLayouts) {
        ChunkMemoryWriterC memory;
        // The memory writer is opened without a path, yet its bytes are compared with the same
        // signed document as the file's.
        ASSERT_EQ(memory.open(nullptr, kDocumentSignature, kDocumentSignatureLength), kChunkOk);
        c.save(memory);
        // Depth 0 shows that each begin_chunk was matched by an end_chunk.
        EXPECT_EQ(memory.get_depth(), 0) << c.name;
        EXPECT_EQ(memory.close(), kChunkOk) << c.name;
        EXPECT_EQ(memory.bytes(), chunk_test::document_bytes(c.expected)) << c.name;

        ScratchFileC file("chunk_layout");
        ChunkFileWriterC writer;
        ASSERT_EQ(writer.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk) << c.name;
        c.save(writer);
        EXPECT_EQ(writer.close(), kChunkOk) << c.name;
        EXPECT_EQ(file.read_bytes(), chunk_test::document_bytes(c.expected)) << c.name;
    }
}

TEST(ChunkWriterLayout, StringsAreNotCutByTheWriter)
{
    const std::string text(300, 'q');
    ChunkMemoryWriterC w;
    // A memory writer that was never opened still takes the string. All 300 characters are
    // written, past the 255 the reader keeps, with length 300 = 0x012C stored as 0x2C 0x01.
    EXPECT_EQ(w.write_string(text.c_str()), kChunkOk);
    Bytes expected = {0x2C, 0x01};
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(w.bytes(), expected);
}

TEST(ChunkWriterLayout, CloseEndsChunksLeftOpen)
{
    ScratchFileC file("chunk_left_open");
    ChunkFileWriterC w;
    ASSERT_EQ(w.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    // The chunk is left open, so close must end it and patch its size to 12 + 4 = 16 (0x10).
    w.begin_chunk(0x1000, 1);
    put_u32(w, 1);
    EXPECT_EQ(w.get_depth(), 1);
    EXPECT_EQ(w.close(), kChunkOk);
    EXPECT_EQ(file.read_bytes(),
              chunk_test::document_bytes({0x00, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
                                          0x00, 0x01, 0x00, 0x00, 0x00}));
}

TEST(ChunkWriterFailures, CodesOfTheWriters)
{
    // An unopened file writer refuses data with kChunkNothingOpen, ignores begin and end chunk,
    // and still closes with kChunkOk.
    ChunkFileWriterC unopened;
    uint32_t value = 1;
    EXPECT_EQ(unopened.write(&value, 4), kChunkNothingOpen);
    EXPECT_EQ(unopened.write_string("x"), kChunkNothingOpen);
    unopened.begin_chunk(1, 1);
    unopened.end_chunk();  // nothing to patch, nothing to crash on
    EXPECT_EQ(unopened.close(), kChunkOk);

    ChunkFileWriterC no_folder;
    EXPECT_EQ(no_folder.open("no_such_folder/for/this.dat", kDocumentSignature, kDocumentSignatureLength),
              kChunkNothingOpen);

    ScratchFileC file("chunk_twice");
    ChunkFileWriterC twice;
    ASSERT_EQ(twice.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    // A writer that is already open refuses a second open with the same code as a failed open.
    EXPECT_EQ(twice.open(file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkNothingOpen);

    // A text the 16-bit length cannot hold fails, writes nothing, and the failure sticks.
    ChunkMemoryWriterC memory;
    // 70000 exceeds 65535, the largest length two bytes can hold.
    const std::string huge(70000, 'h');
    EXPECT_EQ(memory.write_string(huge.c_str()), kChunkReadError);
    EXPECT_TRUE(memory.bytes().empty());
    // Later writes and the close report the same error.
    EXPECT_EQ(memory.write(&value, 4), kChunkReadError);
    EXPECT_EQ(memory.close(), kChunkReadError);
}

}  // namespace
