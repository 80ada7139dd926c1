// Scene text in the exporter's layout: header, scene, materials, a group with its helper, grid meshes
// with texture, colour and normal lists, animation tracks, custom attributes, a morph, a target camera
// and a light; the extra block groups and filler lines of the options come from scene_text_blocks.cpp and
// scene_text_lines.cpp.
#include "plugins/orv/import/tools/scene_text_writer.h"

#include <cmath>
#include <string>

#include "plugins/orv/import/tools/scene_text_blocks.h"
#include "plugins/orv/import/tools/scene_text_lines.h"

namespace scene_text {

namespace {

// Identity rotation rows, with the position written in both *TM_ROW3 and *TM_POS. The rotation and
// scale lines are all neutral.
void node_tm(LineWriterC& w, int indent, const std::string& name, float x, float y, float z)
{
    w.line(indent, "*NODE_TM {");
    w.line(indent + 1, "*NODE_NAME \"%s\"", name.c_str());
    w.line(indent + 1, "*INHERIT_POS 0 0 0");
    w.line(indent + 1, "*INHERIT_ROT 0 0 0");
    w.line(indent + 1, "*INHERIT_SCL 0 0 0");
    w.line(indent + 1, "*TM_ROW0 1.0000\t0.0000\t0.0000");
    w.line(indent + 1, "*TM_ROW1 0.0000\t1.0000\t0.0000");
    w.line(indent + 1, "*TM_ROW2 0.0000\t0.0000\t1.0000");
    w.line(indent + 1, "*TM_ROW3 %.4f\t%.4f\t%.4f", x, y, z);
    w.line(indent + 1, "*TM_POS %.4f\t%.4f\t%.4f", x, y, z);
    w.line(indent + 1, "*TM_ROTAXIS 0.0000\t0.0000\t0.0000");
    w.line(indent + 1, "*TM_ROTANGLE 0.0000");
    w.line(indent + 1, "*TM_SCALE 1.0000\t1.0000\t1.0000");
    w.line(indent + 1, "*TM_SCALEAXIS 0.0000\t0.0000\t0.0000");
    w.line(indent + 1, "*TM_SCALEAXISANG 0.0000");
    w.line(indent, "}");
}

// Key k sits at time k*160, with position x = 1.5k and z = 0.25k. For keys = 2 the keys are
// (0,0,0) at 0 and (1.5,0,0.25) at 160.
void tm_animation(LineWriterC& w, int indent, const std::string& name, int keys, bool with_rotation)
{
    w.line(indent, "*TM_ANIMATION {");
    w.line(indent + 1, "*NODE_NAME \"%s\"", name.c_str());
    w.line(indent + 1, "*CONTROL_POS_TRACK {");
    for (int k = 0; k < keys; ++k)
        w.line(indent + 2, "*CONTROL_POS_SAMPLE %d\t%.4f\t0.0000\t%.4f", k * 160, k * 1.5f, k * 0.25f);
    w.line(indent + 1, "}");
    // Rotation and scale tracks are written only for meshes. The helper and camera calls pass
    // false and get position alone.
    if (with_rotation) {
        w.line(indent + 1, "*CONTROL_ROT_TCB {");
        for (int k = 0; k < keys; ++k)
            w.line(indent + 2,
                   "*CONTROL_TCB_ROT_KEY "
                   "%d\t0.0000\t0.0000\t1.0000\t%.4f\t25.0000\t0.0000\t0.0000\t0.0000\t0.0000",
                   k * 160, k == 0 ? 0.0f : 0.5f);
        w.line(indent + 1, "}");
        w.line(indent + 1, "*CONTROL_SCALE_TCB {");
        for (int k = 0; k < keys; ++k)
            w.line(indent + 2,
                   "*CONTROL_TCB_SCALE_KEY "
                   "%d\t1.0000\t1.0000\t%.4f\t0.0000\t0.0000\t0.0000\t0.0000\t25.0000\t0.0000\t0.0000\t0."
                   "0000\t0.0000",
                   k * 160, 1.0f + k * 0.1f);
        w.line(indent + 1, "}");
    }
    w.line(indent, "}");
}

// Three attributes: "glow", a float whose TCB keys are 0.5 + k; "mode", an int with three value
// names and value 1; and "tint", a colour with no track.
void custom_attributes(LineWriterC& w, int indent, int keys)
{
    w.line(indent, "*CUSTOM_ATTRIBUTES {");
    w.line(indent + 1, "*CA_NAME \"glow\" {");
    w.line(indent + 2, "*CA_TYPE \"TYPE_FLOAT\"");
    w.line(indent + 2, "*CA_VALUE 0.5000");
    w.line(indent + 2, "*CONTROL_FLOAT_TCB {");
    for (int k = 0; k < keys; ++k)
        w.line(indent + 3, "*CONTROL_TCB_FLOAT_KEY %d\t%.4f\t25.0000\t0.0000\t0.0000\t0.0000\t0.0000",
               k * 160, 0.5f + k);
    w.line(indent + 2, "}");
    w.line(indent + 1, "}");
    w.line(indent + 1, "*CA_NAME \"mode\" {");
    w.line(indent + 2, "*CA_TYPE \"TYPE_INT\"");
    w.line(indent + 2, "*CA_VALUE_NAMES (\"Off\", \"Soft\", \"Hard\")");
    w.line(indent + 2, "*CA_VALUE 1");
    w.line(indent + 1, "}");
    w.line(indent + 1, "*CA_NAME \"tint\" {");
    w.line(indent + 2, "*CA_TYPE \"TYPE_COLOR\"");
    w.line(indent + 2, "*CA_COLOR_VALUE 1.0000\t0.5000\t0.2500");
    w.line(indent + 1, "}");
    w.line(indent, "}");
}

// grid must be at least 1, because the face and texture loops divide by it. A grid of g gives
// (g+1)² vertices and 2g² faces; g = 1 gives 4 and 2. Vertex v lies at column v % (g+1) and row v
// / (g+1), with x shifted by index*100 and z = sin(0.01v).
void grid_mesh(LineWriterC& w, const OptionsC& o, int index)
{
    const int g = o.grid;
    const int vertices = (g + 1) * (g + 1);
    const int faces = 2 * g * g;
    w.line(1, "*MESH {");
    w.line(2, "*TIMEVALUE 0");
    w.line(2, "*MESH_NUMVERTEX %d", vertices);
    w.line(2, "*MESH_NUMFACES %d", faces);
    w.line(2, "*MESH_VERTEX_LIST {");
    for (int v = 0; v < vertices; ++v)
        w.line(3, "*MESH_VERTEX %5d\t%.4f\t%.4f\t%.4f", v, float(v % (g + 1)) + index * 100.0f,
               float(v / (g + 1)), std::sin(float(v) * 0.01f));
    w.list_end(2);
    w.line(2, "*MESH_FACE_LIST {");
    for (int f = 0; f < faces; ++f) {
        // Each quad gives two faces. a is the quad's corner vertex, b the next one along the row,
        // c the one a row up, and d the diagonal. With g = 1 and f = 1: quad 0, a = 0, b = 1, c =
        // 2, d = 3, so the face is {0,3,2}.
        const int quad = f / 2, row = quad / g, column = quad % g;
        const int a = row * (g + 1) + column, b = a + 1, c = a + g + 1, d = c + 1;
        const int corners[2][3] = {{a, b, d}, {a, d, c}};
        // From version 200 every face uses smoothing group 1; before it, groups alternate 1, 2, 1,
        // 2.
        face_line(w, 3, o.export_version, f, corners[f % 2], o.export_version >= 200 ? 1 : 1 + f % 2);
    }
    w.list_end(2);
    if (o.textured) {
        w.line(2, "*MESH_NUMTVERTEX %d", vertices);
        w.line(2, "*MESH_TVERTLIST {");
        for (int v = 0; v < vertices; ++v)
            w.line(3, "*MESH_TVERT %d\t%.4f\t%.4f\t0.0000", v, float(v % (g + 1)) / g,
                   float(v / (g + 1)) / g);
        w.list_end(2);
        w.line(2, "*MESH_NUMTVFACES %d", faces);
        w.line(2, "*MESH_TFACELIST {");
        for (int f = 0; f < faces; ++f) {
            const int quad = f / 2, row = quad / g, column = quad % g;
            const int a = row * (g + 1) + column, b = a + 1, c = a + g + 1, d = c + 1;
            if (f % 2 == 0)
                w.line(3, "*MESH_TFACE %d\t%d\t%d\t%d", f, a, b, d);
            else
                w.line(3, "*MESH_TFACE %d\t%d\t%d\t%d", f, a, d, c);
        }
        w.list_end(2);
    }
    // Colour lists and the extra mapping channel are written only from version 200.
    if (o.export_version >= 200) {
        if (o.colored) {
            w.line(2, "*MESH_NUMCVERTEX 2");
            w.line(2, "*MESH_CVERTLIST {");
            w.line(3, "*MESH_VERTCOL 0\t1.0000\t0.0000\t0.0000");
            w.line(3, "*MESH_VERTCOL 1\t0.0000\t0.0000\t1.0000");
            w.list_end(2);
            w.line(2, "*MESH_NUMCVFACES %d", faces);
            w.line(2, "*MESH_CFACELIST {");
            // Every colour face uses colour vertices 0 and 1 for its first two corners, and f % 2
            // for its third.
            for (int f = 0; f < faces; ++f) w.line(3, "*MESH_CFACE %d\t0\t1\t%d", f, f % 2);
            w.list_end(2);
        } else {
            w.line(2, "*MESH_NUMCVERTEX 0");
        }
        // Channel 2 holds a single texture vertex and no face list.
        w.line(2, "*MESH_MAPPINGCHANNEL 2 {");
        w.line(3, "*MESH_NUMTVERTEX 1");
        w.line(3, "*MESH_TVERTLIST {");
        w.line(4, "*MESH_TVERT 0\t0.0000\t0.0000\t0.0000");
        w.list_end(3);
        w.line(2, "}");
    }
    w.line(2, "*MESH_NORMALS {");
    // Every face normal and its three vertex normals point along +z, which suits the flat grid.
    for (int f = 0; f < faces; ++f) {
        w.line(3, "*MESH_FACENORMAL %d\t0.0000\t0.0000\t1.0000", f);
        for (int c = 0; c < 3; ++c) w.line(4, "*MESH_VERTEXNORMAL %d\t0.0000\t0.0000\t1.0000", c);
    }
    // The normals block is not a counted list, so it closes with line(), not list_end.
    w.line(2, "}");
    w.line(1, "}");
}

void geom_object(LineWriterC& w, const OptionsC& o, int index, const std::string& name,
                 const std::string& parent)
{
    w.line(0, "*GEOMOBJECT {");
    w.line(1, "*NODE_NAME \"%s\"", name.c_str());
    if (!parent.empty()) w.line(1, "*NODE_PARENT \"%s\"", parent.c_str());
    // The node's x of index*100 matches the offset grid_mesh adds to every vertex.
    node_tm(w, 1, name, index * 100.0f, 0.0f, 0.0f);
    grid_mesh(w, o, index);
    // Only the first mesh gets a morph and custom attributes, and only when extras are on.
    if (o.extras && index == 0) {
        const int vertices = (o.grid + 1) * (o.grid + 1);
        w.line(1, "*MORPH {");
        w.line(2, "*MORPH_NUMKEYS 2");
        w.line(2, "*MORPH_NUMVERTICES %d", vertices);
        w.line(2, "*MORPH_CONTROLER {");
        w.line(3, "*MORPH_KEY 0\t0\t0\t0\t0\t0\t0\t0\t0\t1.0000");
        // The second key is at 160 × (keys − 1), and never below 160. For example, keys = 4 gives
        // 480, while keys of 0, 1 or 2 give 160.
        w.line(3, "*MORPH_KEY 1\t%d\t0\t0\t0\t0\t0\t0\t0\t0.0000", 160 * (o.keys > 1 ? o.keys - 1 : 1));
        w.list_end(2);
        w.line(2, "*MORPH_VERTEX_LIST {");
        for (int v = 0; v < vertices; ++v)
            w.line(3, "*MORPH_VERTEX %d\t%.4f\t%.4f\t1.0000", v, float(v % (o.grid + 1)),
                   float(v / (o.grid + 1)));
        w.list_end(2);
        w.line(1, "}");
        custom_attributes(w, 1, o.keys);
    }
    w.line(1, "*PROP_MOTIONBLUR 0");
    w.line(1, "*PROP_CASTSHADOW 1");
    w.line(1, "*PROP_RECVSHADOW 1");
    // With no keys, the mesh gets no *TM_ANIMATION block at all.
    if (o.keys > 0) tm_animation(w, 1, name, o.keys, true);
    w.line(1, "*MATERIAL_REF 0");
    w.line(1, "*WIREFRAME_COLOR 0.6000\t0.8941\t0.7216");
    w.line(0, "}");
}

void material_list(LineWriterC& w, const OptionsC& o)
{
    w.line(0, "*MATERIAL_LIST {");
    // The count must match the blocks written below: 3 when extra_materials runs, 1 otherwise.
    w.line(1, "*MATERIAL_COUNT %d", o.blocks & kMaterialBlocks ? 3 : 1);
    w.line(1, "*MATERIAL 0 {");
    w.line(2, "*MATERIAL_NAME \"Rock\"");
    w.line(2, "*MATERIAL_CLASS \"Standard\"");
    w.line(2, "*MATERIAL_AMBIENT 0.5882\t0.5882\t0.5882");
    w.line(2, "*MATERIAL_DIFFUSE 0.5882\t0.5882\t0.5882");
    w.line(2, "*MATERIAL_SPECULAR 0.9000\t0.9000\t0.9000");
    w.line(2, "*MATERIAL_SHINE 0.2500");
    w.line(2, "*MATERIAL_SHINESTRENGTH 0.5000");
    w.line(2, "*MATERIAL_TRANSPARENCY 0.0000");
    w.line(2, "*MATERIAL_WIRESIZE 1.0000");
    w.line(2, "*MATERIAL_SHADING Blinn");
    w.line(2, "*MATERIAL_XP_FALLOFF 0.0000");
    w.line(2, "*MATERIAL_SELFILLUM 0.0000");
    w.line(2, "*MATERIAL_FALLOFF In");
    w.line(2, "*MATERIAL_XP_TYPE Filter");
    if (o.textured) {
        w.line(2, "*MAP_DIFFUSE {");
        w.line(3, "*MAP_NAME \"Map #1\"");
        w.line(3, "*MAP_CLASS \"Bitmap\"");
        w.line(3, "*MAP_SUBNO 1");
        w.line(3, "*MAP_AMOUNT 1.0000");
        w.line(3, "*BITMAP \"maps/rock.png\"");
        w.line(3, "*MAP_TYPE Screen");
        w.line(3, "*UVW_U_OFFSET 0.0000");
        w.line(3, "*UVW_V_OFFSET 0.0000");
        w.line(3, "*UVW_U_TILING 1.0000");
        w.line(3, "*UVW_V_TILING 1.0000");
        w.line(3, "*UVW_ANGLE 0.0000");
        w.line(3, "*UVW_BLUR 1.0000");
        w.line(3, "*BITMAP_FILTER Pyramidal");
        w.line(2, "}");
    }
    w.line(2, "*CONTROL_MAT_DIFFUSE {");
    w.line(3, "*CONTROL_TCB_POINT3_KEY 0\t0.5882\t0.5882\t0.5882\t25.0000\t0.0000\t0.0000\t0.0000\t0.0000");
    w.line(3, "*CONTROL_TCB_POINT3_KEY 160\t1.0000\t0.0000\t0.0000\t25.0000\t0.0000\t0.0000\t0.0000\t0.0000");
    w.line(2, "}");
    // The extra tracks go inside material 0, before its brace; the extra materials come after it.
    if (o.blocks & kMaterialBlocks) first_material_tracks(w);
    w.line(1, "}");
    if (o.blocks & kMaterialBlocks) extra_materials(w);
    w.line(0, "}");
}

// Rig has position-only animation when keys > 0. Gizmo is parented to Rig and has no animation.
void group_with_helper(LineWriterC& w, const OptionsC& o)
{
    w.line(0, "*GROUP \"Rig\" {");
    w.line(1, "*HELPEROBJECT {");
    w.line(2, "*NODE_NAME \"Rig\"");
    w.line(2, "*HELPER_CLASS \"Dummy\"");
    node_tm(w, 2, "Rig", 0.0f, 50.0f, 0.0f);
    w.line(2, "*BOUNDINGBOX_MIN -5.0000\t-5.0000\t-5.0000");
    w.line(2, "*BOUNDINGBOX_MAX 5.0000\t5.0000\t5.0000");
    // Passing false writes position keys only, so the helper gets no rotation or scale tracks.
    if (o.keys > 0) tm_animation(w, 2, "Rig", o.keys, false);
    w.line(1, "}");
    w.line(1, "*HELPEROBJECT {");
    w.line(2, "*NODE_NAME \"Gizmo\"");
    w.line(2, "*NODE_PARENT \"Rig\"");
    w.line(2, "*HELPER_CLASS \"PointHelper\"");
    node_tm(w, 2, "Gizmo", 0.0f, 60.0f, 0.0f);
    w.line(1, "}");
    w.line(0, "}");
}

// Camera at (0,-200,50) with its target at the origin. *CAMERA_TDIST is their distance: √(200² +
// 50²) = √42500 ≈ 206.1553.
void camera(LineWriterC& w, const OptionsC& o)
{
    w.line(0, "*CAMERAOBJECT {");
    w.line(1, "*NODE_NAME \"Camera01\"");
    w.line(1, "*CAMERA_TYPE Target");
    node_tm(w, 1, "Camera01", 0.0f, -200.0f, 50.0f);
    node_tm(w, 1, "Camera01.Target", 0.0f, 0.0f, 0.0f);
    w.line(1, "*CAMERA_SETTINGS {");
    w.line(2, "*TIMEVALUE 0");
    w.line(2, "*CAMERA_NEAR 1.0000");
    w.line(2, "*CAMERA_FAR 1000.0000");
    w.line(2, "*CAMERA_FOV 0.7854");
    w.line(2, "*CAMERA_TDIST 206.1553");
    w.line(1, "}");
    if (o.keys > 0) {
        tm_animation(w, 1, "Camera01", o.keys, false);
        tm_animation(w, 1, "Camera01.Target", o.keys, false);
    }
    w.line(0, "}");
}

void light(LineWriterC& w)
{
    w.line(0, "*LIGHTOBJECT {");
    w.line(1, "*NODE_NAME \"Omni01\"");
    w.line(1, "*LIGHT_TYPE Omni");
    node_tm(w, 1, "Omni01", 10.0f, 20.0f, 30.0f);
    w.line(1, "*LIGHT_SHADOWS Off");
    w.line(1, "*LIGHT_USELIGHT 1");
    w.line(1, "*LIGHT_SPOTSHAPE Circle");
    w.line(1, "*LIGHT_USEGLOBAL 0");
    w.line(1, "*LIGHT_ABSMAPBIAS 0");
    w.line(1, "*LIGHT_OVERSHOOT 0");
    w.line(1, "*LIGHT_SETTINGS {");
    w.line(2, "*TIMEVALUE 0");
    w.line(2, "*LIGHT_COLOR 1.0000\t0.9000\t0.8000");
    w.line(2, "*LIGHT_INTENS 1.0000");
    w.line(2, "*LIGHT_ASPECT -1.0000");
    w.line(2, "*LIGHT_TDIST -1.0000");
    w.line(2, "*LIGHT_MAPBIAS 1.0000");
    w.line(2, "*LIGHT_MAPRANGE 4.0000");
    w.line(2, "*LIGHT_MAPSIZE 512");
    w.line(2, "*LIGHT_RAYBIAS 0.0000");
    w.line(1, "}");
    w.line(0, "}");
}

// Blocks come in a fixed order: header, scene, materials, group, helper blocks, meshes, special
// meshes, camera and light, then the extra cameras and lights.
void write_all(LineWriterC& w, const OptionsC& o)
{
    w.line(0, "*3DSMAX_ASCIIEXPORT\t%d", o.export_version);
    // The version is split into whole and hundredths parts: 110 prints "1,10" and 200 prints
    // "2,00".
    w.line(0, "*COMMENT \"AsciiExport Version  %d,%02d - Wed Dec 16 12:00:00 2026\"", o.export_version / 100,
           o.export_version % 100);
    w.line(0, "*SCENE {");
    w.line(1, "*SCENE_FILENAME \"generated.max\"");
    w.line(1, "*SCENE_FIRSTFRAME 0");
    w.line(1, "*SCENE_LASTFRAME 100");
    w.line(1, "*SCENE_FRAMESPEED 30");
    w.line(1, "*SCENE_TICKSPERFRAME 160");
    w.line(1, "*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000");
    w.line(1, "*SCENE_AMBIENT_STATIC 0.0000\t0.0000\t0.0000");
    w.line(0, "}");
    material_list(w, o);
    if (o.extras) group_with_helper(w, o);
    if (o.blocks & kHelperBlocks) helper_blocks(w);
    for (int m = 0; m < o.meshes; ++m)
        geom_object(w, o, m, "Mesh" + std::to_string(m), m == 1 ? "Mesh0" : "");
    if (o.blocks & kSpecialMeshBlocks) special_mesh_blocks(w, o);
    if (o.extras) {
        camera(w, o);
        light(w);
    }
    if (o.blocks & kCameraLightBlocks) camera_light_blocks(w);
}

}  // namespace

// Only Mesh1 has a parent, so children is 0 or 1. For example, meshes = 3 with extras gives
// top_nodes 3 − 1 + 2 = 4 and nodes 3 + 3 = 6. Each block group then adds its own fixed counts.
CountsC counts_of(const OptionsC& o)
{
    CountsC c;
    const int children = o.meshes >= 2 ? 1 : 0;
    c.top_nodes = o.meshes - children + (o.extras ? 2 : 0);
    c.nodes = o.meshes + (o.extras ? 3 : 0);
    c.cameras = o.extras ? 1 : 0;
    c.lights = o.extras ? 1 : 0;
    c.materials = 1;
    // The helper group: one group head and four helpers at the top, nine nodes; the special meshes: the
    // billboard (the stream hangs below it) and the bare node; the cameras: the free camera's node below
    // the target camera's.
    if (o.blocks & kMaterialBlocks) c.materials += 2;
    if (o.blocks & kHelperBlocks) c.top_nodes += 5, c.nodes += 9;
    if (o.blocks & kSpecialMeshBlocks) c.top_nodes += 2, c.nodes += 3;
    if (o.blocks & kCameraLightBlocks) c.top_nodes += 1, c.nodes += 2, c.cameras += 2, c.lights += 2;
    c.vertices_per_mesh = (o.grid + 1) * (o.grid + 1);
    c.faces_per_mesh = 2 * o.grid * o.grid;
    return c;
}

// Returns false if any write to the file came up short. No text string is kept.
bool write_scene(std::FILE* out, const OptionsC& options)
{
    LineWriterC w(out, nullptr, options);
    write_all(w, options);
    return w.ok();
}

// The same writer, with no file and the whole scene appended to the returned string.
std::string scene_text(const OptionsC& options)
{
    std::string text;
    LineWriterC w(nullptr, &text, options);
    write_all(w, options);
    return text;
}

}  // namespace scene_text
