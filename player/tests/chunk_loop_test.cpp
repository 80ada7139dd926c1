// The shared loading loop: known chunks dispatched, unknown ids and versions skipped, codes passed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/chunk_loop.h"
#include "kit/tests/chunk_bytes.h"
#include "player/chunk_reader.h"

namespace {

using chunk_test::Bytes;
using OpenDocument = chunk_test::OpenDocumentT<FileChunkReaderC>;
using chunk_test::Layout;

// A loader of the usual shape: a value chunk 0x1000 in version 2 (and its older version 1, which stored a
// 16-bit value), and a list chunk 0x2000 v1 whose 0x2100 v1 children carry items; the list is sorted when
// its level is complete.
struct Loader {
    explicit Loader(ChunkReaderC* r) : reader(r) {}
    ChunkReaderC* reader;
    uint32_t value = 0;
    std::vector<uint32_t> items;
    std::vector<uint32_t> seen;  // every chunk the handler was given, unknown ones included
    bool sorted = false;

    int load()
    {
        // Every chunk of the level reaches the handler, so seen records unknown ids too; the
        // handler's code decides whether the loop goes on.
        return load_chunk_level(reader, [this](uint32_t id, uint32_t version) {
            seen.push_back(id);
            if (id == 0x1000 && version == 2) return reader->read(&value, 4);
            // Version 1 stored 16 bits, which are widened into the same field; for example, 0x1234
            // is read from 2 bytes.
            if (id == 0x1000 && version == 1) {
                uint16_t old = 0;
                const int code = reader->read(&old, 2);
                value = old;
                return code;
            }
            if (id == 0x2000 && version == 1) return load_list();
            // Unknown ids and versions return ok without reading; the loop's close skips their
            // data.
            return int(kChunkOk);
        });
    }

