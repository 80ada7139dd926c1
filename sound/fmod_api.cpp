// The sound layer's exported calls: library state, streams, channels, the device or stepped clock.
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#define FSOUND_BUILDING
#include "kit/debug_output.h"
#include "sound/fsound.h"
#include "sound/sound_platform.h"
#include "sound/stream_decoder.h"

// Implements the FSOUND calls over one process-wide LibraryC that a mutex guards. FSOUND_Init
// reads an optional clock step from the environment and sizes the channel table. Each stream wraps
// a decoder opened from a file and is recorded in a set, so every call can reject unknown handles.
// Playing takes a channel slot and, without a clock step, starts wave output from the stream's
// frame; stopping saves the frame reached. With a clock step nothing plays on the device, and each
// GetTime on a playing stream moves its position on by the step. Every call but GetError records
// its result in g_error.
struct FSOUND_STREAM {
    std::unique_ptr<StreamDecoderI> decoder;
    uint64_t frame = 0;                   // where playing starts, or stopped (device clock)
    uint64_t stepped_ms = 0;              // the position (stepped clock)
    int channel = -1;                     // while playing
    std::unique_ptr<WaveOutputI> output;  // while playing on the device
};

namespace {

// Upper bound FSOUND_Init accepts for its channel count.
constexpr int kMaxChannels = 256;
// One hour in milliseconds: 3600000.
constexpr long kMaxClockStep = 3600000;
const char kClockStepVariable[] = "VELMORIX_CLOCK_STEP";

struct LibraryC {
    // Taken by every exported call except FSOUND_GetError.
    std::mutex lock;
    bool ready = false;
    long clock_step = 0;  // 0: the device's clock
    // Every open handle; usable() rejects any pointer not found here.
    std::set<FSOUND_STREAM*> streams;
    // Indexed by channel number; null marks a free slot.
    std::vector<FSOUND_STREAM*> channels;
};

LibraryC& library()
{
    static LibraryC* instance = new LibraryC;  // never destroyed: streams may outlive static teardown
    return *instance;
}

// The last recorded code, returned by FSOUND_GetError.
int g_error = FSOUND_ERR_NONE;

// Records a call's result code; returns whether it is success.
bool result(int code)
{
    g_error = code;
    return code == FSOUND_ERR_NONE;
}

int decoder_error(DecoderCode code)
{
    switch (code) {
    case DecoderCode::ok:
        return FSOUND_ERR_NONE;
    case DecoderCode::not_found:
        return FSOUND_ERR_FILE_NOT_FOUND;
    case DecoderCode::unknown_format:
        return FSOUND_ERR_FILE_FORMAT;
    case DecoderCode::bad:
        return FSOUND_ERR_FILE_BAD;
    case DecoderCode::version:
        return FSOUND_ERR_VERSION;
    case DecoderCode::memory:
        return FSOUND_ERR_MEMORY;
    }
    // A value outside the listed codes reports a bad file.
    return FSOUND_ERR_FILE_BAD;
}

// The clock step from the environment: 0 when unset, -1 when not a whole number in range.
long clock_step_from_environment()
{
    char text[32];
    // Unset gives 0 and so selects the device clock.
    if (!read_environment(kClockStepVariable, text, sizeof text)) return 0;
    long value = 0;
    for (const char* c = text; *c; ++c) {
        // Only digits are allowed: a sign, space or decimal point gives -1.
        if (*c < '0' || *c > '9') return -1;
        value = value * 10 + (*c - '0');
        // Stops as soon as the value passes the limit, so long input cannot overflow: "3600001"
        // fails at its last digit.
        if (value > kMaxClockStep) return -1;
    }
    // "0", or an empty value, gives -1, since a step must be at least 1 ms.
    return value >= 1 ? value : -1;
}

// Truncates: 66150 frames at 44100 Hz gives 1500 ms, and 44099 frames gives 999.
uint64_t frames_to_ms(uint64_t frames, uint32_t rate) { return frames * 1000 / rate; }
uint64_t length_ms(const FSOUND_STREAM& stream)
{
    return frames_to_ms(stream.decoder->frames(), stream.decoder->rate());
}
int clamp_ms(uint64_t ms) { return ms > INT_MAX ? INT_MAX : static_cast<int>(ms); }

// Where a stream playing on the device stands now.
uint64_t device_frame(FSOUND_STREAM& stream)
{
    const uint64_t total = stream.decoder->frames();
    // The start frame plus what the device has played since start_output.
    const uint64_t frame = stream.frame + (stream.output ? stream.output->played_frames() : 0);
    // Capped at the stream's length, so a stream that ran past its end reports the end.
    return frame < total ? frame : total;
}

// Starts the device from the stream's frame; false when the device or the file fails.
bool start_output(FSOUND_STREAM& stream)
{
    // Seeks first so the output starts at the saved frame.
    if (!stream.decoder->seek(stream.frame)) return false;
    stream.output = start_wave_output(*stream.decoder);
    return stream.output != nullptr;
}

// Stops the device, keeping the position reached.
void stop_output(FSOUND_STREAM& stream)
{
    if (!stream.output) return;
    // Saves the position before the output, and with it its count of played frames, is reset.
    stream.frame = device_frame(stream);
    stream.output.reset();
}

void stop_stream(LibraryC& lib, FSOUND_STREAM& stream)
{
    stop_output(stream);
    // Frees the stream's channel slot for another stream.
    if (stream.channel >= 0) lib.channels[static_cast<size_t>(stream.channel)] = nullptr;
    stream.channel = -1;
}

// Checks the library is ready and the handle is one of its open streams; records the code.
bool usable(LibraryC& lib, FSOUND_STREAM* stream)
{
    // Not-ready is checked before the handle.
    if (!lib.ready) return result(FSOUND_ERR_NOT_INITIALIZED);
    return result(lib.streams.count(stream) ? FSOUND_ERR_NONE : FSOUND_ERR_INVALID_PARAM);
}

}  // namespace

