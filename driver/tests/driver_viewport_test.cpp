// The viewport on screen: set_ortho boxes in layout space (y down), layout_to_window for glCopyPixels,
// layout_to_raster for glRasterPos2f, and set_perspective over an effect's box. The window is 320 x 240
// pixels; expected pixels are OpenGL window coordinates (row 0 at the bottom), worked out by hand.
#include "driver/tests/driver_fixture.h"

#include <limits>

namespace {

struct CornersT {
    float x0, y0, x1, y1;
};

Box2C to_box(const CornersT& c) { return box(c.x0, c.y0, c.x1, c.y1); }

struct OrthoCase {
    const char* what;
    CornersT viewport;
    CornersT layout;
    CornersT ortho_box;
    // The frame given as left, right, bottom, top.
    float left, right, bottom, top;
    CornersT quad;
    ColoredRectC expected;
};

// A point of layout space and the window point it must land on.
struct PointCase {
    const char* what;
    CornersT viewport;
    CornersT layout;
    float x, y;
    float window_x, window_y;
};

const CornersT kWhole{0, 0, 320, 240};

// The player's calls: the effect's box as the frame, bottom from corner 1 and top from corner 0.
OrthoCase effect_case(const char* what, CornersT viewport, CornersT layout, CornersT b, CornersT quad,
                      ColoredRectC expected)
{
    return OrthoCase{what, viewport, layout, b, b.x0, b.x1, b.y1, b.y0, quad, expected};
}

}  // namespace

TEST_F(DriverTest, OrthoPutsLayoutVerticesWhereTheLayoutSays)
{
    const OrthoCase cases[] = {
        // Rows 240 - 90 = 150 up to 240 - 30 = 210 (exclusive), columns 40 to 120.
        effect_case("identity layout", kWhole, kWhole, {40, 30, 120, 90}, {40, 30, 120, 90},
                    {40, 150, 80, 60, kRed}),
        // A border quad reaches outside the effect's box: it is not clipped to it.
        effect_case("vertex outside the box", kWhole, kWhole, {40, 30, 120, 90}, {0, 0, 10, 10},
                    {0, 230, 10, 10, kRed}),
        // Two pixels per layout unit.
        effect_case("layout at half resolution", kWhole, {0, 0, 160, 120}, {20, 15, 60, 45}, {20, 15, 60, 45},
                    {40, 150, 80, 60, kRed}),
        // Viewport (100,50)-(300,200) spans layout (0,0)-(100,75): layout (10,10)-(20,20) is device
        // (120,70)-(140,90), rows 240 - 90 = 150 to 240 - 70 = 170.
        effect_case("viewport inside the window", {100, 50, 300, 200}, {0, 0, 100, 75}, {0, 0, 100, 75},
                    {10, 10, 20, 20}, {120, 150, 20, 20, kRed}),
        // The default box of the pixel copy effect on a layout centred on 0: columns 128 to 192, rows
        // 240 - (120 + 32) = 88 to 240 - (120 - 32) = 152.
        effect_case("layout centred on zero", kWhole, {-160, -120, 160, 120}, {-32, -32, 32, 32},
                    {-32, -32, 32, 32}, {128, 88, 64, 64, kRed}),
        // A scaled-by-minus-one box still maps layout points where they lie.
        effect_case("box given back to front", kWhole, kWhole, {120, 90, 40, 30}, {40, 30, 120, 90},
                    {40, 150, 80, 60, kRed}),
        // A frame of its own: (0..1, 0..1) spread over the box (0,0)-(320,240), y down.
        {"unit frame over the whole box",
         kWhole,
         kWhole,
         {0, 0, 320, 240},
         0,
         1,
         1,
         0,
         {0.25f, 0.25f, 0.5f, 0.5f},
         {80, 120, 80, 60, kRed}},
    };
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    for (const OrthoCase& c : cases) {
        viewport->set_viewport(to_box(c.viewport));
        viewport->set_layout(to_box(c.layout));
        start_frame(device);
        viewport->set_ortho(to_box(c.ortho_box), c.left, c.right, c.bottom, c.top, -1.0f, 1.0f);
        draw_quad(c.quad.x0, c.quad.y0, c.quad.x1, c.quad.y1, kRed);
        EXPECT_EQ(frame_mismatch(read_back_buffer(kWidth, kHeight), {c.expected}), "") << c.what;
        device->end_effects();
        device->end_scene();
        device->end_frame();
    }
}

