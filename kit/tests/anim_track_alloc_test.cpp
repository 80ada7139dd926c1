// Evaluation never allocates: global operator new is replaced in this test program to count calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "kit/anim_track.h"
#include "kit/rgba.h"
#include "kit/track_key.h"
#include "kit/vec2.h"
#include "kit/vec3.h"

namespace {
// Counts each call to the replaced allocating forms of operator new; it is atomic, so allocations
// on any thread are counted too.
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    // A zero-byte request becomes one byte, because malloc(0) may return null, and that would be
    // taken as a failure and throw.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// The array form forwards to the counted scalar form, so each array allocation is counted exactly
// once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return ::operator new(size, tag);
}
// Every replaced new allocates with malloc, so every delete frees with std::free; the sized forms
// ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(AnimTrackAllocation, EvaluationAllocatesNothing)
{
    // Indexing by i % 3 cycles the keys through smooth, linear and hold segments.
    const uint32_t flags[] = {TrackKeyC::kFlagSmooth, TrackKeyC::kFlagLinear, TrackKeyC::kFlagHold};
    for (int type : {AnimTrackC::kTypeFloat, AnimTrackC::kTypeColor}) {
        for (int mode : {1, 2, 3}) {
            AnimTrackC* track = AnimTrackC::create_new(type);
            track->set_before_mode(mode);
            track->set_after_mode(mode);
            for (int i = 0; i < 400; ++i) {
                TrackKeyC* key = track->add_key(i * 10);
                // Four values are written so colour keys fill every channel.
                const float values[4] = {float(i % 7), float(i % 3), 0.5f, 1};
                key->set_values(values);
                key->set_flags(flags[i % 3]);
                key->set_ease_out(i % 5 == 0 ? 0.3f : 0.0f);
            }
            // Tangents are prepared before the baseline count is taken, so only the evaluation
            // calls below are measured.
            track->prepare_tangents();

            const long before = g_allocations.load();
            float sum = 0;
            // Ticks from -8000 to 11999 fall both before the first key (0) and after the last
            // (3990), so the range modes run as well as the inner segments.
            for (int tick = -8000; tick < 12000; tick += 13) {
                float f = 0, channels[4];
                int n = 0;
                Vec2C v2;
                Vec3C v3;
                RgbaC c(0, 0, 0, 0);
                track->get_float(&f, tick);
                track->get_int(&n, tick);
                track->get_vec2(&v2, tick);
                track->get_vec3(&v3, tick);
                track->get_color(&c, tick);
                track->evaluate(channels, tick);
                sum += f + float(n) + v2.x + v3.y + c.b + channels[0];
            }
            const long after = g_allocations.load();
            EXPECT_EQ(after - before, 0) << "type " << type << " mode " << mode;
            // The comparison is false only for NaN, so it checks that no evaluated value was NaN.
            EXPECT_TRUE(sum == sum);
            track->release();
        }
    }
    // The counter sees the kit's own allocations: adding a key allocates it and its floats.
    AnimTrackC* track = AnimTrackC::create_new(AnimTrackC::kTypeFloat);
    const long before = g_allocations.load();
    track->add_key(0);
    // At least two allocations are expected: the key itself and its float values.
    EXPECT_GE(g_allocations.load() - before, 2);
    track->release();
}

}  // namespace
