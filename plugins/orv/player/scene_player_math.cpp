// The scene player's platform-free math.
#include "plugins/orv/player/scene_player_math.h"

#include <cmath>

#include "kit/time_base.h"

namespace {

int32_t saturate(double value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return int32_t(value);
}

struct D3 {
    double x, y, z;
};

D3 cross(const D3& a, const D3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const D3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Normalised when its length is not 0; false for a zero vector.
bool normalise(D3* v)
{
    const double n = length(*v);
    if (n == 0.0 || !std::isfinite(n)) return false;
    v->x /= n;
    v->y /= n;
    v->z /= n;
    return true;
}

}  // namespace

int32_t scene_tick_at(int time, TimeBaseC* time_base, int fps, int ticks_per_frame, int first_frame)
{
    const double frames = time_base ? time_base->ticks_to_frames(double(time), double(fps)) : 0.0;
    const int32_t played = saturate(std::trunc(frames * double(ticks_per_frame)));
    const uint32_t start = uint32_t(first_frame) * uint32_t(ticks_per_frame);
    return int32_t(uint32_t(played) + start);
}

Affine2C area_transform(const Vec2C& position, const Vec2C& scale)
{
    Affine2C s, t;
    s.set_scale(scale);
    t.set_translation(position);
    return s * t;
}

Vec2C area_point(const Affine2C& m, const Vec2C& p)
{
    return Vec2C(p.x * m.row[0].x + p.y * m.row[1].x + m.row[2].x,
                 p.x * m.row[0].y + p.y * m.row[1].y + m.row[2].y);
}

Box2C area_box(const Affine2C& transform, const Vec2C& size)
{
    const Vec2C half = size * 0.5f;
    return Box2C(area_point(transform, -half), area_point(transform, half));
}

float area_aspect(const Vec2C& scale)
{
    if (scale.x == 0.0f || scale.y == 0.0f) return 1.0f;
    return std::fabs(scale.x / scale.y);
}

int area_contains(const Box2C& box, const Vec2C& p)
{
    const Vec2C& a = box.corner[0];
    const Vec2C& b = box.corner[1];
    return a.x <= p.x && p.x <= b.x && a.y <= p.y && p.y <= b.y ? 1 : 0;
}

void area_border_corners(const Affine2C& transform, const Vec2C& size, bool enabled, int32_t border_size,
                         const Vec2C shifts[4], Vec2C out[4])
{
    static const int32_t kSignX[4] = {-1, 1, 1, -1};
    static const int32_t kSignY[4] = {-1, -1, 1, 1};
    const Vec2C half = size * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const Vec2C local(float(kSignX[i]) * half.x, float(kSignY[i]) * half.y);
        if (!enabled) {
            out[i] = local;
            continue;
        }
        // The size products as integers (in 64 bits, so no stored size overflows), then as floats.
        const Vec2C offset(float(int64_t(kSignX[i]) * border_size), float(int64_t(kSignY[i]) * border_size));
        out[i] = area_point(transform, local + shifts[i] + offset);
    }
}

void look_at_basis(const Vec3C& eye, const Vec3C& centre, const Vec3C& up, float out[16], Vec3C* axis)
{
    D3 f{double(eye.x) - centre.x, double(eye.y) - centre.y, double(eye.z) - centre.z};
    if (!normalise(&f)) f = {0.0, 0.0, 1.0};
    D3 u{up.x, up.y, up.z};
    D3 x = cross(u, f);
    if (!normalise(&x)) {
        x = cross(D3{0.0, 0.0, 1.0}, f);
        if (!normalise(&x)) x = {1.0, 0.0, 0.0};
    }
    D3 y = cross(f, x);
    if (!normalise(&y)) y = {0.0, 1.0, 0.0};
    const D3 rows[3] = {x, y, f};
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    for (int r = 0; r < 3; ++r) {
        out[0 * 4 + r] = float(rows[r].x);
        out[1 * 4 + r] = float(rows[r].y);
        out[2 * 4 + r] = float(rows[r].z);
    }
    out[15] = 1.0f;
    if (axis) *axis = Vec3C(float(f.x), float(f.y), float(f.z));
}

float roll_degrees(float roll)
{
    const float degrees = -(roll * 180.0f / 3.14159265358979323846f);
    return std::isfinite(degrees) ? degrees : 0.0f;
}
