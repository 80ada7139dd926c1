// The scene text writer's extra block groups: every material track and map form, nested groups and every
// helper class, every transform key form, billboard and stream nodes with attributes of every type, a
// morph, cameras and lights with targets and animation. Compact: only a few of the exporter's lines that
// the parser ignores are kept.
#include "plugins/orv/import/tools/scene_text_blocks.h"

namespace scene_text {

namespace {

// Tension, continuity, bias and the two eases of a TCB key line.
const char kShape[] = "\t25.0000\t0.0000\t0.0000\t0.0000\t0.0000";

// A track block of two keys, at times 0 and 160, each line the key word, the time and the values given;
// a TCB line ends with the five shape values.
void track(LineWriterC& w, int indent, const char* block, const char* key, const char* first,
           const char* second, bool tcb)
{
    // Callers choose indent so the block sits inside its parent. The closing brace goes through
    // line(), not list_end(), so only the after-brace filler can follow it, never the after-list
    // one.
    w.line(indent, "%s {", block);
    // The first key is at time 0. With tcb, kShape adds the five shape fields after the values;
    // otherwise the empty string ends the line at the values. For example, key "*CONTROL_POS_KEY"
    // and first "1.0" give "*CONTROL_POS_KEY 0\t1.0".
    w.line(indent + 1, "%s 0\t%s%s", key, first, tcb ? kShape : "");
    // Time 160 is one frame on from 0 at the scene's *SCENE_TICKSPERFRAME of 160, so every track
    // made here spans frames 0 to 1.
    w.line(indent + 1, "%s 160\t%s%s", key, second, tcb ? kShape : "");
    w.line(indent, "}");
}

// Key forms, rows of the tables below.
enum : int { kTcbKeys = 0, kLinearKeys = 1, kSampledKeys = 2 };

// Position, rotation and scale tracks, all in one key form; only TCB keys give every field.
void transform_tracks(LineWriterC& w, int indent, int form)
{
    // Rows follow the key-form enum (TCB, linear, sampled) and columns are position, rotation and
    // scale. form indexes the rows directly, so it must be 0, 1 or 2.
    static const char* const kBlocks[][3] = {
        {"*CONTROL_POS_TCB", "*CONTROL_ROT_TCB", "*CONTROL_SCALE_TCB"},
        {"*CONTROL_POS_LINEAR", "*CONTROL_ROT_LINEAR", "*CONTROL_SCALE_LINEAR"},
        {"*CONTROL_POS_TRACK", "*CONTROL_ROT_TRACK", "*CONTROL_SCALE_TRACK"},
    };
    // Key words in the same row and column layout as kBlocks, so [form][i] pairs a block with its
    // own key word.
    static const char* const kKeys[][3] = {
        {"*CONTROL_TCB_POS_KEY", "*CONTROL_TCB_ROT_KEY", "*CONTROL_TCB_SCALE_KEY"},
        {"*CONTROL_POS_KEY", "*CONTROL_ROT_KEY", "*CONTROL_SCALE_KEY"},
        {"*CONTROL_POS_SAMPLE", "*CONTROL_ROT_SAMPLE", "*CONTROL_SCALE_SAMPLE"},
    };
    const bool tcb = form == kTcbKeys;
    // Position moves from (0,0,0) to (5,0,2).
    track(w, indent, kBlocks[form][0], kKeys[form][0], "0.0000\t0.0000\t0.0000", "5.0000\t0.0000\t2.0000",
          tcb);
    // Rotation is an axis (0,0,1) and an angle; only the angle changes, from 0 to 0.7854.
    track(w, indent, kBlocks[form][1], kKeys[form][1], "0.0000\t0.0000\t1.0000\t0.0000",
          "0.0000\t0.0000\t1.0000\t0.7854", tcb);
    // Scale takes seven values; only the first (1 to 2) and the last (0 to 0.3) change between the
    // keys.
    track(w, indent, kBlocks[form][2], kKeys[form][2],
          "1.0000\t1.0000\t1.0000\t0.0000\t0.0000\t1.0000\t0.0000",
          "2.0000\t1.0000\t1.0000\t0.0000\t0.0000\t1.0000\t0.3000", tcb);
}

// A node transform block of the lines the parser reads, rotated about z and scaled along a tilted axis.
void short_tm(LineWriterC& w, int indent, const char* name, float x, float y, float z)
{
    w.line(indent, "*NODE_TM {");
    w.line(indent + 1, "*NODE_NAME \"%s\"", name);
    // Only the position comes from the caller. Every node written here gets the same rotation of
    // 0.5 about z and the same scale of (1,2,1) along an axis turned by 0.25.
    w.line(indent + 1, "*TM_POS %.4f\t%.4f\t%.4f", x, y, z);
    w.line(indent + 1, "*TM_ROTAXIS 0.0000\t0.0000\t1.0000");
    w.line(indent + 1, "*TM_ROTANGLE 0.5000");
    w.line(indent + 1, "*TM_SCALE 1.0000\t2.0000\t1.0000");
    w.line(indent + 1, "*TM_SCALEAXIS 1.0000\t0.0000\t0.0000");
    w.line(indent + 1, "*TM_SCALEAXISANG 0.2500");
    w.line(indent, "}");
}

// The tracks sit one level deeper than the *TM_ANIMATION block. The block repeats the node's own
// name, as the node's transform block does.
void tm_animation(LineWriterC& w, int indent, const char* name, int form)
{
    w.line(indent, "*TM_ANIMATION {");
    w.line(indent + 1, "*NODE_NAME \"%s\"", name);
    transform_tracks(w, indent + 1, form);
    w.line(indent, "}");
}

// A null parent writes no *NODE_PARENT line. Every helper made here sits at (0,0,5).
void helper(LineWriterC& w, int indent, const char* name, const char* parent, const char* helper_class)
{
    w.line(indent, "*HELPEROBJECT {");
    w.line(indent + 1, "*NODE_NAME \"%s\"", name);
    if (parent) w.line(indent + 1, "*NODE_PARENT \"%s\"", parent);
    w.line(indent + 1, "*HELPER_CLASS \"%s\"", helper_class);
    short_tm(w, indent + 1, name, 0.0f, 0.0f, 5.0f);
    w.line(indent, "}");
}

// A triangle with texture and colour lists.
void triangle_mesh(LineWriterC& w, const OptionsC& o)
{
    // The single face joins vertices 0, 1 and 2.
    static const int kCorners[] = {0, 1, 2};
    // Indent is fixed at 1 because callers place the mesh directly inside a top-level *GEOMOBJECT.
    w.line(1, "*MESH {");
    w.line(2, "*TIMEVALUE 0");
    // These counts match the lists below: three vertices and one face. The texture and colour
    // counts are likewise three and one.
    w.line(2, "*MESH_NUMVERTEX 3");
    w.line(2, "*MESH_NUMFACES 1");
    w.line(2, "*MESH_VERTEX_LIST {");
    w.line(3, "*MESH_VERTEX    0\t0.0000\t0.0000\t0.0000");
    w.line(3, "*MESH_VERTEX    1\t10.0000\t0.0000\t0.0000");
    w.line(3, "*MESH_VERTEX    2\t0.0000\t10.0000\t0.0000");
    // Counted lists close through list_end, so the after-list filler lands here rather than after
    // *MESH's own brace.
    w.list_end(2);
    w.line(2, "*MESH_FACE_LIST {");
    // Face 0 uses corners 0, 1, 2 and smoothing group 2. The exporter version picks the "SG:" or
    // "*MESH_SMOOTHING" form.
    face_line(w, 3, o.export_version, 0, kCorners, 2);
    w.list_end(2);
    w.line(2, "*MESH_NUMTVERTEX 3");
    w.line(2, "*MESH_TVERTLIST {");
    w.line(3, "*MESH_TVERT 0\t0.0000\t0.0000\t0.0000");
    w.line(3, "*MESH_TVERT 1\t1.0000\t0.0000\t0.0000");
    w.line(3, "*MESH_TVERT 2\t0.0000\t1.0000\t0.0000");
    w.list_end(2);
    w.line(2, "*MESH_NUMTVFACES 1");
    w.line(2, "*MESH_TFACELIST {");
    // The texture face maps face 0's corners onto texture vertices 0, 1 and 2 in the same order.
    w.line(3, "*MESH_TFACE 0\t0\t1\t2");
    w.list_end(2);
    w.line(2, "*MESH_NUMCVERTEX 3");
    w.line(2, "*MESH_CVERTLIST {");
    // Each vertex gets one pure colour: red, green, then blue.
    w.line(3, "*MESH_VERTCOL 0\t1.0000\t0.0000\t0.0000");
    w.line(3, "*MESH_VERTCOL 1\t0.0000\t1.0000\t0.0000");
    w.line(3, "*MESH_VERTCOL 2\t0.0000\t0.0000\t1.0000");
    w.list_end(2);
    w.line(2, "*MESH_NUMCVFACES 1");
    w.line(2, "*MESH_CFACELIST {");
    w.line(3, "*MESH_CFACE 0\t0\t1\t2");
    w.list_end(2);
    // The mesh block itself ends with line(), so it counts as a closing brace for filler, not as a
    // list end.
    w.line(1, "}");
}

// Opens a *CA_NAME block and leaves it open. The caller writes the value lines at indent 3 and
// closes it with line(2, "}"). A null type writes no *CA_TYPE line, as for "size_x".
void attribute_head(LineWriterC& w, const char* name, const char* type)
{
    w.line(2, "*CA_NAME \"%s\" {", name);
    if (type) w.line(3, "*CA_TYPE \"%s\"", type);
}

// The same x and y as triangle_mesh's three vertices, with z raised by lift. The stream calls it
// twice, with +5 and -5, for its two morph targets.
void morph_vertex_list(LineWriterC& w, float lift)
{
    w.line(2, "*MORPH_VERTEX_LIST {");
    w.line(3, "*MORPH_VERTEX 0\t0.0000\t0.0000\t%.4f", lift);
    w.line(3, "*MORPH_VERTEX 1\t10.0000\t0.0000\t%.4f", lift);
    w.line(3, "*MORPH_VERTEX 2\t0.0000\t10.0000\t%.4f", lift);
    w.list_end(2);
}

// A target camera carries two transform blocks, its own and one named with ".Target" appended, and
// two *TM_ANIMATION blocks, one for each of those names.
void target_camera(LineWriterC& w)
{
    w.line(0, "*CAMERAOBJECT {");
    w.line(1, "*NODE_NAME \"Eye\"");
    w.line(1, "*CAMERA_TYPE Target");
    short_tm(w, 1, "Eye", 0.0f, -100.0f, 20.0f);
    short_tm(w, 1, "Eye.Target", 0.0f, 0.0f, 0.0f);
    w.line(1, "*CAMERA_SETTINGS {");
    w.line(2, "*TIMEVALUE 0");
    w.line(2, "*CAMERA_NEAR 2.0000");
    w.line(2, "*CAMERA_FAR 500.0000");
    w.line(2, "*CAMERA_FOV 0.9000");
    w.line(1, "}");
    w.line(1, "*CUSTOM_ATTRIBUTES {");
    // A float attribute whose TCB track runs from 0.1 to 0.3, nested one level deeper than
    // attribute_head's value lines.
    attribute_head(w, "shake", "TYPE_FLOAT");
    w.line(3, "*CA_VALUE 0.1000");
    track(w, 3, "*CONTROL_FLOAT_TCB", "*CONTROL_TCB_FLOAT_KEY", "0.1000", "0.3000", true);
    w.line(2, "}");
    w.line(1, "}");
    w.line(1, "*TM_ANIMATION {");
    w.line(2, "*NODE_NAME \"Eye\"");
    // The eye moves along x from 0 to 50 while y and z keep its transform's -100 and 20.
    track(w, 2, "*CONTROL_POS_TCB", "*CONTROL_TCB_POS_KEY", "0.0000\t-100.0000\t20.0000",
          "50.0000\t-100.0000\t20.0000", true);
    // A camera's rotation comes from its target: this track is skipped.
    track(w, 2, "*CONTROL_ROT_TCB", "*CONTROL_TCB_ROT_KEY", "0.0000\t0.0000\t1.0000\t0.0000",
          "0.0000\t0.0000\t1.0000\t0.5000", true);
    // A float track inside *TM_ANIMATION is the camera's roll, here in TCB form from 0 to 0.2.
    track(w, 2, "*CONTROL_FLOAT_TCB", "*CONTROL_TCB_FLOAT_KEY", "0.0000", "0.2000", true);
    w.line(1, "}");
    w.line(1, "*TM_ANIMATION {");
    w.line(2, "*NODE_NAME \"Eye.Target\"");
    // The target moves along x from 0 to 10, in linear keys, while the eye's track uses TCB keys.
    track(w, 2, "*CONTROL_POS_LINEAR", "*CONTROL_POS_KEY", "0.0000\t0.0000\t0.0000",
          "10.0000\t0.0000\t0.0000", false);
    w.line(1, "}");
    w.line(0, "}");
}

// This camera has no target transform and is parented to "Eye". Its settings have no *TIMEVALUE
// line, unlike the target camera's.
void free_camera(LineWriterC& w)
{
    w.line(0, "*CAMERAOBJECT {");
    w.line(1, "*NODE_NAME \"Free\"");
    w.line(1, "*NODE_PARENT \"Eye\"");
    w.line(1, "*CAMERA_TYPE Free");
    short_tm(w, 1, "Free", 0.0f, -50.0f, 40.0f);
    w.line(1, "*CAMERA_SETTINGS {");
    w.line(2, "*CAMERA_NEAR 1.0000");
    w.line(2, "*CAMERA_FAR 200.0000");
    w.line(2, "*CAMERA_FOV 0.5000");
    w.line(1, "}");
    w.line(1, "*TM_ANIMATION {");
    w.line(2, "*NODE_NAME \"Free\"");
    // Sampled position keys move y from -50 to -60.
    track(w, 2, "*CONTROL_POS_TRACK", "*CONTROL_POS_SAMPLE", "0.0000\t-50.0000\t40.0000",
          "0.0000\t-60.0000\t40.0000", false);
    // The second roll track replaces the first.
    track(w, 2, "*CONTROL_FLOAT_SAMPLE", "KEY", "0.0000", "0.5000", false);
    // Linear roll with keys 0.5 at time 0 and 0 at time 160, the reverse of the sampled roll
    // before it.
    track(w, 2, "*CONTROL_FLOAT_LINEAR", "*CONTROL_FLOAT_KEY", "0.5000", "0.0000", false);
    w.line(1, "}");
    w.line(0, "}");
}

// A spot light with a target. Its custom attributes sit inside *LIGHT_SETTINGS rather than
// directly in the object.
void target_light(LineWriterC& w)
{
    w.line(0, "*LIGHTOBJECT {");
    w.line(1, "*NODE_NAME \"Spot01\"");
    w.line(1, "*LIGHT_TYPE Target");
    short_tm(w, 1, "Spot01", 50.0f, -50.0f, 80.0f);
    short_tm(w, 1, "Spot01.Target", 0.0f, 0.0f, 0.0f);
    w.line(1, "*LIGHT_SETTINGS {");
    w.line(2, "*TIMEVALUE 0");
    w.line(2, "*LIGHT_COLOR 1.0000\t0.8000\t0.6000");
    w.line(2, "*LIGHT_INTENS 1.5000");
    w.line(2, "*CUSTOM_ATTRIBUTES {");
    // attribute_head writes at fixed indents 2 and 3, so these attributes, one level deeper, are
    // written line by line.
    w.line(3, "*CA_NAME \"flicker\" {");
    w.line(4, "*CA_TYPE \"TYPE_COLOR\"");
    w.line(4, "*CA_COLOR_VALUE 1.0000\t1.0000\t0.0000");
    // Only the green channel changes, from 1 to 0.5, in linear keys.
    track(w, 4, "*CONTROL_COLOR_LINEAR", "*CONTROL_COLOR_KEY", "1.0000\t1.0000\t0.0000",
          "1.0000\t0.5000\t0.0000", false);
    w.line(3, "}");
    w.line(3, "*CA_NAME \"on\" {");
    // A bool attribute with a value and no track.
    w.line(4, "*CA_TYPE \"TYPE_BOOL\"");
    w.line(4, "*CA_VALUE 1");
    w.line(3, "}");
    w.line(2, "}");
    w.line(1, "}");
    w.line(1, "*TM_ANIMATION {");
    w.line(2, "*NODE_NAME \"Spot01\"");
    // The light moves along x from 50 to 60, matching its transform's position at time 0.
    track(w, 2, "*CONTROL_POS_LINEAR", "*CONTROL_POS_KEY", "50.0000\t-50.0000\t80.0000",
          "60.0000\t-50.0000\t80.0000", false);
    w.line(1, "}");
    w.line(1, "*TM_ANIMATION {");
    // A light's target does not move it: this track is skipped.
    w.line(2, "*NODE_NAME \"Spot01.Target\"");
    track(w, 2, "*CONTROL_POS_TCB", "*CONTROL_TCB_POS_KEY", "0.0000\t0.0000\t0.0000",
          "5.0000\t0.0000\t0.0000", true);
    w.line(1, "}");
    w.line(0, "}");
}

// An omni light has no target transform and no custom attributes. Its settings have no *TIMEVALUE
// line.
void omni_light(LineWriterC& w)
{
    w.line(0, "*LIGHTOBJECT {");
    w.line(1, "*NODE_NAME \"Omni02\"");
    w.line(1, "*LIGHT_TYPE Omni");
    short_tm(w, 1, "Omni02", -40.0f, 0.0f, 60.0f);
    w.line(1, "*LIGHT_SETTINGS {");
    w.line(2, "*LIGHT_COLOR 0.2000\t0.4000\t1.0000");
    w.line(2, "*LIGHT_INTENS 0.5000");
    w.line(1, "}");
    w.line(1, "*TM_ANIMATION {");
    w.line(2, "*NODE_NAME \"Omni02\"");
    // Sampled keys move the light along y from 0 to 10.
    track(w, 2, "*CONTROL_POS_TRACK", "*CONTROL_POS_SAMPLE", "-40.0000\t0.0000\t60.0000",
          "-40.0000\t10.0000\t60.0000", false);
    w.line(1, "}");
    w.line(0, "}");
}

}  // namespace

// corners must point to at least three indices. %5d pads each index to width five. The edge flags
// are always AB 1, BC 1 and CA 0. For example, version 110, face 0, corners {0,1,2} and smoothing
// 2 end the line with "CA:    0 SG: 2", while version 200 puts the smoothing behind a tab as
// "*MESH_SMOOTHING 2" followed by "*MESH_MTLID 0".
void face_line(LineWriterC& w, int indent, int version, int face, const int* corners, int smoothing)
{
    if (version >= 200)
        w.line(indent,
               "*MESH_FACE %5d:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING %d "
               "\t*MESH_MTLID 0",
               face, corners[0], corners[1], corners[2], smoothing);
    else
        w.line(indent, "*MESH_FACE %5d:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    0 SG: %d", face,
               corners[0], corners[1], corners[2], smoothing);
}

// Written at indent 2 inside material 0, after its diffuse track and before its closing brace,
// which material_list writes.
void first_material_tracks(LineWriterC& w)
{
    // A sampled ambient track moving from grey 0.2 to (0.4,0.2,0.1).
    track(w, 2, "*CONTROL_MAT_AMBIENT", "*CONTROL_POINT3_SAMPLE", "0.2000\t0.2000\t0.2000",
          "0.4000\t0.2000\t0.1000", false);
    // The block and key words are passed exactly as they stand; track adds nothing to either.
    track(w, 2, "*CONTROL_MAT_SECULAR", "KEY", "0.9000\t0.9000\t0.9000", "0.1000\t0.1000\t0.1000", false);
    // A TCB opacity track from 1 to 0.5, so this line carries the five shape fields.
    track(w, 2, "*CONTROL_MAT_OPACITY", "*CONTROL_TCB_FLOAT_KEY", "1.0000", "0.5000", true);
}

// Both materials are written at indent 1 inside *MATERIAL_LIST after material 0 has closed.
// material_list raises *MATERIAL_COUNT to 3 whenever it calls this, so the count matches the three
// material blocks.
void extra_materials(LineWriterC& w)
{
    // Sub-materials are not imported: their blocks, maps included, are skipped.
    w.line(1, "*MATERIAL 1 {");
    w.line(2, "*MATERIAL_NAME \"Multi\"");
    w.line(2, "*MATERIAL_CLASS \"Multi/Sub-Object\"");
    w.line(2, "*MATERIAL_SHINE 0.1000");
    w.line(2, "*MATERIAL_SHINESTRENGTH 2.5000");
    // The count of 2 matches the two *SUBMATERIAL blocks below.
    w.line(2, "*NUMSUBMTLS 2");
    w.line(2, "*SUBMATERIAL 0 {");
    w.line(3, "*MATERIAL_NAME \"Inner\"");
    w.line(3, "*MATERIAL_CLASS \"Standard\"");
    w.line(3, "*MAP_DIFFUSE {");
    w.line(4, "*MAP_NAME \"Map #2\"");
    w.line(4, "*MAP_CLASS \"Bitmap\"");
    w.line(4, "*BITMAP \"maps/inner.png\"");
    w.line(3, "}");
    w.line(2, "}");
    w.line(2, "*SUBMATERIAL 1 {");
    w.line(3, "*MATERIAL_NAME \"Outer\"");
    // This sub-material has no class line, and its bump map has no name line.
    w.line(3, "*MAP_BUMP {");
    w.line(4, "*MAP_CLASS \"Bitmap\"");
    w.line(4, "*BITMAP \"maps/bump.png\"");
    w.line(3, "}");
    w.line(2, "}");
    // These tracks follow the sub-materials at the material's own level: diffuse in linear point
    // keys, opacity from 1 to 0.25.
    track(w, 2, "*CONTROL_MAT_DIFFUSE", "*CONTROL_POINT3_KEY", "1.0000\t1.0000\t1.0000",
          "0.0000\t0.5000\t1.0000", false);
    track(w, 2, "*CONTROL_MAT_OPACITY", "*CONTROL_FLOAT_KEY", "1.0000", "0.2500", false);
    w.line(1, "}");

    // The third material has a negative shine strength and two maps, diffuse and opacity.
    w.line(1, "*MATERIAL 2 {");
    w.line(2, "*MATERIAL_NAME \"Glow\"");
    w.line(2, "*MATERIAL_CLASS \"Standard\"");
    w.line(2, "*MATERIAL_SHINESTRENGTH -1.0000");
    w.line(2, "*MAP_DIFFUSE {");
    w.line(3, "*MAP_NAME \"Map #3\"");
    w.line(3, "*MAP_CLASS \"Bitmap\"");
    w.line(3, "*BITMAP \"maps/glow!1!ovt.png\"");
    w.line(2, "}");
    // The opacity map has a class and a bitmap but no name.
    w.line(2, "*MAP_OPACITY {");
    w.line(3, "*MAP_CLASS \"Bitmap\"");
    w.line(3, "*BITMAP \"maps/mask.png\"");
    w.line(2, "}");
    track(w, 2, "*CONTROL_MAT_OPACITY", "KEY", "1.0000", "0.0000", false);
    // A TCB ambient track from black to (1,1,0).
    track(w, 2, "*CONTROL_MAT_AMBIENT", "*CONTROL_TCB_POINT3_KEY", "0.0000\t0.0000\t0.0000",
          "1.0000\t1.0000\t0.0000", true);
    w.line(1, "}");
}

// Nine helper nodes in all. Crane, Box01, Sphere01, Dummy01 and Point01 have no parent. Arm, Hook,
// Compass01 and Cyl01 hang below Crane, Arm, Crane and Hook respectively. This matches counts_of,
// which adds five top nodes and nine nodes.
void helper_blocks(LineWriterC& w)
{
    // Each group's head is the helper named like it; the inner group's head hangs below the outer one.
    w.line(0, "*GROUP \"Crane\" {");
    w.line(1, "*HELPEROBJECT {");
    w.line(2, "*NODE_NAME \"Crane\"");
    w.line(2, "*HELPER_CLASS \"Tape\"");
    short_tm(w, 2, "Crane", 0.0f, 0.0f, 10.0f);
    // Only the minimum corner of a bounding box is given, with no *BOUNDINGBOX_MAX.
    w.line(2, "*BOUNDINGBOX_MIN -1.0000\t-1.0000\t-1.0000");
    // The three tm_animation calls cover each key form once: TCB on Crane, linear on Arm, sampled
    // on Hook.
    tm_animation(w, 2, "Crane", kTcbKeys);
    w.line(1, "}");
    w.line(1, "*GROUP \"Arm\" {");
    w.line(2, "*HELPEROBJECT {");
    w.line(3, "*NODE_NAME \"Arm\"");
    w.line(3, "*NODE_PARENT \"Crane\"");
    w.line(3, "*HELPER_CLASS \"GridHelp\"");
    short_tm(w, 3, "Arm", 10.0f, 0.0f, 10.0f);
    // An attribute with no *CA_TYPE line, holding only a value.
    w.line(3, "*CUSTOM_ATTRIBUTES {");
    w.line(4, "*CA_NAME \"reach\" {");
    w.line(5, "*CA_VALUE 2.5000");
    w.line(4, "}");
    w.line(3, "}");
    tm_animation(w, 3, "Arm", kLinearKeys);
    w.line(2, "}");
    w.line(2, "*HELPEROBJECT {");
    w.line(3, "*NODE_NAME \"Hook\"");
    w.line(3, "*NODE_PARENT \"Arm\"");
    w.line(3, "*HELPER_CLASS \"Protractor\"");
    short_tm(w, 3, "Hook", 20.0f, 0.0f, 5.0f);
    tm_animation(w, 3, "Hook", kSampledKeys);
    w.line(2, "}");
    w.line(1, "}");
    // Written inside the Crane group at indent 1, after the inner group has closed, with Crane as
    // its parent.
    helper(w, 1, "Compass01", "Crane", "Compass");
    w.line(0, "}");
    // Written at the top level of the text, but its parent is Hook, inside the nested group, so it
    // is not a top node.
    helper(w, 0, "Cyl01", "Hook", "CylGizmo");
    // A null parent leaves these four helpers without *NODE_PARENT.
    helper(w, 0, "Box01", nullptr, "BoxGyzmo");
    helper(w, 0, "Sphere01", nullptr, "SphereGizmo");
    helper(w, 0, "Dummy01", nullptr, "Dummy");
    helper(w, 0, "Point01", nullptr, "PointHelper");
}

// Three nodes: the billboard, the stream parented to it, and a bare node. counts_of adds two top
// nodes and three nodes for them.
void special_mesh_blocks(LineWriterC& w, const OptionsC& o)
{
    // The attribute names are those billboards and streams read.
    w.line(0, "*GEOMOBJECT {");
    w.line(1, "*NODE_NAME \"billboard->Sparks\"");
    short_tm(w, 1, "billboard->Sparks", 0.0f, 50.0f, 0.0f);
    triangle_mesh(w, o);
    w.line(1, "*CUSTOM_ATTRIBUTES {");
    // A bool attribute animated by a float TCB track from 1 to 0.
    attribute_head(w, "color_on", "TYPE_BOOL");
    w.line(3, "*CA_VALUE 1");
    track(w, 3, "*CONTROL_FLOAT_TCB", "*CONTROL_TCB_FLOAT_KEY", "1.0000", "0.0000", true);
    w.line(2, "}");
    // A colour attribute whose linear track goes from orange to (0,0.5,1).
    attribute_head(w, "color_", "TYPE_COLOR");
    w.line(3, "*CA_COLOR_VALUE 1.0000\t0.5000\t0.0000");
    track(w, 3, "*CONTROL_COLOR_LINEAR", "*CONTROL_COLOR_KEY", "1.0000\t0.5000\t0.0000",
          "0.0000\t0.5000\t1.0000", false);
    w.line(2, "}");
    // A null type writes no *CA_TYPE line. The sampled track's key word is a bare "KEY".
    attribute_head(w, "size_x", nullptr);
    w.line(3, "*CA_VALUE 20.0000");
    track(w, 3, "*CONTROL_FLOAT_SAMPLE", "KEY", "20.0000", "40.0000", false);
    w.line(2, "}");
    // The type is written in lower case, as it stands.
    attribute_head(w, "size_y", "type_float");
    w.line(3, "*CA_VALUE 20.0000");
    track(w, 3, "*CONTROL_FLOAT_LINEAR", "*CONTROL_FLOAT_KEY", "20.0000", "10.0000", false);
    w.line(2, "}");
    // A float attribute with a value and no track.
    attribute_head(w, "angle", "TYPE_FLOAT");
    w.line(3, "*CA_VALUE 0.5000");
    w.line(2, "}");
    w.line(1, "}");
    // Material 0 exists in every scene, since *MATERIAL_COUNT is never below 1.
    w.line(1, "*MATERIAL_REF 0");
    w.line(1, "*WIREFRAME_COLOR 1.0000\t0.5000\t0.0000");
    w.line(0, "}");

    w.line(0, "*GEOMOBJECT {");
    w.line(1, "*NODE_NAME \"stream->Flares\"");
    // The parent is "Sparks", the billboard's name without its prefix. counts_of counts this
    // stream below the billboard.
    w.line(1, "*NODE_PARENT \"Sparks\"");
    short_tm(w, 1, "stream->Flares", 0.0f, 60.0f, 0.0f);
    triangle_mesh(w, o);
    w.line(1, "*MORPH {");
    // Two keys and three vertices match the two *MORPH_KEY lines, the two vertex lists written
    // below, and triangle_mesh's three vertices.
    w.line(2, "*MORPH_NUMKEYS 2");
    w.line(2, "*MORPH_NUMVERTICES 3");
    w.line(2, "*MORPH_CONTROLER {");
    // The second key is at time 320, two 160-tick steps after the first. The last two columns read
    // 1,0 in the first key and 0,1 in the second.
    w.line(3, "*MORPH_KEY 0\t0\t25\t0\t0\t0\t0\t0\t0\t1.0000\t0.0000");
    w.line(3, "*MORPH_KEY 1\t320\t25\t0\t0\t0\t0\t0\t0\t0.0000\t1.0000");
    w.list_end(2);
    // The first target lifts the triangle by 5 and the second lowers it by 5.
    morph_vertex_list(w, 5.0f);
    morph_vertex_list(w, -5.0f);
    w.line(1, "}");
    w.line(1, "*CUSTOM_ATTRIBUTES {");
    // An int attribute with a plain value of 8.
    attribute_head(w, "flares", "TYPE_INT");
    w.line(3, "*CA_VALUE 8");
    w.line(2, "}");
    // An int attribute with named values, value 1 and a linear track from 0 to 1.
    attribute_head(w, "speed", "TYPE_INT");
    w.line(3, "*CA_VALUE_NAMES (\"Slow\", \"Fast\")");
    w.line(3, "*CA_VALUE 1");
    track(w, 3, "*CONTROL_FLOAT_LINEAR", "*CONTROL_FLOAT_KEY", "0.0000", "1.0000", false);
    w.line(2, "}");
    // A texmap attribute: the map block comes before *CA_VALUE.
    attribute_head(w, "texture", "TYPE_TEXMAP");
    w.line(3, "*MAP_DIFFUSE {");
    w.line(4, "*MAP_NAME \"Map #4\"");
    w.line(4, "*MAP_CLASS \"Bitmap\"");
    w.line(4, "*BITMAP \"maps/flare.png\"");
    w.line(3, "}");
    w.line(3, "*CA_VALUE 0");
    w.line(2, "}");
    // A node attribute names its node with a *NODE_NAME line, here the billboard's short name.
    attribute_head(w, "target", "TYPE_INODE");
    w.line(3, "*NODE_NAME \"Sparks\"");
    w.line(2, "}");
    attribute_head(w, "length_", "TYPE_FLOAT");
    w.line(3, "*CA_VALUE 10.0000");
    w.line(2, "}");
    attribute_head(w, "threads", "TYPE_INT");
    w.line(3, "*CA_VALUE 2");
    w.line(2, "}");
    w.line(1, "}");
    w.line(1, "*MATERIAL_REF 0");
    w.line(0, "}");

    // Another prefix before "->" makes a plain mesh node; without a mesh block it has no geometry.
    w.line(0, "*GEOMOBJECT {");
    w.line(1, "*NODE_NAME \"spark->Bare\"");
    // This node has only a name and a transform: no mesh, material, attributes or animation.
    short_tm(w, 1, "spark->Bare", 0.0f, 70.0f, 0.0f);
    w.line(0, "}");
}

// Eye is written before Free, whose *NODE_PARENT names it. The lights follow the cameras.
void camera_light_blocks(LineWriterC& w)
{
    target_camera(w);
    free_camera(w);
    target_light(w);
    omni_light(w);
}

}  // namespace scene_text
