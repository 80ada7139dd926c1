// The chunk reader: opening, walking nested chunks, sticky codes, strings, patches and error texts.
#include <gtest/gtest.h>

#include <cstring>

#include "kit/tests/chunk_bytes.h"
#include "player/chunk_reader.h"

namespace {

using chunk_test::Bytes;
using OpenDocument = chunk_test::OpenDocumentT<FileChunkReaderC>;
using chunk_test::Layout;

// Each case holds one open attempt: the bytes of the file and the code open must give.
struct OpenCase {
    const char* name;
    Bytes file;  // empty: no file at all
    int expected;
};

TEST(ChunkReaderOpen, SignatureDecidesTheCode)
{
    // The expected signature as bytes, built from the same constant the reader is given.
    const Bytes signature(kDocumentSignature, kDocumentSignature + kDocumentSignatureLength);
    // Only a missing file gives kChunkNothingOpen. Any file whose first bytes are not the
    // signature, short and empty files included, gives kChunkBadSignature.
    const OpenCase cases[] = {
        {"exact signature, nothing after it", signature, kChunkOk},
        {"signature and a chunk", Layout().append(signature).header(1, 1, 12).data, kChunkOk},
        {"one byte differs", Layout().chars("QUORR|VELMORIY").data, kChunkBadSignature},
        {"file shorter than the signature", Layout().chars("QUORR|VELMOR").data, kChunkBadSignature},
        {"empty file", Layout().data, kChunkBadSignature},
        {"missing file", {}, kChunkNothingOpen},
    };
    for (const OpenCase& c : cases) {
        ScratchFileC file("chunk_open");
        // For the missing-file case nothing is written, so the path names no file.
        if (c.expected != kChunkNothingOpen) {
            ASSERT_TRUE(file.write_bytes(c.file));
        }
        FileChunkReaderC reader(nullptr);
        EXPECT_EQ(reader.open(file.path(), kDocumentSignature, kDocumentSignatureLength), c.expected)
            << c.name;
        // open returns its code without storing it: the sticky state stays ok after every outcome.
        EXPECT_EQ(reader.get_state(), kChunkOk) << c.name;
        // A failed open leaves no file behind: the reader answers "nothing open".
        if (c.expected != kChunkOk) {
            EXPECT_EQ(reader.open_chunk(), kChunkNothingOpen) << c.name;
        }
    }
}

TEST(ChunkReaderOpen, SecondOpenGivesThreeAndKeepsTheFirstFile)
{
    // The first file holds one chunk with the value 99, and the second open must leave it in
    // place.
    OpenDocument first(Layout().header(0x1111, 7, 16).u32(99).data, "chunk_first");
    ASSERT_EQ(first.opened, kChunkOk);
    ScratchFileC other("chunk_other");
    other.write_bytes(chunk_test::document_bytes(Layout().header(0x2222, 1, 12).data));
    // A reader that already holds a file refuses another open with kChunkNothingOpen and keeps its
    // place in the first file.
    EXPECT_EQ(first.reader.open(other.path(), kDocumentSignature, kDocumentSignatureLength),
              kChunkNothingOpen);
    ASSERT_EQ(first.reader.open_chunk(), kChunkOk);
    EXPECT_EQ(first.reader.get_chunk_id(), 0x1111u);
    uint32_t value = 0;
    EXPECT_EQ(first.reader.read(&value, 4), kChunkOk);
    EXPECT_EQ(value, 99u);
}

TEST(ChunkReaderOpen, CloseThenOpenAnotherFile)
{
    // Declared first so it outlives the reader: an open file cannot be removed on Windows.
    ScratchFileC other("chunk_reopen_b");
    OpenDocument doc(Layout().header(0x1111, 1, 12).data, "chunk_reopen");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    // close empties the chunk stack, so depth falls from 1 to 0, and the reader then answers as if
    // no file had been opened.
    EXPECT_EQ(doc.reader.close(), kChunkOk);
    EXPECT_EQ(doc.reader.get_depth(), 0);
    EXPECT_EQ(doc.reader.open_chunk(), kChunkNothingOpen);
    other.write_bytes(chunk_test::document_bytes(Layout().header(0x2222, 3, 12).data));
    // After close, a fresh open works, and the new file's first chunk reads as id 0x2222, version
    // 3.
    ASSERT_EQ(doc.reader.open(other.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.get_chunk_id(), 0x2222u);
    EXPECT_EQ(doc.reader.get_chunk_version(), 3u);
}

TEST(ChunkReaderEdges, OnlyTheSignature)
{
    // An empty body gives a file that holds only the signature.
    OpenDocument doc(Bytes{}, "chunk_sig_only");
    ASSERT_EQ(doc.opened, kChunkOk);
    // A short header read is a read error that does not stick; the next call sees the end of the file.
    EXPECT_EQ(doc.reader.open_chunk(), kChunkReadError);
    EXPECT_EQ(doc.reader.get_state(), kChunkOk);
    EXPECT_EQ(doc.reader.open_chunk(), kChunkEndOfFile);
    EXPECT_EQ(doc.reader.get_depth(), 0);
}

TEST(ChunkReaderEdges, EmptyChunkEndsAtOnce)
{
    // Chunk sizes include the 12-byte header, so a size of 12 leaves 0 data bytes.
    OpenDocument doc(Layout().header(0x1000, 0x10000, 12).header(0x2000, 0x10000, 12).data, "chunk_empty");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.get_chunk_size(), 0u);
    // An empty chunk has no child: open_chunk answers kChunkEnd and depth stays 1, so the caller
    // must still close the chunk.
    EXPECT_EQ(doc.reader.open_chunk(), kChunkEnd);
    EXPECT_EQ(doc.reader.get_depth(), 1);
    EXPECT_EQ(doc.reader.close_chunk(), kChunkOk);
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.get_chunk_id(), 0x2000u);
}

