// The player's playback host over its scene, file-handle list and device list (none owned), handed to
// the graphics device at its initialisation. Modules see it through kit/contracts/playback_host.h.
#pragma once

#include "kit/contracts/playback_host.h"

class PlayerPlaybackHostC final : public PlaybackHostC {
public:
    PlayerPlaybackHostC() = default;

    void set_scene(SceneC* scene) override;
    void set_file_list(FileHandleListC* files) override;
    void set_device_list(DeviceListC* devices) override;
    void initialize_all(int reason) override;

private:
    SceneC* scene_ = nullptr;
    FileHandleListC* files_ = nullptr;
    DeviceListC* devices_ = nullptr;
};

// The pass initialize_all makes, shared with the player's own pass before playback.
void initialize_composition(SceneC* scene, FileHandleListC* files, DeviceListC* devices, int reason);
