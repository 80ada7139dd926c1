// The player object: the document it read, its devices, the class registry, the music and the demo clock.
// Reading the document, drawing a frame and shutting down are platform-free; run() and the music are
// Windows code.
#pragma once

#include <string>
#include <vector>

#include "kit/class_id.h"
#include "kit/contracts/document_format.h"
#include "kit/demo_clock.h"
#include "player/class_registry.h"
#include "player/music.h"
#include "player/playback_host.h"

class ChunkReaderC;
class DeviceListC;
class FileHandleC;
class FileHandleListC;
class GraphicsDeviceI;
class SceneC;
class TimeBaseC;

class PlayerC {
public:
    PlayerC();
    PlayerC(const PlayerC&) = delete;
    PlayerC& operator=(const PlayerC&) = delete;
    // Shuts down what run() has not.
    virtual ~PlayerC();

    // Stores the choice and the instance handle and creates the device list; always true.
    bool init_player(void* instance, bool fullscreen);
    // Reads the document and makes its time base; 0, or the code that stopped it after its "Load Error" box.
    int load_document(const char* path);
    // Plays the demo, then shuts down; the exit code.
    int run();
    // Initialises every effect, then every importable, as the playback host does.
    void initialize_all(int reason);
    // One frame at demo time t on the device: the frame bracket and every active effect.
    void draw_frame(GraphicsDeviceI* device, int t);

    ClassRegistryC& registry() { return registry_; }
    SceneC* scene() { return scene_; }
    FileHandleListC* file_list() { return file_list_; }
    DeviceListC* device_list() { return device_list_; }
    TimeBaseC* time_base() { return time_base_; }
    const std::string& music_file_name() const { return music_file_name_; }

private:
    int read_document(ChunkReaderC* reader);
    int read_importable(ChunkReaderC* reader, std::vector<FileHandleC*>* by_index);
    int read_device(ChunkReaderC* reader);
    // Releases the scene, then the file-handle list.
    void release_document();
    // Everything the document and the playback brought, released in the one order that is safe; the
    // music is stopped before and closed after it (run).
    void shut_down();
    // Device bring-up, initialisation and the frame loop; the exit code.
    int play();

    // Music and the demo clock (Windows).
    bool init_music();
    // Builds the clock from the scene's tempo and starts the music or the counter.
    void start_clock();
    int current_time_ms();
    void stop_music();
    void close_music();

    DeviceListC* device_list_ = nullptr;
    TimeBaseC* time_base_ = nullptr;
    FileHandleListC* file_list_ = nullptr;
    SceneC* scene_ = nullptr;
    ClassRegistryC registry_;
    bool fullscreen_ = false;
    std::string music_file_name_;
    ClassUidC device_uid_;
    std::string device_name_;
    PlayerPlaybackHostC playback_host_;
    void* instance_ = nullptr;
    MusicC music_;
    DemoClockC clock_;
};
