// The frame bracket and what the driver does around it: the clear, presenting with capture to PNG files,
// the frame limit, the keys that end the demo and the call trace.
#include "driver/tests/driver_fixture.h"

#include <cstdio>
#include <fstream>

#include "tests/support/png_read.h"
#include "host/scratch_file.h"

namespace {

float depth_at(int x, int y)
{
    // Starts at -1, outside the depth range, so a read that writes nothing shows up as a failure.
    float depth = -1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

int stencil_at(int x, int y)
{
    GLubyte stencil = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    return stencil;
}

bool end_message_waiting(HWND hwnd)
{
    MSG message;
    // PM_REMOVE takes the message out of the queue, so each check sees only end messages posted
    // since the one before; the range limits the check to that one message.
    return PeekMessageA(&message, hwnd, kMessageEndDemo, kMessageEndDemo, PM_REMOVE) != FALSE;
}

}  // namespace

// One clear mask and which of colour, depth and stencil it should reach.
struct ClearCase {
    unsigned flags;
    bool color, depth, stencil;
};

// Effects leave write masks off and the scissor test on (a border quad turns the depth mask off);
// the frame's clear reaches every pixel of each chosen buffer anyway and leaves that state as it was.
TEST_F(DriverTest, ClearClearsEachChosenBufferWholeAndKeepsTheEffectsState)
{
    // Flag 8 alone asks only for accumulation, so colour, depth and stencil must all keep their
    // old values; 15 chooses every buffer.
    const ClearCase cases[] = {
        {1, true, false, false},  {2, false, true, false}, {4, false, false, true},
        {8, false, false, false}, {15, true, true, true},
    };
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    for (const ClearCase& c : cases) {
        device->begin_frame();
        // Fills every buffer with known values (red, depth 0.25, stencil 7), then sets the state
        // effects leave: all write masks off and a 1 x 1 scissor box, under which a clear that
        // obeyed that state would change nothing.
        glClearColor(1, 0, 0, 1);
        glClearDepth(0.25);
        glClearStencil(7);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glStencilMask(0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);

        const RgbaC blue(0, 0, 1, 1);
        // Blue, depth 1 and stencil 3 all differ from the fill, so each buffer shows whether it
        // was cleared.
        device->clear(c.flags, &blue, 1.0f, 3);

        // A chosen colour buffer must be blue on every pixel, any other case still red on every
        // pixel.
        EXPECT_EQ(frame_mismatch(read_back_buffer(kWidth, kHeight), {}, c.color ? kBlue : kRed), "")
            << "flags " << c.flags;
        // Depth is checked at the centre and at the top right pixel, both far from the 1 x 1
        // scissor box at the origin.
        EXPECT_NEAR(depth_at(160, 120), c.depth ? 1.0f : 0.25f, 1e-5) << "flags " << c.flags;
        EXPECT_NEAR(depth_at(319, 239), c.depth ? 1.0f : 0.25f, 1e-5) << "flags " << c.flags;
        EXPECT_EQ(stencil_at(160, 120), c.stencil ? 3 : 7) << "flags " << c.flags;

        // Each query starts from the opposite of the expected answer, so a query that writes
        // nothing cannot pass.
        GLboolean color_mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        GLboolean depth_mask = GL_TRUE;
        GLint stencil_mask = -1;
        GLfloat clear_color[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, color_mask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencil_mask);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_color);
        EXPECT_FALSE(color_mask[0] || color_mask[1] || color_mask[2] || color_mask[3]) << "flags " << c.flags;
        EXPECT_FALSE(depth_mask) << "flags " << c.flags;
        EXPECT_EQ(stencil_mask & 0xFF, 0) << "flags " << c.flags;
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST)) << "flags " << c.flags;
        // The clear colour must still be the red set before the clear, whatever the device set for
        // its own clear.
        EXPECT_EQ(clear_color[0], 1.0f) << "flags " << c.flags;

        // Lifts the effects state so the next case's fill reaches every buffer.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(~0u);
        glDisable(GL_SCISSOR_TEST);
        device->end_frame();
    }
}

