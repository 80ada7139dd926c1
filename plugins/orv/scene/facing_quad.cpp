// Viewer-facing quad corners from a modelview matrix.
#include "plugins/orv/scene/facing_quad.h"

#include "kit/affine3.h"
#include "kit/quat.h"

FacingQuadC facing_quad(const float* m, float angle_degrees, float size_x, float size_y)
{
    FacingQuadC quad;
    quad.right = Vec3C(m[0], m[4], m[8]);
    quad.up = Vec3C(m[1], m[5], m[9]);
    if (angle_degrees != 0.0f) {
        QuatC q(0, 0, 0, 1);
        q.set_axis_angle(quad.right.cross(quad.up), float(double(angle_degrees) * 0.01745329252));
        // Row vectors times the rotation matrix, whose translation row is zero.
        const Affine3C turn = q.to_matrix();
        quad.right = turn * quad.right;
        quad.up = turn * quad.up;
    }
    const Vec3C r = quad.right * size_x;
    const Vec3C u = quad.up * size_y;
    quad.corner[0] = -r + u;
    quad.corner[1] = r + u;
    quad.corner[2] = r - u;
    quad.corner[3] = -r - u;
    return quad;
}
