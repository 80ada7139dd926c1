// Vec3C operations that need the math library.
#include "kit/vec3.h"

#include <cmath>

Vec3C Vec3C::normalized() const
{
    const float squared = x * x + y * y + z * z;
    if (squared == 0.0f) return *this;
    return *this * (1.0f / std::sqrt(squared));
}