TEST_F(DriverTest, BeginFrameSetsViewportAndScissorBoxToTheWindow)
{
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    start_frame(device);
    // Narrows viewport and scissor box to a quarter of the window; the next begin_frame must undo
    // that.
    viewport_of(device)->set_perspective(box(160, 0, 320, 120), 90, 1, 1, 10);
    device->end_frame();
    device->begin_frame();
    GLint view[4] = {}, scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, view);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(view[0], 0);
    EXPECT_EQ(view[1], 0);
    EXPECT_EQ(view[2], kWidth);
    EXPECT_EQ(view[3], kHeight);
    EXPECT_EQ(scissor[0], 0);
    EXPECT_EQ(scissor[1], 0);
    EXPECT_EQ(scissor[2], kWidth);
    EXPECT_EQ(scissor[3], kHeight);
}

// Each presented frame becomes frame-NNNNN.png, top row first, so layout pixel (x, y) is image pixel (x, y).
TEST_F(DriverTest, CaptureWritesEveryPresentedFrameAsAPng)
{
    ScratchFolderC folder("capture");
    // Set before bring_up, so the device made next sees it.
    set_driver_env("VELMORIX_CAPTURE", folder.path().c_str());
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    ViewportI* viewport = viewport_of(device);

    struct Frame {
        float x0, y0, x1, y1;
        RgbC color;
    } frames[] = {{40, 30, 120, 90, kRed}, {0, 0, 10, 10, kBlue}};
    for (const Frame& f : frames) {
        start_frame(device);
        // Bottom kHeight and top 0 make layout y run down, so each quad's layout corners are its
        // pixel corners.
        viewport->set_ortho(box(0, 0, kWidth, kHeight), 0, kWidth, kHeight, 0, -1, 1);
        draw_quad(f.x0, f.y0, f.x1, f.y1, f.color);
        device->end_effects();
        device->end_scene();
        device->end_frame();
    }
    release_device(device);

    const char* names[] = {"frame-00000.png", "frame-00001.png"};
    for (int i = 0; i < 2; ++i) {
        PngImageC image;
        ASSERT_TRUE(read_png_rgb(folder.file(names[i]), image)) << names[i];
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        // The image rows run down like layout rows: a frame of them flipped is the window read back.
        FrameC frame;
        frame.width = image.width;
        frame.height = image.height;
        // Image rows start at the top, so walking them from the last one builds the bottom-first
        // rows FrameC expects.
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = &image.rgb[(size_t(y) * kWidth + size_t(x)) * 3];
                frame.pixels.push_back(RgbC{p[0], p[1], p[2]});
            }
        const Frame& f = frames[i];
        // Layout y runs down and GL rows run up: the red quad from y 30 to 90 covers rows 240 - 90
        // = 150 up to 209, from x 40 with width 80.
        const ColoredRectC drawn{int(f.x0), kHeight - int(f.y1), int(f.x1 - f.x0), int(f.y1 - f.y0), f.color};
        EXPECT_EQ(frame_mismatch(frame, {drawn}), "") << names[i];
    }
    PngImageC none;
    // Only two frames were presented, so no third file may exist.
    EXPECT_FALSE(read_png_rgb(folder.file("frame-00002.png"), none));
}

TEST_F(DriverTest, FrameLimitPostsTheEndMessageOnceAfterThatManyFrames)
{
    set_driver_env("VELMORIX_FRAMES", "3");
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    HWND hwnd = static_cast<HWND>(device->get_window());
    for (int frame = 1; frame <= 6; ++frame) {
        start_frame(device);
        device->end_frame();
        // Because each check removes the message, frames 4 to 6 must find none: the limit posts
        // once, right after frame 3.
        EXPECT_EQ(end_message_waiting(hwnd), frame == 3) << "after frame " << frame;
    }
}

TEST_F(DriverTest, FrameLimitThatIsNoCountIsIgnored)
{
    // Zero, a negative number, a word and a number with trailing text must each count as no limit.
    for (const char* value : {"0", "-2", "three", "3x"}) {
        set_driver_env("VELMORIX_FRAMES", value);
        GraphicsDeviceI* device = bring_up();
        ASSERT_NE(device, nullptr);
        HWND hwnd = static_cast<HWND>(device->get_window());
        for (int frame = 1; frame <= 4; ++frame) {
            start_frame(device);
            device->end_frame();
        }
        EXPECT_FALSE(end_message_waiting(hwnd)) << value;
        // Released on each pass so every value gets a fresh device made after the variable
        // changed.
        release_device(device);
    }
}

