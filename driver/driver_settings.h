// What the driver reads from the environment for tests and demo recording.
#pragma once

#include <string>

// Read once when a device is created.
struct DriverSettingsC {
    // VELMORIX_CAPTURE: folder that receives frame-00000.png, frame-00001.png, ...; empty for none.
    std::string capture_dir;
    // VELMORIX_FRAMES: after this many presented frames the device posts the end message; 0 for never.
    int frame_limit = 0;
    // VELMORIX_TRACE: file that receives one line per call on the device and its viewport; empty for none.
    std::string trace_path;
};

DriverSettingsC read_driver_settings();
