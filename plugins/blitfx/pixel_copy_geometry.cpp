// The pixel copy effect's transform, box, copy type and frame corners.
#include "plugins/blitfx/pixel_copy_geometry.h"

// Example: pivot (1, 0), scale (2, 2) and position (10, 10) send the origin to ((0+1)x2+10,
// (0+0)x2+10) = (12, 10); with transform_point's row vectors the left factor applies first.
Affine2C pixel_copy_transform(const Vec2C& pivot, const Vec2C& scale, const Vec2C& position)
{
    Affine2C to_pivot, scaling, to_position;
    to_pivot.set_translation(pivot);
    scaling.set_scale(scale);
    to_position.set_translation(position);
    return to_pivot * scaling * to_position;
}

Vec2C transform_point(const Affine2C& transform, const Vec2C& point)
{
    // Row vector times matrix: row 2 is the translation and is added unscaled.
    return transform.row[0] * point.x + transform.row[1] * point.y + transform.row[2];
}

Box2C pixel_copy_box(const Affine2C& transform, const Vec2C& size, const Vec2C& scale)
{
    const Vec2C half(0.5f * size.x * scale.x, 0.5f * size.y * scale.y);
    // Example: size (64, 64), scale (2, 2), pivot and position 0: half (64, 64) maps to (128,
    // 128), so the box spans -128 .. 128 on each axis.
    return Box2C(transform_point(transform, -half), transform_point(transform, half)).normalized();
}

int pixel_copy_type(int type)
{
    if (type < 0) type = 0;
    if (type > 2) type = 2;
    // Example: -1 becomes GL_COLOR and 5 becomes GL_STENCIL.
    return kCopyColor + type;
}

int box_contains(const Box2C& box, const Vec2C& point)
{
    const Vec2C& min = box.corner[0];
    const Vec2C& max = box.corner[1];
    return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y ? 1 : 0;
}

void pixel_copy_frame_base(const Vec2C& position, const Box2C& box, const Vec2C& zoom, Vec2C base[4])
{
    const float w = (box.corner[1].x - box.corner[0].x) * zoom.x;
    const float h = (box.corner[1].y - box.corner[0].y) * zoom.y;
    // Example: box 64 x 64, zoom (2, 1), position (10, 20): w is 128, h is 64, and the block (10,
    // 20)-(138, -44) normalises to min (10, -44), max (138, 20).
    const Box2C block = Box2C(position, position + Vec2C(w, -h)).normalized();
    const Vec2C& min = block.corner[0];
    const Vec2C& max = block.corner[1];
    base[0] = min;
    base[1] = Vec2C(max.x, min.y);
    base[2] = max;
    base[3] = Vec2C(min.x, max.y);
}
