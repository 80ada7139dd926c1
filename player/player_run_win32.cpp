// Playing the demo: device bring-up, the message-polling frame loop and shut-down.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "kit/box2.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "kit/debug_output.h"
#include "kit/time_base.h"
#include "player/file_handle_list.h"
#include "player/message_box.h"
#include "player/player.h"
#include "player/scene.h"

namespace {

constexpr double kTicksPerBeatSecond = 4.266666666666667;  // 256 / 60
constexpr int kDeviceId = 123;

int desktop_bits_per_pixel()
{
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

// Demo ticks per second of the scene's tempo. A tempo of 0 or below would stop the clock for good, so
// such a document plays at the default tempo instead.
double clock_ticks_per_second(SceneC* scene)
{
    const double tps = static_cast<double>(scene->get_bpm()) * scene->get_beat_factor() * kTicksPerBeatSecond;
    if (tps > 0 && std::isfinite(tps)) return tps;
    debug_output("Tempo is not positive; playing at 120 beats per minute.\n");
    return TimeBaseC::kDefaultBpm * TimeBaseC::kDefaultBeatFactor * kTicksPerBeatSecond;
}

}  // namespace

int PlayerC::run()
{
    if (!scene_ || !file_list_) return -1;

    time_base_ = new TimeBaseC(scene_->get_bpm(), scene_->get_beat_factor(), scene_->get_tick_divisor());
    playback_host_.set_scene(scene_);
    playback_host_.set_file_list(file_list_);
    playback_host_.set_device_list(device_list_);
    init_music();

    // The window needs a size of at least one pixel each way.
    const int width = std::max(scene_->get_width(), 1);
    const int height = std::max(scene_->get_height(), 1);
    for (int i = 0; i < device_list_->get_count(); ++i) {
        GraphicsDeviceI* device = device_list_->get_device(i);
        if (!(device->get_class_family() == ClassFamilyC(kFamilyGraphicsDevice))) continue;
        const int mode = fullscreen_ ? kDeviceModeFullscreen : kDeviceModeWindowed;
        if (!device->init(instance_, nullptr, kDeviceId, mode, width, height, desktop_bits_per_pixel(),
                          &playback_host_)) {
            show_message_box("Error",
                             fullscreen_ ? "Could not initialise graphics device (init fullscreen)."
                                         : "Could not initialise graphics device (init windowed).",
                             false);
            return -1;
        }
        ViewportI* viewport = static_cast<ViewportI*>(device->query_interface(ClassFamilyC(kFamilyViewport)));
        if (viewport) {
            const Box2C box(Vec2C(0, 0), Vec2C(static_cast<float>(width), static_cast<float>(height)));
            viewport->set_viewport(box);
            viewport->set_layout(box);
        }
    }

    initialize_all(kInitPlayback);

    GraphicsDeviceI* device = device_list_->find_by_family(ClassFamilyC(kFamilyGraphicsDevice));
    if (!device) return -1;

    start_clock();
    const int length = scene_->get_length();
    const double ticks_per_second = clock_ticks_per_second(scene_);
    HWND window = static_cast<HWND>(device->get_window());

    MSG message = {};
    for (;;) {
        if (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            if (message.message == kMessageEndDemo) break;
            continue;
        }
        const double ticks = current_time_ms() * ticks_per_second * 0.001;
        const int t = static_cast<int>(std::max(std::min(ticks, 2147483647.0), -2147483648.0));
        if (t > length) break;
        draw_frame(device, t);
    }

    stop_music();
    // The devices still hold the playback host while they are released: it must not name freed objects.
    playback_host_.set_scene(nullptr);
    playback_host_.set_file_list(nullptr);
    playback_host_.set_device_list(nullptr);
    release_document();
    delete device_list_;
    device_list_ = nullptr;
    delete time_base_;
    time_base_ = nullptr;
    close_music();
    return 0;
}
