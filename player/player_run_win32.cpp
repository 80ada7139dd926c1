// Playing the demo: device bring-up, the message-polling frame loop and shut-down.
#include <windows.h>

#include <algorithm>

#include "kit/box2.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "player/file_handle_list.h"
#include "player/message_box.h"
#include "player/player.h"
#include "player/scene.h"

namespace {

// The same id goes to every graphics device's init.
constexpr int kDeviceId = 123;

// The desktop colour depth is handed to each device's init; the screen DC is released before the
// value is returned.
int desktop_bits_per_pixel()
{
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

}  // namespace

int PlayerC::run()
{
    const int result = play();
    // One way out, whether the loop ended or the bring-up failed: the stream stops before the document
    // and the devices go, and the sound library closes after them.
    stop_music();
    shut_down();
    close_music();
    return result;
}

int PlayerC::play()
{
    // Without a scene or a file list there is nothing to play; run still stops the music and shuts
    // down.
    if (!scene_ || !file_list_) return -1;

    playback_host_.set_scene(scene_);
    playback_host_.set_file_list(file_list_);
    playback_host_.set_device_list(device_list_);
    // Its result is not checked: when no stream opens, start_clock falls back to the performance
    // counter.
    init_music();

    // The window needs a size of at least one pixel each way.
    const int width = std::max(scene_->get_width(), 1);
    const int height = std::max(scene_->get_height(), 1);
    // Every device of the graphics family gets the same size and mode. The first one that fails
    // ends play with -1, and run then shuts down the devices already set up.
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
        // Viewport and layout both span the whole scene, for example 0,0 to 640,480 at the default
        // size.
        ViewportI* viewport = static_cast<ViewportI*>(device->query_interface(ClassFamilyC(kFamilyViewport)));
        if (viewport) {
            const Box2C box(Vec2C(0, 0), Vec2C(static_cast<float>(width), static_cast<float>(height)));
            viewport->set_viewport(box);
            viewport->set_layout(box);
        }
    }

    initialize_all(kInitPlayback);

    // The frame loop draws only on the device find_by_family returns, and polls that device's
    // window.
    GraphicsDeviceI* device = device_list_->find_by_family(ClassFamilyC(kFamilyGraphicsDevice));
    if (!device) return -1;

    start_clock();
    const int length = scene_->get_length();
    HWND window = static_cast<HWND>(device->get_window());

    MSG message = {};
    // Every pending message is handled before another frame is drawn; kMessageEndDemo ends the
    // loop after it has been dispatched.
    for (;;) {
        if (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            if (message.message == kMessageEndDemo) break;
            continue;
        }
        // Milliseconds from the stream or the counter become ticks through the clock built in
        // start_clock. Play ends once the tick passes the scene length, for example at 20481 with
        // the default length of 20480.
        const int t = clock_.ticks_at(current_time_ms());
        if (t > length) break;
        draw_frame(device, t);
    }
    return 0;
}
