// Broken chunk data: sizes below the header, ends past the parent or the file, cut-off tails. The reader
// must end with a code, never hang, never report success and never leave the file.
#include <gtest/gtest.h>

#include "player/tests/chunk_test_bytes.h"

namespace {

using chunk_test::Bytes;
using chunk_test::OpenDocument;
using chunk_test::Raw;

constexpr int kVisitLimit = 10000;

// Descends into every chunk and closes it, as the loaders do; counts the chunks it opened.
int walk(FileChunkReaderC& reader, int& visited)
{
    int code;
    while ((code = reader.open_chunk()) == kChunkOk) {
        EXPECT_LE(reader.get_position() + int64_t(reader.get_chunk_size()), reader.get_file_size());
        if (++visited > kVisitLimit) return -1;
        const int inner = walk(reader, visited);
        reader.close_chunk();
        if (!chunk_ok(inner)) return inner;
    }
    return code == kChunkEnd ? kChunkOk : code;
}

Bytes many_empty_chunks(int count)
{
    Raw raw;
    for (int i = 0; i < count; ++i) raw.header(0x1000 + i, 1, 12);
    return raw.bytes;
}

struct BadCase {
    const char* name;
    Bytes body;
    int walk_code;
    int state;    // sticky state afterwards
    int visited;  // chunks opened before the walk ended
};

TEST(ChunkReaderBadInput, EveryWalkEndsWithTheRightCode)
{
    const BadCase cases[] = {
        {"size 0", Raw().header(0x1000, 1, 0).fill(20, 0).bytes, kChunkReadError, kChunkReadError, 0},
        {"size 11, below its own header", Raw().header(0x1000, 1, 11).fill(20, 0).bytes, kChunkReadError,
         kChunkReadError, 0},
        {"size past the end of the file", Raw().header(0x1000, 1, 12 + 4).u16(0).bytes, kChunkReadError,
         kChunkReadError, 0},
        {"size 0xFFFFFFFF", Raw().header(0x1000, 1, 0xFFFFFFFFu).fill(16, 0).bytes, kChunkReadError,
         kChunkReadError, 0},
        {"child ends past its parent",
         Raw().header(0x1000, 1, 12 + 12).header(0x2000, 1, 12 + 4).header(0x3000, 1, 12).bytes,
         kChunkReadError, kChunkReadError, 1},
        {"child header straddles its parent's end",
         Raw().header(0x1000, 1, 12 + 8).u32(0x2000).u32(1).header(0x30, 1, 12).fill(40, 0).bytes,
         kChunkReadError, kChunkReadError, 1},
        {"second top-level chunk broken after a good one",
         Raw().header(0x1000, 1, 12).header(0x2000, 1, 5).fill(12, 0).bytes, kChunkReadError,
         kChunkReadError, 1},
        // Controls: sound data of the same shapes.
        {"child ends exactly with its parent", Raw().header(0x1000, 1, 24).header(0x2000, 1, 12).bytes,
         kChunkOk, kChunkEnd, 2},
        {"a thousand empty chunks", many_empty_chunks(1000), kChunkOk, kChunkEnd, 1000},
        // A tail too short for a header after the last chunk: the header read comes up short.
        {"tail of 5 bytes after the last chunk", Raw().header(0x1000, 1, 12).fill(5, 0xEE).bytes,
         kChunkReadError, kChunkOk, 1},
    };
    for (const BadCase& c : cases) {
        OpenDocument doc(c.body, "chunk_bad");
        ASSERT_EQ(doc.opened, kChunkOk) << c.name;
        int visited = 0;
        EXPECT_EQ(walk(doc.reader, visited), c.walk_code) << c.name;
        EXPECT_EQ(doc.reader.get_state(), c.state) << c.name;
        EXPECT_EQ(visited, c.visited) << c.name;
        EXPECT_GE(doc.reader.get_position(), 0) << c.name;
        EXPECT_LE(doc.reader.get_position(), doc.reader.get_file_size()) << c.name;
    }
}

TEST(ChunkReaderBadInput, ShortTailThenEndOfFile)
{
    OpenDocument doc(Raw().header(0x1000, 1, 12).fill(5, 0xEE).bytes, "chunk_tail");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    ASSERT_EQ(doc.reader.close_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.open_chunk(), kChunkReadError);
    EXPECT_EQ(doc.reader.open_chunk(), kChunkEndOfFile);
    EXPECT_EQ(doc.reader.get_position(), doc.reader.get_file_size());
}

TEST(ChunkReaderBadInput, RejectedChunkIsNotPushed)
{
    OpenDocument doc(Raw().header(0x1000, 1, 12 + 12).header(0x2000, 1, 100).bytes, "chunk_not_pushed");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.open_chunk(), kChunkReadError);
    EXPECT_EQ(doc.reader.get_depth(), 1);
    EXPECT_EQ(doc.reader.get_chunk_id(), 0x1000u);
}

TEST(ChunkReaderBadInput, NegativeOrUnbufferedReadIsAnError)
{
    OpenDocument doc(Raw().header(0x1000, 1, 16).u32(0).bytes, "chunk_negative");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    uint32_t value;
    EXPECT_EQ(doc.reader.read(&value, 0), kChunkOk);
    EXPECT_EQ(doc.reader.read(&value, -4), kChunkReadError);
    EXPECT_EQ(doc.reader.get_state(), kChunkReadError);
}

}  // namespace
