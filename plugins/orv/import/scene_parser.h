// SceneParserC: reads a scene text file (the modelling package's ASCII scene export with this system's
// extensions) into scene nodes, cameras, lights and materials, and keeps custom-attribute tracks across a
// re-import. Platform-free: its message box and the importer's dialog sit behind small seams.
//
// Sections of the implementation: scene_parser.cpp (top level, groups, timing, materials, objects,
// transforms, the node tree), scene_parser_mesh.cpp (mesh and morph blocks), scene_parser_keys.cpp (key
// lines and animation blocks), scene_parser_attributes.cpp (custom attributes and the track-keeping pass).
#pragma once

#include <string>
#include <vector>

#include "kit/affine3.h"
#include "kit/vec3.h"
#include "plugins/orv/import/scene_contents.h"
#include "plugins/orv/import/scene_text_reader.h"

class AnimTrackC;
class CameraObjectC;
class FileHandleC;
class FloatControllerC;
class ImportHostI;
class LightNodeC;
class MaterialC;
class MeshNodeC;
class RotationControllerC;
class SceneNodeC;
class Vector3ControllerC;

class SceneParserC {
public:
    // Groups nest no deeper than this; a deeper nesting fails the import, so the file cannot exhaust the
    // stack.
    static constexpr int kMaxGroupDepth = 200;

    SceneParserC();
    // Deletes what was read and never handed over.
    virtual ~SceneParserC();
    SceneParserC(const SceneParserC&) = delete;
    SceneParserC& operator=(const SceneParserC&) = delete;

    // Parses the file with the host (may be null). False when the file cannot be opened, or is refused
    // (UTF-16 text, an index outside its list); error() then says why.
    bool open_and_parse(const char* path, ImportHostI* host);
    // The same over bytes in memory; for tests and the fuzz target.
    bool parse_memory(const void* bytes, size_t size, ImportHostI* host);
    // Why the last parse failed; "" after a success or a file that could not be opened.
    const std::string& error() const { return error_; }

    // Without building, meshes are left as read: no normals and no vertex arrays (for measuring the
    // reader alone). Built by default.
    void set_build_meshes(bool build) { build_meshes_ = build; }

    // Hands over what the parse read, the objects with it; the parser's lists are left empty (a failed
    // parse leaves nothing to hand over).
    SceneContentsC take_contents();

    // The track-keeping pass of a re-import: each old node exchanges its custom-attribute group with the
    // node of the new tree that has its name, depth-first.
    void copy_ca_tracks(SceneNodeC* old_node);
    void copy_ca_tracks_list(const std::vector<SceneNodeC*>& old_top_nodes);

    // Cuts "billboard->" or "stream->" (any case) off the name: the kind and, in rest, the text after the
    // first "->". Another prefix gives kind 0 and is removed too; a name without "->" is kind 0.
    static int split_object_prefix(const char* name, const char** rest);
    // The texture name a bitmap path stands for: before the first "!" plus ".ovt" when the path holds
    // "!ovt.", else the path.
    static void map_texture_name(const std::string& path, std::string& name);
    // The first node named so, depth-first over the top nodes (null start) or start's subtree.
    SceneNodeC* find_node_by_name(const std::string& name, SceneNodeC* start);

private:
    bool parse_all();
    SceneNodeC* parse_block(const std::string& group_name, int depth);
    void parse_scene_block();
    void parse_material_list();
    // Reads one material of the list into the material (may be null); false, with nothing read into it,
    // when the list ends where the material's header line should be.
    bool parse_material(MaterialC* material);
    void parse_bitmap(std::string& name);
    FileHandleC* request(const std::string& path, const char* complaint);
    FileHandleC* request_texture(const std::string& path);
    FileHandleC* request_file(const std::string& path);

    SceneNodeC* parse_geom_object();
    SceneNodeC* parse_helper_object(const std::string& group_name, bool* is_group_head);
    void name_mesh_node(SceneNodeC** node, const char* quoted);
    void parse_node_tm(MeshNodeC* node);
    CameraObjectC* parse_camera_object();
    void parse_camera_node_tm(CameraObjectC* camera);
    void parse_camera_settings(CameraObjectC* camera);
    LightNodeC* parse_light_object();
    bool parse_light_node_tm(Vec3C& position);
    void parse_light_settings(LightNodeC* light);

    void add_node(SceneNodeC* node, SceneNodeC* group_head);
    void make_relative_to_parent(MeshNodeC* node, SceneNodeC* parent);
    void make_camera_relative_to_parent(CameraObjectC* camera, SceneNodeC* parent);

    void parse_mesh(MeshNodeC* node);
    void parse_morph(MeshNodeC* node);
    bool check_mesh_indices(MeshNodeC* node);

    void parse_tm_animation(MeshNodeC* node);
    void parse_camera_animation(CameraObjectC* camera);
    void parse_light_animation(LightNodeC* light);
    void read_position_keys(Vector3ControllerC* controller);
    void read_point3_keys(Vector3ControllerC* controller);
    void read_color_keys(Vector3ControllerC* controller);
    void read_float_keys(FloatControllerC* controller);
    void read_rotation_keys(RotationControllerC* controller);
    void read_scale_keys(Vector3ControllerC* scale, RotationControllerC* scale_axis);

    void parse_custom_attributes(SceneNodeC* node);
    AnimTrackC* make_attribute_track(FloatControllerC* floats, Vector3ControllerC* colors, int track_type,
                                     unsigned flags);
    int frame_of_key(int key_time) const;

    // The block loop's default for a line no keyword claimed: skips a nested block; true when the line
    // closes the current block, or opens a statement (which it hands back for the top level or group).
    bool ends_block();
    void fail(const std::string& why);

    SceneTextReaderC reader_;
    int export_version_;
    SceneContentsC contents_;
    ImportHostI* host_;

    std::string error_;
    bool failed_;
    bool build_meshes_;
};
