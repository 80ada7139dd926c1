// The scene objects' draws on a real OpenGL context: the mesh's interleaved array in its material's colour,
// texture and opacity, the rebuild after a morph, billboard quads facing the view, and the stream's flares
// (read back through feedback) with the state it restores.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include "kit/contracts/file_handle.h"
#include "kit/contracts/image_importable.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "pluginlib/tests/gl_test_context.h"
#include "plugins/orv/scene/billboard_mesh.h"
#include "plugins/orv/scene/facing_quad.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/scene/stream_node.h"
#include "plugins/orv/scene/tests/scene_test_support.h"

namespace {

// The viewport is kSize by kSize pixels, so with identity matrices clip coordinate c lands on
// pixel (c + 1) * 32: the centre is pixel 32, clip -0.75 is pixel 8 and clip 0.875 is pixel 60.
constexpr int kSize = 64;

// An image importable whose texture is one colour; records its bind calls.
class SolidImageC : public ImportableImageI {
public:
    SolidImageC(ClassFamilyC family, const unsigned char (&rgba)[4]) : family_(family)
    {
        for (int i = 0; i < 4; ++i) rgba_[i] = rgba[i];
    }
    // The texture exists only once bind_texture has run, so it is deleted only then; the GL
    // context must still be current when the image goes out of scope.
    ~SolidImageC() override
    {
        if (texture_) glDeleteTextures(1, &texture_);
    }
    // Only the class family, the size getters and bind_texture take part in the draws; the other
    // overrides return neutral values so that the class can be instantiated.
    RootObjectI* create() override { return nullptr; }
    EditObjectI* create_from(EditObjectI*) override { return nullptr; }
    void copy(EditObjectI*) override {}
    void restore(EditObjectI*) override {}
    int save(ChunkWriterI*) override { return 0; }
    int load(ChunkReaderC*) override { return 0; }
    const char* get_file_name() override { return ""; }
    bool load_file(const char*, ImportHostI*) override { return false; }
    void initialize(int, DeviceListC*, TimeBaseC*) override {}
    ClassFamilyC get_class_family() override { return family_; }
    ClassUidC get_class_uid() override { return ClassUidC(1, 2); }
    const char* get_class_name() override { return "Solid"; }
    const char* get_info() override { return ""; }
    int get_duration(TimeBaseC*) override { return -1; }
    double get_first_frame(int) override { return 0; }
    double get_last_frame(int) override { return 0; }
    ClassUidC get_default_effect_uid() override { return ClassUidC(); }
    int get_original_width() override { return 2; }
    int get_original_height() override { return 2; }
    int get_texture_width() override { return 2; }
    int get_bits_per_pixel() override { return 32; }
    uint8_t* get_pixels() override { return nullptr; }
    // Each call is recorded before any GL work, so binds counts every call, including those that
    // reuse the texture. The 2x2 texture is created on the first call only, from four copies of
    // the colour, so any texture coordinate samples exactly rgba_.
    void bind_texture(GraphicsDeviceI* device, uint32_t flags) override
    {
        binds.push_back({device, flags});
        if (!texture_) {
            // 16 bytes are 2 x 2 pixels of 4 channels each, and every pixel is the same colour.
            const unsigned char pixels[16] = {rgba_[0], rgba_[1], rgba_[2], rgba_[3], rgba_[0], rgba_[1],
                                              rgba_[2], rgba_[3], rgba_[0], rgba_[1], rgba_[2], rgba_[3],
                                              rgba_[0], rgba_[1], rgba_[2], rgba_[3]};
            glGenTextures(1, &texture_);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
        // On later calls this is the only bind, so the stored name must stay valid for the whole
        // life of the object.
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The default minifying filter uses mipmaps, which this texture lacks, and that would
        // leave it incomplete and unsampled; nearest filtering on both filters avoids this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // One (device, flags) pair per call, in call order; the tests check both the count and the
    // values.
    std::vector<std::pair<GraphicsDeviceI*, uint32_t>> binds;

private:
    ClassFamilyC family_;
    unsigned char rgba_[4];
    // 0 means no texture has been generated yet, because glGenTextures never returns 0.
    GLuint texture_ = 0;
};

struct Pixel {
    int r, g, b;
};
// GL window coordinates start at the bottom-left, so (1, 1) is the pixel next to the lower-left
// corner. Alpha is read and then dropped.
Pixel pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}
// Exact comparison with no tolerance: the tests only expect channels of 0 or 255.
bool is(Pixel p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; }

// A triangle over the whole viewport in clip coordinates (identity matrices).
std::unique_ptr<MeshNodeC> cover_mesh(bool textured)
{
    std::unique_ptr<MeshNodeC> m(new MeshNodeC());
    // The hypotenuse runs from (3,-1) to (-1,3), which is the line x + y = 2. Every point of the
    // clip square [-1,1]² has x + y ≤ 2, so the triangle covers every pixel of the viewport.
    for (const Vec3C& v : {Vec3C(-1, -1, 0), Vec3C(3, -1, 0), Vec3C(-1, 3, 0)}) m->add_vertex(v);
    // When textured, every corner uses texture vertex 0, which is the centre of the 2x2 texture,
    // so the whole face samples the solid colour.
    for (int i : {0, 1, 2}) {
        m->add_face_index(i);
        if (textured) m->add_texture_face_index(0);
    }
    if (textured) m->add_texture_vertex(Vec2C(0.5f, 0.5f));
    m->compute_normals();
    m->alloc_vertex_array();
    return m;
}

class SceneDrawGl : public ::testing::Test {
protected:
    // If the assert fails, gtest skips the test body but still runs TearDown, which is why
    // TearDown checks the context again before popping anything.
    void SetUp() override
    {
        ASSERT_TRUE(GlTestContextC::shared().ok()) << "no OpenGL context";
        // Every test changes state on one shared context (enables, colours, texture environment).
        // Pushing all server and client attributes here, and popping them in TearDown, keeps one
        // test's state from reaching the next.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glViewport(0, 0, kSize, kSize);
        // Both matrix stacks start from identity, so the vertices in the tests are given directly
        // in clip coordinates.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // With no depth test and no lighting, the flat colour reaches the framebuffer unshaded,
        // and repeated draws are never rejected by depth.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        // The clear is black, so any pixel a draw did not touch reads (0, 0, 0).
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The fixture's own material sits at index 0, the index the meshes draw with unless they
        // are given another one. The pointer stays valid for the life of the fixture.
        materials.list.push_back(&material);
    }
    void TearDown() override
    {
        // This checks for errors raised by the test's own draws before the pops below add any
        // calls.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // If SetUp found no context it pushed nothing, so nothing is popped.
        if (!GlTestContextC::shared().ok()) return;
        // Each matrix mode has its own stack, so both modes are selected and popped, in the
        // reverse order of SetUp.
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
    }