namespace {

const PointCase kPointCases[] = {
    {"identity layout", kWhole, kWhole, 10, 20, 10, 220},
    {"layout at half resolution", kWhole, {0, 0, 160, 120}, 10, 20, 20, 200},
    // Device (100 + 20, 50 + 40) = (120, 90), row 240 - 90.
    {"viewport inside the window", {100, 50, 300, 200}, {0, 0, 100, 75}, 10, 20, 120, 150},
    {"layout centred on zero", kWhole, {-160, -120, 160, 120}, -32, -32, 128, 152},
    // Off the pixel grid: x 20.25 still rounds to column 20 in glDrawPixels.
    {"fraction of a pixel", kWhole, {0, 0, 160, 120}, 10.125f, 20.5f, 20.25f, 199},
};

}  // namespace

TEST_F(DriverTest, LayoutToWindowGivesOpenGLWindowCoordinates)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    for (const PointCase& c : kPointCases) {
        viewport->set_viewport(to_box(c.viewport));
        viewport->set_layout(to_box(c.layout));
        const Vec2C window = viewport->layout_to_window(Vec2C(c.x, c.y));
        EXPECT_NEAR(window.x, c.window_x, 1e-4) << c.what;
        EXPECT_NEAR(window.y, c.window_y, 1e-4) << c.what;
    }
}

// glRasterPos2f with what layout_to_raster returns puts the raster position on the window point of the
// layout point, and glDrawPixels draws its pixel there.
TEST_F(DriverTest, LayoutToRasterPutsTheRasterPositionOnTheLayoutPoint)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    for (const PointCase& c : kPointCases) {
        viewport->set_viewport(to_box(c.viewport));
        viewport->set_layout(to_box(c.layout));
        start_frame(device);
        viewport->set_ortho(box(c.layout.x0, c.layout.y0, c.layout.x1, c.layout.y1), c.layout.x0, c.layout.x1,
                            c.layout.y1, c.layout.y0, -1, 1);
        const Vec2C raster = viewport->layout_to_raster(Vec2C(c.x, c.y));
        glRasterPos2f(raster.x, raster.y);
        GLboolean valid = GL_FALSE;
        GLfloat position[4] = {};
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        ASSERT_TRUE(valid) << c.what;
        EXPECT_NEAR(position[0], c.window_x, 1e-3) << c.what;
        EXPECT_NEAR(position[1], c.window_y, 1e-3) << c.what;

        const unsigned char green[3] = {0, 255, 0};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glDrawPixels(1, 1, GL_RGB, GL_UNSIGNED_BYTE, green);
        const int px = int(c.window_x), py = int(c.window_y);
        EXPECT_EQ(frame_mismatch(read_back_buffer(kWidth, kHeight), {{px, py, 1, 1, kGreen}}), "") << c.what;
        device->end_frame();
    }
}

// layout_to_raster works from the matrices in force, not from what set_ortho left.
TEST_F(DriverTest, LayoutToRasterFollowsTheCurrentModelview)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    start_frame(device);
    viewport->set_ortho(box(0, 0, 320, 240), 0, 320, 240, 0, -1, 1);
    glTranslatef(5, 7, 0);
    const Vec2C raster = viewport->layout_to_raster(Vec2C(50, 40));
    EXPECT_NEAR(raster.x, 45, 1e-3);
    EXPECT_NEAR(raster.y, 33, 1e-3);
    glRasterPos2f(raster.x, raster.y);
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_NEAR(position[0], 50, 1e-3);
    EXPECT_NEAR(position[1], 200, 1e-3);
}