extern "C" {

FSOUND_API int FSOUND_SetOutput(int output)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    // The output may only be chosen before FSOUND_Init, and only the system output is accepted.
    if (lib.ready) return result(FSOUND_ERR_AFTER_INIT);
    return result(output == FSOUND_OUTPUT_SYSTEM ? FSOUND_ERR_NONE : FSOUND_ERR_INVALID_PARAM);
}

FSOUND_API int FSOUND_Init(int rate, int channels, unsigned int flags)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (lib.ready) return result(FSOUND_ERR_AFTER_INIT);
    // Any flag makes the call fail.
    if (rate <= 0 || channels < 1 || channels > kMaxChannels || flags != 0)
        return result(FSOUND_ERR_INVALID_PARAM);
    const long step = clock_step_from_environment();
    if (step < 0) {
        debug_printf("%s must be a whole number of milliseconds from 1 to %ld\n", kClockStepVariable,
                     kMaxClockStep);
        return result(FSOUND_ERR_INVALID_PARAM);
    }
    // With a clock step, the device is never asked for.
    if (step == 0 && !wave_output_present(static_cast<uint32_t>(rate))) return result(FSOUND_ERR_INIT);
    lib.clock_step = step;
    // Every channel slot starts free.
    lib.channels.assign(static_cast<size_t>(channels), nullptr);
    lib.ready = true;
    return result(FSOUND_ERR_NONE);
}

FSOUND_API int FSOUND_GetError(void) { return g_error; }

FSOUND_API FSOUND_STREAM* FSOUND_Stream_OpenFile(const char* name, unsigned int mode, int reserved)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    // The comma operator records the error and then returns null.
    if (!lib.ready) return result(FSOUND_ERR_NOT_INITIALIZED), nullptr;
    if (!name || mode != FSOUND_STREAM_MODE_MUSIC || reserved != 0)
        return result(FSOUND_ERR_INVALID_PARAM), nullptr;
    std::unique_ptr<FSOUND_STREAM> stream(new (std::nothrow) FSOUND_STREAM);
    if (!stream) return result(FSOUND_ERR_MEMORY), nullptr;
    DecoderCode code = DecoderCode::ok;
    stream->decoder = open_stream_decoder(name, code);
    // On failure the unique_ptr frees the new stream.
    if (!stream->decoder) return result(decoder_error(code)), nullptr;
    lib.streams.insert(stream.get());
    result(FSOUND_ERR_NONE);
    // The caller gets the handle; the set keeps only a raw pointer for checking.
    return stream.release();
}

FSOUND_API int FSOUND_Stream_Close(FSOUND_STREAM* stream)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!usable(lib, stream)) return 0;
    stop_stream(lib, *stream);
    lib.streams.erase(stream);
    // After this the handle is gone from the set, so any later call with it fails as invalid.
    delete stream;
    return result(FSOUND_ERR_NONE);
}

