// The sound layer's failures: calls out of order, bad parameters, and music files that must not open.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sound/fsound.h"
#include "sound/tests/sound_files.h"

namespace {

class SoundErrors : public testing::Test {
protected:
    // Every test here runs on the stepped clock with a 10 ms step, so a stream's position moves by
    // a fixed amount at each read instead of with the device; TearDown clears the step again after
    // closing.
    void SetUp() override { set_clock_step("10"); }
    void TearDown() override
    {
        FSOUND_Close();
        set_clock_step(nullptr);
    }
    static FSOUND_STREAM* open_name(const std::string& name)
    {
        return FSOUND_Stream_OpenFile(name.c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
    }
};

TEST_F(SoundErrors, CallsBeforeInitFailWithNotInitialized)
{
    // A non-null handle that points at itself and not at any stream: each call below must be
    // refused before it could follow it.
    FSOUND_STREAM* fake = reinterpret_cast<FSOUND_STREAM*>(&fake);
    const std::string name = write_test_file("a.wav", tone_wav(8000, 1, 16, 80));
    EXPECT_EQ(open_name(name), nullptr);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_NOT_INITIALIZED);
    // Each call gives 0 when refused: Play's -1 becomes 0 through the comparison, and GetTime
    // reports 0.
    const std::function<int()> calls[] = {
        [&] { return FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, fake) >= 0; },
        [&] { return FSOUND_Stream_SetTime(fake, 0); },
        [&] { return FSOUND_Stream_GetTime(fake); },
        [&] { return FSOUND_Stream_Stop(fake); },
        [&] { return FSOUND_Stream_Close(fake); },
        [&] { return FSOUND_SetPan(0, FSOUND_PAN_AS_RECORDED); },
    };
    for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
        SCOPED_TRACE(i);
        // A successful SetOutput before each call clears the error code, so the check after the
        // call sees only the code that call set.
        FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM);  // leaves the code at 0
        EXPECT_EQ(calls[i](), 0);
        EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_NOT_INITIALIZED);
    }
}

TEST_F(SoundErrors, StartUpChecksItsOrderAndParameters)
{
    // 7 is not an output kind the layer takes, and before Init the refusal is a bad parameter, not
    // an ordering error.
    EXPECT_FALSE(FSOUND_SetOutput(7));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_NONE);
    struct InitCase {
        int rate, channels;
        unsigned flags;
    };
    // A zero rate, zero channels, 257 channels and any nonzero flag are each refused, while 32
    // channels and flag 0 are accepted below.
    for (const InitCase& c :
         {InitCase{0, 32, 0}, InitCase{44100, 0, 0}, InitCase{44100, 257, 0}, InitCase{44100, 32, 1}}) {
        EXPECT_FALSE(FSOUND_Init(c.rate, c.channels, c.flags));
        EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    }
    // The clock step must be a plain positive whole number of milliseconds no larger than 3600000:
    // zero, a sign, a unit suffix, one past the limit, and a value too large for any integer all
    // fail.
    for (const char* step : {"0", "-5", "12ms", "3600001", "99999999999999999999"}) {
        SCOPED_TRACE(step);
        set_clock_step(step);
        EXPECT_FALSE(FSOUND_Init(44100, 32, 0));
        EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    }
    // The limit itself is accepted, so the bound is inclusive.
    set_clock_step("3600000");
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    // Once started, both Init and SetOutput fail with the after-init code until Close.
    EXPECT_FALSE(FSOUND_Init(44100, 32, 0));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_AFTER_INIT);
    EXPECT_FALSE(FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_AFTER_INIT);
    // Closing makes the library new again.
    FSOUND_Close();
    EXPECT_TRUE(FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM));
    EXPECT_TRUE(FSOUND_Init(22050, 1, 0));
}