    TestMaterialListC materials;
    MaterialC material;
    // The tests never dereference this pointer. They only compare it with the device recorded by
    // bind_texture, so any distinct non-null value works.
    GraphicsDeviceI* const device = reinterpret_cast<GraphicsDeviceI*>(0x1234);
};

TEST_F(SceneDrawGl, MeshDrawsInItsMaterialColour)
{
    std::unique_ptr<MeshNodeC> m = cover_mesh(false);
    material.diffuse = RgbaC(0, 1, 0, 1);
    // Material 0 is green, and the triangle covers every pixel, so both the centre and a corner
    // pixel must come out green.
    m->draw_vertex_array(device, &materials, 0, 0);
    EXPECT_TRUE(is(pixel(32, 32), 0, 255, 0));
    EXPECT_TRUE(is(pixel(1, 1), 0, 255, 0));
    // The untextured draw must leave texturing disabled.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // The colour's alpha is the wire colour's alpha times the material's opacity.
    m->set_wire_color(RgbaC(0, 0, 0, 0.5f));
    material.opacity = 0.5f;
    m->draw_vertex_array(device, &materials, 0, 0);
    float colour[4];
    // After the draw, the current colour is the last colour the draw set. Its alpha is 0.5 × 0.5 =
    // 0.25, while green still comes from the diffuse colour and not from the wire colour's 0.
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[3], 0.25f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
}

TEST_F(SceneDrawGl, MeshWithoutAMaterialDrawsWhite)
{
    std::unique_ptr<MeshNodeC> m = cover_mesh(false);
    // Index 7 is past the one-entry list, so get_material returns null and the mesh falls back to
    // white.
    m->set_material_index(7);
    m->draw_vertex_array(device, &materials, 0, 0);
    EXPECT_TRUE(is(pixel(32, 32), 255, 255, 255));
    // The clear ensures the second check sees only the second draw.
    glClear(GL_COLOR_BUFFER_BIT);
    m->set_material_index(-1);
    // With no material list at all, the draw must also fall back to white.
    m->draw_vertex_array(device, nullptr, 0, 0);
    EXPECT_TRUE(is(pixel(32, 32), 255, 255, 255));
}

TEST_F(SceneDrawGl, MaterialTextureIsBoundWithTheSceneFlags)
{
    const unsigned char blue[4] = {0, 0, 255, 255};
    // The class family is what decides whether the material's texture gets bound, as the second
    // half of this test shows.
    SolidImageC image(ClassFamilyC(kFamilyImageImportable), blue);
    // The handle starts with file index 0 and no importable; set_importable attaches the solid
    // blue image.
    std::unique_ptr<FileHandleC> handle = std::move(make_file_handles(1)[0]);
    handle->set_importable(&image);
    material.set_texture(handle.get());
    std::unique_ptr<MeshNodeC> m = cover_mesh(true);
    // Modulate multiplies each texel by the draw colour. It is set explicitly so that the result
    // does not depend on whatever environment mode was current before.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    m->draw_vertex_array(device, &materials, 0, 0);
    EXPECT_TRUE(is(pixel(32, 32), 0, 0, 255));
    ASSERT_EQ(image.binds.size(), 1u);
    EXPECT_EQ(image.binds[0].first, device);
    EXPECT_EQ(image.binds[0].second, 0x28u);
    // The draw must switch texturing off again after drawing.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // An importable of another family has no texture to bind: the mesh draws untextured.
    SolidImageC not_an_image(ClassFamilyC(kFamilyImportable), blue);
    // The material still refers to the same handle, so the next draw sees the newly attached
    // importable.
    handle->set_importable(&not_an_image);
    glClear(GL_COLOR_BUFFER_BIT);
    m->draw_vertex_array(device, &materials, 0, 0);
    EXPECT_TRUE(is(pixel(32, 32), 255, 255, 255));
    EXPECT_TRUE(not_an_image.binds.empty());
    // This unbinds the test texture before the images are destroyed at the end of the scope, which
    // deletes their textures.
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(SceneDrawGl, MorphedMeshRebuildsItsArrayAtTheDraw)
{
    // Target 0 covers the left half of the viewport, target 1 the right half.
    MeshNodeC m;
    // The base vertices are all zero, so the drawn positions come only from the weighted morph
    // targets.
    for (int i = 0; i < 3; ++i) m.add_vertex(Vec3C());
    for (int i : {0, 1, 2}) m.add_face_index(i);
    m.get_morph_targets()->push_back({Vec3C(-1, -1, 0), Vec3C(0, -1, 0), Vec3C(-1, 3, 0)});
    m.get_morph_targets()->push_back({Vec3C(0, -1, 0), Vec3C(1, -1, 0), Vec3C(1, 3, 0)});
    // At tick 0 the weights are {1, 0}, so only target 0 counts; at tick 100 they are {0, 1}, so
    // only target 1 counts.
    m.set_morph_controller(morph_controller({{0, {1, 0}}, {100, {0, 1}}}));
    m.compute_normals();
    m.alloc_vertex_array();
    // Pixel (8, 8) is clip (-0.75, -0.75). At y = -0.75, target 0 spans x from -1 to -0.0625 and
    // target 1 spans x from 0.0625 to 1, so pixel 8 lies only in the left triangle and pixel 60 (x
    // = 0.875) lies only in the right one.
    for (int tick : {0, 100}) {
        glClear(GL_COLOR_BUFFER_BIT);
        // Evaluating before the draw gives it the weights for this tick. A non-stale array after
        // the draw shows that the draw rebuilt it.
        m.evaluate(tick, 0);
        m.draw_vertex_array(device, &materials, tick, 0);
        EXPECT_FALSE(m.array_stale());
        // Comparing against a bool also checks that the other half of the viewport stays black.
        EXPECT_EQ(is(pixel(8, 8), 255, 255, 255), tick == 0) << tick;
        EXPECT_EQ(is(pixel(60, 8), 255, 255, 255), tick == 100) << tick;
    }
}

TEST_F(SceneDrawGl, BillboardQuadsFaceTheView)
{
    // The single vertex at the origin becomes the centre of the one quad.
    BillboardMeshC b;
    b.add_vertex(Vec3C(0, 0, 0));
    b.add_custom_attribute(FloatParamC::create_new(nullptr, "size_x", 0.25f, 0, 1, true, 0, 0, 0.01f));
    b.add_custom_attribute(FloatParamC::create_new(nullptr, "size_y", 0.5f, 0, 1, true, 0, 0, 0.01f));
    // The recorder is in scope while the attributes are bound, so any lookup warning would be
    // recorded instead of shown.
    BoxRecorderC boxes;
    b.bind_custom_attributes();
    b.alloc_vertex_array();
    material.diffuse = RgbaC(1, 0, 0, 1);
    // x from -0.25 to 0.25 (pixels 24 to 40), y from -0.5 to 0.5 (16 to 48) on screen, also when the view is
    // turned a quarter about the viewing axis: the quad turns with it.
    for (bool turned : {false, true}) {
        glClear(GL_COLOR_BUFFER_BIT);
        // The matrix is reset on each pass because glRotatef multiplies onto the current modelview
        // matrix.
        glLoadIdentity();
        if (turned) glRotatef(90, 0, 0, 1);
        b.evaluate(0, 0);
        b.draw_vertex_array(device, &materials, 0, 0);
        // The half extents in pixels are 0.25 × 32 = 8 and 0.5 × 32 = 16.
        const int half_w = 8, half_h = 16;
        // These points lie a pixel or two inside the top-right and bottom-left corners, so they
        // must be red.
        EXPECT_TRUE(is(pixel(32 + half_w - 2, 32 + half_h - 2), 255, 0, 0)) << turned;
        EXPECT_TRUE(is(pixel(32 - half_w + 1, 32 - half_h + 1), 255, 0, 0)) << turned;
        // Just outside the right and top edges must be black. A quad that did not turn with the
        // view would be 32 pixels wide and 16 tall, so pixel (42, 32) would be red and (38, 46)
        // black, and both checks would fail.
        EXPECT_TRUE(is(pixel(32 + half_w + 2, 32), 0, 0, 0)) << turned;
        EXPECT_TRUE(is(pixel(32, 32 + half_h + 2), 0, 0, 0)) << turned;
    }
}

TEST_F(SceneDrawGl, StreamSendsItsFlaresAndRestoresTheState)
{
    StreamNodeC s;
    // threads 2 and flares 3 are the counts behind the 24 corners expected below: 2 × 3 flares
    // with 4 corners each.
    for (auto [name, value] :
         {std::pair<const char*, int>{"threads", 2}, {"flares", 3}, {"size_x", 10}, {"size_y", 10}})
        s.add_custom_attribute(IntParamC::create_new(nullptr, name, value, 0, 1, true, 0, 0, 1));
    s.add_custom_attribute(FloatParamC::create_new(nullptr, "length_", 8.0f, 0, 1, true, 0, 0, 0.01f));
    BoxRecorderC boxes;
    s.bind_custom_attributes();
    // Tick 250 is used throughout: for evaluate, for both draws and for for_each_flare, so all of
    // them see the same flare positions.
    s.evaluate(0, 250);
    // SetUp left the modelview matrix current, so this scales the scene: the 10-unit flare size
    // becomes 1 in clip coordinates.
    glScalef(0.1f, 0.1f, 0.1f);
    // The colour is set before the draw so that the check below can show the draw restored it.
    glColor4f(0.25f, 0.5f, 0.75f, 1);

    std::vector<GLfloat> feedback(4096);
    // The feedback buffer must be given before feedback mode is entered. In feedback mode nothing
    // is rasterized: each vertex is written as 3 floats of window x, y and depth. glRenderMode
    // then returns the number of floats written.
    glFeedbackBuffer(GLsizei(feedback.size()), GL_3D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    s.draw_vertex_array(device, &materials, 0, 250);
    const GLint used = glRenderMode(GL_RENDER);

    // What the draw should send: every flare's quad around its centre, seen through the scaled view.
    const float view[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1};
    const FacingQuadC quad = facing_quad(view, 0, 10, 10);
    std::vector<Vec3C> expected;
    s.for_each_flare(250, [&](const Vec3C& c) {
        for (const Vec3C& corner : quad.corner) {
            // Each corner offset is added to the centre in scene units and then scaled, as the
            // modelview matrix does.
            const Vec3C p = (c + corner) * 0.1f;
            // This converts to window coordinates for the 64-pixel viewport and the default depth
            // range: for example, p.x = 0.1 gives x = 35.2 and p.z = 0 gives depth 0.5.
            expected.push_back(Vec3C((p.x + 1) * 32, (p.y + 1) * 32, (p.z + 1) * 0.5f));
        }
    });
    ASSERT_EQ(expected.size(), 24u);
    std::vector<Vec3C> sent;
    // Each record is a token, a vertex count n and then n × 3 floats, so i moves on by 2 + 3n.
    // Every record must be a polygon.
    for (GLint i = 0; i < used;) {
        ASSERT_EQ(GLint(feedback[size_t(i)]), GL_POLYGON_TOKEN);
        const int n = int(feedback[size_t(i) + 1]);
        for (int k = 0; k < n; ++k) {
            const GLfloat* v = &feedback[size_t(i) + 2 + 3 * size_t(k)];
            sent.push_back(Vec3C(v[0], v[1], v[2]));
        }
        i += 2 + 3 * n;
    }
    // The driver may hand quads back as polygons starting at another corner, or as two triangles each: compare
    // the vertices as sets.
    auto holds = [](const std::vector<Vec3C>& list, const Vec3C& e) {
        for (const Vec3C& v : list)
            if (std::abs(v.x - e.x) < 1e-3f && std::abs(v.y - e.y) < 1e-3f && std::abs(v.z - e.z) < 1e-3f)
                return true;
        return false;
    };
    // Triangles repeat shared corners, so at least as many vertices as corners must have been
    // sent.
    EXPECT_GE(sent.size(), expected.size());
    // Checking in both directions means every expected corner was sent and nothing outside the
    // expected set was sent.
    for (const Vec3C& e : expected) EXPECT_TRUE(holds(sent, e)) << e.x << ", " << e.y << ", " << e.z;
    for (const Vec3C& v : sent) EXPECT_TRUE(holds(expected, v)) << v.x << ", " << v.y << ", " << v.z;

    // Feedback mode still applies state changes, so the state after the draw can be checked:
    // blending and texturing off, depth writes on, and green back at the 0.5 set before the draw.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLboolean depth_mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
    EXPECT_TRUE(depth_mask);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);

    // Drawn for real, the white additive flares light the screen.
    s.draw_vertex_array(device, &materials, 0, 250);
    // The point midway between the first flare's first and third corners is the point sampled for
    // the first flare.
    const Vec3C first = expected[0];
    const Vec3C third = expected[2];
    EXPECT_TRUE(is(pixel(int((first.x + third.x) / 2), int((first.y + third.y) / 2)), 255, 255, 255));
}

}  // namespace
