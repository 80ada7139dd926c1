// Benchmark: a mesh of about 100k triangles with keyed position, rotation and scale and a morph target.
// Measures its load from chunks (normals and vertex array included), the CPU time per frame of evaluating
// it and rebuilding its vertex array, and the heap allocations per frame after the first. Build natively
// in Release and run <build>/plugins/orv/scene/bench_scene_mesh.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "host/chunk_memory_writer.h"
#include "host/player_objects.h"
#include "kit/contracts/document_format.h"
#include "host/scratch_file.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/scene/tests/scene_test_support.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {
// Counts every allocation made through the replaced global operator new forms below. Relaxed
// ordering is enough because only the running total is read, before and after the timed frames.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator new for the whole program, so allocations made inside the scene
// code are counted as well. A zero-size request asks malloc for one byte so that a usable pointer
// comes back, and a failed malloc throws bad_alloc as the throwing form must.
void* operator new(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The array form forwards to the scalar one, so each array allocation counts once.
void* operator new[](size_t size) { return operator new(size); }
// The nothrow form is counted too, and on failure it returns null instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every allocating form above takes its memory from malloc, so every delete form, sized or not,
// frees with std::free and ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// A side of kGrid + 1 = 225 gives 225 × 225 = 50625 vertices, and each quad is split into two
// triangles.
constexpr int kGrid = 224;  // 224 × 224 quads: 100352 triangles
constexpr int kFrames = 200;

// Wall seconds since start on the steady clock, which is not moved by changes to the system clock.
double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Builds a flat grid in the xy plane with two morph targets: an exact copy of the grid, and a wave
// whose z is (x + y) % 7. For example, x = 3 and y = 5 give z = 1.
void build_mesh(MeshNodeC& m)
{
    const int side = kGrid + 1;
    std::vector<Vec3C> flat, wave;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            m.add_vertex(Vec3C(float(x), float(y), 0));
            flat.emplace_back(float(x), float(y), 0);
            wave.emplace_back(float(x), float(y), float((x + y) % 7));
        }
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            // For the first quad, a = 0, b = 1, c = 225 and d = 226. The triangles a,b,c and b,d,c
            // share the edge b–c.
            const int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            for (int i : {a, b, c, b, d, c}) m.add_face_index(i);
            // Two smoothing group entries per quad, one for each of its two triangles.
            m.add_smoothing_group(1);
            m.add_smoothing_group(1);
        }
    m.get_morph_targets()->push_back(flat);
    m.get_morph_targets()->push_back(wave);
    // Keys at times 0, 500 and 1000, each holding one value per morph target. They run from the
    // first target to the second and back.
    m.set_morph_controller(morph_controller({{0, {1, 0}}, {500, {0, 1}}, {1000, {1, 0}}}));

    Vector3ControllerC* position = new Vector3ControllerC(kInterpolationTcb);
    Vector3ControllerC* scale = new Vector3ControllerC(kInterpolationTcb);
    RotationControllerC* rotation = new RotationControllerC(kInterpolationTcb);
    // Five keys at times 0, 250, 500, 750 and 1000. The last position key is (4, 16, 0), the x
    // scale climbs from 1.0 to 1.4, and the angle about the z axis grows by 0.5 per key.
    for (int i = 0; i < 5; ++i) {
        Vector3CtrlKeyC* p = position->add_key();
        p->set_time(i * 250);
        p->set_value(Vec3C(float(i), float(i * i), 0));
        Vector3CtrlKeyC* s = scale->add_key();
        s->set_time(i * 250);
        s->set_value(Vec3C(1 + 0.1f * float(i), 1, 1));
        RotationCtrlKeyC* r = rotation->add_key();
        r->set_time(i * 250);
        r->set_axis(Vec3C(0, 0, 1));
        r->set_angle(0.5f * float(i));
    }
    // Each controller is prepared only after all five of its keys are in place.
    position->prepare();
    scale->prepare();
    rotation->prepare(true);
    m.set_position_controller(position);
    m.set_scale_controller(scale);
    m.set_rotation_controller(rotation);
}

}  // namespace

int main()
{
    MeshNodeC source;
    build_mesh(source);
    ChunkMemoryWriterC writer;
    // The source mesh is saved inside a 0x2000 chunk of version 2 and written to a scratch file,
    // so the timed load reads from a real file. A failed write ends the run with 1.
    writer.open(nullptr, kDocumentSignature, kDocumentSignatureLength);
    writer.begin_chunk(0x2000, 2);
    source.save(&writer);
    writer.end_chunk();
    writer.close();
    ScratchFileC file("bench_scene_mesh");
    if (!file.write_bytes(writer.bytes())) return 1;

    MeshNodeC mesh;
    // The timed span covers creating the reader, opening the file and the chunk, and loading the
    // mesh. Each failing step returns 1 before the span ends.
    const auto load_start = std::chrono::steady_clock::now();
    const std::unique_ptr<ChunkReaderC> reader = make_chunk_file_reader();
    if (reader->open(file.path(), kDocumentSignature, kDocumentSignatureLength) != kChunkOk) return 1;
    if (reader->open_chunk() != kChunkOk) return 1;
    if (mesh.load(reader.get()) != kChunkOk) return 1;
    const double load_seconds = seconds_since(load_start);

    const auto normals_start = std::chrono::steady_clock::now();
    // A second, freshly built mesh is used so that compute_normals is timed on its own; its build
    // time is reported separately.
    MeshNodeC normals_only;
    build_mesh(normals_only);
    const double build_seconds = seconds_since(normals_start);
    const auto compute_start = std::chrono::steady_clock::now();
    normals_only.compute_normals();
    const double normals_seconds = seconds_since(compute_start);

    // The first frame may size what later frames reuse.
    mesh.evaluate(0, 0);
    mesh.build_vertex_array();
    // The counter is sampled after the warm-up frame, so the difference counts only the kFrames
    // timed frames.
    const long allocations_before = g_allocations.load();
    // std::clock gives the process's CPU time, while steady_clock gives wall time; both are
    // divided by kFrames.
    const std::clock_t cpu_start = std::clock();
    const auto frames_start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= kFrames; ++frame) {
        // Times 5, 10, …, 1000 sweep the whole key range, with tick and time given the same value.
        mesh.evaluate(frame * 5, frame * 5);
        mesh.build_vertex_array();
    }
    const double cpu_seconds = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall_seconds = seconds_since(frames_start);
    const long allocations = g_allocations.load() - allocations_before;

    // The triangle count is the face index count divided by three, which is 100352 for this grid.
    std::printf("mesh: %d triangles, %d vertices, %d bytes of chunks\n", mesh.get_face_index_count() / 3,
                mesh.get_vertex_count(), int(writer.bytes().size()));
    std::printf("load from chunks (lists, controllers, normals, vertex array): %.1f ms\n",
                load_seconds * 1000);
    std::printf("normals alone: %.1f ms (mesh built in %.1f ms)\n", normals_seconds * 1000,
                build_seconds * 1000);
    std::printf("per frame, evaluate + vertex array build: %.3f ms CPU, %.3f ms wall (%d frames)\n",
                cpu_seconds * 1000 / kFrames, wall_seconds * 1000 / kFrames, kFrames);
    std::printf("heap allocations per frame after the first: %.2f (%ld in %d frames)\n",
                double(allocations) / kFrames, allocations, kFrames);
    return 0;
}
