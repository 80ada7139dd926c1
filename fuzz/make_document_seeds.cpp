// Writes seed documents for fuzz_document with the document builder: the sample demo (its scene, images,
// scene players, pixel copies, keys, markers and device) and a probe document with an imported file and a
// file reference.
//   make_document_seeds OUT_DIR SAMPLE_DESCRIPTION
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/builder/document_builder.h"
#include "player/class_registry.h"
#include "player/tests/probe/probe_classes.h"
#include "plugins/blitfx/pixel_copy_desc.h"
#include "plugins/orv/module/scene_importer_desc.h"
#include "plugins/orv/module/scene_player_desc.h"
#include "plugins/png/png_import_desc.h"

namespace {

bool write_seed(const std::string& description, const std::string& path)
{
    ClassRegistryC registry;
    registry.register_internal(&g_probe_effect_desc);
    registry.register_internal(&g_probe_importable_desc);
    registry.register_internal(&g_probe_device_desc);
    registry.register_internal(&g_pixel_copy_desc);
    registry.register_internal(&g_scene_importer_desc);
    registry.register_internal(&g_scene_player_desc);
    registry.register_internal(&g_png_import_desc);
    DocumentBuilderC builder(&registry);
    if (builder.build(description) && builder.write(path.c_str())) return true;
    std::fprintf(stderr, "make_document_seeds: %s\n", builder.error().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    std::ifstream in(argv[2]);
    std::stringstream sample;
    sample << in.rdbuf();
    // The sample names the real driver, which is not here; the probe device stands in for it.
    const std::string out = argv[1];
    // The files the sample imports stand beside its description.
    const std::string description = argv[2];
    const size_t slash = description.rfind('/');
    if (slash != std::string::npos && chdir(description.substr(0, slash).c_str()) != 0) return 1;
    const bool ok = write_seed(with_probe_device(sample.str()), out + "/sample.dat") &&
                    write_seed(
                        "scene \"p\" length 100\nfile f \"a.probe\"\nlayer \"L\"\n span 0 0 50\n"
                        " effect \"Probe Effect\" \"E\"\n span 0 0 50\n default-file @f\nmarker 5 \"m\"\n",
                        out + "/probe.dat");
    return ok ? 0 : 1;
}
