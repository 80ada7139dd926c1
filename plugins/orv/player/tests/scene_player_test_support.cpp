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

// Indexed [row][column]: bind_texture packs row 0 first, so row 0 becomes the texture's first row.
const TexelC kTexels[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};

// A zero name means no bind on an OpenGL device ever created a texture, so there is nothing to
// delete.
TestImageC::~TestImageC()
{
    if (texture_) {
        GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
}

// The flags are recorded on every call, even with a null or non-OpenGL device, so tests can count
// binds without a GL context. Only an OpenGL device gets the texture, created on its first bind
// and bound again on later ones. Filtering and wrapping are set again on every bind, because each
// bind rebinds the texture.
void TestImageC::bind_texture(GraphicsDeviceI* device, uint32_t flags)
{
    binds.push_back(flags);
    if (!device || device->get_class_uid() != kOpenGLDeviceUid) return;
    if (!texture_) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture_ = name;
        glBindTexture(GL_TEXTURE_2D, name);
        // Four RGBA texels, 4 bytes each; texel (x, y) starts at byte 4 * (y * 2 + x), so (1, 1)
        // starts at byte 12.
        unsigned char texels[16];
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                unsigned char* t = texels + 4 * (y * 2 + x);
                t[0] = (unsigned char)kTexels[y][x].r;
                t[1] = (unsigned char)kTexels[y][x].g;
                t[2] = (unsigned char)kTexels[y][x].b;
                // Every texel is fully opaque.
                t[3] = 255;
            }
        // With an alignment of 1 the upload reads the 16 bytes as tightly packed rows, whatever
        // unpack state was set earlier.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Nearest filtering makes every sampled colour exactly one of kTexels, with no blending
    // between neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The host owns every handle and image it created; each handle is deleted before the image it
// points to.
TestHostC::~TestHostC()
{
    for (Entry& entry : entries_) {
        delete entry.handle;
        delete entry.image;
    }
}

// A repeated name returns the handle made the first time; family and uid are ignored, and a null
// path counts as the empty name. The new handle is released from make_file_handle's pointer into
// the host's entries. Only a name longer than four characters ending in ".png" (case-sensitive)
// gets a TestImageC, so ".png" alone does not.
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

// Null both for a name never requested and for a name whose handle has no image.
TestImageC* TestHostC::image(const std::string& name) const
{
    for (const Entry& entry : entries_)
        if (entry.name == name) return entry.image;
    return nullptr;
}

// The text is converted to CR LF, written to a scratch file and loaded from that path. A failed
// write or a failed load gives null. The host may be null.
std::unique_ptr<SceneImporterC> import_scene(const std::string& text, ImportHostI* host)
{
    const std::string bytes = scene_test::crlf(text);
    ScratchFileC file("scene_player_scene");
    if (!file.write_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end()))) return nullptr;
    std::unique_ptr<SceneImporterC> scene(new SceneImporterC());
    if (!scene->load_file(file.path(), host)) return nullptr;
    return scene;
}

// The handle only points at the scene: the caller keeps the scene and must keep it alive while the
// handle is used.
std::unique_ptr<FileHandleC> handle_of(SceneImporterC* scene)
{
    std::unique_ptr<FileHandleC> handle(make_file_handle().release());
    handle->set_importable(scene);
    return handle;
}

namespace {

// Fixed six decimals: 1.5707964 becomes "1.570796", and 0 becomes "0.000000".
std::string num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", double(v));
    return text;
}

// Stored (x, y, z) as the file writes it.
std::string file_point(float x, float y, float z) { return num(x) + " " + num(-z) + " " + num(y); }

// The node's transform block holds the stored position with angle 0 about z and unit scale, so the
// node adds nothing but its position.
std::string node_tm(const std::string& name, float x, float y, float z)
{
    return scene_test::filled(R"(	*NODE_TM {
		*NODE_NAME "<name>"
		*TM_POS <position>
		*TM_ROTAXIS 0.0 0.0 1.0
		*TM_ROTANGLE 0.0
		*TM_SCALE 1.0 1.0 1.0
		*TM_SCALEAXIS 0.0 0.0 1.0
		*TM_SCALEAXISANG 0.0
	}
)",
                              {{"name", name}, {"position", file_point(x, y, z)}});
}

}  // namespace

