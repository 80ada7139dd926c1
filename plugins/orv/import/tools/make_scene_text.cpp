// Writes a scene text file in the exporter's layout, or the scene parser's fuzz seeds.
//   make_scene_text OUT [--lf|--cr] [--version 110|200] [--meshes N] [--grid G] [--keys K] [--colored]
//                       [--plain]
//   make_scene_text DIR --seeds
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "plugins/orv/import/tools/scene_text_seeds.h"
#include "plugins/orv/import/tools/scene_text_writer.h"

namespace {

// The file is opened in binary, so the CR, LF or CR LF line ends written reach the file unchanged.
// Success needs both write_scene and fclose to succeed.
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

// Writes each seed scene as its own file, named by the seed, under the folder, and stops at the
// first write that fails.
bool write_seeds(const std::string& folder)
{
    for (const scene_text::SeedSceneC& seed : scene_text::seed_scenes()) {
        if (!write_seed_file(folder, seed.name,
                             std::vector<unsigned char>(seed.text.begin(), seed.text.end()))) {
            std::fprintf(stderr, "make_scene_text: cannot write %s/%s\n", folder.c_str(), seed.name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 marks a usage error, here and for an unknown argument; 1 marks a failed write.
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: make_scene_text OUT [--lf|--cr] [--version N] [--meshes N] [--grid G] [--keys K] "
            "[--colored] [--plain] | make_scene_text DIR --seeds\n");
        return 2;
    }
    scene_text::OptionsC options;
    // argv[1] is the output path, or the folder for --seeds, so options start at argv[2].
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        // "--seeds" at any place writes the seeds at once, and any option given with it is never
        // used.
        if (arg == "--seeds") return write_seeds(argv[1]) ? 0 : 1;
        // A value option in last place has no value, so it falls through to the unknown-argument
        // branch. atoi gives 0 for a value that is not a number.
        if (arg == "--lf")
            options.lf = true;
        else if (arg == "--cr")
            options.cr = true;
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