TEST(ChunkReaderEdges, EverythingIsOneAfterTheLastTopLevelChunk)
{
    // A single 16-byte top-level chunk that ends the file.
    OpenDocument doc(Layout().header(0x4000, 0x10000, 16).u32(5).data, "chunk_last");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.close_chunk(), kChunkOk);
    // Closing the last top-level chunk at the file end sets the sticky state to kChunkEnd.
    EXPECT_EQ(doc.reader.get_state(), kChunkEnd);
    char text[256];
    uint32_t value;
    // From then on every call answers kChunkEnd, including close_chunk and pop_chunk.
    EXPECT_EQ(doc.reader.open_chunk(), kChunkEnd);
    EXPECT_EQ(doc.reader.read(&value, 4), kChunkEnd);
    EXPECT_EQ(doc.reader.read_string(text), kChunkEnd);
    EXPECT_EQ(doc.reader.close_chunk(), kChunkEnd);
    EXPECT_EQ(doc.reader.pop_chunk(), kChunkEnd);
}

TEST(ChunkReaderEdges, NothingOpenAnswersThreeAndZeroes)
{
    // The reader is made with a null registry and no file.
    FileChunkReaderC closed(nullptr);
    uint32_t value;
    char text[256];
    EXPECT_EQ(closed.open_chunk(), kChunkNothingOpen);
    EXPECT_EQ(closed.read(&value, 4), kChunkNothingOpen);
    EXPECT_EQ(closed.close_chunk(), kChunkNothingOpen);
    // Closing a reader with no file open is not an error.
    EXPECT_EQ(closed.close(), kChunkOk);

    OpenDocument doc(Layout().header(0x1000, 2, 16).u32(1).data, "chunk_depth0");
    // At depth 0 there is no chunk to read from or close.
    EXPECT_EQ(doc.reader.read(&value, 4), kChunkNothingOpen);
    EXPECT_EQ(doc.reader.read_string(text), kChunkNothingOpen);
    EXPECT_EQ(doc.reader.pop_chunk(), kChunkNothingOpen);
    EXPECT_EQ(doc.reader.close_chunk(), kChunkNothingOpen);
    // With no chunk open, id, version and size read as 0, and the state stays ok.
    EXPECT_EQ(doc.reader.get_chunk_id(), 0u);
    EXPECT_EQ(doc.reader.get_chunk_version(), 0u);
    EXPECT_EQ(doc.reader.get_chunk_size(), 0u);
    EXPECT_EQ(doc.reader.get_state(), kChunkOk);
}

