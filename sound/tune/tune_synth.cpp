// The tune's voices (bass, arpeggio, lead, drums) rendered note by note into one stereo mix.
#include "sound/tune/tune_synth.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeatSeconds = 60.0 / kTuneBpm;

// Note 69 is 440 Hz and each semitone multiplies by 2^(1/12): 81 gives 880 Hz and 45 gives 110 Hz.
double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Repeatable noise for the drums.
struct NoiseC {
    uint32_t state = 0x2545F491u;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // This is a xorshift step; from a nonzero seed the state never becomes zero. Dividing by
        // 2^31 and subtracting 1 maps it onto -1 up to just under 1.
        return state / 2147483648.0 - 1.0;
    }
};

struct MixC {
    uint32_t rate;
    std::vector<double> left, right;

    // Adds a voice from start (s) for duration (s); sample(t) gives the mono value at time t into it.
    template <typename Voice>
    void add(double start, double duration, double pan, Voice sample)
    {
        // Start and length are truncated to whole frames. Frames past the end of the buffers are
        // dropped, not appended.
        const size_t first = static_cast<size_t>(start * rate);
        const size_t count = static_cast<size_t>(duration * rate);
        // This is a constant-power pan from -1 (left only) to 1 (right only): pan 0 gives cos(π/4)
        // = sin(π/4) ≈ 0.707 on both sides.
        const double gain_left = std::cos((pan + 1) * kPi / 4), gain_right = std::sin((pan + 1) * kPi / 4);
        for (size_t i = 0; i < count && first + i < left.size(); ++i) {
            const double v = sample(static_cast<double>(i) / rate);
            left[first + i] += v * gain_left;
            right[first + i] += v * gain_right;
        }
    }
};

// Attack, then exponential decay with time constant tau, closed by a short release at the end.
double envelope(double t, double duration, double tau)
{
    // The attack is a 4 ms linear ramp in and the release a 10 ms ramp out: at t = 0.002 the
    // attack factor is 0.5.
    const double attack = t < 0.004 ? t / 0.004 : 1.0;
    const double release = duration - t < 0.01 ? (duration - t) / 0.01 : 1.0;
    return attack * std::exp(-t / tau) * release;
}

// bass is the bass note and tones are the three notes the arpeggio cycles through, all MIDI
// numbers.
struct ChordC {
    int bass;
    int tones[3];
};

// One chord a bar: Am F C G | Am F G E.
const ChordC kBars[8] = {
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {60, 64, 67}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}, {40, {52, 56, 59}},
};

// beat and beats are the start and length in beats from the tune's start; midi is the pitch.
struct NoteC {
    double beat, beats;
    int midi;
};

// The lead over the second half, then the closing A.
const NoteC kLead[] = {
    {16, 1, 76},   {17, 0.5, 72},   {17.5, 0.5, 74}, {18, 1, 76}, {19, 1, 81},
    {20, 1.5, 79}, {21.5, 0.5, 77}, {22, 1, 76},     {23, 1, 72}, {24, 1, 74},
    {25, 0.5, 71}, {25.5, 0.5, 72}, {26, 1, 74},     {27, 1, 79}, {28, 1, 80},
    {29, 1, 76},   {30, 1, 71},     {31, 1, 68},     {32, 2, 69},
};

void bass(MixC& mix)
{
    for (int bar = 0; bar < 8; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Odd eighths play an octave up, so each bar alternates root and octave.
            const double hz = midi_hz(kBars[bar].bass + (eighth % 2 ? 12 : 0));
            const double length = kBeatSeconds / 2;
            // low is captured by value into a mutable lambda, so the filter starts at 0 for every
            // note.
            double low = 0;  // one-pole low-pass softens the saw
            mix.add((bar * 4 + eighth * 0.5) * kBeatSeconds, length, 0.0, [=](double t) mutable {
                const double saw = 2.0 * std::fmod(t * hz, 1.0) - 1.0;
                low += (saw - low) * 0.12;
                return 0.30 * low * envelope(t, length, 0.35);
            });
        }
    }
}

void arpeggio(MixC& mix)
{
    static const int kPattern[4] = {0, 1, 2, 1};
    for (int sixteenth = 0; sixteenth < kTuneBeats * 4; ++sixteenth) {
        // A bar holds sixteen sixteenths, so kTuneBeats * 4 sixteenths must stay within the 8 bars
        // of kBars.
        const ChordC& chord = kBars[sixteenth / 16];
        // From the fifth bar on, the second and fourth beats of each bar (sixteenths 4–7 and
        // 12–15) rise an octave.
        const int octave = sixteenth / 16 >= 4 && sixteenth % 8 >= 4 ? 12 : 0;
        const double hz = midi_hz(chord.tones[kPattern[sixteenth % 4]] + octave);
        const double length = kBeatSeconds / 4;
        const double pan = sixteenth % 2 ? 0.45 : -0.45;
        mix.add(sixteenth * length, length, pan, [=](double t) {
            const double pulse = std::fmod(t * hz, 1.0) < 0.25 ? 1.0 : -0.33;
            return 0.10 * pulse * envelope(t, length, 0.08);
        });
    }
}

