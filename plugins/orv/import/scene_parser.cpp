// The scene parser's top level: groups, scene timing, materials and texture requests, the four object
// kinds with their names and transforms, and how nodes are put into the node tree.
#include "plugins/orv/import/scene_parser.h"

#include <cstring>
#include <new>
#include <utility>
#include <strings.h>

#include "kit/affine_decomposition.h"
#include "kit/debug_output.h"
#include "kit/import_host.h"
#include "kit/quat.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/scene_tree_limits.h"
#include "plugins/orv/scene/scene_object_factory.h"

namespace {

// Helper classes by their exact export name; the kind is the position plus 1.
constexpr const char* kHelperClasses[] = {
    "Dummy",   "PointHelper", "Tape",     "GridHelp",    "Protractor",
    "Compass", "CylGizmo",    "BoxGyzmo", "SphereGizmo",
};
// Kinds 1 to 9 come from this table; 0 means no class matched.
static_assert(sizeof(kHelperClasses) / sizeof(kHelperClasses[0]) == 9, "nine helper classes");

// The keywords of the statements that stand at the top level or in a group. Met inside any other block, one
// ends that block and every block around it, as their "}" lines would: a file that leaves a block open
// (one exporter leaves its material list so) loses nothing after it. parse_block reads each of them: one
// it left to ends_block would come back to it, handed back, forever.
constexpr const char* kStatementKeywords[] = {
    "*SCENE", "*MATERIAL_LIST", "*GEOMOBJECT", "*HELPEROBJECT", "*CAMERAOBJECT", "*LIGHTOBJECT", "*GROUP",
};

// The same type values as SceneNodeC::get_type() reports, used to tell meshes from a camera's
// helper nodes in add_node().
constexpr int kTypeMesh = 0x1000;
constexpr int kTypeCameraNode = 0x4000;

// Positions and axes of the file: (x, y, z) -> (x, z, -y).
Vec3C converted(const float* v) { return Vec3C(v[0], v[2], -v[1]); }
// Scale factors: (x, y, z) -> (x, z, y).
Vec3C converted_scale(const float* v) { return Vec3C(v[0], v[2], v[1]); }

// The values of a transform block as read, before conversion; fields not given stay 0.
struct TransformLinesC {
    // A block without *TM_SCALE gives scale factors of 0.
    float position[3] = {0, 0, 0};
    float rotation_axis[3] = {0, 0, 0};
    float rotation_angle = 0;
    float scale[3] = {0, 0, 0};
    float scale_axis[3] = {0, 0, 0};
    float scale_axis_angle = 0;

    // Reads the line when it is one of the six transform lines.
    bool read(SceneTextReaderC& reader)
    {
        // The scan starts at the line's beginning, so skip_token() below passes over the keyword
        // just matched.
        LineScanC scan(reader.line());
        float* triple = nullptr;
        float* single = nullptr;
        if (reader.is_token("*TM_POS"))
            triple = position;
        else if (reader.is_token("*TM_ROTAXIS"))
            triple = rotation_axis;
        else if (reader.is_token("*TM_ROTANGLE"))
            single = &rotation_angle;
        else if (reader.is_token("*TM_SCALE"))
            triple = scale;
        else if (reader.is_token("*TM_SCALEAXIS"))
            triple = scale_axis;
        else if (reader.is_token("*TM_SCALEAXISANG"))
            single = &scale_axis_angle;
        else
            return false;
        scan.skip_token();
        // A line with fewer numbers changes only those it gives; the rest keep their earlier
        // values.
        if (triple)
            scan.read(&triple[0]).read(&triple[1]).read(&triple[2]);
        else
            scan.read(single);
        // A matched line counts as read even when it holds no numbers, so the caller never passes
        // it to ends_block().
        return true;
    }