TEST_F(SoundErrors, StreamCallsCheckHandlesChannelsAndParameters)
{
    // Only two channels, 0 and 1, so the allocation cases below run out after two streams.
    ASSERT_TRUE(FSOUND_Init(44100, 2, 0));
    const std::string name = write_test_file("a.wav", tone_wav(8000, 1, 16, 800));
    // 0x2 is not the music mode, and a nonzero last argument (16) is refused just as a null name
    // is.
    EXPECT_EQ(FSOUND_Stream_OpenFile(name.c_str(), 0x2, 0), nullptr);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(FSOUND_Stream_OpenFile(name.c_str(), FSOUND_STREAM_MODE_MUSIC, 16), nullptr);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(FSOUND_Stream_OpenFile(nullptr, FSOUND_STREAM_MODE_MUSIC, 0), nullptr);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);

    // Three streams opened from the same file are independent handles.
    FSOUND_STREAM* a = open_name(name);
    FSOUND_STREAM* b = open_name(name);
    FSOUND_STREAM* c = open_name(name);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(FSOUND_Stream_Play(2, a), -1) << "two channels: 0 and 1";
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(FSOUND_Stream_Play(-2, a), -1);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    // Asking for a free channel by number gets exactly that number.
    EXPECT_EQ(FSOUND_Stream_Play(1, a), 1);
    EXPECT_EQ(FSOUND_Stream_Play(1, b), -1) << "channel 1 is taken";
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_CHANNEL_ALLOC);
    // Any channel gives the lowest free one, here 0, since 1 is taken; with both taken, the third
    // stream gets an allocation error.
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, b), 0);
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, c), -1);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_CHANNEL_ALLOC);

    EXPECT_FALSE(FSOUND_SetPan(1, 128)) << "only the as-recorded pan";
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    // Positions are milliseconds from the start, so a negative one is a bad parameter.
    EXPECT_FALSE(FSOUND_Stream_SetTime(a, -1));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);

    // A closed stream's handle is refused, not followed.
    ASSERT_TRUE(FSOUND_Stream_Close(a));
    // Closing a released channel 1, so a pan on it now fails.
    EXPECT_FALSE(FSOUND_SetPan(1, FSOUND_PAN_AS_RECORDED)) << "closing freed its channel";
    // A refused GetTime reports 0 and sets the bad-parameter code.
    EXPECT_EQ(FSOUND_Stream_GetTime(a), 0);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    EXPECT_FALSE(FSOUND_Stream_Close(a));
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
    // The channel a freed is available again to c.
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, c), 1);
    EXPECT_EQ(FSOUND_Stream_GetTime(nullptr), 0);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_INVALID_PARAM);
}

// A good 16-bit mono WAVE image of 100 frames with its fields at the usual offsets.
std::vector<uint8_t> good_wav() { return tone_wav(8000, 1, 16, 100); }

