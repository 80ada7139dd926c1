// Writes a scene text file in the exporter's layout, or the scene parser's fuzz seeds.
//   make_scene_text OUT [--lf] [--version 110|200] [--meshes N] [--grid G] [--keys K] [--colored] [--plain]
//   make_scene_text DIR --seeds
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "plugins/orv/import/tools/scene_text_writer.h"

namespace {

bool write_file(const std::string& path, const scene_text::OptionsC& options)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "make_scene_text: cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = scene_text::write_scene(file, options);
    return std::fclose(file) == 0 && written;
}

bool write_seeds(const std::string& folder)
{
    struct Seed {
        const char* name;
        int version;
        bool lf;
        bool colored;
        bool extras;
    };
    const Seed seeds[] = {
        {"export110_crlf.orv", 110, false, false, true},
        {"export200_crlf.orv", 200, false, true, true},
        {"export200_lf.orv", 200, true, false, true},
        {"plain_lf.orv", 200, true, false, false},
    };
    for (const Seed& seed : seeds) {
        scene_text::OptionsC options;
        options.export_version = seed.version;
        options.lf = seed.lf;
        options.colored = seed.colored;
        options.extras = seed.extras;
        options.grid = 1;
        options.keys = 2;
        const std::string text = scene_text::scene_text(options);
        if (!write_seed_file(folder, seed.name, std::vector<unsigned char>(text.begin(), text.end()))) {
            std::fprintf(stderr, "make_scene_text: cannot write %s/%s\n", folder.c_str(), seed.name);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: make_scene_text OUT [--lf] [--version N] [--meshes N] [--grid G] [--keys K] "
                     "[--colored] [--plain] | make_scene_text DIR --seeds\n");
        return 2;
    }
    scene_text::OptionsC options;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--seeds") return write_seeds(argv[1]) ? 0 : 1;
        if (arg == "--lf")
            options.lf = true;
        else if (arg == "--colored")
            options.colored = true;
        else if (arg == "--plain")
            options.extras = false;
        else if (arg == "--version" && has_value)
            options.export_version = std::atoi(argv[++i]);
        else if (arg == "--meshes" && has_value)
            options.meshes = std::atoi(argv[++i]);
        else if (arg == "--grid" && has_value)
            options.grid = std::atoi(argv[++i]);
        else if (arg == "--keys" && has_value)
            options.keys = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "make_scene_text: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    return write_file(argv[1], options) ? 0 : 1;
}