// The four timing words are written as given, with no check. With the defaults, 30 fps and 160
// ticks a frame give frames 0 to 100.
std::string scene_block(int speed, int ticks_per_frame, int first, int last)
{
    return scene_test::filled(R"(*3DSMAX_ASCIIEXPORT 200
*SCENE {
	*SCENE_FIRSTFRAME <first>
	*SCENE_LASTFRAME <last>
	*SCENE_FRAMESPEED <speed>
	*SCENE_TICKSPERFRAME <ticks_per_frame>
}
)",
                              {{"first", std::to_string(first)},
                               {"last", std::to_string(last)},
                               {"speed", std::to_string(speed)},
                               {"ticks_per_frame", std::to_string(ticks_per_frame)}});
}

// The eye and the target become two NODE_TM blocks, the second named name + ".Target". A roll
// track is written only for a nonzero roll, as one linear key at frame 0. Near, far and fov go
// into the camera settings unchanged, so fov stays in radians.
std::string camera_block(const std::string& name, float ex, float ey, float ez, float tx, float ty, float tz,
                         float fov, float z_near, float z_far, float roll)
{
    std::string roll_track;
    if (roll != 0.0f)
        roll_track = scene_test::filled(R"(	*TM_ANIMATION {
		*NODE_NAME "<name>"
		*CONTROL_FLOAT_LINEAR {
			*CONTROL_FLOAT_KEY 0 <roll>
		}
	}
)",
                                        {{"name", name}, {"roll", num(roll)}});
    return scene_test::filled(R"(*CAMERAOBJECT {
	*NODE_NAME "<name>"
<eye_tm><target_tm>	*CAMERA_SETTINGS {
		*CAMERA_NEAR <near>
		*CAMERA_FAR <far>
		*CAMERA_FOV <fov>
	}
<roll_track>}
)",
                              {{"name", name},
                               {"eye_tm", node_tm(name, ex, ey, ez)},
                               {"target_tm", node_tm(name + ".Target", tx, ty, tz)},
                               {"near", num(z_near)},
                               {"far", num(z_far)},
                               {"fov", num(fov)},
                               {"roll_track", roll_track}});
}

// One material per diffuse colour, numbered from 0 and named "M0", "M1" and so on. All of them
// share the shine, shine strength and opacity. Only material 0 gets a diffuse map, and only when
// texture is non-empty. Each diffuse entry needs at least three values.
std::string material_list(const std::vector<std::vector<float>>& diffuse, float shine, float shine_strength,
                          float opacity, const std::string& texture)
{
    std::string materials;
    for (size_t i = 0; i < diffuse.size(); ++i) {
        std::string map;
        if (i == 0 && !texture.empty())
            map = scene_test::filled(R"(		*MAP_DIFFUSE {
			*BITMAP "<texture>"
		}
)",
                                     {{"texture", texture}});
        materials += scene_test::filled(R"(	*MATERIAL <index> {
		*MATERIAL_NAME "M<index>"
		*MATERIAL_SHINE <shine>
		*MATERIAL_SHINESTRENGTH <shine_strength>
<map>		*CONTROL_MAT_DIFFUSE {
			*CONTROL_POINT3_KEY 0 <r> <g> <b>
		}
		*CONTROL_MAT_OPACITY {
			*CONTROL_FLOAT_KEY 0 <opacity>
		}
	}
)",
                                        {{"index", std::to_string(i)},
                                         {"shine", num(shine)},
                                         {"shine_strength", num(shine_strength)},
                                         {"map", map},
                                         {"r", num(diffuse[i][0])},
                                         {"g", num(diffuse[i][1])},
                                         {"b", num(diffuse[i][2])},
                                         {"opacity", num(opacity)}});
    }
    return scene_test::filled(R"(*MATERIAL_LIST {
	*MATERIAL_COUNT <count>
<materials>}
)",
                              {{"count", std::to_string(diffuse.size())}, {"materials", materials}});
}