// Chunk 0x1000 v1 holding a field, then children 0x2000 v2 (a field) and 0x3000 v3 (empty); then a
// top-level sibling 0x5000 v4.
Bytes nested_document()
{
    // The outer size 12 + 4 + 16 + 12 = 44 covers its header, the field and both children, so
    // get_chunk_size reports 32 data bytes.
    return Layout()
        .header(0x1000, 1, 12 + 4 + 16 + 12)
        .u32(0xAABBCCDD)
        .header(0x2000, 2, 16)
        .u32(0x11223344)
        .header(0x3000, 3, 12)
        .header(0x5000, 4, 20)
        .u32(1)
        .u32(2)
        .data;
}

TEST(ChunkReaderWalk, NestedChunksReportIdVersionSizeAndDepth)
{
    OpenDocument doc(nested_document(), "chunk_nested");
    ChunkReaderC& r = doc.reader;
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    EXPECT_EQ(r.get_depth(), 1);
    EXPECT_EQ(r.get_chunk_id(), 0x1000u);
    EXPECT_EQ(r.get_chunk_version(), 1u);
    EXPECT_EQ(r.get_chunk_size(), 32u);
    uint32_t value = 0;
    ASSERT_EQ(r.read(&value, 4), kChunkOk);
    EXPECT_EQ(value, 0xAABBCCDDu);

    ASSERT_EQ(r.open_chunk(), kChunkOk);
    EXPECT_EQ(r.get_depth(), 2);
    EXPECT_EQ(r.get_chunk_id(), 0x2000u);
    EXPECT_EQ(r.get_chunk_size(), 4u);
    ASSERT_EQ(r.read(&value, 4), kChunkOk);
    EXPECT_EQ(value, 0x11223344u);
    // The 4 data bytes of 0x2000 have all been read, so no child follows and open_chunk answers
    // kChunkEnd.
    EXPECT_EQ(r.open_chunk(), kChunkEnd);
    ASSERT_EQ(r.close_chunk(), kChunkOk);
    EXPECT_EQ(r.get_depth(), 1);
    EXPECT_EQ(r.get_chunk_id(), 0x1000u);

    ASSERT_EQ(r.open_chunk(), kChunkOk);
    EXPECT_EQ(r.get_chunk_id(), 0x3000u);
    EXPECT_EQ(r.get_chunk_version(), 3u);
    ASSERT_EQ(r.close_chunk(), kChunkOk);
    // Once 0x3000 is closed, the parent's 32 bytes are used up: the 4-byte field, then 16 and 12.
    EXPECT_EQ(r.open_chunk(), kChunkEnd);
    ASSERT_EQ(r.close_chunk(), kChunkOk);
    EXPECT_EQ(r.get_depth(), 0);

    ASSERT_EQ(r.open_chunk(), kChunkOk);
    EXPECT_EQ(r.get_chunk_id(), 0x5000u);
    EXPECT_EQ(r.get_chunk_size(), 8u);
    EXPECT_EQ(r.get_state(), kChunkOk);
    // The state is ok while the last chunk is open; closing it at the file end turns the state
    // into kChunkEnd.
    ASSERT_EQ(r.close_chunk(), kChunkOk);
    EXPECT_EQ(r.get_state(), kChunkEnd);
}

