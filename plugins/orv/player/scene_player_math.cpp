// The scene player's platform-free math.
#include "plugins/orv/player/scene_player_math.h"

#include <cmath>

#include "kit/quat.h"
#include "kit/tick_math.h"
#include "kit/time_base.h"

namespace {

// Double precision for the camera basis, so the cross products and normalisation of float inputs
// keep more accuracy.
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
    // A NaN or infinite length is rejected too, and the vector is left untouched.
    if (n == 0.0 || !std::isfinite(n)) return false;
    v->x /= n;
    v->y /= n;
    v->z /= n;
    return true;
}

GlRotationC rotation_of(const QuatC& q)
{
    // Starts as 0 degrees about y before get_axis_angle fills in the axis and the angle.
    GlRotationC r{0.0f, 1.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    q.get_axis_angle(&r.x, &r.y, &r.z, &angle);
    // The angle in radians times the negative constant; an angle of pi/2 gives about -90 degrees.
    r.degrees = angle * kNegRadiansToDegrees;
    return r;
}

// m = m x T(t), as glTranslatef.
void multiply_translation(float m[16], const Vec3C& t)
{
    // Only column 3 changes: each row gains the first three columns weighted by t. The identity
    // with t = (1,2,3) gives m[12..14] = (1,2,3).
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * t.x + m[4 + row] * t.y + m[8 + row] * t.z + m[12 + row];
}

// m = m x S(s), as glScalef.
void multiply_scale(float m[16], const Vec3C& s)
{
    // Columns 0, 1 and 2 are scaled by s.x, s.y and s.z; the translation column is untouched.
    for (int row = 0; row < 4; ++row) {
        m[row] *= s.x;
        m[4 + row] *= s.y;
        m[8 + row] *= s.z;
    }
}

// m = m x R(r), as glRotatef: the rotation matrix glRotatef documents, about the normalised axis,
// its terms grouped as Mesa groups them.
void multiply_rotation(float m[16], const GlRotationC& r)
{
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // An axis this short leaves m unchanged.
    if (length <= 1.0e-4f) return;
    const float x = r.x / length, y = r.y / length, z = r.z / length;
    // Degrees to radians, computed in double and then narrowed; 90 gives about 1.5708.
    const float radians = float(double(r.degrees) * 3.14159265358979323846 / 180.0);
    const float s = std::sin(radians), c = std::cos(radians), one_c = 1.0f - c;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
    const float xs = x * s, ys = y * s, zs = z * s;
    // Column-major, as m.
    const float rotation[3][3] = {
        {one_c * xx + c, one_c * xy + zs, one_c * zx - ys},
        {one_c * xy - zs, one_c * yy + c, one_c * yz + xs},
        {one_c * zx + ys, one_c * yz - xs, one_c * zz + c},
    };
    // A temporary is needed because each new column reads all three old columns of m, so writing
    // in place would mix old and new values; column 3 is left as it is.
    float product[12];
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row)
            product[column * 4 + row] = m[row] * rotation[column][0] + m[4 + row] * rotation[column][1] +
                                        m[8 + row] * rotation[column][2];
    for (int i = 0; i < 12; ++i) m[i] = product[i];
}

}  // namespace

int32_t scene_tick_at(int time, TimeBaseC* time_base, int fps, int ticks_per_frame, int first_frame)
{
    // Without a time base there are zero frames, so the tick is just the start.
    const double frames = time_base ? time_base->ticks_to_frames(double(time), double(fps)) : 0.0;
    const int32_t played = truncate_to_int(std::trunc(frames * double(ticks_per_frame)));
    // Unsigned arithmetic, so the product and the sum wrap. For example, 2.5 frames at 160 ticks
    // per frame with first frame 10 gives 400 + 1600 = 2000.
    const uint32_t start = uint32_t(first_frame) * uint32_t(ticks_per_frame);
    return int32_t(uint32_t(played) + start);
}

Affine2C area_transform(const Vec2C& position, const Vec2C& scale)
{
    Affine2C s, t;
    s.set_scale(scale);
    t.set_translation(position);
    // Position (5,0) with scale (3,3) maps (1,1) to (8,3).
    return s * t;
}

Vec2C area_point(const Affine2C& m, const Vec2C& p)
{
    // Row-vector convention: rows 0 and 1 are the linear part and row 2 is the translation.
    return Vec2C(p.x * m.row[0].x + p.y * m.row[1].x + m.row[2].x,
                 p.x * m.row[0].y + p.y * m.row[1].y + m.row[2].y);
}

Box2C area_box(const Affine2C& transform, const Vec2C& size)
{
    const Vec2C half = size * 0.5f;
    // With scale.x = -1, corner 0 gets the larger x, so area_contains finds no point in that box.
    return Box2C(area_point(transform, -half), area_point(transform, half));
}

float area_aspect(const Vec2C& scale)
{
    // Avoids dividing by zero and returning an aspect of 0.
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
    // The sign pairs produce the BL, BR, UR, UL order.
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
        // Size 100x50, border 4, no shifts and an identity transform give corner 0 = (-54,-29):
        // the border grows outward.
        out[i] = area_point(transform, local + shifts[i] + offset);
    }
}

void look_at_basis(const Vec3C& eye, const Vec3C& centre, const Vec3C& up, float out[16], Vec3C* axis)
{
    // f points from the centre to the eye, so the camera looks along -f.
    D3 f{double(eye.x) - centre.x, double(eye.y) - centre.y, double(eye.z) - centre.z};
    if (!normalise(&f)) f = {0.0, 0.0, 1.0};
    D3 u{up.x, up.y, up.z};
    D3 x = cross(u, f);
    if (!normalise(&x)) {
        // When up is parallel to f, x comes from z cross f; when f also lies along z, x falls back
        // to the x axis.
        x = cross(D3{0.0, 0.0, 1.0}, f);
        if (!normalise(&x)) x = {1.0, 0.0, 0.0};
    }
    // Orthonormal f and x already give a unit y; the normalise only catches degenerate input.
    D3 y = cross(f, x);
    if (!normalise(&y)) y = {0.0, 1.0, 0.0};
    const D3 rows[3] = {x, y, f};
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    // The vectors x, y and f become the rows of the upper 3x3, stored column-major as out[column*4
    // + row].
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
    // A roll of pi/2 gives -90; a NaN or infinite roll gives 0.
    const float degrees = -(roll * 180.0f / 3.14159265358979323846f);
    return std::isfinite(degrees) ? degrees : 0.0f;
}

NodeTransformC node_transform(const Vec3C& position, const QuatC& rotation, const QuatC& scale_axis,
                              const Vec3C& scale)
{
    // The rotation from -scale_axis is the one applied after the scale, so the scale sits between
    // the two scale-axis rotations.
    return NodeTransformC{position, rotation_of(rotation), rotation_of(scale_axis), scale,
                          rotation_of(-scale_axis)};
}

void multiply_node_transform(float m[16], const NodeTransformC& t)
{
    // Each step multiplies on the right, so vertices meet these in reverse: the out-of-scale-axis
    // rotation acts first and the translation last.
    multiply_translation(m, t.position);
    multiply_rotation(m, t.rotation);
    multiply_rotation(m, t.into_scale_axis);
    multiply_scale(m, t.scale);
    multiply_rotation(m, t.out_of_scale_axis);
}
