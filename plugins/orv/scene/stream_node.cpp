// The stream node: attribute binding and reading, and the flare positions.
#include "plugins/orv/scene/stream_node.h"

#include <cmath>

#include "kit/parameter.h"
#include "kit/tick_math.h"
#include "plugins/orv/scene/node_attributes.h"

namespace {

// The generator's output scaled to 0..1, as a single-precision constant.
constexpr float kRandomScale = 3.0518509e-05f;

}  // namespace

const char* const StreamNodeC::kAttributeNames[kAttributeCount] = {
    "flares", "speed",   "color_on", "color_",  "size_x", "size_y",
    "angle",  "texture", "length_",  "radius_", "threads"};

const float StreamNodeC::kDirections[kDirectionCount][2] = {
    {-4, -3}, {18, 0},    {-22, -6}, {-2, -18}, {1, 8},     {-11, 17}, {10, 29},  {24, -18},
    {-31, 8}, {-15, -23}, {-9, 34},  {30, -6},  {-29, -21}, {27, 20},  {-24, 18}, {2, -31},
};

StreamNodeC::StreamNodeC() : color_(1, 1, 1, 1), size_(100, 100), seed_(stream_random_next())
{
    for (int& p : positions_) p = -1;
}

void StreamNodeC::bind_custom_attributes()
{
    static const Attribute kLookupOrder[kAttributeCount] = {
        kFlares, kSpeed, kThreads, kColorOn, kColor, kSizeX, kSizeY, kAngle, kTexture, kLength, kRadius};
    for (Attribute a : kLookupOrder) positions_[a] = find_custom_attribute(kAttributeNames[a]);
}

void StreamNodeC::evaluate(int tick, int time)
{
    MeshNodeC::evaluate(tick, time);
    array_stale_ = true;
    if (ParameterI* p = attribute_at(this, positions_[kFlares])) int_value(p, time, &flares_);
    if (ParameterI* p = attribute_at(this, positions_[kSpeed])) int_value(p, time, &speed_);
    if (ParameterI* p = attribute_at(this, positions_[kColorOn]))
        color_on_ = first_float(p, time, 0.0f) != 0.0f;
    if (ParameterI* p = attribute_at(this, positions_[kColor])) color_ = color_value(p, time, color_);
    // The size is a float set from an integer attribute: it never goes back through int, where a size
    // of 2^31 would not fit.
    int size = 0;
    if (ParameterI* p = attribute_at(this, positions_[kSizeX]); p && int_value(p, time, &size))
        size_.x = float(size);
    if (ParameterI* p = attribute_at(this, positions_[kSizeY]); p && int_value(p, time, &size))
        size_.y = float(size);
    if (ParameterI* p = attribute_at(this, positions_[kAngle])) angle_ = first_float(p, time, angle_);
    if (ParameterI* p = attribute_at(this, positions_[kTexture])) texture_ = file_value(p, texture_);
    if (ParameterI* p = attribute_at(this, positions_[kLength])) length_ = first_float(p, time, length_);
    if (ParameterI* p = attribute_at(this, positions_[kRadius])) radius_ = first_float(p, time, radius_);
    if (ParameterI* p = attribute_at(this, positions_[kThreads])) int_value(p, time, &threads_);
}

bool StreamNodeC::alloc_vertex_array()
{
    free_vertex_array();
    return true;
}

void StreamNodeC::build_vertex_array() {}

Vec3C StreamNodeC::next_flare(int j, int k, double t, int time, float r)
{
    const float dx = kDirections[j][0] * r;
    const float dz = kDirections[j][1] * r;
    const float a = float(stream_random_next()) * r * 10.0f * kRandomScale;
    const float b = float(stream_random_next()) * length_ * kRandomScale;
    const float c = float(stream_random_next()) * r * 10.0f * kRandomScale;
    const float x = float(double(dx + a) + std::sin(double(b) + t) - 5.0);
    const float z = float(double(dz + c) + std::cos(k * 3.14 + t) - 5.0);
    // The rise: speed × time wraps as 32-bit integers do.
    const int32_t rise = int32_t(uint32_t(speed_) * uint32_t(time));
    const int h = truncate_to_int((double(rise) * 0.001 + double(b)) * 16.0);
    const int wrap = truncate_to_int(double(length_ * 10.0f));
    // A length too short for one step of the rise leaves the flares at the thread's height.
    const int step = wrap == 0 || wrap == -1 ? 0 : h % wrap;
    const float y = float(0.0f + step * 0.0625);
    return Vec3C(x, y, z);
}
