// Writes the seed inputs of the scene node fuzz target into the folder given: each a kind byte and the
// chunk content our savers write for a node of that class with the parts a scene sets.
#include <string>

#include "fuzz/fuzz_files.h"
#include "kit/color_param.h"
#include "kit/contracts/file_handle.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "plugins/orv/scene/billboard_mesh.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/scene/fuzz/scene_node_kinds.h"
#include "plugins/orv/scene/helper_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/scene/stream_node.h"
#include "plugins/orv/scene/tests/scene_test_support.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

// Builds two triangles over four vertices, (0,1,2) and (1,3,2), with two texture vertices,
// optional colours, one smoothing group per triangle, and position, rotation and scale
// controllers. The mesh takes the controllers over, and its destructor deletes them.
void fill_mesh(MeshNodeC& m, bool with_colours)
{
    for (const Vec3C& v : {Vec3C(0, 0, 0), Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(1, 1, 1)}) m.add_vertex(v);
    // Each corner's texture and colour indices come from its vertex index, as i % 2 and i % 3, so
    // they stay within the two texture vertices and three colours added below. For example, the
    // corner naming vertex 3 gets texture vertex 1 and colour 0.
    for (int i : {0, 1, 2, 1, 3, 2}) {
        m.add_face_index(i);
        m.add_texture_face_index(i % 2);
        if (with_colours) m.add_color_face_index(i % 3);
    }
    m.add_texture_vertex(Vec2C(0, 0));
    m.add_texture_vertex(Vec2C(1, 1));
    if (with_colours)
        for (const RgbaC& c : {RgbaC(1, 0, 0, 1), RgbaC(0, 1, 0, 1), RgbaC(0, 0, 1, 1)})
            m.add_color_vertex(c);
    // Triangle 0 gets group 1 and triangle 1 gets group 3. Because 1 & 3 is nonzero,
    // compute_normals smooths the two triangles across their shared vertices 1 and 2.
    m.add_smoothing_group(1);
    m.add_smoothing_group(3);
    m.set_position_controller(linear_vec3_controller({{0, Vec3C(0, 0, 0)}, {100, Vec3C(5, 0, 0)}}));
    // Three TCB keys about the z axis, at ticks 0, 50 and 100, with angles 1.5, 2.5 and 3.5.
    // prepare runs once all keys are in and before the mesh takes the controller.
    RotationControllerC* rotation = new RotationControllerC(kInterpolationTcb);
    for (int i = 0; i < 3; ++i) {
        RotationCtrlKeyC* key = rotation->add_key();
        key->set_time(i * 50);
        key->set_axis(Vec3C(0, 0, 1));
        key->set_angle(1.5f + float(i));
    }
    rotation->prepare(true);
    m.set_rotation_controller(rotation);
    m.set_scale_controller(linear_vec3_controller({{0, Vec3C(1, 1, 1)}, {100, Vec3C(2, 2, 2)}}));
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a target folder no seed is written and the exit code is 1.
    if (argc < 2) return 1;
    set_orv_message_box_sink([](const char*, const char*) {});
    const std::string folder = argv[1];
    // One handle with file index 2 is both the mesh's reference and the material's texture, so the
    // material's values chunk stores 2 as its texture index.
    std::unique_ptr<FileHandleC> handle = std::move(make_file_handles(1)[0]);
    handle->set_file_index(2);
    // Each write_seed_file call comes first in its &&, so one failed seed does not stop the later
    // ones from being written, while ok keeps the failure for the exit code.
    bool ok = true;

    MeshNodeC mesh;
    mesh.set_name("mesh");
    fill_mesh(mesh, true);
    // Two targets of four points each, one point per mesh vertex. Because a morph controller is
    // set, save writes both the controller chunk and the targets chunk.
    mesh.get_morph_targets()->push_back(std::vector<Vec3C>(4, Vec3C(1, 2, 3)));
    mesh.get_morph_targets()->push_back(std::vector<Vec3C>(4, Vec3C(-1, 0, 1)));
    mesh.set_morph_controller(morph_controller({{0, {1, 0}}, {50, {0.5f, 0.5f}}, {100, {0, 1}}}));
    mesh.add_custom_attribute(IntParamC::create_new(nullptr, "flares", 3, 0, 1, true, 0, 0, 1));
    mesh.add_custom_attribute(FileParamC::create_new(nullptr, "texture", ClassFamilyC(), ClassUidC(), 0, 8));
    mesh.add_reference(handle.get());
    ok = write_seed_file(folder, "mesh.bin", kFuzzMesh, saved_scene_body(mesh)) && ok;

    BillboardMeshC billboard;
    billboard.set_name("billboard");
    billboard.set_object_kind(kObjectKindBillboard);
    fill_mesh(billboard, true);
    billboard.add_custom_attribute(FloatParamC::create_new(nullptr, "color_on", 1, 0, 1, true, 0, 0, 0.01f));
    billboard.add_custom_attribute(
        ColorParamC::create_new(nullptr, "color_", RgbaC(1, 0.5f, 0, 1), 0, 0x10, true));
    billboard.add_custom_attribute(FloatParamC::create_new(nullptr, "size_x", 2, 0, 1, true, 0, 0, 0.01f));
    billboard.add_custom_attribute(FloatParamC::create_new(nullptr, "angle", 30, 0, 1, true, 0, 0, 0.01f));
    ok = write_seed_file(folder, "billboard.bin", kFuzzBillboard, saved_scene_body(billboard)) && ok;

    StreamNodeC stream;
    stream.set_name("stream");
    stream.set_object_kind(kObjectKindStream);
    // No colours are given here, so the stream's array is built in the textured format without the
    // four colour floats.
    fill_mesh(stream, false);
    for (const char* name : {"flares", "speed", "threads", "size_x", "size_y"})
        stream.add_custom_attribute(IntParamC::create_new(nullptr, name, 4, 0, 1, true, 0, 0, 1));
    stream.add_custom_attribute(FloatParamC::create_new(nullptr, "length_", 50, 0, 1, true, 0, 0, 0.01f));
    stream.add_custom_attribute(FloatParamC::create_new(nullptr, "radius_", 10, 0, 1, true, 0, 0, 0.01f));
    ok = write_seed_file(folder, "stream.bin", kFuzzStream, saved_scene_body(stream)) && ok;

    CameraObjectC camera;
    camera.set_name("camera");
    camera.set_position_controller(linear_vec3_controller({{0, Vec3C(0, 0, -10)}, {100, Vec3C(0, 5, -10)}}));
    camera.set_target_controller(linear_vec3_controller({{0, Vec3C(0, 0, 0)}}));
    camera.set_roll_controller(linear_float_controller({{0, 0.0f}, {100, 1.0f}}));
    ok = write_seed_file(folder, "camera.bin", kFuzzCamera, saved_scene_body(camera)) && ok;

    HelperObjectC node;
    node.set_name("camera node");
    // Index 1 is stored as is; the saver does not check it against any camera list.
    node.set_camera_index(1);
    ok = write_seed_file(folder, "camera_node.bin", kFuzzCameraNode, saved_scene_body(node)) && ok;

    LightNodeC light;
    light.set_name("light");
    light.set_position_controller(linear_vec3_controller({{0, Vec3C(0, 10, 0)}, {10, Vec3C(10, 10, 0)}}));
    ok = write_seed_file(folder, "light.bin", kFuzzLight, saved_scene_body(light)) && ok;

    MaterialC material;
    material.set_texture(handle.get());
    material.set_diffuse_controller(linear_vec3_controller({{0, Vec3C(1, 0, 0)}, {100, Vec3C(0, 0, 1)}}));
    material.set_opacity_controller(linear_float_controller({{0, 1.0f}, {100, 0.5f}}));
    ok = write_seed_file(folder, "material.bin", kFuzzMaterial, saved_scene_body(material)) && ok;
    return ok ? 0 : 1;
}
