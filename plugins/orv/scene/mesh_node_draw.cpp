// The mesh node's vertex-array draw: material colour and texture, then the interleaved array.
#include "plugins/orv/scene/mesh_node.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include "plugins/orv/scene/material.h"
#include "plugins/orv/scene/scene_materials.h"
#include "plugins/orv/scene/texture_binding.h"

void MeshNodeC::draw_vertex_array(GraphicsDeviceI* device, SceneMaterialsI* materials, int tick, int time)
{
    // A mesh whose material index names no material draws as a new material would: white, opaque and
    // untextured.
    MaterialC* material = materials ? materials->get_material(uint32_t(material_index_)) : nullptr;
    if (material) material->evaluate(tick);
    bind_file_texture(device, material ? material->get_texture() : nullptr);
    if (vertex_array_) {
        const RgbaC diffuse = material ? material->diffuse : RgbaC(1, 1, 1, 1);
        const float opacity = material ? material->opacity : 1.0f;
        glColor4f(diffuse.r, diffuse.g, diffuse.b, wire_color_.a * opacity);
        if (array_stale_) {
            build_vertex_array();
            array_stale_ = false;
        }
        glInterleavedArrays(GLenum(vertex_array_format_), 0, vertex_array_.get());
        glDrawArrays(GLenum(vertex_array_primitive_), 0, vertex_array_count_);
    }
    glDisable(GL_TEXTURE_2D);
}
