// Affine2C setters and product.
#include "kit/affine2.h"

void Affine2C::set_identity()
{
    row[0] = Vec2C(1.0f, 0.0f);
    row[1] = Vec2C(0.0f, 1.0f);
    row[2] = Vec2C(0.0f, 0.0f);
}

void Affine2C::set_translation(const Vec2C& t)
{
    // Starting from the identity also clears whatever the matrix held before.
    set_identity();
    row[2] = t;
}

void Affine2C::set_scale(const Vec2C& s)
{
    set_identity();
    row[0].x = s.x;
    row[1].y = s.y;
}

Affine2C Affine2C::operator*(const Affine2C& b) const
{
    Affine2C m;
    for (int r = 0; r < 3; ++r) {
        // Each row goes through b's 2×2 part; e.g. translation (1,2) times scale (3,3) gives row 2
        // = (3,6), plus b's zero translation.
        m.row[r].x = row[r].x * b.row[0].x + row[r].y * b.row[1].x;
        m.row[r].y = row[r].x * b.row[0].y + row[r].y * b.row[1].y;
    }
    // Only the translation row picks up b's translation.
    m.row[2].x += b.row[2].x;
    m.row[2].y += b.row[2].y;
    return m;
}
