// The scene player's per-node draw: the node's transform, then its triangles in one of the nine render
// modes (immediate mode, or the node's own vertex array in mode 8), then its children inside the same
// matrix push; past the depth of the modelview stack, inside a matrix of its own loaded over its parent's.
#include "plugins/orv/player/scene_player_effect.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>

#include "kit/contracts/file_handle.h"
#include "kit/contracts/image_importable.h"
#include "kit/parameter.h"
#include "kit/quat.h"
#include "pluginlib/render_state_gizmo.h"
#include "plugins/orv/player/attributes_gizmo.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/player/scene_player_math.h"

namespace {

constexpr uint32_t kBindFlags = 0x28;

NodeTransformC transform_of(MeshNodeC* mesh)
{
    return node_transform(*mesh->get_position(), *mesh->get_rotation(), *mesh->get_scale_axis(),
                          *mesh->get_scale());
}

void rotate_by(const GlRotationC& r) { glRotatef(r.degrees, r.x, r.y, r.z); }

// The node's transform through OpenGL's own matrix calls, onto the current matrix.
void apply_transform(const NodeTransformC& t)
{
    glTranslatef(t.position.x, t.position.y, t.position.z);
    rotate_by(t.rotation);
    rotate_by(t.into_scale_axis);
    glScalef(t.scale.x, t.scale.y, t.scale.z);
    rotate_by(t.out_of_scale_axis);
}

// 2 - trunc(shine x -126), kept inside the range OpenGL takes (0 .. 128).
GLint shininess_of(float shine)
{
    const double exponent = 2.0 - std::trunc(double(shine) * -126.0);
    if (!(exponent >= 0.0)) return 0;
    return exponent > 128.0 ? 128 : GLint(exponent);
}

// The image importable behind a texture handle, when it is one.
ImportableImageI* image_of(FileHandleC* file)
{
    ImportableI* importable = file ? file->get_importable() : nullptr;
    if (!importable || importable->get_class_family() != ClassFamilyC(kFamilyImageImportable)) return nullptr;
    return static_cast<ImportableImageI*>(importable);
}

// The attributes of corner i. A document's mesh may hold indices past its lists, or fewer normals or
// texture and colour indices than corners: such a corner takes a neutral value instead of reading
// beyond the list, so every triangle keeps its three corners.
struct CornerSource {
    MeshNodeC* mesh;
    int vertices, normals, texture_indices, texture_vertices, colour_indices, colour_vertices;

    explicit CornerSource(MeshNodeC* m)
        : mesh(m), vertices(m->get_vertex_count()), normals(m->get_corner_normal_count()),
          texture_indices(m->get_texture_face_index_count()), texture_vertices(m->get_texture_vertex_count()),
          colour_indices(m->get_color_face_index_count()), colour_vertices(m->get_color_vertex_count())
    {}
    static bool below(int index, int count) { return index >= 0 && index < count; }
    Vec3C vertex(int i) const
    {
        const int index = mesh->get_face_index(i);
        return below(index, vertices) ? *mesh->get_vertex(index) : Vec3C(0, 0, 0);
    }
    Vec3C normal(int i) const { return below(i, normals) ? *mesh->get_corner_normal(i) : Vec3C(0, 0, 1); }
    Vec2C texcoord(int i) const
    {
        const int index = below(i, texture_indices) ? mesh->get_texture_face_index(i) : -1;
        return below(index, texture_vertices) ? *mesh->get_texture_vertex(index) : Vec2C(0, 0);
    }
    RgbaC colour(int i) const
    {
        const int index = below(i, colour_indices) ? mesh->get_color_face_index(i) : -1;
        return below(index, colour_vertices) ? *mesh->get_color_vertex(index) : RgbaC(1, 1, 1, 1);
    }
};

// One closed loop through every corner, as the wireframe and outline passes draw it (in the line polygon
// mode their callers set).
void line_loop(const CornerSource& c, int corners, float r, float g, float b, float a)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < corners; ++i) {
        glColor4f(r, g, b, a);
        const Vec3C n = c.normal(i);
        glNormal3f(n.x, n.y, n.z);
        const Vec3C v = c.vertex(i);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

}  // namespace

void ScenePlayerEffectC::draw_node(GraphicsDeviceI* device, SceneNodeC* node, int tick, int time)
{
    SceneImporterC* scene = attributes_group_ ? attributes_group_->get_scene() : nullptr;
    if (!node || !scene) return;
    // OpenGL guarantees 32 modelview matrices, the import takes trees 256 levels deep.
    GLint depth = 0, max_depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &max_depth);
    draw_subtree(device, scene, node, tick, time, max_depth - depth);
}