TEST(ChunkReaderWalk, CloseSkipsWhatTheLoaderLeftUnread)
{
    OpenDocument doc(nested_document(), "chunk_skip");
    ChunkReaderC& r = doc.reader;
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    ASSERT_EQ(r.close_chunk(), kChunkOk);  // field and both children unread
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    // close_chunk seeks past the whole 44-byte chunk, so the next chunk is the top-level 0x5000,
    // whose first field reads 1.
    EXPECT_EQ(r.get_chunk_id(), 0x5000u);
    uint32_t value = 0;
    ASSERT_EQ(r.read(&value, 4), kChunkOk);
    EXPECT_EQ(value, 1u);
}

TEST(ChunkReaderWalk, ReadsRunOnPastTheChunkAndCloseSeeksBack)
{
    // 0x2000 holds 4 bytes; reading 8 takes 4 bytes of the sibling header, and close goes back to the end.
    OpenDocument doc(Layout().header(0x2000, 1, 16).u32(7).header(0x2001, 1, 16).u32(8).data,
                     "chunk_overread");
    ChunkReaderC& r = doc.reader;
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    uint32_t values[2] = {};
    ASSERT_EQ(r.read(values, 8), kChunkOk);
    EXPECT_EQ(values[0], 7u);
    EXPECT_EQ(values[1], 0x2001u);
    // The position is past the chunk's end, which open_chunk reports as kChunkEnd rather than as
    // an error.
    EXPECT_EQ(r.open_chunk(), kChunkEnd);
    ASSERT_EQ(r.close_chunk(), kChunkOk);
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    EXPECT_EQ(r.get_chunk_id(), 0x2001u);
}

TEST(ChunkReaderWalk, PopChunkDoesNotEndTheDataAtTheFileEnd)
{
    // A single empty chunk that ends the file.
    OpenDocument doc(Layout().header(0x1000, 1, 12).data, "chunk_pop");
    ASSERT_EQ(doc.reader.open_chunk(), kChunkOk);
    // Unlike close_chunk on the last chunk, pop_chunk leaves the state at ok.
    EXPECT_EQ(doc.reader.pop_chunk(), kChunkOk);
    EXPECT_EQ(doc.reader.get_state(), kChunkOk);
    EXPECT_EQ(doc.reader.get_depth(), 0);
    // Nothing follows: a short header, then the end of the file.
    EXPECT_EQ(doc.reader.open_chunk(), kChunkReadError);
    EXPECT_EQ(doc.reader.open_chunk(), kChunkEndOfFile);
}

