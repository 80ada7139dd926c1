// Benchmark: the scene player in mode 8 ("Vertex Arrays") on a scene of about 100k triangles, beside a
// minimal program that draws the same interleaved array with one glDrawArrays a frame, in one run on the
// same offscreen context. Prints frames per second of both, the main thread's CPU time per frame (the
// rasteriser works on threads of its own) and the heap allocations per frame after the first. Build
// natively in Release and run <build>/plugins/orv/player/bench_scene_player.
#include <GL/gl.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "kit/time_base.h"
#include "host/player_objects.h"
#include "pluginlib/tests/gl_test_context.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/player/scene_player_effect.h"
#include "plugins/orv/player/tests/scene_player_test_support.h"

namespace {
// Counts every pass through the replaced global operator new, throwing and nothrow forms alike,
// from any thread, so the per-frame figure also includes allocations made on the rasteriser's
// threads; relaxed ordering is enough because only totals are read.
std::atomic<long> g_allocations{0};
}

void* operator new(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request is turned into one byte because std::malloc(0) may return null, which
    // would otherwise be taken as failure and throw std::bad_alloc.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The array forms go through the scalar ones, so each array allocation is counted exactly once.
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every delete form frees with std::free to match the std::malloc above; the sized forms ignore
// the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace player_test;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// side = 225 gives 225 x 225 = 50625 vertices, and 2 x 224 x 224 = 100352 faces.
constexpr int kGrid = 224;  // 224 x 224 quads: 100352 triangles
constexpr int kFrames = 150;

double cpu_seconds()
{
    timespec t;
    // CLOCK_THREAD_CPUTIME_ID measures only the calling thread, so the rasteriser's own threads
    // are left out of the CPU figures.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wall_seconds()
{
    // The steady clock is monotonic, so differences between two readings are valid wall-time
    // intervals.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A wavy grid 600 units wide facing the camera, its corners shared, one smoothing group.
std::string grid_scene()
{
    std::string text =
        scene_block(30, 160, 0, 100) + material_list({{0.8f, 0.7f, 0.6f}}) +
        camera_block("C", 0, 200, 700, 0, 0, 0, 0.9f, 1.0f, 3000.0f) +
        "*GEOMOBJECT {\n\t*NODE_NAME \"Grid\"\n\t*NODE_TM {\n\t\t*TM_POS 0 0 0\n"
        "\t\t*TM_ROTAXIS 0 0 1\n\t\t*TM_ROTANGLE 0\n\t\t*TM_SCALE 1 1 1\n\t\t*TM_SCALEAXIS 0 0 1\n"
        "\t\t*TM_SCALEAXISANG 0\n\t}\n\t*MESH {\n";
    const int side = kGrid + 1;
    char line[200];
    std::snprintf(line, sizeof line,
                  "\t\t*MESH_NUMVERTEX %d\n\t\t*MESH_NUMFACES %d\n\t\t*MESH_VERTEX_LIST {\n", side * side,
                  2 * kGrid * kGrid);
    text += line;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Column x from 0 to 224 maps linearly onto -300 .. 300 (x = 112 gives 0); the row's
            // value is negated into y, and z = (x + y) % 9 makes the waves, 0 .. 8 units deep.
            const float px = -300.0f + 600.0f * x / kGrid, pz = -300.0f + 600.0f * y / kGrid;
            std::snprintf(line, sizeof line, "\t\t\t*MESH_VERTEX %d %.3f %.3f %.3f\n", y * side + x, px, -pz,
                          float((x + y) % 9));
            text += line;
        }
    text += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    int face = 0;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            // For cell (0, 0): a = 0, b = 1, c = 225, d = 226; the two faces (a, b, c) and (b, d,
            // c) share the edge b-c.
            const int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            std::snprintf(line, sizeof line, "\t\t\t*MESH_FACE %d: A: %d B: %d C: %d SG: 1\n", face++, a, b,
                          c);
            text += line;
            std::snprintf(line, sizeof line, "\t\t\t*MESH_FACE %d: A: %d B: %d C: %d SG: 1\n", face++, b, d,
                          c);
            text += line;
        }
    text += "\t\t}\n\t}\n\t*MATERIAL_REF 0\n}\n";
    return text;
}

struct RunC {
    double fps = 0, cpu_ms = 0;
};

template <typename Frame>
RunC measure(Frame frame)
{
    // The warm-up frame is not timed, but it still runs through any allocation counting done
    // around the call.
    frame();  // warm: arrays built, textures and state made
    const double wall = wall_seconds(), cpu = cpu_seconds();
    for (int i = 0; i < kFrames; ++i) frame();
    // Frames per second is kFrames over the elapsed wall time; CPU time is converted to
    // milliseconds and divided by kFrames.
    return RunC{kFrames / (wall_seconds() - wall), (cpu_seconds() - cpu) * 1000.0 / kFrames};
}

}  // namespace

