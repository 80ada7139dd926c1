// The player's playback host and the initialisation pass over effects and importables.
#include "player/playback_host.h"

#include "kit/contracts/file_handle.h"
#include "kit/effect.h"
#include "kit/importable.h"
#include "kit/time_base.h"
#include "player/file_handle_list.h"
#include "player/layer.h"
#include "player/scene.h"

void PlayerPlaybackHostC::set_scene(SceneC* scene) { scene_ = scene; }

void PlayerPlaybackHostC::set_file_list(FileHandleListC* files) { files_ = files; }

void PlayerPlaybackHostC::set_device_list(DeviceListC* devices) { devices_ = devices; }

void PlayerPlaybackHostC::initialize_all(int reason)
{
    // Does nothing until all three are set. shut_down clears them, so devices calling in later
    // reach nothing.
    if (scene_ && files_ && devices_) initialize_composition(scene_, files_, devices_, reason);
}

void initialize_composition(SceneC* scene, FileHandleListC* files, DeviceListC* devices, int reason)
{
    // Lives for this pass only; receivers that keep it copy it.
    TimeBaseC time_base(scene->get_bpm(), scene->get_beat_factor(), scene->get_tick_divisor());
    // All effects of every layer go first, then every importable. Null layers, effects, handles
    // and importables are skipped.
    for (int i = 0; i < scene->get_layer_count(); ++i) {
        LayerC* layer = scene->get_layer(i);
        if (!layer) continue;
        for (int j = 0; j < layer->get_effect_count(); ++j) {
            EffectI* effect = layer->get_effect(j);
            if (effect) effect->initialize(reason, devices, &time_base);
        }
    }
    for (int i = 0; i < files->get_count(); ++i) {
        FileHandleC* handle = files->get_handle(i);
        ImportableI* importable = handle ? handle->get_importable() : nullptr;
        if (importable) importable->initialize(reason, devices, &time_base);
    }
}