    int load_list()
    {
        const int code = load_chunk_level(reader, [this](uint32_t id, uint32_t version) {
            if (id != 0x2100 || version != 1) return int(kChunkOk);
            uint32_t item = 0;
            const int read = reader->read(&item, 4);
            if (read == kChunkOk && item == 0xBAD)
                return int(kChunkReadError);  // a class that cannot be made
            // Only items read in full are kept, so a short read adds nothing.
            if (read == kChunkOk) items.push_back(item);
            return read;
        });
        // The items are sorted only when the whole level ends with ok; the sorted flag lets the
        // cases check this.
        if (code != kChunkOk) return code;
        std::sort(items.begin(), items.end());
        sorted = true;
        return kChunkOk;
    }
};

// An item chunk takes 16 bytes: 12 header bytes and a 4-byte value.
Layout& item(Layout& raw, uint32_t value) { return raw.header(0x2100, 1, 16).u32(value); }

struct LoopCase {
    const char* name;
    Bytes body;
    int code;
    uint32_t value;
    std::vector<uint32_t> items;
    std::vector<uint32_t> seen;
    bool sorted;
};

std::vector<LoopCase> loop_cases()
{
    Layout good_list;
    // The size 12 + 3*16 + 12 = 72 covers the list header, three items and one empty chunk of
    // unknown version.
    good_list.header(0x2000, 1, 12 + 3 * 16 + 12);
    item(good_list, 3);
    good_list.header(0x2100, 9, 12);  // unknown version among the items
    item(good_list, 1);
    item(good_list, 2);

    Layout bad_list;
    // The middle item is 0xBAD. Item 5 is kept, the error stops the list before 6 is read, and
    // nothing is sorted.
    bad_list.header(0x2000, 1, 12 + 3 * 16);
    item(bad_list, 5);
    item(bad_list, 0xBAD);
    item(bad_list, 6);

    Layout short_list;  // the last item is cut by the end of the file
    // The list claims 12 + 16 + 14 = 42 bytes. Its last item holds 2 value bytes in a 14-byte
    // chunk, so the 4-byte read runs past the file end.
    short_list.header(0x2000, 1, 12 + 16 + 14);
    item(short_list, 4);
    short_list.header(0x2100, 1, 14).u16(0);

    // Each case gives the body, the code, the value, the items, the ids seen and the sorted flag.
    // In the third case the version 3 chunk holding 55 is seen but skipped, so the value ends as
    // 66.
    return {
        {"value in the current version",
         Layout().header(0x1000, 2, 16).u32(77).data,
         kChunkOk,
         77,
         {},
         {0x1000},
         false},
        {"value in the older version",
         Layout().header(0x1000, 1, 14).u16(0x1234).data,
         kChunkOk,
         0x1234,
         {},
         {0x1000},
         false},
        {"unknown id and unknown version are skipped unread",
         Layout()
             .header(0x9999, 1, 20)
             .u32(1)
             .u32(2)
             .header(0x1000, 3, 16)
             .u32(55)
             .header(0x1000, 2, 16)
             .u32(66)
             .data,
         kChunkOk,
         66,
         {},
         {0x9999, 0x1000, 0x1000},
         false},
        {"nested level sorted when complete",
         Layout().append(good_list.data).header(0x1000, 2, 16).u32(8).data,
         kChunkOk,
         8,
         {1, 2, 3},
         {0x2000, 0x1000},
         true},
        {"an error inside a level stops every level above it",
         Layout().append(bad_list.data).header(0x1000, 2, 16).u32(8).data,
         kChunkReadError,
         0,
         {5},
         {0x2000},
         false},
        {"a short read is passed up as 5",
         Layout().header(0x1000, 2, 16).u32(1).append(short_list.data).data,
         kChunkReadError,
         1,
         {4},
         {0x1000, 0x2000},
         false},
        {"a broken chunk size is passed up as 5",
         Layout().header(0x1000, 2, 16).u32(9).header(0x1000, 2, 3).fill(12, 0).data,
         kChunkReadError,
         9,
         {},
         {0x1000},
         false},
    };
}

TEST(ChunkLoop, DispatchSkipAndCodes)
{
    // Each case gets its own document file and reader, so no sticky state carries over between
    // cases.
    for (const LoopCase& c : loop_cases()) {
        OpenDocument doc(c.body, "chunk_loop");
        ASSERT_EQ(doc.opened, kChunkOk) << c.name;
        Loader loader{&doc.reader};
        EXPECT_EQ(loader.load(), c.code) << c.name;
        EXPECT_EQ(loader.value, c.value) << c.name;
        EXPECT_EQ(loader.items, c.items) << c.name;
        EXPECT_EQ(loader.seen, c.seen) << c.name;
        EXPECT_EQ(loader.sorted, c.sorted) << c.name;
    }
}

TEST(ChunkLoop, EmptyLevelAndNoFile)
{
    // A list chunk of size 12 holds only its header: its level ends at once and still counts as
    // complete.
    OpenDocument doc(Layout().header(0x2000, 1, 12).data, "chunk_loop_empty");
    Loader loader{&doc.reader};
    EXPECT_EQ(loader.load(), kChunkOk);
    EXPECT_TRUE(loader.sorted);  // an empty list is complete too
    EXPECT_TRUE(loader.items.empty());

    // A reader made without a file answers kChunkNothingOpen before any handler is called.
    FileChunkReaderC closed(nullptr);
    Loader nothing{&closed};
    EXPECT_EQ(nothing.load(), kChunkNothingOpen);
    EXPECT_TRUE(nothing.seen.empty());
}

TEST(ChunkLoop, HandlerResultOneCountsAsSuccess)
{
    // There are two empty chunks. The handler returns kChunkEnd for both, and the loop takes that
    // as success and goes on to the second.
    OpenDocument doc(Layout().header(0x1000, 1, 12).header(0x1001, 1, 12).data, "chunk_loop_one");
    int calls = 0;
    const int code = load_chunk_level(&doc.reader, [&](uint32_t, uint32_t) {
        ++calls;
        return int(kChunkEnd);
    });
    EXPECT_EQ(code, kChunkOk);
    EXPECT_EQ(calls, 2);
}

}  // namespace