struct KeyCase {
    const char* what;
    UINT message;
    WPARAM wparam;
    bool ends_demo;
};

TEST_F(DriverTest, EscapeAndClosingPostTheEndMessageToTheWindow)
{
    const KeyCase cases[] = {
        {"Escape", WM_KEYDOWN, VK_ESCAPE, true},
        {"close", WM_CLOSE, 0, true},
        {"space", WM_KEYDOWN, VK_SPACE, false},
        {"Escape released", WM_KEYUP, VK_ESCAPE, false},
    };
    GraphicsDeviceI* device = bring_up();
    ASSERT_NE(device, nullptr);
    HWND hwnd = static_cast<HWND>(device->get_window());
    for (const KeyCase& c : cases) {
        // SendMessageA runs the window procedure before it returns, so any end message it posts is
        // already queued when checked.
        SendMessageA(hwnd, c.message, c.wparam, 0);
        EXPECT_EQ(end_message_waiting(hwnd), c.ends_demo) << c.what;
        // The player releases the device after its loop; until then the window stays.
        EXPECT_TRUE(IsWindow(hwnd)) << c.what;
    }
}

TEST_F(DriverTest, TraceWritesOneLinePerCall)
{
    ScratchFileC trace("driver_trace");
    // Set before make_device so even the calls made before init are traced.
    set_driver_env("VELMORIX_TRACE", trace.path());
    GraphicsDeviceI* device = make_device();
    ASSERT_NE(device, nullptr);
    device->get_class_family();
    device->get_class_uid();
    device->get_state();
    ViewportI* viewport = viewport_of(device);
    device->load(nullptr);
    // Without a context yet the raster coordinates are the layout point itself (exact, unlike the
    // float arithmetic through the matrices).
    viewport->layout_to_raster(Vec2C(16, 8));
    ASSERT_TRUE(device->init(GetModuleHandleA(nullptr), nullptr, 123, kDeviceModeWindowed, kWidth, kHeight,
                             32, nullptr));
    viewport->set_viewport(box(0, 0, kWidth, kHeight));
    viewport->set_layout(box(0, 0, kWidth, kHeight));
    device->get_window();
    device->begin_frame();
    device->begin_scene();
    device->clear(kFrameClearBuffers, &kFrameClearColor, kFrameClearDepth, kFrameClearStencil);
    device->begin_effects();
    viewport->set_ortho(box(-32, -32, 32, 32), -32, 32, 32, -32, -1, 1);
    viewport->layout_to_window(Vec2C(120, 90));
    viewport->set_perspective(box(0, 0, kWidth, kHeight), 45, 1.5f, 1, 100);
    device->end_effects();
    device->end_scene();
    device->end_frame();
    // A clear after end_frame, with no colour, is still traced, with null in place of the colour.
    device->clear(2, nullptr, 0.5f, 0);
    release_device(device);

    // Each call above appears once and in order, including query_interface from viewport_of and
    // release from release_device; layout_to_window yields (120,150) since y is turned over the
    // 240-pixel height, 240 - 90 = 150.
    const std::vector<std::string> expected = {
        "get_class_family() -> 0x3000001",
        "get_class_uid() -> (0,10000)",
        "get_state() -> 0",
        "query_interface(0x3000002) -> ptr",
        "load(null) -> 3",
        "layout_to_raster((16,8)) -> (16,8)",
        "init(ptr, null, 123, 2, 320, 240, 32, null) -> true",
        "set_viewport((0,0)-(320,240))",
        "set_layout((0,0)-(320,240))",
        "get_window() -> ptr",
        "begin_frame()",
        "begin_scene()",
        "clear(15, (0,0,0,0), 1, 0)",
        "begin_effects()",
        "set_ortho((-32,-32)-(32,32), -32, 32, 32, -32, -1, 1)",
        "layout_to_window((120,90)) -> (120,150)",
        "set_perspective((0,0)-(320,240), 45, 1.5, 1, 100)",
        "end_effects()",
        "end_scene()",
        "end_frame()",
        "clear(2, null, 0.5, 0)",
        "release()",
    };
    // Read only after release_device, so the release() line is in the file too.
    std::ifstream in(trace.path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
}