std::string light_block(const std::string& name, float x, float y, float z, float r, float g, float b,
                        float intensity)
{
    return scene_test::filled(R"(*LIGHTOBJECT {
	*NODE_NAME "<name>"
	*NODE_TM {
		*NODE_NAME "<name>"
		*TM_POS <position>
	}
	*LIGHT_SETTINGS {
		*LIGHT_COLOR <r> <g> <b>
		*LIGHT_INTENS <intensity>
	}
}
)",
                              {{"name", name},
                               {"position", file_point(x, y, z)},
                               {"r", num(r)},
                               {"g", num(g)},
                               {"b", num(b)},
                               {"intensity", num(intensity)}});
}

// The object's own transform is at the origin, so the corners reach the importer in stored space.
// faces is corners / 3 rounded down. A trailing one or two corners still become vertices but
// belong to no face.
std::string geom_object(const MeshC& mesh)
{
    const size_t corners = mesh.corners.size();
    const size_t faces = corners / 3;
    // Corners that lie on the same point share a vertex, so the smoothed normals meet there.
    std::vector<std::vector<float>> vertices;
    std::vector<size_t> index;
    // A linear search with exact float equality. Two corners at (0,0,0) become one vertex, while
    // 1e-7 apart they stay two.
    for (const auto& c : mesh.corners) {
        size_t found = vertices.size();
        for (size_t v = 0; v < vertices.size(); ++v)
            if (vertices[v] == c) found = v;
        if (found == vertices.size()) vertices.push_back(c);
        index.push_back(found);
    }
    std::ostringstream vertex_lines, face_lines;
    for (size_t v = 0; v < vertices.size(); ++v)
        vertex_lines << "\t\t\t*MESH_VERTEX " << v << " "
                     << file_point(vertices[v][0], vertices[v][1], vertices[v][2]) << "\n";
    // Every face has all edges visible, smoothing group 1 and material id 0.
    for (size_t f = 0; f < faces; ++f)
        face_lines << "\t\t\t*MESH_FACE " << f << ": A: " << index[3 * f] << " B: " << index[3 * f + 1]
                   << " C: " << index[3 * f + 2]
                   << " AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 SG: 1 *MESH_MTLID 0\n";
    // A list of values per corner, "T" (texture) or "C" (colour), and its faces, which take the corners in
    // order.
    auto corner_lists = [&](const char* kind, const std::string& value_lines) {
        std::ostringstream face_lines;
        for (size_t f = 0; f < faces; ++f)
            face_lines << "\t\t\t*MESH_" << kind << "FACE " << f << " " << 3 * f << " " << 3 * f + 1 << " "
                       << 3 * f + 2 << "\n";
        // The number of values is the number of corners, and face f takes corners 3f, 3f+1 and
        // 3f+2. For two faces that gives 0 1 2 and 3 4 5.
        return scene_test::filled(R"(		*MESH_NUM<kind>VERTEX <corners>
		*MESH_<kind>VERTLIST {
<value_lines>		}
		*MESH_NUM<kind>VFACES <faces>
		*MESH_<kind>FACELIST {
<face_lines>		}
)",
                                  {{"kind", kind},
                                   {"corners", std::to_string(corners)},
                                   {"value_lines", value_lines},
                                   {"faces", std::to_string(faces)},
                                   {"face_lines", face_lines.str()}});
    };
    std::string texture_lists, colour_lists;
    // Texture coordinates are written per corner, not merged like positions, so texcoords needs an
    // entry for every corner.
    if (!mesh.texcoords.empty()) {
        std::ostringstream lines;
        // The file's v runs the other way: the importer stores 1 - v.
        for (size_t c = 0; c < corners; ++c)
            lines << "\t\t\t*MESH_TVERT " << c << " " << num(mesh.texcoords[c][0]) << " "
                  << num(1.0f - mesh.texcoords[c][1]) << " 0.0\n";
        texture_lists = corner_lists("T", lines.str());
    }
    // Colours, like texture coordinates, need one entry per corner.
    if (!mesh.colours.empty()) {
        std::ostringstream lines;
        for (size_t c = 0; c < corners; ++c)
            lines << "\t\t\t*MESH_VERTCOL " << c << " " << num(mesh.colours[c][0]) << " "
                  << num(mesh.colours[c][1]) << " " << num(mesh.colours[c][2]) << "\n";
        colour_lists = corner_lists("C", lines.str());
    }
    // The NODE_PARENT line appears only when parent is non-empty; extra is pasted just before the
    // object's closing brace.
    return scene_test::filled(
        R"(*GEOMOBJECT {
	*NODE_NAME "<name>"<parent_line>
<node_tm>	*MESH {
		*MESH_NUMVERTEX <vertex_count>
		*MESH_NUMFACES <face_count>
		*MESH_VERTEX_LIST {
<vertex_lines>		}
		*MESH_FACE_LIST {
<face_lines>		}
<texture_lists><colour_lists>	}
	*WIREFRAME_COLOR <wire_r> <wire_g> <wire_b>
	*MATERIAL_REF <material>
<extra>}
)",
        {{"name", mesh.name},
         {"parent_line", mesh.parent.empty() ? "" : "\n\t*NODE_PARENT \"" + mesh.parent + "\""},
         {"node_tm", node_tm(mesh.name, 0, 0, 0)},
         {"vertex_count", std::to_string(vertices.size())},
         {"face_count", std::to_string(faces)},
         {"vertex_lines", vertex_lines.str()},
         {"face_lines", face_lines.str()},
         {"texture_lists", texture_lists},
         {"colour_lists", colour_lists},
         {"wire_r", num(mesh.wire[0])},
         {"wire_g", num(mesh.wire[1])},
         {"wire_b", num(mesh.wire[2])},
         {"material", std::to_string(mesh.material)},
         {"extra", mesh.extra}});
}