void lead(MixC& mix)
{
    for (const NoteC& note : kLead) {
        const double hz = midi_hz(note.midi);
        const double length = note.beats * kBeatSeconds;
        mix.add(note.beat * kBeatSeconds, length, 0.1, [=](double t) {
            // The pitch wobbles 0.4% at 5.5 Hz, faded in over the first 0.3 s of each note.
            const double vibrato = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::fmin(t / 0.3, 1.0);
            const double phase = std::fmod(t * hz * vibrato, 1.0);
            const double triangle = 4.0 * std::fabs(phase - 0.5) - 1.0;
            return 0.22 * triangle * envelope(t, length, 0.9);
        });
    }
}

void drums(MixC& mix)
{
    // One generator is shared by every drum voice, so the order of the calls fixes the noise each
    // hit gets, and every render is identical.
    NoiseC noise;
    // Drums come in on the third bar and stop with the bars.
    for (int eighth = 16; eighth < kTuneBeats * 2; ++eighth) {
        const double at = eighth * kBeatSeconds / 2;
        const int in_bar = eighth % 8;
        // The kick falls on the first and third beats, plus the eighth after the third beat in
        // bars of odd index.
        if (in_bar == 0 || in_bar == 4 || (in_bar == 5 && (eighth / 8) % 2)) {
            mix.add(at, 0.4, 0.0, [](double t) {
                // The phase integrates a frequency of 50 + 100·e^(−t/0.04) Hz, so the pitch falls
                // from 150 Hz toward 50 Hz.
                const double phase = 2 * kPi * (50 * t + 100 * 0.04 * (1 - std::exp(-t / 0.04)));
                return 0.55 * std::sin(phase) * envelope(t, 0.4, 0.22);
            });
        }
        if (in_bar == 2 || in_bar == 6) {
            // The snare falls on the second and fourth beats. A tau of 10 leaves its envelope as
            // little more than attack and release.
            mix.add(at, 0.25, -0.1, [&noise](double t) {
                return (0.28 * noise.next() * std::exp(-t / 0.07) +
                        0.2 * std::sin(2 * kPi * 190 * t) * std::exp(-t / 0.05)) *
                       envelope(t, 0.25, 10.0);
            });
        }
        double previous = 0;
        // The hi-hat plays on every eighth; off-beat eighths decay more slowly, 45 ms against 20
        // ms.
        const double tau = in_bar % 2 ? 0.045 : 0.02;
        mix.add(at, 0.12, 0.5, [&noise, previous, tau](double t) mutable {
            const double n = noise.next();
            const double high = n - previous;  // first difference: only the hiss
            previous = n;
            return 0.07 * high * envelope(t, 0.12, tau);
        });
    }
}

// The closing A minor chord under the lead's last note.
void closing_chord(MixC& mix)
{
    const double start = kTuneBeats * kBeatSeconds;
    for (int note : {45, 57, 60, 64}) {
        const double hz = midi_hz(note);
        // The root sits in the centre and the others pan by their distance from note 60: 57 goes
        // to -0.3 and 64 to 0.4.
        mix.add(start, kTuneTailSeconds, note == 45 ? 0.0 : (note - 60) * 0.1, [=](double t) {
            return 0.12 * std::sin(2 * kPi * hz * t) * envelope(t, kTuneTailSeconds, 0.5);
        });
    }
}

}  // namespace

std::vector<int16_t> synthesise_tune(uint32_t rate)
{
    const size_t frames = static_cast<size_t>((kTuneBeats * kBeatSeconds + kTuneTailSeconds) * rate);
    MixC mix{rate, std::vector<double>(frames), std::vector<double>(frames)};
    bass(mix);
    arpeggio(mix);
    lead(mix);
    drums(mix);
    closing_chord(mix);

    // Starting above zero keeps the gain finite on a silent mix.
    double peak = 1e-9;
    for (size_t i = 0; i < frames; ++i)
        peak = std::fmax(peak, std::fmax(std::fabs(mix.left[i]), std::fabs(mix.right[i])));
    // The loudest sample is scaled to 0.89 of full scale, about -1 dB, so rounding stays within
    // int16. A peak of 2.0, for example, gives a gain of about 14581.
    const double gain = 0.89 * 32767.0 / peak;
    std::vector<int16_t> out(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        out[2 * i] = static_cast<int16_t>(std::lround(mix.left[i] * gain));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(mix.right[i] * gain));
    }
    return out;
}
