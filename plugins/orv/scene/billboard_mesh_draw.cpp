// The billboard's quad build from the current OpenGL modelview matrix.
#include "plugins/orv/scene/billboard_mesh.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

void BillboardMeshC::build_vertex_array()
{
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Replaces the material colour the mesh draw has just set.
    if (color_on_) glColor4f(color_.r, color_.g, color_.b, color_.a);
    build_quads(modelview);
}