// Writes v little-endian, low byte first: 0x12345678 becomes 78 56 34 12 at at..at+3; the bytes
// must already exist.
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t v)
{
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}
// The terminating NUL is not included.
std::vector<uint8_t> bytes_of(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

// Offsets in good_wav(): 4 RIFF size, 16 fmt size, 20 format tag, 22 channels, 24 rate, 32 block
// align, 34 bits, 36 "data", 40 data size, 44 the samples.
struct BadFile {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    // The FSOUND error code the failed open must leave behind.
    int error;
};

// FILE_FORMAT marks files that are not a supported kind at all; FILE_BAD marks WAVE files whose
// header or sizes do not hold together.
const BadFile kBadFiles[] = {
    {"empty", [] { return std::vector<uint8_t>(); }, FSOUND_ERR_FILE_FORMAT},
    {"text", [] { return bytes_of("just some words, not music"); }, FSOUND_ERR_FILE_FORMAT},
    {"riff_avi",
     [] {
         auto b = good_wav();
         // Offset 8 holds the RIFF form type, so the file stays RIFF but is no longer WAVE.
         std::memcpy(&b[8], "AVI ", 4);
         return b;
     },
     FSOUND_ERR_FILE_FORMAT},
    {"float_samples",
     [] {
         auto b = good_wav();
         // Format tag 3 is IEEE float, which is not PCM.
         put16(b, 20, 3);
         return b;
     },
     FSOUND_ERR_FILE_FORMAT},
    {"24_bit",
     [] {
         auto b = good_wav();
         put16(b, 34, 24);
         // Block align is set to match 3 bytes per mono frame, so only the bit depth is
         // unsupported and the header is otherwise consistent.
         put16(b, 32, 3);
         return b;
     },
     FSOUND_ERR_FILE_FORMAT},
    {"3_channels",
     [] {
         auto b = good_wav();
         put16(b, 22, 3);
         // 3 channels of 2 bytes each keep the block align consistent, so only the channel count
         // is rejected.
         put16(b, 32, 6);
         return b;
     },
     FSOUND_ERR_FILE_FORMAT},
    {"cut_in_header",
     [] {
         auto b = good_wav();
         // 20 bytes end inside the fmt chunk, before the format fields.
         b.resize(20);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"cut_in_samples",
     [] {
         auto b = good_wav();
         // The 44-byte header is followed by only 56 of the 200 sample bytes that the data size
         // claims.
         b.resize(100);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"huge_data_size",
     [] {
         auto b = good_wav();
         // The declared data size runs far past the end of the file.
         put32(b, 40, 0xFFFFFFF0u);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"huge_chunk_before_fmt",
     [] {
         auto b = good_wav();
         // Inserted right after "WAVE" at offset 12, this chunk claims 0x7FFFFFFF bytes, so
         // skipping it would pass the file's end; every later offset shifts by 8.
         const uint8_t list[8] = {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0x7F};
         b.insert(b.begin() + 12, list, list + 8);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"short_fmt",
     [] {
         auto b = good_wav();
         // A fmt size of 8 is too short to hold the 16 bytes of PCM fields.
         put32(b, 16, 8);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"wrong_block_align",
     [] {
         auto b = good_wav();
         // A mono 16-bit frame is 2 bytes, so a block align of 4 contradicts the other fields.
         put16(b, 32, 4);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"zero_rate",
     [] {
         auto b = good_wav();
         put32(b, 24, 0);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"no_data_chunk",
     [] {
         auto b = good_wav();
         // With the chunk ID renamed, the file has a format but no samples.
         std::memcpy(&b[36], "junk", 4);
         return b;
     },
     FSOUND_ERR_FILE_BAD},
    {"ogg_garbage", [] { return bytes_of("OggS and then nothing an Ogg reader could sync to"); },
     FSOUND_ERR_FILE_FORMAT},
    // libvorbisfile cannot tell a cut header page from a stream that is not Vorbis.
    {"ogg_cut_in_headers",
     [] {
         // 200 bytes fall inside the Vorbis header pages, so no audio page is reached.
         auto b = tone_ogg(44100, 2, 4410);
         b.resize(200);
         return b;
     },
     FSOUND_ERR_FILE_FORMAT},
};

TEST_F(SoundErrors, BadMusicFilesFailToOpenWithTheirReason)
{
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    // The folder does not exist either, so the open fails before any format check.
    EXPECT_EQ(open_name("no such folder\\no such file.wav"), nullptr);
    EXPECT_EQ(FSOUND_GetError(), FSOUND_ERR_FILE_NOT_FOUND);
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        // Each case writes its bytes to a file named after the case and must fail with exactly
        // that case's code.
        EXPECT_EQ(open_name(write_test_file(c.name, c.bytes())), nullptr);
        EXPECT_EQ(FSOUND_GetError(), c.error);
    }
    // The good file the cases start from does open.
    FSOUND_STREAM* good = open_name(write_test_file("good.wav", good_wav()));
    EXPECT_NE(good, nullptr);
}

TEST_F(SoundErrors, AnOggCutInItsAudioPlaysWhatIsThere)
{
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
    // Five seconds of the tone fill several pages; half of them stay.
    std::vector<uint8_t> bytes = tone_ogg(44100, 2, 5 * 44100);
    // Keeping half the bytes ends the file part way through the audio pages while the headers stay
    // whole.
    bytes.resize(bytes.size() / 2);
    FSOUND_STREAM* stream = open_name(write_test_file("cut.ogg", bytes));
    ASSERT_NE(stream, nullptr) << FSOUND_GetError();
    // Seeking to about 1073741824 ms, far past the end, lands on the end, so the next read reports
    // how much of the cut file can play.
    ASSERT_TRUE(FSOUND_Stream_SetTime(stream, 1 << 30));
    const int length = FSOUND_Stream_GetTime(stream);
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 5000);
}

}  // namespace
