// Scene text parse benchmark: in one run, the throughput of a plain line-by-line read of a scene file, the
// throughput of the scene parser on it (the parser's result only: meshes are not built), and the peak
// memory the parse allocates, against the file's size. Run natively in Release:
//     bench_scene_parse FILE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/import/scene_parser_objects.h"

namespace {

// Bytes the program holds through operator new, and the most it held since the last reset.
size_t g_live = 0;
size_t g_peak = 0;

void* counted_alloc(size_t size)
{
    void* block = std::malloc(size + 16);
    if (!block) throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    g_live += size;
    if (g_live > g_peak) g_peak = g_live;
    return static_cast<char*>(block) + 16;
}

void counted_free(void* p)
{
    if (!p) return;
    char* block = static_cast<char*>(p) - 16;
    g_live -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void* operator new(size_t size) { return counted_alloc(size); }
void* operator new[](size_t size) { return counted_alloc(size); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, size_t) noexcept { counted_free(p); }
void operator delete[](void* p, size_t) noexcept { counted_free(p); }

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_scene_parse FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::fprintf(stderr, "bench_scene_parse: cannot open %s\n", argv[1]);
        return 1;
    }
    // The plain read: every line into a buffer as large as the parser's.
    char line[1024];
    size_t lines = 0, bytes = 0;
    const auto read_start = std::chrono::steady_clock::now();
    while (std::fgets(line, sizeof line, file)) {
        ++lines;
        for (const char* p = line; *p; ++p) ++bytes;
    }
    const double read_seconds = seconds_since(read_start);
    std::fclose(file);

    const size_t live_before = g_live;
    g_peak = g_live;
    const auto parse_start = std::chrono::steady_clock::now();
    scene_player_present = 1;  // no warning box for the custom attributes
    SceneParserC parser;
    parser.set_build_meshes(false);
    const bool ok = parser.open_and_parse(argv[1], nullptr);
    const double parse_seconds = seconds_since(parse_start);
    const size_t peak = g_peak - live_before;

    const SceneContentsC scene = parser.take_contents();
    size_t vertices = 0, corners = 0;
    std::vector<SceneNodeC*> pending(scene.top_nodes.begin(), scene.top_nodes.end());
    while (!pending.empty()) {
        SceneNodeC* node = pending.back();
        pending.pop_back();
        if (node->get_type() == 0x1000) {
            vertices += size_t(static_cast<MeshNodeC*>(node)->get_vertex_count());
            corners += size_t(static_cast<MeshNodeC*>(node)->get_face_index_count());
        }
        for (int c = 0; c < node->get_child_count(); ++c) pending.push_back(node->get_child(c));
    }
    const double mb = double(bytes) / (1024.0 * 1024.0);
    std::printf("file: %s, %.1f MB, %zu lines; parse %s: %zu vertices, %zu faces\n", argv[1], mb, lines,
                ok ? "ok" : parser.error().c_str(), vertices, corners / 3);
    std::printf("plain line read: %.3f s, %.1f MB/s\n", read_seconds, mb / read_seconds);
    std::printf("scene parse:     %.3f s, %.1f MB/s (%.2fx the plain read's time)\n", parse_seconds,
                mb / parse_seconds, parse_seconds / read_seconds);
    std::printf("parse peak memory: %.1f MB (%.2f of the file's size)\n", double(peak) / (1024.0 * 1024.0),
                double(peak) / double(bytes));
    return ok ? 0 : 1;
}
