// The MP3 fixtures' table, as make_mp3_fixtures.sh encoded them, and their files and sources.
#include "sound/tests/mp3_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound/tune/tune_excerpt.h"

const std::vector<Mp3FixtureC>& mp3_fixtures()
{
    // The floors stand some dB below what the encoders reach on the tune, which is bright (square-ish
    // voices, noise drums): lossy coding of it at low rates leaves little above 10 dB.
    static const std::vector<Mp3FixtureC> fixtures = {
        {"cbr_44100_stereo.mp3", 44100, 2, 132300, 1152, true, 10.0},
        {"vbr_44100_stereo.mp3", 44100, 2, 132300, 1152, true, 10.0},
        {"cbr_22050_mono.mp3", 22050, 1, 66150, 576, true, 10.0},
        {"cbr_8000_mono.mp3", 8000, 1, 16000, 576, true, 6.0},
        {"tagged_44100_stereo.mp3", 44100, 2, 88200, 1152, true, 10.0},
        {"layer2_44100_stereo.mp2", 44100, 2, 88200, 1152, false, 10.0},
    };
    return fixtures;
}

const Mp3FixtureC& mp3_fixture(const char* name)
{
    for (const Mp3FixtureC& fixture : mp3_fixtures()) {
        if (std::strcmp(fixture.name, name) == 0) return fixture;
    }
    std::fprintf(stderr, "no MP3 fixture %s\n", name);
    std::abort();
}

std::string mp3_fixture_path(const Mp3FixtureC& fixture)
{
    return std::string(VELMORIX_MP3_FIXTURES) + "/" + fixture.name;
}

std::vector<uint8_t> mp3_fixture_bytes(const Mp3FixtureC& fixture)
{
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(mp3_fixture_path(fixture).c_str(), "rb");
    if (!file) return bytes;
    uint8_t block[65536];
    while (size_t got = std::fread(block, 1, sizeof block, file))
        bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    return bytes;
}

std::vector<int16_t> mp3_fixture_source(const Mp3FixtureC& fixture)
{
    return tune_excerpt(fixture.rate, fixture.channels, fixture.frames);
}
