// The object handed to the graphics device at its initialisation, through which the driver can have
// every effect and importable initialised again, and the reasons an initialisation is made for.
#pragma once

class SceneC;
class FileHandleListC;
class DeviceListC;

// Why effects and importables are initialised: once before playback, or again after the device lost
// what they had made on it (textures). Other values come from the graphics device driver.
enum : int { kInitPlayback = 1, kInitDeviceLost = 2 };

// The player implements it over its scene, file-handle list and device list.
class PlaybackHostC {
public:
    PlaybackHostC(const PlaybackHostC&) = delete;
    PlaybackHostC& operator=(const PlaybackHostC&) = delete;

    // The order of these operations is the contract between modules; do not reorder.
    virtual ~PlaybackHostC() {}
    virtual void set_scene(SceneC* scene) = 0;
    virtual void set_file_list(FileHandleListC* files) = 0;
    virtual void set_device_list(DeviceListC* devices) = 0;
    // Every effect of every layer, then every importable, first to last; nothing unless all three are set.
    virtual void initialize_all(int reason) = 0;

protected:
    PlaybackHostC() = default;
};