int main()
{
    GlTestContextC context(kWidth, kHeight);
    if (!context.ok()) {
        std::fprintf(stderr, "no offscreen OpenGL context\n");
        return 1;
    }
    scene_player_present = 1;
    std::unique_ptr<SceneImporterC> scene = import_scene(grid_scene());
    MeshNodeC* mesh = nullptr;
    // Only the last mesh among the top nodes is kept; a null scene skips the loop and leads to the
    // error below.
    for (unsigned i = 0; scene && i < scene->get_top_node_count(); ++i)
        if (scene->get_top_node(i)->get_type() == kNodeTypeMesh)
            mesh = static_cast<MeshNodeC*>(scene->get_top_node(i));
    if (!mesh) {
        std::fprintf(stderr, "the scene did not import\n");
        return 1;
    }
    std::unique_ptr<FileHandleC> handle = handle_of(scene.get());
    std::unique_ptr<DeviceListC> devices = make_device_list();
    PlayerTestDeviceC* device = new PlayerTestDeviceC(kWidth, kHeight);
    device->viewport().record = false;
    devices->add(device);

    ScenePlayerEffectC effect;
    effect.set_default_file(handle.get());
    set(&effect, 0, 0, {320, 240});
    set(&effect, 1, 0, {640, 480});
    set(&effect, 1, 3, {8});
    set(&effect, 2, 1, {1});
    TimeBaseC base(120, 4, 2);
    int time = 0;
    double eval_cpu = 0;
    // Only eval_state is charged to eval_cpu; glFinish makes the wall time include the GPU's work,
    // and time advances by 68 each frame, so every frame evaluates a new time.
    auto player_frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const double before = cpu_seconds();
        effect.eval_state(time, &base);
        eval_cpu += cpu_seconds() - before;
        effect.render(devices.get());
        glFinish();
        time += 68;
    };

    // The same triangles as one interleaved normal and position array, drawn under the matrices and
    // lighting the player left.
    const int corners = mesh->get_face_index_count();
    // Three face indices per triangle give one corner each; six floats per corner (normal, then
    // position) match the tightly packed GL_N3F_V3F layout that stride 0 selects.
    std::vector<float> array;
    array.reserve(size_t(corners) * 6);
    for (int i = 0; i < corners; ++i) {
        // The normal is indexed by corner and the position through the face index, so shared grid
        // corners are repeated, once for each triangle that uses them.
        const Vec3C& n = *mesh->get_corner_normal(i);
        const Vec3C& v = *mesh->get_vertex(mesh->get_face_index(i));
        array.insert(array.end(), {n.x, n.y, n.z, v.x, v.y, v.z});
    }
    // No matrix or lighting setup happens here, so this draw relies on the state the earlier
    // player frames left behind.
    auto minimal_frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glInterleavedArrays(GL_N3F_V3F, 0, array.data());
        glDrawArrays(GL_TRIANGLES, 0, corners);
        glFinish();
    };

    // This untimed frame keeps first-frame building out of the count; measure's own warm-up frame
    // falls inside it, so the count spans kFrames + 1 frames, the divisor used at the end.
    player_frame();
    const long allocations_before = g_allocations.load();
    RunC player = measure(player_frame);
    const long player_allocations = g_allocations.load() - allocations_before;
    eval_cpu = 0;
    RunC minimal = measure(minimal_frame);
    // Once more each, in the other order, and the better of two runs.
    RunC minimal2 = measure(minimal_frame);
    // The printed evaluation time comes from this second player run alone, its warm-up frame
    // included, which is why it is divided by kFrames + 1.
    eval_cpu = 0;
    RunC player2 = measure(player_frame);
    // The faster run wins, and its cpu_ms is kept along with its fps.
    if (player2.fps > player.fps) player = player2;
    if (minimal2.fps > minimal.fps) minimal = minimal2;

    std::printf("triangles: %d, frame %dx%d, %d frames a run\n", corners / 3, kWidth, kHeight, kFrames);
    std::printf("scene player, mode 8:       %8.1f frames/s, main-thread CPU %7.3f ms/frame\n", player.fps,
                player.cpu_ms);
    std::printf("minimal glDrawArrays:       %8.1f frames/s, main-thread CPU %7.3f ms/frame\n", minimal.fps,
                minimal.cpu_ms);
    // Below 1 means the player is slower; 0.5, for example, means it renders half as many frames
    // per second as the minimal draw.
    std::printf("ratio:                      %8.3f\n", player.fps / minimal.fps);
    std::printf(
        "CPU outside the draw call:  %7.3f ms/frame (player minus minimal), evaluation %7.3f ms/frame\n",
        player.cpu_ms - minimal.cpu_ms, eval_cpu * 1000.0 / (kFrames + 1));
    std::printf("heap allocations per frame after the first: %.2f\n",
                double(player_allocations) / (kFrames + 1));
    return 0;
}