FSOUND_API int FSOUND_Stream_SetTime(FSOUND_STREAM* stream, int ms)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!usable(lib, stream)) return 0;
    if (ms < 0) return result(FSOUND_ERR_INVALID_PARAM);
    const uint64_t length = length_ms(*stream);
    // Times past the end are clamped to the length.
    const uint64_t target = static_cast<uint64_t>(ms) < length ? static_cast<uint64_t>(ms) : length;
    if (lib.clock_step) {
        // On the stepped clock only the position changes; playing state is untouched.
        stream->stepped_ms = target;
        return result(FSOUND_ERR_NONE);
    }
    // Remembers whether the stream was playing, since stop_output clears the output.
    const bool playing = stream->output != nullptr;
    stop_output(*stream);
    // Example: 1500 ms at 44100 Hz gives 66150 frames.
    const uint64_t frame = target * stream->decoder->rate() / 1000;
    stream->frame = frame < stream->decoder->frames() ? frame : stream->decoder->frames();
    if (playing && !start_output(*stream)) {
        // If the restart fails, the stream is stopped and its channel slot freed.
        stop_stream(lib, *stream);
        return result(FSOUND_ERR_PLAY);
    }
    return result(FSOUND_ERR_NONE);
}

FSOUND_API int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!usable(lib, stream)) return -1;
    const int count = static_cast<int>(lib.channels.size());
    // Anything below FSOUND_ANY_CHANNEL or past the table is rejected.
    if (channel < FSOUND_ANY_CHANNEL || channel >= count) return result(FSOUND_ERR_INVALID_PARAM), -1;
    // A stream already playing keeps its channel, and the call succeeds.
    if (stream->channel >= 0) return result(FSOUND_ERR_NONE), stream->channel;
    if (channel == FSOUND_ANY_CHANNEL) {
        // Takes the lowest free slot; count is reached when every slot is taken.
        for (channel = 0; channel < count && lib.channels[static_cast<size_t>(channel)]; ++channel) {}
    }
    if (channel >= count || lib.channels[static_cast<size_t>(channel)])
        return result(FSOUND_ERR_CHANNEL_ALLOC), -1;
    // On the stepped clock no device output is started.
    if (!lib.clock_step && !start_output(*stream)) return result(FSOUND_ERR_PLAY), -1;
    lib.channels[static_cast<size_t>(channel)] = stream;
    stream->channel = channel;
    return result(FSOUND_ERR_NONE), channel;
}

FSOUND_API int FSOUND_SetPan(int channel, int pan)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!lib.ready) return result(FSOUND_ERR_NOT_INITIALIZED);
    // Only an occupied channel with pan as recorded is accepted; nothing else changes.
    const bool playing = channel >= 0 && channel < static_cast<int>(lib.channels.size()) &&
                         lib.channels[static_cast<size_t>(channel)];
    return result(playing && pan == FSOUND_PAN_AS_RECORDED ? FSOUND_ERR_NONE : FSOUND_ERR_INVALID_PARAM);
}

FSOUND_API int FSOUND_Stream_GetTime(FSOUND_STREAM* stream)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!usable(lib, stream)) return 0;
    if (!lib.clock_step) return clamp_ms(frames_to_ms(device_frame(*stream), stream->decoder->rate()));
    // Returns the position before stepping: with a 100 ms step, successive calls give 0, 100, 200
    // until the length.
    const uint64_t now = stream->stepped_ms;
    if (stream->channel >= 0) {
        const uint64_t length = length_ms(*stream);
        const uint64_t next = now + static_cast<uint64_t>(lib.clock_step);
        // A stopped stream does not advance.
        stream->stepped_ms = next < length ? next : length;
    }
    return clamp_ms(now);
}

FSOUND_API int FSOUND_Stream_Stop(FSOUND_STREAM* stream)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    if (!usable(lib, stream)) return 0;
    stop_stream(lib, *stream);
    return result(FSOUND_ERR_NONE);
}

FSOUND_API void FSOUND_Close(void)
{
    LibraryC& lib = library();
    std::lock_guard<std::mutex> hold(lib.lock);
    // Every stream is deleted, so handles held by callers become invalid.
    for (FSOUND_STREAM* stream : lib.streams) {
        stop_output(*stream);
        delete stream;
    }
    lib.streams.clear();
    lib.channels.clear();
    // Back to the device clock until the next FSOUND_Init sets it again.
    lib.clock_step = 0;
    lib.ready = false;
    result(FSOUND_ERR_NONE);
}

}  // extern "C"
