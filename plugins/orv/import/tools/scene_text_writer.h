// Writes scene text files in the layout of the modelling package's ASCII scene export (several exporter
// versions), with this system's extensions; for the import tests, the fuzz seeds and the benchmark.
#pragma once

#include <cstdio>
#include <string>

namespace scene_text {

// Block groups a scene can hold beside its default layout (OptionsC::blocks); each is small enough to make
// a fuzz seed of its own.
enum : unsigned {
    // Three materials: colour and opacity tracks of every key form, sub-materials, maps, a "!ovt." bitmap.
    kMaterialBlocks = 1,
    // A group nested in a group, helpers of every class, transform tracks of every key form.
    kHelperBlocks = 2,
    // Billboard and stream nodes with texture and colour lists, attributes of every type and their tracks,
    // a morph with two targets.
    kSpecialMeshBlocks = 4,
    // A target camera and a free one with roll tracks, a target light and an omni light with animation.
    kCameraLightBlocks = 8,
};

// Lines after which a filler line follows (OptionsC::filler_places).
enum : unsigned {
    kAfterText = 1,   // a line with a quoted text
    kAfterList = 2,   // the closing line of a counted list
    kAfterBrace = 4,  // any other closing brace
};

struct OptionsC {
    int export_version = 200;  // 110 (older exporters) or 200
    bool lf = false;           // LF line ends instead of CR LF
    int meshes = 2;            // geometry objects, each a grid mesh, the second a child of the first
    int grid = 4;              // a mesh is a grid of grid x grid quads: (grid + 1)^2 vertices, 2 grid^2 faces
    int keys = 3;              // keys per animation track
    bool textured = true;      // texture vertices and faces, a material with a map
    bool colored = false;      // colour vertices and faces
    bool extras =
        true;  // a group with its helper, a camera with its target, a light, custom attributes, a morph
    bool cr = false;             // CR-only line ends (lf is then ignored)
    unsigned blocks = 0;         // extra block groups: k*Blocks values, combined
    unsigned filler_places = 0;  // where filler lines go: kAfter* values, combined
    const char* filler = "";     // the filler line: empty or white space only
};

// What a scene written with the options holds, as the importer should count it (without filler lines;
// vertices and faces are those of each grid mesh).
struct CountsC {
    int top_nodes = 0;
    int nodes = 0;
    int cameras = 0;
    int lights = 0;
    int materials = 0;
    int vertices_per_mesh = 0;
    int faces_per_mesh = 0;
};

CountsC counts_of(const OptionsC& options);

// Writes the whole scene to the stream; false when a write failed.
bool write_scene(std::FILE* out, const OptionsC& options);
// The whole scene as text.
std::string scene_text(const OptionsC& options);

}  // namespace scene_text
