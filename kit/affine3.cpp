// Affine3C setters, product, point transform and inverse.
#include "kit/affine3.h"

#include "kit/quat.h"

void Affine3C::set_identity()
{
    row[0] = Vec3C(1.0f, 0.0f, 0.0f);
    row[1] = Vec3C(0.0f, 1.0f, 0.0f);
    row[2] = Vec3C(0.0f, 0.0f, 1.0f);
    row[3] = Vec3C(0.0f, 0.0f, 0.0f);
}

void Affine3C::set_translation(const Vec3C& t)
{
    set_identity();
    row[3] = t;
}

void Affine3C::set_scale(const Vec3C& s)
{
    set_identity();
    row[0].x = s.x;
    row[1].y = s.y;
    row[2].z = s.z;
}

void Affine3C::set_rotation(const QuatC& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // w appears only off the diagonal, so any q with only w nonzero, however large, gives the
    // identity.
    row[0] = Vec3C(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y));
    row[1] = Vec3C(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x));
    row[2] = Vec3C(2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
    row[3] = Vec3C(0.0f, 0.0f, 0.0f);
}

Affine3C Affine3C::operator*(const Affine3C& b) const
{
    Affine3C m;
    for (int r = 0; r < 4; ++r) {
        const Vec3C& a = row[r];
        // Row r of the product is b's first three rows weighted by row r's components.
        m.row[r] = a.x * b.row[0] + a.y * b.row[1] + a.z * b.row[2];
    }
    // Only the translation row picks up b's translation.
    m.row[3] = m.row[3] + b.row[3];
    return m;
}

Vec3C operator*(const Affine3C& m, const Vec3C& p)
{
    // The translation row enters with weight 1, which is what makes p a point rather than a
    // direction.
    return p.x * m.row[0] + p.y * m.row[1] + p.z * m.row[2] + m.row[3];
}

Affine3C Affine3C::inverse() const
{
    // Works in double; c00..c02 are the cofactors of the first row, so the determinant is expanded
    // along it.
    const double m00 = row[0].x, m01 = row[0].y, m02 = row[0].z;
    const double m10 = row[1].x, m11 = row[1].y, m12 = row[1].z;
    const double m20 = row[2].x, m21 = row[2].y, m22 = row[2].z;
    const double c00 = m11 * m22 - m21 * m12;
    const double c01 = m20 * m12 - m22 * m10;
    const double c02 = m21 * m10 - m11 * m20;
    const double determinant = m00 * c00 + m01 * c01 + m02 * c02;

    Affine3C result;
    // A singular linear part yields the identity instead of a division by zero.
    if (determinant == 0.0) {
        result.set_identity();
        return result;
    }
    const double k = 1.0 / determinant;
    // Each row is a row of the adjugate scaled by 1/determinant.
    result.row[0] = Vec3C(static_cast<float>(c00 * k), static_cast<float>((m21 * m02 - m01 * m22) * k),
                          static_cast<float>((m01 * m12 - m02 * m11) * k));
    result.row[1] = Vec3C(static_cast<float>(c01 * k), static_cast<float>((m22 * m00 - m02 * m20) * k),
                          static_cast<float>((m02 * m10 - m12 * m00) * k));
    result.row[2] = Vec3C(static_cast<float>(c02 * k), static_cast<float>((m01 * m20 - m21 * m00) * k),
                          static_cast<float>((m11 * m00 - m01 * m10) * k));
    const Vec3C& t = row[3];
    // A point maps to p·L + t, so the inverse maps q to q·L⁻¹ − t·L⁻¹; e.g. a pure translation
    // (1,2,3) inverts to (−1,−2,−3).
    result.row[3] = -(t.x * result.row[0] + t.y * result.row[1] + t.z * result.row[2]);
    return result;
}
