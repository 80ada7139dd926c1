// The object handed to the graphics device at its initialisation, through which the driver can have
// every effect and importable initialised again.
#pragma once

class SceneC;
class FileHandleListC;
class DeviceListC;

class PlaybackHostC {
public:
    // The order of these operations is the contract between modules; do not reorder.
    virtual ~PlaybackHostC() {}
    virtual void set_scene(SceneC* scene);
    virtual void set_file_list(FileHandleListC* files);
    virtual void set_device_list(DeviceListC* devices);
    // Every effect of every layer, then every importable, first to last; nothing unless all three are set.
    virtual void initialize_all(int reason);

private:
    SceneC* scene_ = nullptr;
    FileHandleListC* files_ = nullptr;
    DeviceListC* devices_ = nullptr;
};

// The pass initialize_all makes, shared with the player's own pass before playback.
void initialize_composition(SceneC* scene, FileHandleListC* files, DeviceListC* devices, int reason);
