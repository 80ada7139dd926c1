// The corners of a viewer-facing quad: the viewer's right and up directions taken from the modelview
// matrix, turned about the viewing direction and scaled to the quad's half size. Billboards and streams
// draw their quads with them.
#pragma once

#include "kit/vec3.h"

struct FacingQuadC {
    // The viewer's right and up directions in the node's frame, turned by the angle; not normalised.
    Vec3C right;
    Vec3C up;
    // Upper left, upper right, lower right, lower left, relative to the quad's centre.
    Vec3C corner[4];
};

// modelview is the current OpenGL modelview matrix (column-major); angle in degrees, about right × up.
FacingQuadC facing_quad(const float* modelview, float angle_degrees, float size_x, float size_y);