TEST(ChunkReaderSticky, ShortReadMakesEveryLaterCallFive)
{
    // The chunk claims 4 data bytes that the file holds, but the loader asks for 8: the file ends first.
    OpenDocument doc(Layout().header(0x1000, 1, 28).header(0x1001, 1, 16).u32(3).data, "chunk_short");
    ChunkReaderC& r = doc.reader;
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    uint32_t values[2];
    // Only 4 of the 8 bytes exist before the file ends, so the read fails and its code sticks.
    EXPECT_EQ(r.read(values, 8), kChunkReadError);
    EXPECT_EQ(r.get_state(), kChunkReadError);
    char text[256];
    // Every later call, reads and closes alike, answers with the stored kChunkReadError.
    EXPECT_EQ(r.open_chunk(), kChunkReadError);
    EXPECT_EQ(r.read(values, 1), kChunkReadError);
    EXPECT_EQ(r.read_string(text), kChunkReadError);
    EXPECT_EQ(r.pop_chunk(), kChunkReadError);
    EXPECT_EQ(r.close_chunk(), kChunkReadError);
    // The chunks stay open until the reader is closed, and the state outlives the file.
    EXPECT_EQ(r.get_depth(), 2);
    EXPECT_EQ(r.close(), kChunkOk);
    EXPECT_EQ(r.get_depth(), 0);
    ASSERT_EQ(r.open(doc.file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    EXPECT_EQ(r.open_chunk(), kChunkReadError);
}

TEST(ChunkReaderSticky, ClosingTheDeepestChunkAtTheFileEndEndsTheData)
{
    // Parent and child end together with the file: closing the child already reaches the file end.
    OpenDocument doc(Layout().header(0x1000, 1, 24).header(0x2000, 1, 12).data, "chunk_deep_end");
    ChunkReaderC& r = doc.reader;
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    EXPECT_EQ(r.close_chunk(), kChunkOk);
    // Closing the child reaches the file end, so the state becomes kChunkEnd while the parent is
    // still open. The parent's close then answers kChunkEnd and depth stays 1.
    EXPECT_EQ(r.get_state(), kChunkEnd);
    EXPECT_EQ(r.open_chunk(), kChunkEnd);
    EXPECT_EQ(r.close_chunk(), kChunkEnd);
    EXPECT_EQ(r.get_depth(), 1);
}

TEST(ChunkReaderSticky, EndStateSurvivesReopen)
{
    OpenDocument doc(Layout().header(0x1000, 1, 12).data, "chunk_end_sticky");
    ChunkReaderC& r = doc.reader;
    ASSERT_EQ(r.open_chunk(), kChunkOk);
    ASSERT_EQ(r.close_chunk(), kChunkOk);
    r.close();
    ASSERT_EQ(r.open(doc.file.path(), kDocumentSignature, kDocumentSignatureLength), kChunkOk);
    // kChunkEnd survives close and a new open, so the reopened file yields no chunk.
    EXPECT_EQ(r.get_state(), kChunkEnd);
    EXPECT_EQ(r.open_chunk(), kChunkEnd);
}

// Each case holds one stored string and the buffer it is read into.
struct StringCase {
    const char* name;
    // The stored length is written as a 2-byte prefix, so it runs up to 65535.
    unsigned stored_length;
    int buffer_size;     // 0: read_string with its 256-byte buffer
    size_t kept_length;  // what the buffer holds
};

TEST(ChunkReaderString, LengthsUpToAndBeyondTheBuffer)
{
    // read_string keeps at most 255 characters plus a terminator, and read_string_bounded keeps
    // size - 1. So 1025 keeps 1024, and a 1-byte buffer gets only the terminator. Every case still
    // consumes the whole stored text.
    const StringCase cases[] = {
        {"empty", 0, 0, 0},
        {"short", 5, 0, 5},
        {"longest that fits", 255, 0, 255},
        {"one too long", 256, 0, 255},
        {"much too long", 300, 0, 255},
        {"largest stored", 65535, 0, 255},
        {"text parameter, full", 1024, 1025, 1024},
        {"text parameter, too long", 1030, 1025, 1024},
        {"tiny buffer", 3, 2, 1},
        {"one-byte buffer", 3, 1, 0},
    };
    // The bytes after the buffer start as '#' and must stay so, which catches writes beyond the
    // given size.
    constexpr int kGuard = 16;
    for (const StringCase& c : cases) {
        // The text is a run of 'a'..'z'; a field after it shows where the next read starts.
        std::string stored;
        for (unsigned i = 0; i < c.stored_length; ++i) stored.push_back(char('a' + i % 26));
        Layout body;
        // The chunk size is 12 header bytes, 2 length bytes, the text and a 4-byte field; for a
        // 300-character text that is 318.
        body.header(0x1000, 1, uint32_t(12 + 2 + c.stored_length + 4))
            .u16(c.stored_length)
            .chars(stored)
            .u32(0x600DF00D);
        OpenDocument doc(body.data, "chunk_string");
        ASSERT_EQ(doc.reader.open_chunk(), kChunkOk) << c.name;

        const int size = c.buffer_size ? c.buffer_size : 256;
        std::vector<char> buffer(size_t(size + kGuard), '#');
        const int code = c.buffer_size ? doc.reader.read_string_bounded(buffer.data(), c.buffer_size)
                                       : doc.reader.read_string(buffer.data());
        EXPECT_EQ(code, kChunkOk) << c.name;
        // strlen is safe here because every case leaves a terminator inside the buffer.
        EXPECT_EQ(std::strlen(buffer.data()), c.kept_length) << c.name;
        EXPECT_EQ(std::string(buffer.data()), stored.substr(0, c.kept_length)) << c.name;
        for (int i = size; i < size + kGuard; ++i)
            ASSERT_EQ(buffer[size_t(i)], '#') << c.name << " overran at " << i;
        uint32_t after = 0;
        // The field after the text must read back intact, so a cut string still moves past every
        // stored byte.
        EXPECT_EQ(doc.reader.read(&after, 4), kChunkOk) << c.name;
        EXPECT_EQ(after, 0x600DF00Du) << c.name;
    }
}

TEST(ChunkReaderString, StoredTextCutByTheFileEndIsSticky)
{
    struct Case {
        const char* name;
        Bytes data;  // chunk data; the chunk ends with the file
    } cases[] = {
        {"half a length", Layout().u8(4).data},
        {"text shorter than its length", Layout().u16(10).chars("abc").data},
        {"too long for the buffer and cut short", Layout().u16(400).fill(300, 'x').data},
    };
    for (const Case& c : cases) {
        // The chunk size is 12 plus the data, so the chunk ends with the file and every case runs
        // out of file partway through the string.
        OpenDocument doc(Layout().header(0x1000, 1, uint32_t(12 + c.data.size())).append(c.data).data,
                         "chunk_string_short");
        ASSERT_EQ(doc.reader.open_chunk(), kChunkOk) << c.name;
        char buffer[256];
        std::memset(buffer, '#', sizeof buffer);
        // For example, a length of 10 with only 3 bytes left fails, and the failure sticks.
        EXPECT_EQ(doc.reader.read_string(buffer), kChunkReadError) << c.name;
        EXPECT_EQ(doc.reader.get_state(), kChunkReadError) << c.name;
        // Even on failure, the 256 bytes must hold a terminator.
        EXPECT_NE(std::memchr(buffer, 0, sizeof buffer), nullptr) << c.name << ": not terminated";
    }
}

TEST(ChunkReaderExtras, PatchesErrorsAndRegistry)
{
    // This registry pointer is never used here beyond the check that get_registry returns the same
    // address.
    int registry_stand_in = 0;
    ClassRegistryC* registry = reinterpret_cast<ClassRegistryC*>(&registry_stand_in);
    FileChunkReaderC reader(registry);
    EXPECT_EQ(reader.get_registry(), registry);

    FileHandleC* slots[3] = {};
    // Patches keep the order they were added in and accept a repeated slot and any index, -1
    // included.
    reader.add_file_patch(&slots[2], 4);
    reader.add_file_patch(&slots[0], -1);
    reader.add_file_patch(&slots[2], 0);
    ASSERT_EQ(reader.get_patch_count(), 3);
    EXPECT_EQ(reader.get_patch_slot(0), &slots[2]);
    EXPECT_EQ(reader.get_patch_file_index(0), 4);
    EXPECT_EQ(reader.get_patch_slot(1), &slots[0]);
    EXPECT_EQ(reader.get_patch_file_index(1), -1);
    EXPECT_EQ(reader.get_patch_slot(2), &slots[2]);
    EXPECT_EQ(reader.get_patch_file_index(2), 0);

    char text[32] = "Unknown class";
    // add_error must copy the text: the buffer is overwritten next, yet the first error still
    // reads the old text.
    reader.add_error(text);
    std::strcpy(text, "overwritten");
    reader.add_error("second");
    ASSERT_EQ(reader.get_error_count(), 2);
    EXPECT_STREQ(reader.get_error_text(0), "Unknown class");
    EXPECT_STREQ(reader.get_error_text(1), "second");
}

}  // namespace
