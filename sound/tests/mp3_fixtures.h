// The MP3 fixtures of sound/tests/mp3 (written by make_mp3_fixtures.sh there), each with its source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One fixture: the file and the excerpt of the tune it was encoded from.
struct Mp3FixtureC {
    const char* name;     // in sound/tests/mp3
    uint32_t rate;        // of the source, which the encoder kept
    int channels;         // of the source
    size_t frames;        // of the source
    size_t frame_length;  // samples per MPEG frame: 1152 (MPEG-1, layer II), 576 (layer III of MPEG-2, 2.5)
    bool gapless;         // a LAME header gives the encoder's delay and padding
    double min_snr_db;    // of the decoded samples against the source, a floor for this bit rate
};

// Every fixture, in the order of make_mp3_fixtures.sh.
const std::vector<Mp3FixtureC>& mp3_fixtures();

// The fixture of that name; aborts the test program when there is none.
const Mp3FixtureC& mp3_fixture(const char* name);

// The fixture's path, as the test program's C library opens it.
std::string mp3_fixture_path(const Mp3FixtureC& fixture);

// The fixture file's bytes (empty when it cannot be read).
std::vector<uint8_t> mp3_fixture_bytes(const Mp3FixtureC& fixture);

// The samples the fixture was encoded from.
std::vector<int16_t> mp3_fixture_source(const Mp3FixtureC& fixture);
