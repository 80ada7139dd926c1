// Frame capture: back buffer read-back with neutral pixel-transfer and pack state, then a PNG file.
#include "driver/frame_capture.h"

#include <windows.h>
#include <GL/gl.h>

#include <cstdio>

#include "driver/png_writer.h"
#include "kit/debug_output.h"

namespace {

// Reads the back buffer as tightly packed RGB whatever pixel-transfer or pack state the effects left.
void read_back_buffer(int width, int height, unsigned char* pixels)
{
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    glPixelTransferf(GL_GREEN_SCALE, 1.0f);
    glPixelTransferf(GL_BLUE_SCALE, 1.0f);
    glPixelTransferf(GL_RED_BIAS, 0.0f);
    glPixelTransferf(GL_GREEN_BIAS, 0.0f);
    glPixelTransferf(GL_BLUE_BIAS, 0.0f);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace

bool FrameCaptureC::capture(int index, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    if (!folder_ready_) {
        // An existing folder is fine; any other failure shows when the file is written.
        CreateDirectoryA(dir_.c_str(), nullptr);
        folder_ready_ = true;
    }
    pixels_.resize(size_t(width) * size_t(height) * 3);
    read_back_buffer(width, height, pixels_.data());

    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", index);
    const std::string path = dir_ + "\\" + name;
    const bool written = write_png_rgb_bottom_up(path.c_str(), pixels_.data(), width, height);
    if (!written && !failure_reported_) {
        debug_printf("OpenGL device: cannot write the captured frame %s\n", path.c_str());
        failure_reported_ = true;
    }
    return written;
}