void ScenePlayerEffectC::draw_subtree(GraphicsDeviceI* device, SceneImporterC* scene, SceneNodeC* node,
                                      int tick, int time, int stack_room)
{
    if (!node) return;
    node->evaluate(tick, time);
    MeshNodeC* mesh = node->get_type() == kNodeTypeMesh ? static_cast<MeshNodeC*>(node) : nullptr;
    // While the stack has room, the node's matrix is pushed and OpenGL applies its transform; past it, the
    // node's matrix is composed here and loaded over its parent's, which is loaded back after the children.
    // A node without a transform of its own keeps its parent's matrix, which its children restore.
    const bool pushed = stack_room > 0;
    float parent[16];
    if (pushed) {
        glPushMatrix();
        if (mesh) apply_transform(transform_of(mesh));
    } else if (mesh) {
        glGetFloatv(GL_MODELVIEW_MATRIX, parent);
        float own[16];
        for (int i = 0; i < 16; ++i) own[i] = parent[i];
        multiply_node_transform(own, transform_of(mesh));
        glLoadMatrixf(own);
    }
    if (mesh) {
        if (render_mode_ == kModeVertexArrays)
            mesh->draw_vertex_array(device, scene, tick, time);
        else if (render_mode_ >= 0 && render_mode_ < kModeVertexArrays)
            draw_mesh(device, scene, mesh, tick);
    }
    const int children = node->get_child_count();
    for (int i = 0; i < children; ++i)
        draw_subtree(device, scene, node->get_child(i), tick, time, stack_room - 1);
    if (pushed)
        glPopMatrix();
    else if (mesh)
        glLoadMatrixf(parent);
}

void ScenePlayerEffectC::draw_mesh(GraphicsDeviceI* device, SceneImporterC* scene, MeshNodeC* mesh, int tick)
{
    const int material_index = mesh->get_material_index();
    MaterialC* material = material_index < 0 ? nullptr : scene->get_material(unsigned(material_index));
    if (!material) return;
    const CornerSource c(mesh);
    const int corners = mesh->get_face_index_count();
    const float wa = wire_color_.a;

    if (render_mode_ <= 2) {
        const float alpha = material->opacity * wa;
        const int8_t depth_test = render_group_ ? render_group_->depth_test : -1;
        if (render_mode_ == 2 && depth_test != 0) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glBegin(GL_TRIANGLES);
            glColor4f(1.0f, 1.0f, 1.0f, alpha);
            for (int i = 0; i < corners; ++i) {
                const Vec3C n = c.normal(i);
                glNormal3f(n.x, n.y, n.z);
                const Vec3C v = c.vertex(i);
                glVertex3f(v.x, v.y, v.z);
            }
            glEnd();
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        const RgbaC line = render_mode_ == 0 ? mesh->get_wire_color() : wire_color_;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        line_loop(c, corners, line.r, line.g, line.b, alpha);
        return;
    }

    // Material state, once per node.
    material->evaluate(tick);
    const RgbaC& diffuse = material->diffuse;
    const float alpha = material->opacity * wa;
    if (render_mode_ != 7) {
        const RgbaC& ambient = material->ambient;
        const RgbaC& specular = material->specular;
        const float ambient4[4] = {ambient.r * 0.25f, ambient.g * 0.25f, ambient.b * 0.25f, 1.0f};
        const float diffuse4[4] = {diffuse.r, diffuse.g, diffuse.b, alpha};
        const float specular4[4] = {specular.r, specular.g, specular.b, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient4);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse4);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular4);
        glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, shininess_of(material->get_shine()));
    }
    ImportableImageI* image = image_of(material->get_texture());
    const bool textured = image && mesh->get_texture_vertex_count() > 0;
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        image->bind_texture(device, kBindFlags);
    } else {
        glDisable(GL_TEXTURE_2D);
    }

    if (render_mode_ == 4) {
        const float factor = render_group_ ? render_group_->polygon_offset_factor : 0.0f;
        const float units = render_group_ ? render_group_->polygon_offset_units : 0.0f;
        const RgbaC outline = mesh->get_wire_color();
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glPolygonOffset(factor - 1.0f, units - 1.0f);
        line_loop(c, corners, outline.r, outline.g, outline.b, alpha);
        glPolygonOffset(factor, units);
    }

    const bool colours = mesh->get_color_vertex_count() > 0;
    const int face_normals = mesh->get_face_normal_count();
    Vec3C face_normal(0, 0, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < corners; ++i) {
        if (render_mode_ == 6 && colours) {
            const RgbaC v = c.colour(i);
            glColor4f((v.r + diffuse.r) * 0.5f, (v.g + diffuse.g) * 0.5f, (v.b + diffuse.b) * 0.5f, alpha);
        } else if (render_mode_ == 7 && colours) {
            const RgbaC v = c.colour(i);
            glColor4f(v.r, v.g, v.b, wa);
        } else {
            glColor4f(diffuse.r, diffuse.g, diffuse.b, alpha);
        }
        if (render_mode_ == 5) {
            if (i % 3 == 0)
                face_normal = i / 3 < face_normals ? *mesh->get_face_normal(i / 3) : Vec3C(0, 0, 1);
            glNormal3f(face_normal.x, face_normal.y, face_normal.z);
        } else {
            const Vec3C n = c.normal(i);
            glNormal3f(n.x, n.y, n.z);
        }
        if (textured) {
            const Vec2C t = c.texcoord(i);
            glTexCoord2f(t.x, t.y);
        }
        const Vec3C v = c.vertex(i);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}
