// The pixel copy effect's draw: frame quad, render state, then glCopyPixels with the evaluated zoom and
// pixel-transfer settings, which are put back to OpenGL's defaults afterwards.
#include "plugins/blitfx/pixel_copy_effect.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>

#include "kit/contracts/device_list.h"
#include "kit/contracts/graphics_device.h"
#include "kit/tick_math.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"

// copy_type_ is passed to glCopyPixels as a plain GLenum cast, so these enum values must equal
// OpenGL's; a mismatch stops the build.
static_assert(kCopyColor == GL_COLOR && kCopyDepth == GL_DEPTH && kCopyStencil == GL_STENCIL,
              "the copy types are glCopyPixels' own");

namespace {

// Sets only the transfer settings that apply to the buffer being copied and leaves the settings of
// the other buffers as they are.
void set_transfer(const PixelCopyValuesC& values, int copy_type)
{
    switch (copy_type) {
    case GL_COLOR:
        glPixelTransferf(GL_RED_SCALE, values.red_scale);
        glPixelTransferf(GL_GREEN_SCALE, values.green_scale);
        glPixelTransferf(GL_BLUE_SCALE, values.blue_scale);
        glPixelTransferf(GL_ALPHA_SCALE, values.alpha_scale);
        glPixelTransferf(GL_RED_BIAS, values.red_bias);
        glPixelTransferf(GL_GREEN_BIAS, values.green_bias);
        glPixelTransferf(GL_BLUE_BIAS, values.blue_bias);
        glPixelTransferf(GL_ALPHA_BIAS, values.alpha_bias);
        break;
    case GL_DEPTH:
        glPixelTransferf(GL_DEPTH_SCALE, values.depth_scale);
        glPixelTransferf(GL_DEPTH_BIAS, values.depth_bias);
        break;
    case GL_STENCIL:
        // Shift and offset come from integer parameters and are sent as floats.
        glPixelTransferf(GL_INDEX_SHIFT, float(values.index_shift));
        glPixelTransferf(GL_INDEX_OFFSET, float(values.index_offset));
        break;
    }
}

// OpenGL's own defaults for everything the copy may have changed.
void reset_transfer()
{
    // Runs after every copy, so the zoom and transfer settings chosen for the copy do not stay set
    // in the context.
    glPixelZoom(1.0f, 1.0f);
    glPixelTransferi(GL_MAP_STENCIL, 0);
    glPixelTransferi(GL_MAP_COLOR, 0);
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    glPixelTransferf(GL_GREEN_SCALE, 1.0f);
    glPixelTransferf(GL_BLUE_SCALE, 1.0f);
    glPixelTransferf(GL_ALPHA_SCALE, 1.0f);
    glPixelTransferf(GL_DEPTH_SCALE, 1.0f);
    glPixelTransferf(GL_RED_BIAS, 0.0f);
    glPixelTransferf(GL_GREEN_BIAS, 0.0f);
    glPixelTransferf(GL_BLUE_BIAS, 0.0f);
    glPixelTransferf(GL_ALPHA_BIAS, 0.0f);
    glPixelTransferf(GL_DEPTH_BIAS, 0.0f);
    glPixelTransferf(GL_INDEX_SHIFT, 0.0f);
    glPixelTransferf(GL_INDEX_OFFSET, 0.0f);
}

}  // namespace

void PixelCopyEffectC::render(DeviceListC* devices)
{
    // Without the OpenGL device, or without a viewport interface on it, nothing is drawn and the
    // GL state is left unchanged.
    GraphicsDeviceI* device = devices ? devices->find_by_uid(kOpenGLDeviceUid) : nullptr;
    if (!device) return;
    ViewportI* viewport = static_cast<ViewportI*>(device->query_interface(ClassFamilyC(kFamilyViewport)));
    if (!viewport) return;

    const Vec2C& min = box_.corner[0];
    const Vec2C& max = box_.corner[1];
    // The projection covers the source box of the last evaluation, with the y bounds passed as
    // max.y and then min.y.
    viewport->set_ortho(box_, min.x, max.x, max.y, min.y, -1.0f, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // The frame goes down before the render group's clear.
    if (border_group_ && border_group_->enabled) border_group_->draw_frame(border_corners_);
    if (render_group_) {
        render_group_->clear_buffers();
        render_group_->apply_state();
    }

    // Texturing is turned off so the fragments glCopyPixels produces are not textured. Pixel maps
    // are turned off so values pass only through the scale, bias, shift and offset set next.
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glPixelTransferi(GL_MAP_STENCIL, 0);
    glPixelTransferi(GL_MAP_COLOR, 0);
    set_transfer(values_, copy_type_);
    // A negative zoom mirrors the block about the raster position; pixel_copy_frame_base follows
    // the same signs, so the frame still surrounds the block.
    glPixelZoom(values_.zoom.x, values_.zoom.y);

    // The destination's origin is the raster position at Position. The source rectangle is the
    // box's window extent, starting at the window point of its min corner.
    const Vec2C raster = viewport->layout_to_raster(values_.position);
    glRasterPos2f(raster.x, raster.y);
    const Vec2C a = viewport->layout_to_window(max);
    const Vec2C b = viewport->layout_to_window(min);
    // Truncated toward zero; a coordinate beyond the int range (or NaN) saturates instead of overflowing.
    glCopyPixels(truncate_to_int(b.x), truncate_to_int(b.y), truncate_to_int(std::fabs(a.x - b.x)),
                 truncate_to_int(std::fabs(a.y - b.y)), GLenum(copy_type_));

    // Runs whatever the copy type was, because the zoom and the pixel maps are changed on every
    // draw.
    reset_transfer();
}
