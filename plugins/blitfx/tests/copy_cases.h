// The pixel copy cases both draw tests run (natively on Mesa with a device of our own, and under Wine with
// the real driver): effect settings, what is painted first, and the frame expected afterwards, worked by
// hand. With the layout equal to the window, y down: the box's min corner converts to the window point
// where the copied rectangle starts, and the rectangle grows up the window, so the copy reads the pixels
// just above the box; it lands at "Position" and grows right and up by the zoom (left and down by a
// negative one). The frame quad is drawn at its corners in layout units, around the landed block.
#pragma once

#include <utility>
#include <vector>

#include "plugins/blitfx/tests/layout_pixels.h"

class EffectI;

struct CopyCaseC {
    const char* name;
    float position[2], pivot[2], size[2], zoom[2];
    // Further "Attributes" values by parameter id.
    std::vector<std::pair<int, float>> attributes;
    bool border;
    float border_color[4];
    std::vector<LayoutRectC> painted;
    // The whole frame afterwards: the painted source and the landed copy (and frame) over black.
    std::vector<LayoutRectC> expected;
    int tolerance;
};

extern const std::vector<CopyCaseC> kCopyCases;

// Sets the case's parameters on an effect through its groups.
void apply_case(EffectI* effect, const CopyCaseC& c);
