// Test support for the scene objects: a material list for the node draws, controllers built from keys,
// and node saves and loads through the real chunk reader; with the module's message box recorder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/tests/chunk_bytes.h"
#include "kit/vec3.h"
#include "plugins/orv/module/tests/orv_message_box_recorder.h"
#include "plugins/orv/scene/scene_materials.h"

class FileHandleC;
class FloatControllerC;
class MaterialC;
class MorphControllerC;
class Vector3ControllerC;

// The material list a node draws with, filled by the test; the test owns the materials.
class TestMaterialListC : public SceneMaterialsI {
public:
    MaterialC* get_material(uint32_t i) override { return i < list.size() ? list[i] : nullptr; }
    std::vector<MaterialC*> list;
};

// n handles of the player's kind, file index 0, no importable.
std::vector<std::unique_ptr<FileHandleC>> make_file_handles(int n);

// Linear controllers (ease 0) through (time, value) keys, sorted and prepared.
Vector3ControllerC* linear_vec3_controller(const std::vector<std::pair<int, Vec3C>>& keys);
FloatControllerC* linear_float_controller(const std::vector<std::pair<int, float>>& keys);
// A morph controller with one key per (time, weights) entry, all shape values 0.
MorphControllerC* morph_controller(const std::vector<std::pair<int, std::vector<float>>>& keys);

// What object.save writes inside one outer chunk, and object.load of such a body.
template <typename Object>
chunk_test::Bytes saved_scene_body(Object& object, int* result = nullptr)
{
    return chunk_test::saved_body_of([&object](ChunkWriterI* writer) { return object.save(writer); }, result);
}
template <typename Object>
int load_scene_body(Object& object, const chunk_test::Bytes& body,
                    const std::function<void(ChunkReaderC&)>& after = nullptr)
{
    return chunk_test::load_body_with([&object](ChunkReaderC* reader) { return object.load(reader); }, body,
                                      chunk_test::kOuterId, after);
}
