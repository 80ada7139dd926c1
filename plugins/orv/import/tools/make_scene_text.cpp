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

// Each block group alone, after the header, the scene block and the one-material list, so that the
// fuzzer mutates small files: in every line-end form, and with blank and white-space lines after text
// lines, list ends and closing braces (a blank line repeats the keyword tested last).
bool write_block_seeds(const std::string& folder)
{
    struct GroupC {
        const char* name;
        unsigned blocks;
    };
    const GroupC groups[] = {
        {"materials", scene_text::kMaterialBlocks},
        {"helpers", scene_text::kHelperBlocks},
        {"special_meshes", scene_text::kSpecialMeshBlocks},
        {"cameras_lights", scene_text::kCameraLightBlocks},
    };
    struct FillerC {
        const char* name;
        unsigned place;
    };
    const FillerC places[] = {
        {"after_text", scene_text::kAfterText},
        {"after_list", scene_text::kAfterList},
        {"after_brace", scene_text::kAfterBrace},
    };
    struct LineEndC {
        const char* name;
        bool lf;
        bool cr;
    };
    const LineEndC line_ends[] = {{"crlf", false, false}, {"lf", true, false}, {"cr", false, true}};
    for (const GroupC& group : groups) {
        scene_text::OptionsC options;
        options.meshes = 0;
        options.extras = false;
        options.keys = 2;
        options.blocks = group.blocks;
        auto write = [&](const std::string& name, const LineEndC& end) {
            options.lf = end.lf;
            options.cr = end.cr;
            // The CR form also gives the older exporter's face lines ("SG:").
            options.export_version = end.cr ? 110 : 200;
            return write_file(folder + "/" + group.name + name + "_" + end.name + ".orv", options);
        };
        for (const LineEndC& end : line_ends)
            if (!write("", end)) return false;
        // Blank lines at each place in one line-end form, white-space lines in the next.
        for (int p = 0; p < 3; ++p) {
            options.filler_places = places[p].place;
            options.filler = "";
            if (!write(std::string("_blank_") + places[p].name, line_ends[p])) return false;
            options.filler = " \t ";
            if (!write(std::string("_space_") + places[p].name, line_ends[(p + 1) % 3])) return false;
        }
    }
    return true;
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
    return write_block_seeds(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: make_scene_text OUT [--lf|--cr] [--version N] [--meshes N] [--grid G] [--keys K] "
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
