// The music: the sound library started, the document's music file streamed on one channel, its position
// in milliseconds, and the library closed. Only the player's Windows file (player_music_win32.cpp)
// defines its operations; the player object holds one.
#pragma once

#include <string>

struct FSOUND_STREAM;

class MusicC {
public:
    MusicC() = default;
    MusicC(const MusicC&) = delete;
    MusicC& operator=(const MusicC&) = delete;

    // Starts the sound library and opens the stream of `file_name` (none when empty), retried under its
    // bare file name; false when the library fails (after its "FMOD Error" box) or no stream opens.
    bool open(const std::string& file_name);
    // The library is up and a stream is open: the demo clock is the stream's position.
    bool has_stream() const { return sound_ready_ && stream_; }
    // Plays the stream from its start.
    void play();
    // Milliseconds of the stream played so far.
    int position_ms();
    void stop();
    // Closes the stream and the library, when the library is up.
    void close();

private:
    bool sound_ready_ = false;
    FSOUND_STREAM* stream_ = nullptr;
    int channel_ = 0;
};
