// Wave output through winmm: a ring of buffers refilled from the decoder by a background thread,
// the position read back from the device so that a stalled device stalls the clock.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <new>
#include <vector>

#include "sound/sound_platform.h"
#include "sound/stream_decoder.h"

namespace {

// Four buffers of a tenth of a second: enough queued to ride out a busy machine.
constexpr int kBuffers = 4;
constexpr uint32_t kBuffersPerSecond = 20;
constexpr uint32_t kMinBufferFrames = 256;
// How long the feeder sleeps at most between looks at the device.
constexpr DWORD kFeedWaitMs = 20;

class WinmmOutputC : public WaveOutputI {
public:
    explicit WinmmOutputC(StreamDecoderI& decoder) : decoder_(decoder) {}
    ~WinmmOutputC() override;

    // Opens and primes the device and starts the feeder; false on failure (then destroy it).
    bool start();
    uint64_t played_frames() override;

private:
    static DWORD WINAPI feeder_main(void* self);
    void feed();
    // Fills the buffer at the ring's head and queues it; false at the stream's end.
    bool queue_next();

    StreamDecoderI& decoder_;
    uint32_t block_align_ = 0;
    uint32_t rate_ = 0;
    size_t buffer_frames_ = 0;
    HWAVEOUT device_ = nullptr;
    HANDLE event_ = nullptr;
    HANDLE thread_ = nullptr;
    std::atomic<bool> stop_{false};
    WAVEHDR headers_[kBuffers]{};
    bool prepared_[kBuffers]{};
    bool queued_[kBuffers]{};
    std::vector<int16_t> samples_[kBuffers];
    int head_ = 0;
    bool ended_ = false;
};

bool WinmmOutputC::start()
{
    const uint32_t channels = static_cast<uint32_t>(decoder_.channels());
    rate_ = decoder_.rate();
    block_align_ = 2 * channels;
    buffer_frames_ =
        rate_ / kBuffersPerSecond < kMinBufferFrames ? kMinBufferFrames : rate_ / kBuffersPerSecond;

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate_;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(block_align_);
    format.nAvgBytesPerSec = rate_ * block_align_;

    event_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!event_) return false;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        device_ = nullptr;
        return false;
    }
    for (int i = 0; i < kBuffers; ++i) {
        samples_[i].resize(buffer_frames_ * channels);
        headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
        headers_[i].dwBufferLength = static_cast<DWORD>(buffer_frames_ * block_align_);
        if (waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) return false;
        prepared_[i] = true;
    }
    // Queue the whole ring while paused, so that playing starts with no gap between buffers.
    waveOutPause(device_);
    for (int i = 0; i < kBuffers && queue_next(); ++i) {}
    waveOutRestart(device_);
    thread_ = CreateThread(nullptr, 0, feeder_main, this, 0, nullptr);
    if (!thread_) return false;
    SetThreadPriority(thread_, THREAD_PRIORITY_HIGHEST);
    return true;
}

WinmmOutputC::~WinmmOutputC()
{
    stop_ = true;
    if (thread_) {
        SetEvent(event_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (device_) {
        waveOutReset(device_);
        for (int i = 0; i < kBuffers; ++i) {
            if (prepared_[i]) waveOutUnprepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
        }
        waveOutClose(device_);
    }
    if (event_) CloseHandle(event_);
}

bool WinmmOutputC::queue_next()
{
    if (ended_) return false;
    WAVEHDR& header = headers_[head_];
    const size_t frames = decoder_.read(samples_[head_].data(), buffer_frames_);
    if (frames == 0) {
        ended_ = true;
        return false;
    }
    header.dwBufferLength = static_cast<DWORD>(frames * block_align_);
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (waveOutWrite(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        ended_ = true;
        return false;
    }
    queued_[head_] = true;
    head_ = (head_ + 1) % kBuffers;
    return true;
}

DWORD WINAPI WinmmOutputC::feeder_main(void* self)
{
    static_cast<WinmmOutputC*>(self)->feed();
    return 0;
}

void WinmmOutputC::feed()
{
    while (!stop_) {
        WaitForSingleObject(event_, kFeedWaitMs);
        // The device hands buffers back in the order they were queued, so the head is the oldest.
        while (!stop_ && !ended_) {
            const bool busy =
                queued_[head_] && !(static_cast<volatile DWORD&>(headers_[head_].dwFlags) & WHDR_DONE);
            if (busy) break;
            queued_[head_] = false;
            if (!queue_next()) break;
        }
        if (ended_) break;
    }
}

uint64_t WinmmOutputC::played_frames()
{
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) return 0;
    switch (time.wType) {
    case TIME_SAMPLES:
        return time.u.sample;
    case TIME_BYTES:
        return time.u.cb / block_align_;
    case TIME_MS:
        return static_cast<uint64_t>(time.u.ms) * rate_ / 1000;
    default:
        return 0;
    }
}

}  // namespace

std::unique_ptr<WaveOutputI> start_wave_output(StreamDecoderI& decoder)
{
    std::unique_ptr<WinmmOutputC> output(new (std::nothrow) WinmmOutputC(decoder));
    if (!output || !output->start()) return nullptr;
    return output;
}