    // The node transform: into the scale-axis frame, scaled, back, rotated, moved. Also gives the two
    // rotations before their w is negated for the matrices.
    Affine3C matrix(QuatC* rotation_out, QuatC* scale_axis_out) const
    {
        // Both rotations start as the identity, with the file's axis turned into scene axes and
        // the angle taken as read.
        QuatC rotation(0, 0, 0, 1);
        rotation.set_axis_angle(converted(rotation_axis), rotation_angle);
        QuatC axis(0, 0, 0, 1);
        axis.set_axis_angle(converted(scale_axis), scale_axis_angle);
        if (rotation_out) *rotation_out = rotation;
        if (scale_axis_out) *scale_axis_out = axis;
        rotation.w = -rotation.w;
        axis.w = -axis.w;
        Affine3C r, a, s, t;
        r.set_rotation(rotation);
        a.set_rotation(axis);
        s.set_scale(converted_scale(scale));
        t.set_translation(converted(position));
        return a.inverse() * s * a * r * t;
    }
};

std::string quoted_string(SceneTextReaderC& reader)
{
    // A line without a quoted string yields "", not null.
    const char* text = reader.quoted_text(reader.line());
    return text ? text : "";
}

}  // namespace

// build_meshes_ makes parse_helper_object() compute normals and vertex arrays for each helper.
SceneParserC::SceneParserC() : export_version_(0), host_(nullptr), failed_(false), build_meshes_(true)
{
    // These are the lines ends_block() hands back, so that a block left open ends where the next
    // statement starts.
    reader_.set_statement_keywords(kStatementKeywords,
                                   sizeof kStatementKeywords / sizeof kStatementKeywords[0]);
}

SceneParserC::~SceneParserC() = default;

void SceneParserC::fail(const std::string& why)
{
    // Only the first reason is kept; the loops test failed_ and stop at the next line.
    if (failed_) return;
    failed_ = true;
    error_ = why;
}

bool SceneParserC::open_and_parse(const char* path, ImportHostI* host)
{
    host_ = host;
    error_.clear();
    // A file that does not open returns false with error_ empty, which is how the importer tells
    // "cannot open" from a refusal.
    if (!reader_.open(path)) return false;
    return parse_all();
}

bool SceneParserC::parse_memory(const void* bytes, size_t size, ImportHostI* host)
{
    host_ = host;
    error_.clear();
    reader_.open_memory(bytes, size);
    return parse_all();
}

bool SceneParserC::parse_all()
{
    // Reset for each parse, and only set by fail().
    failed_ = false;
    if (reader_.looks_like_utf16()) {
        fail("the scene file is UTF-16 text; save it as 8-bit text (ANSI) to import it");
    } else {
        // A helper that heads the top level itself has no group to be attached to: it is a top node.
        add_node(parse_block("", 0), nullptr);
        // Parent names can nest nodes deeper than groups do, so the whole tree's depth is checked
        // once it is built.
        if (!failed_ && deepest_level(contents_.top_nodes) > kMaxSceneTreeDepth)
            fail("nodes are nested more than " + std::to_string(kMaxSceneTreeDepth) + " deep");
    }
    // The reader is closed on every outcome.
    reader_.close();
    if (failed_) {
        // A refused parse keeps nothing: take_contents() then gives empty lists.
        contents_.delete_objects();
        return false;
    }
    return true;
}

// The moved-from contents are emptied, so a second call returns an empty scene.
SceneContentsC SceneParserC::take_contents() { return std::move(contents_); }

bool SceneParserC::ends_block()
{
    // A statement keyword ends the block and is handed back, so the enclosing level reads the same
    // line again.
    if (reader_.hand_back_statement()) return true;
    // A line with a brace opens a block this level does not read: skip_block() passes over all of
    // it, and the line ends nothing.
    if (reader_.line_has_brace()) {
        reader_.skip_block();
        return false;
    }
    return reader_.is_block_end();
}

