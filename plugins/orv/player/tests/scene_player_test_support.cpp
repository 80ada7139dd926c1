// Test support for the scene player: scene text, the test image and host, the test device, pixels.
#include "plugins/orv/player/tests/scene_player_test_support.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/player_objects.h"
#include "host/scratch_file.h"
#include "kit/gizmo.h"
#include "kit/parameter.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/player/scene_player_effect.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

namespace player_test {

const TexelC kTexels[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};

TestImageC::~TestImageC()
{
    if (texture_) {
        GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
}

void TestImageC::bind_texture(GraphicsDeviceI* device, uint32_t flags)
{
    binds.push_back(flags);
    if (!device || device->get_class_uid() != kOpenGLDeviceUid) return;
    if (!texture_) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture_ = name;
        glBindTexture(GL_TEXTURE_2D, name);
        unsigned char texels[16];
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                unsigned char* t = texels + 4 * (y * 2 + x);
                t[0] = (unsigned char)kTexels[y][x].r;
                t[1] = (unsigned char)kTexels[y][x].g;
                t[2] = (unsigned char)kTexels[y][x].b;
                t[3] = 255;
            }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

TestHostC::~TestHostC()
{
    for (Entry& entry : entries_) {
        delete entry.handle;
        delete entry.image;
    }
}

FileHandleC* TestHostC::request_file(const char* path, ClassFamilyC, ClassUidC)
{
    const std::string name = path ? path : "";
    for (Entry& entry : entries_)
        if (entry.name == name) return entry.handle;
    Entry entry{name, make_file_handle().release(), nullptr};
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        entry.image = new TestImageC();
        entry.handle->set_importable(entry.image);
    }
    entries_.push_back(entry);
    return entry.handle;
}

TestImageC* TestHostC::image(const std::string& name) const
{
    for (const Entry& entry : entries_)
        if (entry.name == name) return entry.image;
    return nullptr;
}

std::unique_ptr<SceneImporterC> import_scene(const std::string& text, ImportHostI* host)
{
    const std::string bytes = scene_test::crlf(text);
    ScratchFileC file("scene_player_scene");
    if (!file.write_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end()))) return nullptr;
    std::unique_ptr<SceneImporterC> scene(new SceneImporterC());
    if (!scene->load_file(file.path(), host)) return nullptr;
    return scene;
}

std::unique_ptr<FileHandleC> handle_of(SceneImporterC* scene)
{
    std::unique_ptr<FileHandleC> handle(make_file_handle().release());
    handle->set_importable(scene);
    return handle;
}

namespace {

std::string num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", double(v));
    return text;
}

// Stored (x, y, z) as the file writes it.
std::string file_point(float x, float y, float z) { return num(x) + " " + num(-z) + " " + num(y); }

std::string node_tm(const std::string& name, float x, float y, float z)
{
    return "\t*NODE_TM {\n\t\t*NODE_NAME \"" + name + "\"\n\t\t*TM_POS " + file_point(x, y, z) +
           "\n\t\t*TM_ROTAXIS 0.0 0.0 1.0\n\t\t*TM_ROTANGLE 0.0\n\t\t*TM_SCALE 1.0 1.0 1.0\n"
           "\t\t*TM_SCALEAXIS 0.0 0.0 1.0\n\t\t*TM_SCALEAXISANG 0.0\n\t}\n";
}

}  // namespace

std::string scene_block(int speed, int ticks_per_frame, int first, int last)
{
    std::ostringstream s;
    s << "*3DSMAX_ASCIIEXPORT 200\n*SCENE {\n\t*SCENE_FIRSTFRAME " << first << "\n\t*SCENE_LASTFRAME " << last
      << "\n\t*SCENE_FRAMESPEED " << speed << "\n\t*SCENE_TICKSPERFRAME " << ticks_per_frame << "\n}\n";
    return s.str();
}

std::string camera_block(const std::string& name, float ex, float ey, float ez, float tx, float ty, float tz,
                         float fov, float z_near, float z_far, float roll)
{
    std::string s = "*CAMERAOBJECT {\n\t*NODE_NAME \"" + name + "\"\n" + node_tm(name, ex, ey, ez) +
                    node_tm(name + ".Target", tx, ty, tz) + "\t*CAMERA_SETTINGS {\n\t\t*CAMERA_NEAR " +
                    num(z_near) + "\n\t\t*CAMERA_FAR " + num(z_far) + "\n\t\t*CAMERA_FOV " + num(fov) +
                    "\n\t}\n";
    if (roll != 0.0f)
        s += "\t*TM_ANIMATION {\n\t\t*NODE_NAME \"" + name +
             "\"\n\t\t*CONTROL_FLOAT_LINEAR {\n"
             "\t\t\t*CONTROL_FLOAT_KEY 0 " +
             num(roll) + "\n\t\t}\n\t}\n";
    return s + "}\n";
}

