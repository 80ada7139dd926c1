// What the scene player computes without OpenGL: the scene tick from the effect-local time, the effect's
// area (transform, box, aspect, border corners), the view matrix of a camera and a node's own transform.
#pragma once

#include <cstdint>

#include "kit/affine2.h"
#include "kit/box2.h"
#include "kit/vec2.h"
#include "kit/vec3.h"

class QuatC;
class TimeBaseC;

// The scene's tick at the effect-local time: trunc(frames at fps x ticks per frame) + first frame x ticks
// per frame. A tick beyond the int range saturates, and the integer product wraps instead of overflowing.
int32_t scene_tick_at(int time, TimeBaseC* time_base, int fps, int ticks_per_frame, int first_frame);

// Scale, then translation: p maps to (p.x x scale.x + position.x, p.y x scale.y + position.y).
Affine2C area_transform(const Vec2C& position, const Vec2C& scale);

// p.x x row 0 + p.y x row 1 + row 2.
Vec2C area_point(const Affine2C& transform, const Vec2C& point);

// Corner 0 = transform(-size / 2), corner 1 = transform(size / 2), not reordered.
Box2C area_box(const Affine2C& transform, const Vec2C& size);

// |scale.x / scale.y|, 1 when either is 0.
float area_aspect(const Vec2C& scale);

// 1 when corner0 <= point <= corner1 on both axes (a box turned inside out holds no point).
int area_contains(const Box2C& box, const Vec2C& point);

// The border's corners in the order BL, BR, UR, UL: transform(local corner + shift + signs x size), the
// local corners being (-/+ size.x / 2, -/+ size.y / 2) of the area; with the border off, the local corners.
void area_border_corners(const Affine2C& transform, const Vec2C& size, bool enabled, int32_t border_size,
                         const Vec2C shifts[4], Vec2C out[4]);

// The view of a camera, the matrix glMultMatrixf gets before the roll and the eye translation: its rows
// are x, y and f (column-major out[16], fourth row and column (0, 0, 0, 1)), with f = eye - centre, x = up
// x f, y = f x x, each normalised. A camera whose eye lies on its target looks down -z, one that looks
// along up takes x from the z axis instead, so the basis stays orthonormal; `axis` receives f.
void look_at_basis(const Vec3C& eye, const Vec3C& centre, const Vec3C& up, float out[16], Vec3C* axis);

// The roll in degrees for glRotatef about the view axis: -(roll x 180 / pi).
float roll_degrees(float roll);

// Radians of a camera's field of view to the degrees the projection takes.
constexpr double kRadiansToDegrees = 57.295779512896175;

// Radians to the degrees glRotatef takes, negated: the single-precision constant of the stored format.
constexpr float kNegRadiansToDegrees = -57.2957763671875f;

// A rotation as glRotatef takes it: degrees about an axis, which OpenGL normalises.
struct GlRotationC {
    float degrees, x, y, z;
};

// The node's own transform as the arguments of the draw's calls, in their order:
// glTranslatef(position), glRotatef(rotation), glRotatef(scale axis), glScalef(scale), glRotatef(the scale
// axis's conjugate). Each rotation is its quaternion's axis and angle (QuatC::get_axis_angle), the angle
// in radians times -57.2957763671875.
struct NodeTransformC {
    Vec3C position;
    GlRotationC rotation, into_scale_axis;
    Vec3C scale;
    GlRotationC out_of_scale_axis;
};
NodeTransformC node_transform(const Vec3C& position, const QuatC& rotation, const QuatC& scale_axis,
                              const Vec3C& scale);

// m times the transform: the matrix those calls leave when OpenGL's current matrix is m (column-major, as
// glGetFloatv gives it and glLoadMatrixf takes it). Each call multiplies on the right in single precision,
// as Mesa computes glTranslatef, glRotatef and glScalef; a rotation axis not longer than 1e-4 rotates
// nothing, as in Mesa.
void multiply_node_transform(float m[16], const NodeTransformC& transform);
