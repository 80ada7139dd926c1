// The driver's coordinate mapping: layout space (y down) to window pixels and to OpenGL matrices.
// Plain floats only, no OpenGL or Windows: the viewport turns its results into GL calls.
#pragma once

// A rectangle in OpenGL window coordinates (origin at the bottom left of the client area, y up).
struct PixelRectC {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A point in OpenGL window coordinates, not rounded.
struct WindowPointC {
    float x = 0.0f;
    float y = 0.0f;
};

// Two corners as given by a caller, in the caller's order.
struct CornersC {
    float x0 = 0.0f, y0 = 0.0f;
    float x1 = 0.0f, y1 = 0.0f;
};

// The layout box maps linearly onto the viewport box; the viewport box is in device pixels (the
// resolution init was given, y down from the top left), which scale onto the actual client area.
class LayoutMapC {
public:
    // Client area in pixels and the resolution init asked for; both must be positive.
    void set_sizes(int client_width, int client_height, int device_width, int device_height);
    void set_viewport(const CornersC& box) { viewport_ = box; }
    void set_layout(const CornersC& box) { layout_ = box; }

    int client_width() const { return client_width_; }
    int client_height() const { return client_height_; }

    // Where a layout point lands in the window.
    WindowPointC to_window(float x, float y) const;
    // The viewport box in the window, rounded to whole pixels.
    PixelRectC viewport_rect() const;
    // A layout box in the window, normalised and rounded to whole pixels.
    PixelRectC window_rect(const CornersC& box) const;

    // Column-major projection for glViewport(viewport_rect()) under which the frame (left, right,
    // bottom, top) lands on the box's area: left on corner 0's x, right on corner 1's x, bottom on
    // corner 1's y and top on corner 0's y; points outside the frame keep the same mapping.
    void ortho_matrix(const CornersC& box, float left, float right, float bottom, float top, float z_near,
                      float z_far, float out[16]) const;

    // Column-major perspective projection for glViewport(window_rect(box)); mirrored on an axis on which
    // corner 0 lies beyond corner 1 in the window (right of it, or below it).
    void perspective_matrix(const CornersC& box, float fov_degrees, float aspect, float z_near, float z_far,
                            float out[16]) const;

private:
    // x and y of the window point as functions a * layout + b.
    void axis_x(float& a, float& b) const;
    void axis_y(float& a, float& b) const;

    int client_width_ = 1;
    int client_height_ = 1;
    int device_width_ = 1;
    int device_height_ = 1;
    CornersC viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    CornersC layout_{0.0f, 0.0f, 1.0f, 1.0f};
};

// The object-space point on the plane z = 0 that the column-major matrix `projection x modelview`
// and the GL viewport (x, y, width, height) put at a window point; false when no single point does.
bool unproject_on_plane(const float projection[16], const float modelview[16], const int viewport[4],
                        WindowPointC window, float& x, float& y);
