// StreamNodeC: a mesh node drawn, in the vertex-array mode, as threads of additive viewer-facing flares
// that rise and wobble with time in a pattern fixed by the node's seed. The flare positions are
// platform-free (for_each_flare); draw_vertex_array (stream_node_draw.cpp) sends them to OpenGL.
#pragma once

#include <cstdint>

#include "kit/rgba.h"
#include "kit/vec2.h"
#include "kit/vec3.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/scene/stream_random.h"

// The order of the virtual operations is that of MeshNodeC.
class StreamNodeC : public MeshNodeC {
public:
    // The attributes read, in the order of their positions.
    enum Attribute {
        kFlares,
        kSpeed,
        kColorOn,
        kColor,
        kSizeX,
        kSizeY,
        kAngle,
        kTexture,
        kLength,
        kRadius,
        kThreads,
        kAttributeCount
    };
    static const char* const kAttributeNames[kAttributeCount];
    // The threads' directions, one per thread: x and z of each, before scaling by the radius.
    static constexpr int kDirectionCount = 16;
    static const float kDirections[kDirectionCount][2];

    // Takes the next value of the module's generator as its seed.
    StreamNodeC();

    // Looks up each attribute's position, in the order flares, speed, threads, colour on, colour, sizes,
    // angle, texture, length, radius.
    void bind_custom_attributes() override;
    // The mesh's evaluation, then the attributes are read at time.
    void evaluate(int tick, int time) override;
    // A stream keeps no array.
    bool alloc_vertex_array() override;
    void build_vertex_array() override;
    // The flares as textured additive quads, facing the viewer of the current modelview matrix.
    void draw_vertex_array(GraphicsDeviceI* device, SceneMaterialsI* materials, int tick, int time) override;

    // Re-seeds the module's generator with the seed, then calls emit(const Vec3C& centre) for every flare
    // of a draw at that time, thread by thread. Only the first 16 threads have a direction: more draw as 16.
    template <typename Emit>
    void for_each_flare(int time, Emit&& emit);

    int attribute_position(Attribute a) const { return positions_[a]; }
    int flares() const { return flares_; }
    int speed() const { return speed_; }
    int threads() const { return threads_; }
    bool color_on() const { return color_on_; }
    const RgbaC& color() const { return color_; }
    const Vec2C& size() const { return size_; }
    float angle() const { return angle_; }
    float length() const { return length_; }
    float radius() const { return radius_; }
    FileHandleC* texture() const { return texture_; }
    int32_t seed() const { return seed_; }

private:
    // The flare of thread j and number k at time, drawing its three random values.
    Vec3C next_flare(int j, int k, double t, int time, float r);

    int positions_[kAttributeCount];
    int flares_ = 100;
    int speed_ = 40;
    int threads_ = 8;
    bool color_on_ = false;
    RgbaC color_;
    Vec2C size_;
    float angle_ = 0.0f;
    float length_ = 500.0f;
    float radius_ = 1.0f;
    FileHandleC* texture_ = nullptr;
    int32_t seed_;
};

template <typename Emit>
void StreamNodeC::for_each_flare(int time, Emit&& emit)
{
    stream_random_seed(uint32_t(seed_));
    const float r = float(double(radius_) * 0.01);
    const double t = time * 0.01;
    const int threads = threads_ < kDirectionCount ? threads_ : kDirectionCount;
    for (int j = 0; j < threads; ++j)
        for (int k = 0; k < flares_; ++k) emit(next_flare(j, k, t, time, r));
}
