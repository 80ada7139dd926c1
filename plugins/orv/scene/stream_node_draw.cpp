// The stream node's draw: its flares as additive, textured, viewer-facing quads between one begin and end.
#include "plugins/orv/scene/stream_node.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include "plugins/orv/scene/facing_quad.h"
#include "plugins/orv/scene/texture_binding.h"

void StreamNodeC::draw_vertex_array(GraphicsDeviceI* device, SceneMaterialsI* materials, int tick, int time)
{
    // Every attribute is saved here and restored at glPopAttrib, so the blend, depth mask,
    // culling, colour and texture state set below do not leak into later draws.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    float modelview[16];
    // The matrix is read before glBegin, where glGet is not allowed, and one quad shape serves
    // every flare.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const FacingQuadC quad = facing_quad(modelview, angle_, size_.x, size_.y);
    bind_file_texture(device, texture_);
    glEnable(GL_BLEND);
    // Additive blending makes overlapping flares brighter; depth writes are off so the flares do
    // not hide one another.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (color_on_)
        glColor4f(color_.r, color_.g, color_.b, color_.a);
    else
        glColor4f(1, 1, 1, 1);
    static const float kTexture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for_each_flare(time, [&](const Vec3C& centre) {
        for (int c = 0; c < 4; ++c) {
            const Vec3C at = centre + quad.corner[c];
            glTexCoord2f(kTexture[c][0], kTexture[c][1]);
            glVertex3f(at.x, at.y, at.z);
        }
    });
    glEnd();
    glPopAttrib();
}