// The pixel copy effect's road: glCopyPixels from layout_to_window of a block's lower left corner to
// the raster position layout_to_raster gives.
TEST_F(DriverTest, LayoutToWindowGivesTheCornerGlCopyPixelsReadsFrom)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    viewport->set_layout(box(-160, -120, 160, 120));
    start_frame(device);
    viewport->set_ortho(box(-160, -120, 160, 120), -160, 160, 120, -120, -1, 1);
    // Layout (-100,-70)-(-96,-67): columns 60 to 64, device rows 50 to 53, window rows 187 to 190.
    draw_quad(-100, -70, -96, -67, kBlue);
    // The block's lower left corner on screen is its layout corner (-100, -67).
    const Vec2C source = viewport->layout_to_window(Vec2C(-100, -67));
    EXPECT_NEAR(source.x, 60, 1e-4);
    EXPECT_NEAR(source.y, 187, 1e-4);
    // Layout (40,-20) is window (200, 140).
    const Vec2C raster = viewport->layout_to_raster(Vec2C(40, -20));
    glRasterPos2f(raster.x, raster.y);
    glCopyPixels(int(source.x), int(source.y), 4, 3, GL_COLOR);
    EXPECT_EQ(
        frame_mismatch(read_back_buffer(kWidth, kHeight), {{60, 187, 4, 3, kBlue}, {200, 140, 4, 3, kBlue}}),
        "");
}

namespace {

struct PerspectiveCase {
    const char* what;
    CornersT effect_box;
    float fov, aspect;
    // A quad at depth z in eye space.
    float x0, y0, x1, y1, z;
    ColoredRectC expected;
};

}  // namespace

// The box (160,0)-(320,120) is the top right quarter: columns 160 to 320, rows 120 to 240. With a 90
// degree field of view and aspect 1, eye depth -2 shows -2 .. 2 on both axes.
TEST_F(DriverTest, PerspectiveFillsTheEffectsBox)
{
    const PerspectiveCase cases[] = {
        // (-1..1) is NDC -0.5 .. 0.5: columns 160 + 40 to 160 + 120, rows 120 + 30 to 120 + 90.
        {"centred quad", {160, 0, 320, 120}, 90, 1, -1, -1, 1, 1, -2, {200, 150, 80, 60, kRed}},
        // Everything outside the box is clipped away.
        {"quad larger than the view",
         {160, 0, 320, 120},
         90,
         1,
         -10,
         -10,
         10,
         10,
         -2,
         {160, 120, 160, 120, kRed}},
        // Aspect 2 halves x: (-2..2) at depth -2 is NDC -0.5 .. 0.5 across.
        {"aspect 2", {160, 0, 320, 120}, 90, 2, -2, -1, 2, 1, -2, {200, 150, 80, 60, kRed}},
        // Corner 0 right of corner 1 mirrors x: x 0.5 .. 1 (NDC 0.25 .. 0.5) shows at NDC -0.5 .. -0.25,
        // columns 160 + 40 to 160 + 60; y -0.5 .. 0.5 is NDC -0.25 .. 0.25, rows 120 + 45 to 120 + 75.
        {"mirrored box", {320, 0, 160, 120}, 90, 1, 0.5f, -0.5f, 1, 0.5f, -2, {200, 165, 20, 30, kRed}},
        {"same quad unmirrored",
         {160, 0, 320, 120},
         90,
         1,
         0.5f,
         -0.5f,
         1,
         0.5f,
         -2,
         {260, 165, 20, 30, kRed}},
    };
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    for (const PerspectiveCase& c : cases) {
        start_frame(device);
        viewport->set_perspective(to_box(c.effect_box), c.fov, c.aspect, 1.0f, 10.0f);
        glColor3ub(255, 0, 0);
        glBegin(GL_QUADS);
        glVertex3f(c.x0, c.y0, c.z);
        glVertex3f(c.x1, c.y0, c.z);
        glVertex3f(c.x1, c.y1, c.z);
        glVertex3f(c.x0, c.y1, c.z);
        glEnd();
        EXPECT_EQ(frame_mismatch(read_back_buffer(kWidth, kHeight), {c.expected}), "") << c.what;
        device->end_frame();
    }
}

