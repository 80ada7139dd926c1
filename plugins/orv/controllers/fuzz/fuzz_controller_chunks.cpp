// Fuzz target: arbitrary bytes as the content of a controller's enclosing chunk, loaded by each of the
// four controllers through the real reader, then evaluated at ticks across the int range and blended
// into a small mesh. A controller that loaded well must save and reload to the same curve.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "kit/contracts/chunk_reader.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/controllers/tests/morph_test_mesh.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

const std::string& scratch_path() { return fuzz_scratch_path("fuzz_controller_chunks"); }

// Loads `c` from the document in the scratch file.
template <typename Controller>
int load_document(Controller& c)
{
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(scratch_path().c_str(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk)
        return -1;
    if (reader->open_chunk() != kChunkOk) return -1;
    return c.load(reader.get());
}

// Loads `c` from `body`, the content of one top-level chunk.
template <typename Controller>
int load_from(Controller& c, const unsigned char* body, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x7000, body, size)) return -1;
    return load_document(c);
}

// The body of the enclosing chunk the controller writes (without the document's signature).
template <typename Controller>
std::vector<unsigned char> save_of(Controller& c)
{
    ChunkMemoryWriterC writer;
    c.save(&writer);
    return writer.bytes();
}

const int kTicks[] = {INT32_MIN, -1000000, -100, -1, 0, 1, 50, 99, 100, 1000, 65536, 1000000, INT32_MAX};

void append(std::vector<float>& all, float v) { all.push_back(v); }
void append(std::vector<float>& all, const Vec3C& v) { all.insert(all.end(), {v.x, v.y, v.z}); }
void append(std::vector<float>& all, const QuatC& q) { all.insert(all.end(), {q.x, q.y, q.z, q.w}); }

template <typename Controller>
std::vector<float> curve_of(Controller& c)
{
    std::vector<float> all;
    for (int tick : kTicks) append(all, c.evaluate(tick));
    return all;
}

template <typename Controller>
void check_sorted(Controller& c)
{
    for (int i = 1; i < c.get_key_count(); ++i)
        FUZZ_CHECK(c.get_key(i - 1)->get_time() <= c.get_key(i)->get_time());
}

// The morph controller with a small mesh, in the shape run() expects: evaluate blends into the mesh
// and gives the sum of its vertices.
struct MorphCurve {
    MorphControllerC controller;
    MorphTestMeshC mesh;
    MorphCurve()
    {
        mesh.vertices.resize(3);
        mesh.targets = {{Vec3C(1, 0, 0), Vec3C(0, 1, 0), Vec3C(0, 0, 1)}, {Vec3C(2, 2, 2)}, {}};
    }
    int load(ChunkReaderC* r) { return controller.load(r); }
    int save(ChunkWriterI* w) { return controller.save(w); }
    int get_key_count() { return controller.get_key_count(); }
    MorphCtrlKeyC* get_key(int i) { return controller.get_key(i); }
    void set_before_mode(int m) { controller.set_before_mode(m); }
    void set_after_mode(int m) { controller.set_after_mode(m); }
    void sort_keys() { controller.sort_keys(); }
    Vec3C evaluate(int tick)
    {
        controller.evaluate(mesh.view(), tick);
        return mesh.vertices[0] + mesh.vertices[1] + mesh.vertices[2];
    }
};

// Load the input's document, evaluate, and for a good load save, reload and compare the curves bit for
// bit; the input's document is written again for the next controller.
template <typename Controller, typename Make>
void run(const uint8_t* data, size_t size, Make make)
{
    Controller* c = make();
    const int code = load_document(*c);
    const std::vector<float> curve = curve_of(*c);
    if (code == kChunkOk) {
        check_sorted(*c);
        const std::vector<unsigned char> saved = save_of(*c);
        Controller* again = make();
        FUZZ_CHECK(load_from(*again, saved.data(), saved.size()) == kChunkOk);
        FUZZ_CHECK(again->get_key_count() == c->get_key_count());
        const std::vector<float> reloaded = curve_of(*again);
        FUZZ_CHECK(reloaded.size() == curve.size());
        FUZZ_CHECK(std::memcmp(reloaded.data(), curve.data(), curve.size() * sizeof(float)) == 0);
        delete again;
        write_fuzz_document(scratch_path(), 0x7000, data, size);
    }
    c->set_before_mode(3);
    c->set_after_mode(3);
    c->sort_keys();
    curve_of(*c);
    delete c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!write_fuzz_document(scratch_path(), 0x7000, data, size)) return 0;
    run<FloatControllerC>(data, size, [] { return new FloatControllerC(4); });
    run<Vector3ControllerC>(data, size, [] { return new Vector3ControllerC(4); });
    run<RotationControllerC>(data, size, [] { return new RotationControllerC(4); });
    run<MorphCurve>(data, size, [] { return new MorphCurve(); });
    return 0;
}
