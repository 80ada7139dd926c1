// Box2C operations.
#include "kit/box2.h"

// Each axis swaps only when out of order: corners (3, 1) and (1, 2) become (1, 1) and (3, 2).
Box2C Box2C::normalized() const
{
    Box2C box(*this);
    if (box.corner[0].x > box.corner[1].x) {
        const float t = box.corner[0].x;
        box.corner[0].x = box.corner[1].x;
        box.corner[1].x = t;
    }
    if (box.corner[0].y > box.corner[1].y) {
        const float t = box.corner[0].y;
        box.corner[0].y = box.corner[1].y;
        box.corner[1].y = t;
    }
    return box;
}
