// The border group's frame quad on plain OpenGL, drawn by every effect that frames its area.
#include "pluginlib/border_gizmo.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

namespace {

// The texture coordinates per frame corner, in the corner order of frame_corners.
const float kFrameTexCoords[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

}  // namespace

void BorderGizmoC::draw_frame(const Vec2C corners[4]) const
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glBegin(GL_QUADS);
    glColor4fv(&color.r);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kFrameTexCoords[i][0], kFrameTexCoords[i][1]);
        glVertex2f(corners[i].x, corners[i].y);
    }
    glEnd();
}
