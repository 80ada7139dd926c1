// Music through the sound library, and the demo clock's milliseconds: the stream's position while music
// plays, the high-resolution counter otherwise.
#include <windows.h>

#include "player/file_path.h"
#include "player/fmod_error_text.h"
#include "player/message_box.h"
#include "player/music.h"
#include "player/player.h"
#include "player/scene.h"
#include "sound/fsound.h"

namespace {

// Milliseconds of the performance counter; wraps modulo 2^32, only differences are used.
int clock_ms()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    const double ms =
        static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart) * 1000.0;
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

}  // namespace

bool MusicC::open(const std::string& file_name)
{
    FSOUND_SetOutput(FSOUND_OUTPUT_SYSTEM);
    if (!FSOUND_Init(44100, 32, 0)) {
        show_message_box("FMOD Error", fmod_error_text(FSOUND_GetError()), true);
        return false;
    }
    sound_ready_ = true;
    if (file_name.empty()) return true;
    if (stream_) {
        FSOUND_Stream_Close(stream_);
        stream_ = nullptr;
    }
    stream_ = FSOUND_Stream_OpenFile(file_name.c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
    if (stream_) return true;
    // The stored name may carry a folder of the authoring machine: try the bare name here.
    const std::string bare = file_name_and_extension(file_name.c_str());
    stream_ = FSOUND_Stream_OpenFile(bare.c_str(), FSOUND_STREAM_MODE_MUSIC, 0);
    return stream_ != nullptr;
}

void MusicC::play()
{
    FSOUND_Stream_SetTime(stream_, 0);
    channel_ = FSOUND_Stream_Play(FSOUND_ANY_CHANNEL, stream_);
    FSOUND_SetPan(channel_, FSOUND_PAN_AS_RECORDED);
}

int MusicC::position_ms() { return FSOUND_Stream_GetTime(stream_); }

void MusicC::stop()
{
    if (stream_) FSOUND_Stream_Stop(stream_);
}

void MusicC::close()
{
    if (!sound_ready_) return;
    if (stream_) {
        FSOUND_Stream_Close(stream_);
        stream_ = nullptr;
    }
    FSOUND_Close();
    sound_ready_ = false;
}

bool PlayerC::init_music() { return music_.open(music_file_name_); }

void PlayerC::start_clock()
{
    clock_ = DemoClockC(scene_->get_bpm(), scene_->get_beat_factor());
    if (music_.has_stream())
        music_.play();
    else
        clock_.start(clock_ms());
}

int PlayerC::current_time_ms()
{
    return music_.has_stream() ? music_.position_ms() : clock_.elapsed_ms(clock_ms());
}

void PlayerC::stop_music() { music_.stop(); }

void PlayerC::close_music() { music_.close(); }