// The scene player multiplies its look-at onto the modelview that set_perspective leaves, without
// loading an identity of its own.
TEST_F(DriverTest, PerspectiveLeavesAnIdentityModelviewToMultiplyOnto)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    start_frame(device);
    // Whatever an earlier effect left on the modelview does not reach the next one.
    viewport->set_ortho(box(0, 0, 320, 240), 0, 320, 240, 0, -1, 1);
    glTranslatef(100, 50, 0);
    glMatrixMode(GL_PROJECTION);
    viewport->set_perspective(box(160, 0, 320, 120), 90, 1, 1, 10);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(modelview[i], i % 5 == 0 ? 1.0f : 0.0f) << "element " << i;

    // A view that moves the scene 2 units away puts a quad at z = 0 where the first case above has it.
    glTranslatef(0, 0, -2);
    draw_quad(-1, -1, 1, 1, kRed);
    EXPECT_EQ(frame_mismatch(read_back_buffer(kWidth, kHeight), {{200, 150, 80, 60, kRed}}), "");
}

// Both projections set the scissor box to the effect's area, so a render state that enables the
// scissor test keeps the effect (and its clears) inside it.
TEST_F(DriverTest, ProjectionsSetTheScissorBoxToTheEffectsArea)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);
    // A NaN left edge (an animated box can carry one): the min and the max of it and the right edge are
    // both the NaN, which rounds to pixel 0, so the box is empty at 0 and clears nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool perspective;
        CornersT area;
        int scissor[4];
    } cases[] = {
        {"set_ortho", false, {40, 30, 120, 90}, {40, 150, 80, 60}},
        {"set_perspective", true, {40, 30, 120, 90}, {40, 150, 80, 60}},
        {"set_ortho, NaN left edge", false, {nan, 30, 120, 90}, {0, 150, 0, 60}},
        {"set_perspective, NaN left edge", true, {nan, 30, 120, 90}, {0, 150, 0, 60}},
    };
    for (const Case& c : cases) {
        start_frame(device);
        const Box2C area = to_box(c.area);
        if (c.perspective)
            viewport->set_perspective(area, 90, 1, 1, 10);
        else
            viewport->set_ortho(area, 40, 120, 90, 30, -1, 1);
        GLint scissor[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(scissor[i], c.scissor[i]) << c.what << ", value " << i;
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        const ColoredRectC cleared{c.scissor[0], c.scissor[1], c.scissor[2], c.scissor[3], kGreen};
        EXPECT_EQ(frame_mismatch(read_back_buffer(kWidth, kHeight), {cleared}), "") << c.what;
        device->end_frame();
    }
}

// Fullscreen without a display mode of the demo's size: the window covers the screen and the
// viewport, given in the demo's 320 x 240 pixels, is scaled onto it.
TEST_F(DriverTest, FullscreenCoversTheScreenAndScalesTheViewport)
{
    GraphicsDeviceI* device = bring_up(kDeviceModeFullscreen);
    ASSERT_NE(device, nullptr);
    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    RECT client = {};
    GetClientRect(static_cast<HWND>(device->get_window()), &client);
    ASSERT_EQ(client.right, screen_width);
    ASSERT_EQ(client.bottom, screen_height);
    // The test display is 1024 x 768: 3.2 screen pixels per demo pixel.
    ASSERT_EQ(screen_width, 1024);
    ASSERT_EQ(screen_height, 768);

    ViewportI* viewport = viewport_of(device);
    start_frame(device);
    viewport->set_ortho(box(40, 30, 120, 90), 40, 120, 90, 30, -1, 1);
    draw_quad(40, 30, 120, 90, kRed);
    // Columns 128 to 384, rows 768 - 288 = 480 to 768 - 96 = 672.
    EXPECT_EQ(frame_mismatch(read_back_buffer(screen_width, screen_height), {{128, 480, 256, 192, kRed}}),
              "");
    const Vec2C window = viewport->layout_to_window(Vec2C(10, 20));
    EXPECT_NEAR(window.x, 32, 1e-3);
    EXPECT_NEAR(window.y, 704, 1e-3);
}