std::string material_list(const std::vector<std::vector<float>>& diffuse, float shine, float shine_strength,
                          float opacity, const std::string& texture)
{
    std::ostringstream s;
    s << "*MATERIAL_LIST {\n\t*MATERIAL_COUNT " << diffuse.size() << "\n";
    for (size_t i = 0; i < diffuse.size(); ++i) {
        s << "\t*MATERIAL " << i << " {\n\t\t*MATERIAL_NAME \"M" << i << "\"\n\t\t*MATERIAL_SHINE "
          << num(shine) << "\n\t\t*MATERIAL_SHINESTRENGTH " << num(shine_strength) << "\n";
        if (i == 0 && !texture.empty())
            s << "\t\t*MAP_DIFFUSE {\n\t\t\t*BITMAP \"" << texture << "\"\n\t\t}\n";
        s << "\t\t*CONTROL_MAT_DIFFUSE {\n\t\t\t*CONTROL_POINT3_KEY 0 " << num(diffuse[i][0]) << " "
          << num(diffuse[i][1]) << " " << num(diffuse[i][2]) << "\n\t\t}\n";
        s << "\t\t*CONTROL_MAT_OPACITY {\n\t\t\t*CONTROL_FLOAT_KEY 0 " << num(opacity) << "\n\t\t}\n\t}\n";
    }
    return s.str() + "}\n";
}

std::string light_block(const std::string& name, float x, float y, float z, float r, float g, float b,
                        float intensity)
{
    return "*LIGHTOBJECT {\n\t*NODE_NAME \"" + name + "\"\n\t*NODE_TM {\n\t\t*NODE_NAME \"" + name +
           "\"\n\t\t*TM_POS " + file_point(x, y, z) + "\n\t}\n\t*LIGHT_SETTINGS {\n\t\t*LIGHT_COLOR " +
           num(r) + " " + num(g) + " " + num(b) + "\n\t\t*LIGHT_INTENS " + num(intensity) + "\n\t}\n}\n";
}

std::string geom_object(const MeshC& mesh)
{
    std::ostringstream s;
    s << "*GEOMOBJECT {\n\t*NODE_NAME \"" << mesh.name << "\"\n";
    if (!mesh.parent.empty()) s << "\t*NODE_PARENT \"" << mesh.parent << "\"\n";
    s << node_tm(mesh.name, 0, 0, 0);
    const size_t corners = mesh.corners.size();
    // Corners that lie on the same point share a vertex, so the smoothed normals meet there.
    std::vector<std::vector<float>> vertices;
    std::vector<size_t> index;
    for (const auto& c : mesh.corners) {
        size_t found = vertices.size();
        for (size_t v = 0; v < vertices.size(); ++v)
            if (vertices[v] == c) found = v;
        if (found == vertices.size()) vertices.push_back(c);
        index.push_back(found);
    }
    s << "\t*MESH {\n\t\t*MESH_NUMVERTEX " << vertices.size() << "\n\t\t*MESH_NUMFACES " << corners / 3
      << "\n\t\t*MESH_VERTEX_LIST {\n";
    for (size_t v = 0; v < vertices.size(); ++v)
        s << "\t\t\t*MESH_VERTEX " << v << " " << file_point(vertices[v][0], vertices[v][1], vertices[v][2])
          << "\n";
    s << "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    for (size_t f = 0; f < corners / 3; ++f)
        s << "\t\t\t*MESH_FACE " << f << ": A: " << index[3 * f] << " B: " << index[3 * f + 1]
          << " C: " << index[3 * f + 2] << " AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 SG: 1 *MESH_MTLID 0\n";
    s << "\t\t}\n";
    if (!mesh.texcoords.empty()) {
        s << "\t\t*MESH_NUMTVERTEX " << corners << "\n\t\t*MESH_TVERTLIST {\n";
        // The file's v runs the other way: the importer stores 1 - v.
        for (size_t c = 0; c < corners; ++c)
            s << "\t\t\t*MESH_TVERT " << c << " " << num(mesh.texcoords[c][0]) << " "
              << num(1.0f - mesh.texcoords[c][1]) << " 0.0\n";
        s << "\t\t}\n\t\t*MESH_NUMTVFACES " << corners / 3 << "\n\t\t*MESH_TFACELIST {\n";
        for (size_t f = 0; f < corners / 3; ++f)
            s << "\t\t\t*MESH_TFACE " << f << " " << 3 * f << " " << 3 * f + 1 << " " << 3 * f + 2 << "\n";
        s << "\t\t}\n";
    }
    if (!mesh.colours.empty()) {
        s << "\t\t*MESH_NUMCVERTEX " << corners << "\n\t\t*MESH_CVERTLIST {\n";
        for (size_t c = 0; c < corners; ++c)
            s << "\t\t\t*MESH_VERTCOL " << c << " " << num(mesh.colours[c][0]) << " "
              << num(mesh.colours[c][1]) << " " << num(mesh.colours[c][2]) << "\n";
        s << "\t\t}\n\t\t*MESH_NUMCVFACES " << corners / 3 << "\n\t\t*MESH_CFACELIST {\n";
        for (size_t f = 0; f < corners / 3; ++f)
            s << "\t\t\t*MESH_CFACE " << f << " " << 3 * f << " " << 3 * f + 1 << " " << 3 * f + 2 << "\n";
        s << "\t\t}\n";
    }
    s << "\t}\n\t*WIREFRAME_COLOR " << num(mesh.wire[0]) << " " << num(mesh.wire[1]) << " "
      << num(mesh.wire[2]) << "\n\t*MATERIAL_REF " << mesh.material << "\n"
      << mesh.extra << "}\n";
    return s.str();
}

