// Music through the sound library, and the demo clock: the stream's position while music plays,
// the high-resolution counter otherwise.
#include <windows.h>

#include "kit/tick_math.h"
#include "player/file_path.h"
#include "player/fmod_error_text.h"
#include "player/message_box.h"
#include "player/player.h"
#include "player/scene.h"
#include "sound/fsound.h"

namespace {

// Process-wide sound state.
bool g_sound_ready = false;
FSOUND_STREAM* g_stream = nullptr;
int g_channel = 0;

constexpr double kTicksPerBeatSecond = 4.266666666666667;  // 256 / 60

// Milliseconds of the performance counter; wraps modulo 2^32, only differences are used.
int clock_ms()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    const double ms = static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart) * 1000.0;
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

}  // namespace

bool PlayerC::init_music()
{
    FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM);
    if (!FSOUND_Init(44100, 32, 0)) {
        show_message_box("FMOD Error", fmod_error_text(FSOUND_GetError()), true);
        return false;
    }
    g_sound_ready = true;
    if (music_file_name_.empty()) return true;
    if (g_stream) {
        FSOUND_Stream_Close(g_stream);
        g_stream = nullptr;
    }
    g_stream = FSOUND_Stream_OpenFile(music_file_name_.c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
    if (g_stream) return true;
    // The stored name may carry a folder of the authoring machine: try the bare name here.
    const std::string bare = file_name_and_extension(music_file_name_.c_str());
    g_stream = FSOUND_Stream_OpenFile(bare.c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
    return g_stream != nullptr;
}

void PlayerC::start_clock()
{
    if (g_sound_ready && g_stream) {
        FSOUND_Stream_SetTime(g_stream, 0);
        g_channel = FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, g_stream);
        FSOUND_SetPan(g_channel, FSOUND_PAN_AS_RECORDED);
        return;
    }
    start_ticks_ = 0;
    ticks_per_second_ = static_cast<double>(scene_->get_beat_factor()) * scene_->get_bpm() * kTicksPerBeatSecond;
    start_ms_ = ticks_per_second_ > 0 ? wrap_sub(clock_ms(), static_cast<int>(start_ticks_ * 1000.0 / ticks_per_second_))
                                      : clock_ms();
}

int PlayerC::current_time_ms()
{
    if (g_sound_ready && g_stream) return FSOUND_Stream_GetTime(g_stream);
    return wrap_sub(clock_ms(), start_ms_);
}

void PlayerC::stop_music()
{
    if (g_stream) FSOUND_Stream_Stop(g_stream);
}

void PlayerC::close_music()
{
    if (!g_sound_ready) return;
    if (g_stream) {
        FSOUND_Stream_Close(g_stream);
        g_stream = nullptr;
    }
    FSOUND_Close();
    g_sound_ready = false;
}
