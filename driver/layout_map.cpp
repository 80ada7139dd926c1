// The driver's coordinate mapping: layout to window, viewport rectangles and the projection matrices.
#include "driver/layout_map.h"

#include <algorithm>
#include <cmath>

#include "kit/tick_math.h"

namespace {

// Beyond this a box is far outside any window; the clamp keeps an edge's difference from the other inside
// int. A NaN edge (from an animated box) passes the clamp and rounds to pixel 0.
constexpr float kFarOutside = 1.0e8f;

// Example: 12.5 rounds away from zero to 13, and 3e9 clamps to 1e8 before conversion.
int round_pixel(float value)
{
    return truncate_to_int(std::round(std::clamp(value, -kFarOutside, kFarOutside)));
}

// Window coordinate to normalised device coordinate across one side of a viewport rectangle.
float to_ndc(float window, int origin, int size)
{
    // Example: window 200 in a viewport at 0 with size 1280 gives 2*200/1280 - 1 = -0.6875; a size
    // of 0 or less is treated as 1 to avoid division by zero.
    return 2.0f * (window - float(origin)) / float(size > 0 ? size : 1) - 1.0f;
}

// Edges may come in either order; min and max normalise them, and width and height come from
// rounded edges, so boxes sharing an edge share a pixel boundary.
PixelRectC rect_from_edges(float left, float right, float bottom, float top)
{
    PixelRectC rect;
    rect.x = round_pixel(std::min(left, right));
    rect.width = round_pixel(std::max(left, right)) - rect.x;
    rect.y = round_pixel(std::min(bottom, top));
    rect.height = round_pixel(std::max(bottom, top)) - rect.y;
    return rect;
}

void set_identity(float out[16])
{
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix.
    for (int i = 0; i < 16; ++i) out[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

}  // namespace

void LayoutMapC::set_sizes(int client_width, int client_height, int device_width, int device_height)
{
    // Zero or negative sizes become 1, so the scale divisions in axis_x, axis_y and viewport_rect
    // never divide by zero.
    client_width_ = client_width > 0 ? client_width : 1;
    client_height_ = client_height > 0 ? client_height : 1;
    device_width_ = device_width > 0 ? device_width : 1;
    device_height_ = device_height > 0 ? device_height : 1;
}

void LayoutMapC::axis_x(float& a, float& b) const
{
    const float layout_extent = layout_.x1 - layout_.x0;
    // A layout without extent on an axis maps one layout unit to one device pixel there.
    const float k = layout_extent != 0.0f ? (viewport_.x1 - viewport_.x0) / layout_extent : 1.0f;
    // Example: layout and viewport both (0,0)-(640,480), client width 1280 and device width 640
    // give k = 1, scale = 2, a = 2 and b = 0, so layout x 100 lands at window x 200.
    const float scale = float(client_width_) / float(device_width_);
    a = k * scale;
    b = (viewport_.x0 - layout_.x0 * k) * scale;
}

void LayoutMapC::axis_y(float& a, float& b) const
{
    const float layout_extent = layout_.y1 - layout_.y0;
    const float k = layout_extent != 0.0f ? (viewport_.y1 - viewport_.y0) / layout_extent : 1.0f;
    const float scale = float(client_height_) / float(device_height_);
    // Layout and device pixels run down from the top; OpenGL's window coordinates run up from the bottom.
    a = -k * scale;
    // Example: with client height 960 and device height 480 the scale is 2, so a = -2 and b = 960,
    // and layout y 100 lands at window y 760.
    b = float(client_height_) - (viewport_.y0 - layout_.y0 * k) * scale;
}

WindowPointC LayoutMapC::to_window(float x, float y) const
{
    float ax, bx, ay, by;
    axis_x(ax, bx);
    axis_y(ay, by);
    return WindowPointC{ax * x + bx, ay * y + by};
}

PixelRectC LayoutMapC::viewport_rect() const
{
    const float sx = float(client_width_) / float(device_width_);
    const float sy = float(client_height_) / float(device_height_);
    // Viewport y is measured down from the top, so each y edge is subtracted from the client
    // height to get GL window y.
    const float h = float(client_height_);
    return rect_from_edges(viewport_.x0 * sx, viewport_.x1 * sx, h - viewport_.y0 * sy,
                           h - viewport_.y1 * sy);
}

PixelRectC LayoutMapC::window_rect(const CornersC& box) const
{
    const WindowPointC a = to_window(box.x0, box.y0);
    const WindowPointC b = to_window(box.x1, box.y1);
    return rect_from_edges(a.x, b.x, a.y, b.y);
}

void LayoutMapC::ortho_matrix(const CornersC& box, float left, float right, float bottom, float top,
                              float z_near, float z_far, float out[16]) const
{
    const PixelRectC view = viewport_rect();
    const WindowPointC corner0 = to_window(box.x0, box.y0);
    const WindowPointC corner1 = to_window(box.x1, box.y1);

    float ax, bx, ay, by;
    if (right != left) {
        const float at_left = to_ndc(corner0.x, view.x, view.width);
        const float at_right = to_ndc(corner1.x, view.x, view.width);
        // ax and bx make left land on corner 0's NDC x and right on corner 1's; with corners at
        // window x 0 and 640 in a 640-wide view and a frame from 0 to 640, ax = 2/640 and bx = -1.
        ax = (at_right - at_left) / (right - left);
        bx = at_left - ax * left;
    } else {
        // A frame without width cannot be stretched over the box: x stays plain layout.
        float a, b;
        axis_x(a, b);
        // The window slope a becomes an NDC slope by the factor 2 / view width, and bx is the NDC
        // position of layout 0.
        ax = 2.0f * a / float(view.width > 0 ? view.width : 1);
        bx = to_ndc(b, view.x, view.width);
    }
    if (top != bottom) {
        const float at_top = to_ndc(corner0.y, view.y, view.height);
        const float at_bottom = to_ndc(corner1.y, view.y, view.height);
        ay = (at_top - at_bottom) / (top - bottom);
        by = at_bottom - ay * bottom;
    } else {
        float a, b;
        axis_y(a, b);
        ay = 2.0f * a / float(view.height > 0 ? view.height : 1);
        by = to_ndc(b, view.y, view.height);
    }
    // Equal planes would divide by zero below, so the default depth range -1 to 1 is used instead.
    if (z_far == z_near) {
        z_near = -1.0f;
        z_far = 1.0f;
    }
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    out[0] = ax;
    out[12] = bx;
    out[5] = ay;
    out[13] = by;
    out[10] = -2.0f / (z_far - z_near);
    out[14] = -(z_far + z_near) / (z_far - z_near);
    out[15] = 1.0f;
}

void LayoutMapC::perspective_matrix(const CornersC& box, float fov_degrees, float aspect, float z_near,
                                    float z_far, float out[16]) const
{
    const double half_turn = double(fov_degrees) * 3.14159265358979323846 / 360.0;
    const double tangent = std::tan(half_turn);
    // A zero tangent, zero aspect or equal planes would divide by zero, so the identity matrix is
    // returned.
    if (tangent == 0.0 || aspect == 0.0f || z_near == z_far) {
        set_identity(out);
        return;
    }
    const double f = 1.0 / tangent;
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    out[0] = float(f / aspect);
    out[5] = float(f);
    out[10] = float((double(z_far) + z_near) / (double(z_near) - z_far));
    out[11] = -1.0f;
    out[14] = float(2.0 * z_far * z_near / (double(z_near) - z_far));

    const WindowPointC corner0 = to_window(box.x0, box.y0);
    const WindowPointC corner1 = to_window(box.x1, box.y1);
    // The glViewport rectangle from window_rect is normalised, so a reversed box is shown by
    // negating the x or y scale.
    if (corner0.x > corner1.x) out[0] = -out[0];
    if (corner0.y < corner1.y) out[5] = -out[5];
}

bool unproject_on_plane(const float projection[16], const float modelview[16], const int viewport[4],
                        WindowPointC window, float& x, float& y)
{
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;
    // m is projection times modelview in column-major order, element (row, col) at col*4 + row.
    double m[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += double(projection[k * 4 + row]) * modelview[col * 4 + k];
            m[col * 4 + row] = sum;
        }
    const double nx = to_ndc(window.x, viewport[0], viewport[2]);
    const double ny = to_ndc(window.y, viewport[1], viewport[3]);
    // The point (x, y, 0, 1) must give clip.x = nx * clip.w and clip.y = ny * clip.w.
    const double a00 = m[0] - nx * m[3], a01 = m[4] - nx * m[7], r0 = nx * m[15] - m[12];
    const double a10 = m[1] - ny * m[3], a11 = m[5] - ny * m[7], r1 = ny * m[15] - m[13];
    const double det = a00 * a11 - a01 * a10;
    // A zero determinant means the plane z = 0 is seen edge-on or the matrix collapses it, so no
    // single point answers.
    if (det == 0.0 || !std::isfinite(det)) return false;
    // Cramer's rule solves the two equations for x and y.
    x = float((r0 * a11 - a01 * r1) / det);
    y = float((a00 * r1 - r0 * a10) / det);
    return true;
}
