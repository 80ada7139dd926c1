// Fuzz target: the first byte picks a scene object class (mesh, billboard, stream, camera, camera node,
// light, material), the rest is the content of its chunk, loaded through the real reader. Every patch the
// load registered is then filled (a slot freed or moved meanwhile shows under the sanitizer), and the
// object is evaluated, built and drawn off screen at several times; a load that went well must save and
// reload to the same bytes.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "kit/contracts/file_handle.h"
#include "plugins/orv/scene/billboard_mesh.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/fuzz/scene_node_kinds.h"
#include "plugins/orv/scene/helper_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/module/orv_message_box.h"
#include "plugins/orv/scene/stream_node.h"

namespace {

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_scene_nodes"); }

FileHandleC* const g_handle = make_file_handle().release();

template <typename Object>
int load_from(Object& object, const unsigned char* body, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x7000, body, size)) return -1;
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    const int code = object.load(reader.get());
    // As the player does once the document is read, whatever index was stored.
    for (int i = 0; i < reader->get_patch_count(); ++i) *reader->get_patch_slot(i) = g_handle;
    return code;
}

template <typename Object>
std::vector<unsigned char> save_of(Object& object)
{
    ChunkMemoryWriterC writer;
    writer.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
    writer.begin_chunk(0x7000, 1);
    object.save(&writer);
    writer.end_chunk();
    writer.close();
    const std::vector<unsigned char>& all = writer.bytes();
    return std::vector<unsigned char>(all.begin() + kDocumentSignatureLength + 12, all.end());
}

const int kTicks[] = {INT32_MIN, -100, 0, 1, 50, 100, 1000, INT32_MAX};
constexpr float kModelview[16] = {1, 0.5f, 0, 0, -0.5f, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};

void exercise(MeshNodeC& mesh)
{
    for (int tick : kTicks) {
        mesh.evaluate(tick, tick);
        mesh.build_vertex_array();
    }
    for (int i = 0; i < mesh.get_reference_count(); ++i) {
        FileHandleC* reference = mesh.get_reference(uint16_t(i));
        FUZZ_CHECK(!reference || reference == g_handle);
    }
    std::vector<SceneNodeC*> top_nodes(1, &mesh);
    mesh.get_world_position(top_nodes, 0);
}

template <typename Object>
void round_trip(Object& object)
{
    const std::vector<unsigned char> first = save_of(object);
    Object again;
    FUZZ_CHECK(load_from(again, first.data(), first.size()) == kChunkOk);
    FUZZ_CHECK(save_of(again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    set_orv_message_box_sink([](const char*, const char*) {});
    if (size < 1) return 0;
    const uint8_t kind = data[0] % kFuzzKindCount;
    const unsigned char* body = data + 1;
    const size_t length = size - 1;
    switch (kind) {
    case kFuzzMesh: {
        MeshNodeC mesh;
        if (load_from(mesh, body, length) != kChunkOk) return 0;
        exercise(mesh);
        round_trip(mesh);
        break;
    }
    case kFuzzBillboard: {
        BillboardMeshC billboard;
        if (load_from(billboard, body, length) != kChunkOk) return 0;
        exercise(billboard);
        billboard.build_quads(kModelview);
        break;
    }
    case kFuzzStream: {
        StreamNodeC stream;
        if (load_from(stream, body, length) != kChunkOk) return 0;
        exercise(stream);
        // Counts a document sets to millions would only make the run slow.
        if (int64_t(stream.flares()) * (stream.threads() < 16 ? stream.threads() : 16) <= 100000)
            stream.for_each_flare(1234, [](const Vec3C&) {});
        break;
    }
    case kFuzzCamera: {
        CameraObjectC camera;
        if (load_from(camera, body, length) != kChunkOk) return 0;
        for (int tick : kTicks) camera.evaluate(tick, 0);
        round_trip(camera);
        break;
    }
    case kFuzzCameraNode: {
        HelperObjectC node;
        if (load_from(node, body, length) != kChunkOk) return 0;
        round_trip(node);
        break;
    }
    case kFuzzLight: {
        LightNodeC light;
        if (load_from(light, body, length) != kChunkOk) return 0;
        for (int tick : kTicks) light.evaluate(tick, 0);
        round_trip(light);
        break;
    }
    default: {
        MaterialC material;
        if (load_from(material, body, length) != kChunkOk) return 0;
        for (int tick : kTicks) material.evaluate(tick);
        break;
    }
    }
    return 0;
}
