// The scene text fuzz target's seeds.
#include "plugins/orv/import/tools/scene_text_seeds.h"

#include "plugins/orv/import/tools/scene_text_writer.h"

namespace scene_text {

namespace {

// Each group gets three plain seeds and six filler seeds, 36 in all. With no meshes and no extras,
// a seed holds only the header, the scene block, the material list and that group.
void add_block_seeds(std::vector<SeedSceneC>& seeds)
{
    struct GroupC {
        const char* name;
        unsigned blocks;
    };
    const GroupC groups[] = {
        {"materials", kMaterialBlocks},
        {"helpers", kHelperBlocks},
        {"special_meshes", kSpecialMeshBlocks},
        {"cameras_lights", kCameraLightBlocks},
    };
    struct FillerC {
        const char* name;
        unsigned place;
    };
    const FillerC places[] = {
        {"after_text", kAfterText},
        {"after_list", kAfterList},
        {"after_brace", kAfterBrace},
    };
    struct LineEndC {
        const char* name;
        bool lf;
        bool cr;
    };
    const LineEndC line_ends[] = {{"crlf", false, false}, {"lf", true, false}, {"cr", false, true}};
    for (const GroupC& group : groups) {
        // options is declared fresh for each group, so no filler setting carries over from the
        // previous group.
        OptionsC options;
        options.meshes = 0;
        options.extras = false;
        options.keys = 2;
        options.blocks = group.blocks;
        // add reads options by reference, so each seed takes the filler set just before the call.
        // For example, group "helpers", blank filler after text and the CRLF end give
        // "helpers_blank_after_text_crlf.orv".
        auto add = [&](const std::string& name, const LineEndC& end) {
            options.lf = end.lf;
            options.cr = end.cr;
            // The CR form also gives the older exporter's face lines ("SG:").
            options.export_version = end.cr ? 110 : 200;
            seeds.push_back({group.name + name + "_" + end.name + ".orv", scene_text(options)});
        };
        for (const LineEndC& end : line_ends) add("", end);
        // Blank lines at each place in one line-end form, white-space lines in the next.
        for (int p = 0; p < 3; ++p) {
            options.filler_places = places[p].place;
            options.filler = "";
            // Place p uses line end p for its blank seed and the next line end for its white-space
            // seed. For p = 2 that is cr, then crlf through (2 + 1) % 3 = 0.
            add(std::string("_blank_") + places[p].name, line_ends[p]);
            options.filler = " \t ";
            add(std::string("_space_") + places[p].name, line_ends[(p + 1) % 3]);
        }
    }
}

}  // namespace

// Four whole scenes, each with a grid of 1 and two keys, differing in exporter version, line end,
// vertex colours and extras, followed by the block-group seeds.
std::vector<SeedSceneC> seed_scenes()
{
    struct Seed {
        const char* name;
        int version;
        bool lf;
        bool colored;
        bool extras;
    };
    const Seed whole[] = {
        {"export110_crlf.orv", 110, false, false, true},
        {"export200_crlf.orv", 200, false, true, true},
        {"export200_lf.orv", 200, true, false, true},
        {"plain_lf.orv", 200, true, false, false},
    };
    std::vector<SeedSceneC> seeds;
    for (const Seed& seed : whole) {
        OptionsC options;
        options.export_version = seed.version;
        options.lf = seed.lf;
        options.colored = seed.colored;
        options.extras = seed.extras;
        options.grid = 1;
        options.keys = 2;
        seeds.push_back({seed.name, scene_text(options)});
    }
    add_block_seeds(seeds);
    return seeds;
}

}  // namespace scene_text