// The zero initialiser is what comes back if the read writes nothing. Packing alignment 1 lets a
// single pixel be read into the 4-byte array.
PixelC pixel_at(int x, int y)
{
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return PixelC{p[0], p[1], p[2], p[3]};
}

// Each channel is compared on its own against the tolerance: with 2, an expected 255 accepts 253
// but not 252. Alpha is compared only when alpha is true.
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

// A missing group or parameter is skipped silently. Channels not given are 0, so {1, 2} sets (1,
// 2, 0, 0).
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

// The layout box is ignored: the viewport always covers the whole frame. The arguments are stored
// even when record is off; only the text is skipped.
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
    // fov is taken in degrees: half of it in radians is fov * pi / 360. At fov 90 the tangent is
    // 1, so f = 1 and m[0] = 1 / aspect.
    const double tangent = std::tan(double(fov) * 3.14159265358979323846 / 360.0);
    if (tangent != 0.0 && aspect != 0.0f && z_near != z_far) {
        const double f = 1.0 / tangent;
        for (float& v : m) v = 0.0f;
        m[0] = float(f / aspect);
        m[5] = float(f);
        m[10] = float((double(z_far) + z_near) / (double(z_near) - z_far));
        m[11] = -1.0f;
        // Column-major: m[11] = -1 copies -z into w, and m[14] is the z translation. With near 1
        // and far 3, m[10] = -2 and m[14] = -3.
        m[14] = float(2.0 * z_far * z_near / (double(z_near) - z_far));
    }
    // The modelview is reset to the identity, so each draw starts from the projection alone.
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Only the box and the near and far values reach the projection. left, right, bottom and top are
// only recorded. The projection maps x 0 to width and y 0 at the top down to height.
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