SceneNodeC* SceneParserC::parse_block(const std::string& group_name, int depth)
{
    // The group's head: the helper named like the group. It is not put in the tree here; the
    // caller adds it.
    SceneNodeC* head = nullptr;
    while (!failed_ && reader_.read_line()) {
        if (reader_.is_token("*3DSMAX_ASCIIEXPORT")) {
            // The export version is stored and not used by this level.
            LineScanC(reader_.line()).skip_token().read(&export_version_);
        } else if (reader_.is_token("*SCENE")) {
            parse_scene_block();
        } else if (reader_.is_token("*MATERIAL_LIST")) {
            parse_material_list();
        } else if (reader_.is_token("*CAMERAOBJECT")) {
            CameraObjectC* camera = parse_camera_object();
            // When the camera cannot be allocated its block is already skipped and nothing is
            // added.
            if (!camera) continue;
            contents_.cameras.push_back(camera);
            // The camera's place in the node tree: a helper node with its name, parent name and
            // transform, pointing to the camera by list position. If it cannot be allocated the
            // camera is still listed.
            HelperObjectC* camera_node = new (std::nothrow) HelperObjectC();
            if (!camera_node) continue;
            camera_node->set_parent_name(camera->get_parent_name());
            camera_node->set_name(camera->get_name());
            camera_node->set_tm(*camera->get_tm());
            // The camera was appended just above, so its position is the last.
            camera_node->set_camera_index(int(contents_.cameras.size()) - 1);
            add_node(camera_node, head);
        } else if (reader_.is_token("*LIGHTOBJECT")) {
            // Lights are only listed; they never enter the node tree.
            if (LightNodeC* light = parse_light_object()) contents_.lights.push_back(light);
        } else if (reader_.is_token("*GEOMOBJECT")) {
            add_node(parse_geom_object(), head);
        } else if (reader_.is_token("*GROUP")) {
            const std::string name = quoted_string(reader_);
            // The limit is checked before the group's body is read; failing stops this loop and,
            // through failed_, every loop around it.
            if (depth + 1 > kMaxGroupDepth) {
                fail("groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
                break;
            }
            // The nested group's other nodes were added during its own parse; only its head (null
            // when it has none) is added here, under this level's head when the parent names
            // match.
            add_node(parse_block(name, depth + 1), head);
        } else if (reader_.is_token("*HELPEROBJECT")) {
            bool is_head = false;
            SceneNodeC* node = parse_helper_object(group_name, &is_head);
            // At the top level group_name is "", so only a helper with an empty name becomes the
            // head there.
            if (node && is_head) {
                // A second helper named like the group: the earlier head is attached like any node
                // rather than lost.
                if (head) add_node(head, nullptr);
                head = node;
            } else {
                // A null node (a helper without a name line) is ignored by add_node().
                add_node(node, head);
            }
        } else if (ends_block() && depth > 0) {
            // A "}" at the top level closes nothing: a file may hold one too many.
            break;
        }
    }
    // Null when the block had no helper named like the group.
    return head;
}

void SceneParserC::parse_scene_block()
{
    while (reader_.read_line()) {
        int* field = nullptr;
        if (reader_.is_token("*SCENE_FIRSTFRAME"))
            field = &contents_.first_frame;
        else if (reader_.is_token("*SCENE_LASTFRAME"))
            field = &contents_.last_frame;
        else if (reader_.is_token("*SCENE_FRAMESPEED"))
            field = &contents_.frame_speed;
        else if (reader_.is_token("*SCENE_TICKSPERFRAME"))
            field = &contents_.ticks_per_frame;
        // A line without its number leaves the field as it was.
        if (field)
            LineScanC(reader_.line()).skip_token().read(field);
        else if (ends_block())
            break;
    }
}

void SceneParserC::parse_material_list()
{
    while (reader_.read_line()) {
        // Each *MATERIAL_COUNT reads that many materials in turn; a count of 0 or less reads none.
        if (reader_.is_token("*MATERIAL_COUNT")) {
            int count = 0;
            LineScanC(reader_.line()).skip_token().read(&count);
            // Every material reads at least its header line, so the count cannot outrun the file.
            for (int i = 0; i < count; ++i) {
                // A failed allocation gives null: parse_material() then skips the block and a null
                // entry is listed, so the material list may hold nulls, which its users test for.
                MaterialC* material = new (std::nothrow) MaterialC();
                // The first material that cannot be read stops the count; the list's remaining
                // lines are still read by this loop.
                if (!parse_material(material)) {
                    delete material;
                    break;
                }
                contents_.materials.push_back(material);
            }
        } else if (ends_block()) {
            break;
        }
    }
}

bool SceneParserC::parse_material(MaterialC* material)
{
    // The material's own header line, not looked at unless it ends the list: the end of the file, the
    // list's "}" where the count asks for more materials than follow, or a statement.
    if (!reader_.read_line()) return false;
    // The "}" is handed back for the list loop to end on. Example: a count of 3 with two materials
    // reads the "}" here as the third header, so the list loop meets it again and ends.
    if (reader_.is_block_end()) {
        reader_.hand_back();
        return false;
    }
    // A statement line ends the list the same way; it is read again by parse_block().
    if (reader_.hand_back_statement()) return false;
    if (!material) {
        reader_.skip_block();
        return true;
    }
    // The bitmap name is collected over the whole block and its texture asked for after it, so
    // each material read makes exactly one request, with "" when no bitmap is named.
    std::string bitmap;
    while (reader_.read_line()) {
        if (reader_.is_token("*MAP_DIFFUSE")) {
            parse_bitmap(bitmap);
        } else if (reader_.is_token("*MATERIAL_SHINE")) {
            // Without its number the line keeps the material's current shine.
            float shine = material->get_shine();
            LineScanC(reader_.line()).skip_token().read(&shine);
            material->set_shine(shine);
        } else if (reader_.is_token("*MATERIAL_SHINESTRENGTH")) {
            float strength = 0.0f;
            // Without its number the line changes nothing.
            if (LineScanC(reader_.line()).skip_token().read(&strength).stored() == 0) continue;
            // The strength is clamped to [0, 1] and scales all four specular components, alpha
            // too; each such line multiplies again: two lines of 0.5 leave a quarter.
            if (strength > 1.0f) strength = 1.0f;
            if (strength < 0.0f) strength = 0.0f;
            RgbaC& specular = material->specular;
            specular.r *= strength;
            specular.g *= strength;
            specular.b *= strength;
            specular.a *= strength;
        } else if (reader_.is_token("*CONTROL_MAT_AMBIENT") || reader_.is_token("*CONTROL_MAT_DIFFUSE") ||
                   reader_.is_token("*CONTROL_MAT_SECULAR")) {
            // Neither flag set means the third keyword, which sets the specular track.
            const bool ambient = reader_.is_token("*CONTROL_MAT_AMBIENT");
            const bool diffuse = reader_.is_token("*CONTROL_MAT_DIFFUSE");
            Vector3ControllerC* controller = new (std::nothrow) Vector3ControllerC(4);
            // When no controller can be allocated, the track's block is skipped and the material
            // keeps its old track.
            if (!controller) {
                reader_.skip_block();
                continue;
            }
            read_point3_keys(controller);
            // A second track replaces the first; the setters do not free what they replace.
            Vector3ControllerC* old = ambient   ? material->get_ambient_controller()
                                      : diffuse ? material->get_diffuse_controller()
                                                : material->get_specular_controller();
            if (ambient)
                material->set_ambient_controller(controller);
            else if (diffuse)
                material->set_diffuse_controller(controller);
            else
                material->set_specular_controller(controller);
            delete old;
        } else if (reader_.is_token("*CONTROL_MAT_OPACITY")) {
            FloatControllerC* controller = new (std::nothrow) FloatControllerC(4);
            if (!controller) {
                reader_.skip_block();
                continue;
            }
            read_float_keys(controller);
            FloatControllerC* old = material->get_opacity_controller();
            material->set_opacity_controller(controller);
            delete old;
        } else if (ends_block()) {
            break;
        }
    }
    // Empty when the material had no *MAP_DIFFUSE block.
    material->diffuse_bitmap_name = bitmap;
    material->set_texture(request_texture(bitmap));
    return true;
}

void SceneParserC::parse_bitmap(std::string& name)
{
    // When a block holds more than one *BITMAP line, the last wins.
    while (reader_.read_line()) {
        if (reader_.is_token("*BITMAP"))
            name = quoted_string(reader_);
        else if (ends_block())
            break;
    }
}

void SceneParserC::map_texture_name(const std::string& path, std::string& name)
{
    // A path holding "!ovt." anywhere is renamed: the text before its first '!' plus ".ovt", so
    // "wall!ovt.tga" asks for "wall.ovt" and "a!b!ovt.x" for "a.ovt". Any other path is asked for
    // unchanged.
    if (path.rfind("!ovt.") == std::string::npos) {
        name = path;
        return;
    }
    name = path.substr(0, path.find('!')) + ".ovt";
}

FileHandleC* SceneParserC::request(const std::string& path, const char* complaint)
{
    // Without a host nothing is requested and the result is nullptr.
    if (!host_) return nullptr;
    std::string name;
    map_texture_name(path, name);
    FileHandleC* handle =
        host_->request_file(name.c_str(), ClassFamilyC(kFamilyImageImportable), kNullClassUid);
    // A host that gives no handle is reported on the debug output; the caller gets nullptr.
    if (!handle) debug_output(complaint);
    return handle;
}

FileHandleC* SceneParserC::request_texture(const std::string& path)
{
    return request(path, "NO texture HANDLE!!!\n");
}
FileHandleC* SceneParserC::request_file(const std::string& path)
{
    return request(path, "NO file HANDLE!!!\n");
}

// Splits at the first "->": the part before it, matched case-insensitively, gives the kind (1 for
// billboard, 2 for stream) and the rest is the name. "Stream->Smoke" gives 2 and "Smoke",
// "foo->bar" gives 0 and "bar", and a name without an arrow gives 0 and the whole name.
int SceneParserC::split_object_prefix(const char* name, const char** rest)
{
    *rest = name;
    const char* arrow = std::strstr(name, "->");
    if (!arrow) return 0;
    *rest = arrow + 2;
    const size_t length = size_t(arrow - name);
    if (length == 9 && strncasecmp(name, "billboard", 9) == 0) return 1;
    if (length == 6 && strncasecmp(name, "stream", 6) == 0) return 2;
    return 0;
}

void SceneParserC::name_mesh_node(SceneNodeC** node, const char* quoted)
{
    const char* rest = quoted;
    const int kind = split_object_prefix(quoted, &rest);
    // A second name line makes the node anew; the earlier one would otherwise be lost.
    delete *node;
    *node = create_scene_object(kind);
    // When no object is made the node stays null, and later lines that need it are not read.
    if (!*node) return;
    (*node)->set_name(rest);
    (*node)->set_object_kind((unsigned char)kind);
}

SceneNodeC* SceneParserC::parse_geom_object()
{
    SceneNodeC* node = nullptr;
    while (!failed_ && reader_.read_line()) {
        // The mesh lines are only read once a *NODE_NAME line has made the node; before that they
        // reach ends_block().
        MeshNodeC* mesh = static_cast<MeshNodeC*>(node);
        if (reader_.is_token("*NODE_NAME")) {
            name_mesh_node(&node, quoted_string(reader_).c_str());
        } else if (mesh && reader_.is_token("*NODE_PARENT")) {
            mesh->set_parent_name(quoted_string(reader_).c_str());
        } else if (mesh && reader_.is_token("*NODE_TM")) {
            parse_node_tm(mesh);
        } else if (mesh && reader_.is_token("*MESH")) {
            parse_mesh(mesh);
        } else if (mesh && reader_.is_token("*MORPH")) {
            parse_morph(mesh);
        } else if (mesh && reader_.is_token("*CUSTOM_ATTRIBUTES")) {
            parse_custom_attributes(mesh);
        } else if (mesh && reader_.is_token("*MATERIAL_REF")) {
            int index = 0;
            // Only an index among the materials read so far is taken: with two materials, 2 or -1
            // is ignored, and so is any index when the material list comes after the object.
            if (LineScanC(reader_.line()).skip_token().read(&index).stored() == 1 &&
                unsigned(index) < contents_.materials.size())
                mesh->set_material_index(index);
        } else if (mesh && reader_.is_token("*WIREFRAME_COLOR")) {
            const RgbaC now = mesh->get_wire_color();
            // Components the line does not give keep their current values; alpha is always set to
            // 1.
            float rgb[3] = {now.r, now.g, now.b};
            LineScanC(reader_.line()).skip_token().read(&rgb[0]).read(&rgb[1]).read(&rgb[2]);
            mesh->set_wire_color(RgbaC(rgb[0], rgb[1], rgb[2], 1.0f));
        } else if (mesh && reader_.is_token("*TM_ANIMATION")) {
            parse_tm_animation(mesh);
        } else if (ends_block()) {
            break;
        }
    }
    // Bound once the whole block is read, after every custom-attribute block in it.
    if (node) node->bind_custom_attributes();
    return node;
}

SceneNodeC* SceneParserC::parse_helper_object(const std::string& group_name, bool* is_group_head)
{
    SceneNodeC* node = nullptr;
    int helper_kind = 0;
    while (!failed_ && reader_.read_line()) {
        MeshNodeC* mesh = static_cast<MeshNodeC*>(node);
        if (reader_.is_token("*NODE_NAME")) {
            const std::string name = quoted_string(reader_);
            *is_group_head = name == group_name;
            name_mesh_node(&node, name.c_str());
        } else if (reader_.is_token("*HELPER_CLASS")) {
            const std::string helper_class = quoted_string(reader_);
            // Names are matched exactly and case-sensitively; an unknown class leaves the kind as
            // it was.
            for (size_t i = 0; i < sizeof(kHelperClasses) / sizeof(kHelperClasses[0]); ++i)
                if (helper_class == kHelperClasses[i]) helper_kind = int(i) + 1;
            // The kind is applied only to a node that exists at this line; a later *NODE_NAME
            // makes a new node without it.
            if (mesh) mesh->set_helper_kind((unsigned char)helper_kind);
        } else if (mesh && reader_.is_token("*NODE_PARENT")) {
            mesh->set_parent_name(quoted_string(reader_).c_str());
        } else if (mesh && reader_.is_token("*NODE_TM")) {
            parse_node_tm(mesh);
        } else if (mesh && reader_.is_token("*CUSTOM_ATTRIBUTES")) {
            parse_custom_attributes(mesh);
        } else if (mesh && reader_.is_token("*TM_ANIMATION")) {
            parse_tm_animation(mesh);
        } else if (ends_block()) {
            break;
        }
    }
    if (!node) return nullptr;
    MeshNodeC* mesh = static_cast<MeshNodeC*>(node);
    // build_meshes_ is set in the constructor; the helper's normals and vertex array are built
    // before its custom attributes are bound.
    if (build_meshes_) {
        mesh->compute_normals();
        mesh->build_vertex_array();
    }
    mesh->bind_custom_attributes();
    return node;
}

void SceneParserC::parse_node_tm(MeshNodeC* node)
{
    // A block that gives no transform lines still sets the node: the transform lines' zero
    // defaults then go in, scale factors of 0 included.
    TransformLinesC lines;
    while (reader_.read_line()) {
        if (lines.read(reader_)) continue;
        if (ends_block()) break;
    }
    QuatC rotation(0, 0, 0, 1), scale_axis(0, 0, 0, 1);
    const Affine3C tm = lines.matrix(&rotation, &scale_axis);
    // The parts are stored in scene axes, with the rotations before their w is negated; the matrix
    // is the node's transform in file space, which add_node() makes relative to a parent.
    node->set_position(converted(lines.position));
    node->set_rotation(rotation);
    node->set_scale(converted_scale(lines.scale));
    node->set_scale_axis(scale_axis);
    node->set_tm(tm);
}

CameraObjectC* SceneParserC::parse_camera_object()
{
    CameraObjectC* camera = new (std::nothrow) CameraObjectC();
    if (!camera) {
        reader_.skip_block();
        return nullptr;
    }
    while (!failed_ && reader_.read_line()) {
        if (reader_.is_token("*NODE_NAME"))
            camera->set_name(quoted_string(reader_).c_str());
        else if (reader_.is_token("*NODE_PARENT"))
            camera->set_parent_name(quoted_string(reader_).c_str());
        else if (reader_.is_token("*NODE_TM"))
            parse_camera_node_tm(camera);
        else if (reader_.is_token("*CAMERA_SETTINGS"))
            parse_camera_settings(camera);
        else if (reader_.is_token("*CUSTOM_ATTRIBUTES"))
            parse_custom_attributes(camera);
        else if (reader_.is_token("*TM_ANIMATION"))
            parse_camera_animation(camera);
        else if (ends_block())
            break;
    }
    camera->bind_custom_attributes();
    return camera;
}

void SceneParserC::parse_camera_node_tm(CameraObjectC* camera)
{
    TransformLinesC lines;
    // Any name line in the block containing ".Target" makes the whole block, lines before it too,
    // describe the camera's target.
    bool target = false;
    while (reader_.read_line()) {
        if (lines.read(reader_)) continue;
        if (reader_.is_token("*NODE_NAME")) {
            if (std::strstr(reader_.line(), ".Target")) target = true;
        } else if (ends_block()) {
            break;
        }
    }
    const Affine3C tm = lines.matrix(nullptr, nullptr);
    if (target) {
        camera->set_target(converted(lines.position));
        camera->set_target_tm(tm);
    } else {
        camera->set_position(converted(lines.position));
        camera->set_tm(tm);
    }
}

void SceneParserC::parse_camera_settings(CameraObjectC* camera)
{
    while (reader_.read_line()) {
        const bool is_near = reader_.is_token("*CAMERA_NEAR");
        const bool is_far = reader_.is_token("*CAMERA_FAR");
        const bool is_fov = reader_.is_token("*CAMERA_FOV");
        if (is_near || is_far || is_fov) {
            // The line's number replaces the current value; without one the value stays.
            float value = is_near ? camera->get_near() : is_far ? camera->get_far() : camera->get_fov();
            LineScanC(reader_.line()).skip_token().read(&value);
            if (is_near)
                camera->set_near(value);
            else if (is_far)
                camera->set_far(value);
            else
                camera->set_fov(value);
        } else if (ends_block()) {
            break;
        }
    }
}

LightNodeC* SceneParserC::parse_light_object()
{
    LightNodeC* light = new (std::nothrow) LightNodeC();
    if (!light) {
        reader_.skip_block();
        return nullptr;
    }
    // One position for the whole light object, so a later transform block starts from the values
    // of the last one read.
    Vec3C position(0, 0, 0);
    while (!failed_ && reader_.read_line()) {
        if (reader_.is_token("*NODE_NAME")) {
            light->set_name(quoted_string(reader_).c_str());
        } else if (reader_.is_token("*NODE_TM")) {
            // A target's block also moves the position variable, but only a block that is not a
            // target's is stored in the light.
            if (!parse_light_node_tm(position)) light->set_position(position);
        } else if (reader_.is_token("*LIGHT_SETTINGS")) {
            parse_light_settings(light);
        } else if (reader_.is_token("*TM_ANIMATION")) {
            parse_light_animation(light);
        } else if (ends_block()) {
            break;
        }
    }
    return light;
}

bool SceneParserC::parse_light_node_tm(Vec3C& position)
{
    bool target = false;
    // In file space, so that fields a line does not give keep the position's values.
    float raw[3] = {position.x, -position.z, position.y};
    while (reader_.read_line()) {
        if (reader_.is_token("*TM_POS")) {
            LineScanC(reader_.line()).skip_token().read(&raw[0]).read(&raw[1]).read(&raw[2]);
            // Updated at each *TM_POS line, so the last one wins.
            position = converted(raw);
        } else if (reader_.is_token("*NODE_NAME")) {
            if (std::strstr(reader_.line(), ".Target")) target = true;
        } else if (ends_block()) {
            break;
        }
    }
    return target;
}

void SceneParserC::parse_light_settings(LightNodeC* light)
{
    while (!failed_ && reader_.read_line()) {
        if (reader_.is_token("*LIGHT_COLOR")) {
            const RgbaC* now = light->get_color();
            float rgb[3] = {now->r, now->g, now->b};
            LineScanC(reader_.line()).skip_token().read(&rgb[0]).read(&rgb[1]).read(&rgb[2]);
            light->set_color(RgbaC(rgb[0], rgb[1], rgb[2], 1.0f));
        } else if (reader_.is_token("*LIGHT_INTENS")) {
            float intensity = light->get_intensity();
            LineScanC(reader_.line()).skip_token().read(&intensity);
            light->set_intensity(intensity);
        } else if (reader_.is_token("*CUSTOM_ATTRIBUTES")) {
            parse_custom_attributes(light);
        } else if (ends_block()) {
            break;
        }
    }
    light->bind_custom_attributes();
}

// Only nodes already in the tree are found, so a parent named later in the file is not; with
// duplicate names the first in pre-order wins.
SceneNodeC* SceneParserC::find_node_by_name(const std::string& name, SceneNodeC* start)
{
    // Pre-order with a stack of our own: the depth of the tree comes from the file.
    std::vector<SceneNodeC*> pending;
    if (start) {
        pending.push_back(start);
    } else {
        for (size_t i = contents_.top_nodes.size(); i-- > 0;) pending.push_back(contents_.top_nodes[i]);
    }
    while (!pending.empty()) {
        SceneNodeC* node = pending.back();
        pending.pop_back();
        if (name == node->get_name()) return node;
        for (int i = node->get_child_count(); i-- > 0;) pending.push_back(node->get_child(i));
    }
    return nullptr;
}

void SceneParserC::add_node(SceneNodeC* node, SceneNodeC* group_head)
{
    if (!node) return;
    const std::string parent_name = node->get_parent_name();
    // A node without a parent name is a top node.
    if (parent_name.empty()) {
        contents_.top_nodes.push_back(node);
        return;
    }
    // The group head is tried first because it enters the tree only after its group's block is
    // read, so find_node_by_name() could not reach it yet.
    SceneNodeC* parent = group_head && parent_name == group_head->get_name()
                             ? group_head
                             : find_node_by_name(parent_name, nullptr);
    // A parent not found leaves the node a top node, and a node is never made a child of itself.
    if (!parent || parent == node) {
        contents_.top_nodes.push_back(node);
        return;
    }
    // A mesh's parts are made relative to the parent; for a camera node, its camera's position and
    // target are, and the node itself is added unchanged.
    if (node->get_type() == kTypeMesh) {
        make_relative_to_parent(static_cast<MeshNodeC*>(node), parent);
    } else if (node->get_type() == kTypeCameraNode) {
        const int index = static_cast<HelperObjectC*>(node)->get_camera_index();
        if (index >= 0 && size_t(index) < contents_.cameras.size())
            make_camera_relative_to_parent(contents_.cameras[index], parent);
    }
    parent->add_child(node);
}

void SceneParserC::make_relative_to_parent(MeshNodeC* node, SceneNodeC* parent)
{
    // In the row-vector order the transforms use, the node's matrix times the inverse of the
    // parent's gives the node in the parent's frame.
    const TransformPartsC parts(*node->get_tm() * parent->get_tm()->inverse());
    QuatC rotation = parts.get_rotation();
    // The w signs are turned back to the form parse_node_tm() stores, as the matrices use the
    // other sign.
    rotation.w = -rotation.w;
    QuatC stretch = parts.get_stretch_rotation();
    stretch.w = -stretch.w;
    node->set_position(parts.get_translation());
    node->set_rotation(rotation);
    node->set_scale(parts.get_scale());
    node->set_scale_axis(stretch);
}

void SceneParserC::make_camera_relative_to_parent(CameraObjectC* camera, SceneNodeC* parent)
{
    const Affine3C to_parent = parent->get_tm()->inverse();
    // Row 3 of the product is the translation: the camera's (and then the target's) position in
    // the parent's frame.
    camera->set_position((*camera->get_tm() * to_parent).row[3]);
    camera->set_target((*camera->get_target_tm() * to_parent).row[3]);
}