PixelC pixel_at(int x, int y)
{
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return PixelC{p[0], p[1], p[2], p[3]};
}

std::string pixel_mismatch(int x, int y, PixelC e, int tolerance, bool alpha)
{
    const PixelC a = pixel_at(x, y);
    const bool ok = std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
                    std::abs(a.b - e.b) <= tolerance && (!alpha || std::abs(a.a - e.a) <= tolerance);
    if (ok) return "";
    char text[160];
    std::snprintf(text, sizeof text, "pixel (%d,%d) is (%d,%d,%d,%d), expected (%d,%d,%d,%d)", x, y, a.r, a.g,
                  a.b, a.a, e.r, e.g, e.b, e.a);
    return text;
}

void set(ScenePlayerEffectC* effect, int group, int id, std::initializer_list<float> channels)
{
    GizmoI* gizmo = effect->get_gizmo(group);
    ParameterI* param = gizmo ? gizmo->get_param(id) : nullptr;
    if (!param) return;
    float values[4] = {0, 0, 0, 0};
    int i = 0;
    for (float v : channels) values[i++] = v;
    param->set_value_floats(0, values);
}

}  // namespace player_test

void PlayerTestViewportC::set_perspective(const Box2C&, float fov, float aspect, float z_near, float z_far)
{
    this->fov = fov;
    this->aspect = aspect;
    this->z_near = z_near;
    this->z_far = z_far;
    char text[160];
    std::snprintf(text, sizeof text, "set_perspective %g %g %g %g", double(fov), double(aspect),
                  double(z_near), double(z_far));
    if (record) calls.push_back(text);
    // The driver's matrix: an identity for a field of view whose tangent is 0, an aspect of 0 or near = far.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double tangent = std::tan(double(fov) * 3.14159265358979323846 / 360.0);
    if (tangent != 0.0 && aspect != 0.0f && z_near != z_far) {
        const double f = 1.0 / tangent;
        for (float& v : m) v = 0.0f;
        m[0] = float(f / aspect);
        m[5] = float(f);
        m[10] = float((double(z_far) + z_near) / (double(z_near) - z_far));
        m[11] = -1.0f;
        m[14] = float(2.0 * z_far * z_near / (double(z_near) - z_far));
    }
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void PlayerTestViewportC::set_ortho(const Box2C& box, float left, float right, float bottom, float top,
                                    float z_near, float z_far)
{
    char text[200];
    std::snprintf(text, sizeof text, "set_ortho (%g,%g)-(%g,%g) %g %g %g %g %g %g", box.corner[0].x,
                  box.corner[0].y, box.corner[1].x, box.corner[1].y, left, right, bottom, top, z_near, z_far);
    if (record) calls.push_back(text);
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width_, height_, 0, z_near, z_far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
