// Fuzz target: arbitrary bytes as a demo document, read by the player with the probe classes, the pixel
// copy effect, the scene importer and player and the PNG importable registered. Reading must end with a code, never crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "player/message_box.h"
#include "player/player.h"
#include "player/tests/probe/probe_classes.h"
#include "plugins/blitfx/pixel_copy_desc.h"
#include "plugins/orv/module/scene_importer_desc.h"
#include "plugins/orv/module/scene_player_desc.h"
#include "plugins/png/png_import_desc.h"

namespace {
void ignore_box(const char*, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz_scratch_path("fuzz_document");
    if (!write_fuzz_file(path, data, size)) return 0;

    set_message_box_sink(ignore_box);
    PlayerC player;
    player.registry().register_internal(&g_probe_effect_desc);
    player.registry().register_internal(&g_probe_importable_desc);
    player.registry().register_internal(&g_probe_device_desc);
    player.registry().register_internal(&g_pixel_copy_desc);
    player.registry().register_internal(&g_scene_importer_desc);
    player.registry().register_internal(&g_scene_player_desc);
    player.registry().register_internal(&g_png_import_desc);
    player.init_player(nullptr, false);
    if (player.load_document(path.c_str()) == 0) player.initialize_all(kInitPlayback);
    return 0;
}
