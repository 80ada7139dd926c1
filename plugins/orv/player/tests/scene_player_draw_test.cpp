// The scene player's draw on an offscreen Mesa context, read back at pixels worked out by hand: the
// projection of a known camera, every render mode on a small known scene, fog of each mode at a known
// distance, lighting on and off, a textured face, degenerate cameras, lights and materials, and a tree
// deeper than the modelview stack; natively also the order of the cartoon outline's state calls.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/int_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/time_base.h"
#include "host/player_objects.h"
#include "pluginlib/tests/gl_test_context.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/player/scene_player_effect.h"
#include "plugins/orv/player/scene_player_math.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"
#include "plugins/orv/player/tests/scene_player_test_support.h"
#if !defined(_WIN32)
#include "plugins/orv/player/tests/gl_call_log.h"
#endif

namespace {

using namespace player_test;

constexpr int kSize = 64;
constexpr float kHalfPi = 1.5707964f;

// Group indices and parameter ids used below.
enum : int { kTransform = 0, kAttributes = 1, kRender = 2, kFog = 3, kBorder = 4 };
enum : int { kAttrCamera = 2, kAttrMode = 3, kAttrWire = 4 };
enum : int { kAmbient = 0, kLighting = 1, kLineWidth = 39, kDepthTest = 15 };
enum : int { kOffsetFactor = 36, kOffsetUnits = 37 };

// One triangle facing the camera at distance 10: with a field of view of 90 degrees it lands on the
// window corners (16, 16.5), (48, 16.5) and (32, 48), so its bottom edge runs through pixel centres.
MeshC front_triangle()
{
    MeshC mesh;
    mesh.corners = {{-5, -4.84375f, 0}, {5, -4.84375f, 0}, {0, 5, 0}};
    return mesh;
}

// A camera at (0, 0, 10) looking at the origin.
std::string front_camera(float fov = kHalfPi, float roll = 0.0f)
{
    return camera_block("Front", 0, 0, 10, 0, 0, 0, fov, 0.0f, 100.0f, roll);
}

class ScenePlayerDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static GlTestContextC* context = new GlTestContextC(kSize, kSize);
        context_ok_ = context->ok();
    }

    void SetUp() override
    {
        ASSERT_TRUE(context_ok_) << "no offscreen OpenGL context";
        module_state_.reset(new scene_test::ModuleStateGuardC(true));
        device_ = new PlayerTestDeviceC(kSize, kSize);
        devices_->add(device_);
        // The state earlier draws leave behind, put back to OpenGL's defaults.
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_FOG);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glLineWidth(1);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        while (glGetError() != GL_NO_ERROR) {}
    }

    // Imports the scene and makes an effect over the whole frame playing it without lighting or ambient.
    ScenePlayerEffectC* play(const std::string& text, int mode)
    {
        scene_ = import_scene(text, &host_);
        EXPECT_NE(scene_, nullptr);
        if (!scene_) return nullptr;
        handle_ = handle_of(scene_.get());
        effect_.reset(new ScenePlayerEffectC());
        effect_->set_default_file(handle_.get());
        set(effect_.get(), kTransform, 0, {32, 32});
        set(effect_.get(), kAttributes, 0, {64, 64});
        set(effect_.get(), kAttributes, kAttrMode, {float(mode)});
        set(effect_.get(), kRender, kLighting, {0});
        set(effect_.get(), kRender, kAmbient, {0, 0, 0, 1});
        return effect_.get();
    }

    void draw(int time = 0)
    {
        TimeBaseC base(120, 4, 2);
        effect_->eval_state(time, &base);
        effect_->render(devices_.get());
        glFinish();
    }

    // Every matrix OpenGL holds is finite and no error was raised.
    void expect_usable_state()
    {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        float m[16];
        for (GLenum which : {GLenum(GL_MODELVIEW_MATRIX), GLenum(GL_PROJECTION_MATRIX)}) {
            glGetFloatv(which, m);
            for (float v : m) EXPECT_TRUE(std::isfinite(v)) << "matrix " << which;
        }
    }

    void TearDown() override
    {
        effect_.reset();
        handle_.reset();
        // The importer is released with the handle's test stand-in gone; the handle never owned it.
        scene_.reset();
    }

    static bool context_ok_;
    std::unique_ptr<scene_test::ModuleStateGuardC> module_state_;
    std::unique_ptr<DeviceListC> devices_ = make_device_list();
    PlayerTestDeviceC* device_ = nullptr;
    TestHostC host_;
    std::unique_ptr<SceneImporterC> scene_;
    std::unique_ptr<FileHandleC> handle_;
    std::unique_ptr<ScenePlayerEffectC> effect_;
};

bool ScenePlayerDrawTest::context_ok_ = false;

const PixelC kBlackPixel{0, 0, 0, 0};

// Also: "Scale" sets the aspect, and the camera's roll turns the view.
TEST_F(ScenePlayerDrawTest, KnownCameraProjectsTheTriangleOntoKnownPixels)
{
    ASSERT_TRUE(
        play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(front_triangle()), 3));
    draw();
    const PixelC white{255, 255, 255, 255};
    // Just inside and just outside each corner.
    EXPECT_EQ(pixel_mismatch(18, 17, white), "");
    EXPECT_EQ(pixel_mismatch(14, 17, kBlackPixel), "");
    EXPECT_EQ(pixel_mismatch(45, 17, white), "");
    EXPECT_EQ(pixel_mismatch(50, 17, kBlackPixel), "");
    EXPECT_EQ(pixel_mismatch(32, 46, white), "");
    EXPECT_EQ(pixel_mismatch(32, 50, kBlackPixel), "");
    EXPECT_EQ(pixel_mismatch(32, 15, kBlackPixel), "");
    // Radians to degrees, and near + 1.
    EXPECT_FLOAT_EQ(device_->viewport().fov, 90.0f);
    EXPECT_EQ(device_->viewport().aspect, 1.0f);
    EXPECT_EQ(device_->viewport().z_near, 1.0f);
    EXPECT_EQ(device_->viewport().z_far, 100.0f);
    expect_usable_state();

    // "Scale" (2, 1) with "Size" (32, 64) keeps the box on the frame and gives aspect 2: x is halved.
    SetUp();
    ASSERT_TRUE(
        play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(front_triangle()), 3));
    set(effect_.get(), kTransform, 1, {2, 1});
    set(effect_.get(), kAttributes, 0, {32, 64});
    draw();
    EXPECT_EQ(pixel_mismatch(38, 17, white), "");
    EXPECT_EQ(pixel_mismatch(42, 17, kBlackPixel), "");
    EXPECT_EQ(effect_->get_aspect(), 2.0f);

    // A roll of a quarter turn: eye-space (x, y) becomes (y, -x), the apex goes to (48, 32).
    SetUp();
    ASSERT_TRUE(play(scene_block() + material_list({{1, 1, 1}}) + front_camera(kHalfPi, kHalfPi) +
                         geom_object(front_triangle()),
                     3));
    draw();
    EXPECT_EQ(pixel_mismatch(45, 32, white), "");
    EXPECT_EQ(pixel_mismatch(32, 46, kBlackPixel), "");
    expect_usable_state();
}

// The render modes on one triangle: which colour lands inside it and on its bottom edge (row 16).
TEST_F(ScenePlayerDrawTest, EachModeColoursTheTriangleAsWorkedOut)
{
    struct Case {
        int mode;
        bool colours;
        PixelC inside, edge, below;
    };
    const PixelC diffuse{255, 128, 64, 255}, wire{0, 255, 0, 255}, magenta{255, 0, 255, 255};
    const Case cases[] = {
        {0, false, kBlackPixel, wire, wire},        // node wire colour, lines only (3 pixels wide)
        {1, false, kBlackPixel, magenta, magenta},  // the effect's wire colour
        {3, false, diffuse, diffuse, kBlackPixel},  // material diffuse
        {4, false, diffuse, diffuse, wire},         // cartoon: 3 pixel outline below the fill
        {5, false, diffuse, diffuse, kBlackPixel},  // flat, unlit: the diffuse colour
        {6, true, {255, 64, 32, 255}, {255, 64, 32, 255}, kBlackPixel},  // (red + diffuse) / 2
        {6, false, diffuse, diffuse, kBlackPixel},                       // no colour vertices: as material
        {7, true, {255, 0, 0, 255}, {255, 0, 0, 255}, kBlackPixel},      // the colour vertices alone
        {7, false, diffuse, diffuse, kBlackPixel},
        {9, false, kBlackPixel, kBlackPixel, kBlackPixel},  // no such mode (from a document): nothing
        {-1, false, kBlackPixel, kBlackPixel, kBlackPixel},
        {1000, false, kBlackPixel, kBlackPixel, kBlackPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.colours ? " with colour vertices" : ""));
        SetUp();
        MeshC mesh = front_triangle();
        if (c.colours) mesh.colours = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
        ASSERT_TRUE(play(
            scene_block() + material_list({{1, 0.5f, 0.25f}}) + front_camera() + geom_object(mesh), c.mode));
        set(effect_.get(), kAttributes, kAttrWire, {1, 0, 1, 1});
        set(effect_.get(), kRender, kLineWidth, {3});
        if (c.mode < 0 || c.mode > 8) {
            // Only a document holds such a value: the parameter's own set clamps it into 0 .. 8.
            IntParamC stored(nullptr, "Mode", c.mode, 3, 2, true, 0, 0, 1);
            ASSERT_TRUE(chunk_ok(
                param_test::round_trip(&stored, effect_->get_gizmo(kAttributes)->get_param(kAttrMode))));
        }
        draw();
        EXPECT_EQ(effect_->get_render_mode(), c.mode);
        EXPECT_EQ(pixel_mismatch(32, 30, c.inside), "");
        EXPECT_EQ(pixel_mismatch(32, 16, c.edge), "");
        EXPECT_EQ(pixel_mismatch(32, 15, c.below), "");
        expect_usable_state();
    }
}

#if !defined(_WIN32)
// The logged calls whose names begin with one of the prefixes.
std::vector<std::string> calls_named(const std::vector<std::string>& calls,
                                     std::initializer_list<std::string> prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls)
        for (const std::string& prefix : prefixes)
            if (call.compare(0, prefix.size(), prefix) == 0) kept.push_back(call);
    return kept;
}

// Mode 4's outline: the line polygon mode, then the polygon offset lowered by one, the loop, the offset back
// and the fill, in that order.
TEST_F(ScenePlayerDrawTest, CartoonOutlineSetsTheLineModeBeforeItsPolygonOffset)
{
    ASSERT_TRUE(
        play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(front_triangle()), 4));
    set(effect_.get(), kRender, kOffsetFactor, {3});
    set(effect_.get(), kRender, kOffsetUnits, {5});
    draw();
    GlCallLogC log;
    for (unsigned i = 0; i < scene_->get_top_node_count(); ++i)
        effect_->draw_node(device_, scene_->get_top_node(i), effect_->get_scene_tick(), 0);
    const std::vector<std::string> expected = {
        "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)",
        "glPolygonOffset(2, 4)",
        "glBegin(GL_LINE_LOOP)",
        "glEnd()",
        "glPolygonOffset(3, 5)",
        "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)",
        "glBegin(GL_TRIANGLES)",
        "glEnd()",
    };
    EXPECT_EQ(calls_named(log.calls, {"glPolygon", "glBegin", "glEnd"}), expected);
    expect_usable_state();
}
#endif

// A mesh node at the position, with no turn and scale 1; a quad of half size 0.9375 in its own x and y in
// the material, when one is given.
MeshNodeC* tree_node(const Vec3C& position, int material = -1)
{
    MeshNodeC* node = new MeshNodeC();
    node->set_position(position);
    node->set_scale(Vec3C(1, 1, 1));
    if (material < 0) return node;
    node->set_material_index(material);
    const float q = 0.9375f;
    for (const Vec3C& v : {Vec3C(-q, -q, 0), Vec3C(q, -q, 0), Vec3C(q, q, 0), Vec3C(-q, q, 0)})
        node->add_vertex(v);
    for (int i : {0, 1, 2, 0, 2, 3}) node->add_face_index(i);
    return node;
}

// A tree 100 levels deep, far past the 32 matrices of the modelview stack, drawn with the whole stack free
// and with the stack already full: root R at (-2.125, -0.3125), a chain C2 .. C100 under it, and R's second
// child S at (-1, -2.8125), drawn after the chain. Every chain node moves by 0.0625 along its parent's x;
// C50 also turns a quarter about z, so that below it x runs along the frame's y (and y along -x), and C75
// scales by (1, 2, 1) along a scale axis turned a quarter about z, which doubles its own x. So C2 .. C50
// step 0.0625 along the frame's x (49 steps), C51 .. C75 0.0625 along y (25 steps) and C76 .. C100 0.125
// along y (25 steps): the leaf C100 sits at (-2.125 + 3.0625, -0.3125 + 1.5625 + 3.125) = (0.9375, 4.375).
// Its quad (half size 0.9375 in its own x and y) spans x 0 .. 1.875 (its own y) and y 2.5 .. 6.25 (its own
// x, doubled); S's spans -4.0625 .. -2.1875 on both axes around (-3.125, -3.125). The camera at distance
// 10 with a field of view of 90 degrees maps p to 32 + 3.2 p on the window, so the leaf's red quad covers
// pixels x 32 .. 37 and y 40 .. 51, S's blue quad pixels 19 .. 24 on both axes, every edge on a pixel
// border.
TEST_F(ScenePlayerDrawTest, TreeDeeperThanTheMatrixStackDrawsEveryNodeWhereItsTransformsPutIt)
{
    GLint max_depth = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &max_depth);
    ASSERT_LT(max_depth, 100) << "the chain would fit on the stack";
    const float h = std::sqrt(0.5f);
    for (bool full_stack : {false, true}) {
        SCOPED_TRACE(full_stack ? "stack already full" : "stack free");
        SetUp();
        ASSERT_TRUE(play(scene_block() + material_list({{1, 0, 0}, {0, 0, 1}}) + front_camera(), 3));
        MeshNodeC* root = tree_node(Vec3C(-2.125f, -0.3125f, 0));
        scene_->get_top_nodes().push_back(root);
        SceneNodeC* parent = root;
        for (int level = 2; level <= 100; ++level) {
            MeshNodeC* node = tree_node(Vec3C(0.0625f, 0, 0), level == 100 ? 0 : -1);
            if (level == 50) node->set_rotation(QuatC(0, 0, -h, h));  // the draw turns by +90 degrees
            if (level == 75) {
                node->set_scale(Vec3C(1, 2, 1));
                node->set_scale_axis(QuatC(0, 0, h, h));
            }
            parent->add_child(node);
            parent = node;
        }
        root->add_child(tree_node(Vec3C(-1, -2.8125f, 0), 1));

        glMatrixMode(GL_MODELVIEW);
        GLint before = 0, after = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
        const int pushed = full_stack ? max_depth - before : 0;
        for (int i = 0; i < pushed; ++i) glPushMatrix();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
        if (full_stack) {
            EXPECT_EQ(before, max_depth);
        }
        draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        EXPECT_EQ(after, before);

        const PixelC red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool leaf = x >= 32 && x <= 37 && y >= 40 && y <= 51;
                const bool sibling = x >= 19 && x <= 24 && y >= 19 && y <= 24;
                const std::string mismatch = pixel_mismatch(x, y, leaf ? red : sibling ? blue : kBlackPixel);
                if (!mismatch.empty() && ++wrong <= 8) ADD_FAILURE() << mismatch;
            }
        EXPECT_EQ(wrong, 0);
        for (int i = 0; i < pushed; ++i) glPopMatrix();
        expect_usable_state();
    }
}

#if !defined(_WIN32)
// A tree that fits on the stack gets the Part's calls: per node a push, its transform (no turns here: angle
// 0, negated, about x) and, after its children, a pop. A chain deeper than the stack pushes only while the
// stack has room and pops as often; each node past it loads its own matrix and then its parent's.
TEST_F(ScenePlayerDrawTest, NodesPushWhileTheStackHasRoomAndLoadTheirMatricesPastIt)
{
    ASSERT_TRUE(play(scene_block() + material_list({{1, 0, 0}}) + front_camera(), 3));
    MeshNodeC* root = tree_node(Vec3C(1, 2, 3));
    root->add_child(tree_node(Vec3C(0.5f, 0, 0), 0));
    scene_->get_top_nodes().push_back(root);
    draw();
    {
        GlCallLogC log;
        effect_->draw_node(device_, root, effect_->get_scene_tick(), 0);
        const std::string no_turn = "glRotatef(-0, 1, 0, 0)";
        const std::vector<std::string> expected = {
            "glPushMatrix()", "glTranslatef(1, 2, 3)",   no_turn, no_turn, "glScalef(1, 1, 1)", no_turn,
            "glPushMatrix()", "glTranslatef(0.5, 0, 0)", no_turn, no_turn, "glScalef(1, 1, 1)", no_turn,
            "glPopMatrix()",  "glPopMatrix()",
        };
        EXPECT_EQ(calls_named(log.calls, {"glPush", "glPop", "glLoad", "glTranslate", "glRotate", "glScale"}),
                  expected);
    }

    MeshNodeC* chain = tree_node(Vec3C(0.0625f, 0, 0));
    scene_->get_top_nodes().push_back(chain);
    for (int level = 2; level <= 100; ++level) {
        MeshNodeC* node = tree_node(Vec3C(0.0625f, 0, 0));
        chain->add_child(node);
        chain = node;
    }
    GLint depth = 0, max_depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &max_depth);
    const int room = max_depth - depth;
    GlCallLogC log;
    effect_->draw_node(device_, scene_->get_top_nodes().back(), effect_->get_scene_tick(), 0);
    int pushes = 0, pops = 0, loads = 0;
    size_t last_push = 0, first_load = log.calls.size();
    for (size_t i = 0; i < log.calls.size(); ++i) {
        const std::string& call = log.calls[i];
        if (call == "glPushMatrix()") ++pushes, last_push = i;
        if (call == "glPopMatrix()") ++pops;
        if (call == "glLoadMatrixf()" && ++loads == 1) first_load = i;
    }
    EXPECT_EQ(pushes, room);
    EXPECT_EQ(pops, room);
    EXPECT_EQ(loads, 2 * (100 - room));
    EXPECT_LT(last_push, first_load);
    expect_usable_state();
}
#endif

// The matrix a node past the stack loads is the one OpenGL's own calls build where the stack
// has room: a transform with every part over a parent that turns, moves and scales.
TEST_F(ScenePlayerDrawTest, ComposedNodeMatrixIsTheOneOpenGLsCallsBuild)
{
    QuatC rotation(0, 0, 0, 1), axis(0, 0, 0, 1);
    rotation.set_axis_angle(0.3f, -0.5f, 0.8f, 0.7f);
    axis.set_axis_angle(-2.0f, 0.5f, 1.0f, 1.1f);
    const NodeTransformC t =
        node_transform(Vec3C(0.3f, -1.7f, 2.5f), rotation, axis, Vec3C(1.5f, 0.25f, -2.0f));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30, 1, 1, 0);
    glTranslatef(4, -2, -7);
    glScalef(1, 2, 0.5f);
    float composed[16], by_opengl[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, composed);
    multiply_node_transform(composed, t);

    glTranslatef(0.3f, -1.7f, 2.5f);
    float x = 0, y = 0, z = 0, angle = 0;
    rotation.get_axis_angle(&x, &y, &z, &angle);
    glRotatef(angle * -57.2957763671875f, x, y, z);
    axis.get_axis_angle(&x, &y, &z, &angle);
    glRotatef(angle * -57.2957763671875f, x, y, z);
    glScalef(1.5f, 0.25f, -2.0f);
    (-axis).get_axis_angle(&x, &y, &z, &angle);
    glRotatef(angle * -57.2957763671875f, x, y, z);
    glGetFloatv(GL_MODELVIEW_MATRIX, by_opengl);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed[i], by_opengl[i], 1e-5f) << i;
    glLoadIdentity();
    expect_usable_state();
}

// Mode 2 fills the depth buffer first, so a line behind the mesh's own face is hidden; with "Depth Test"
// 0 it draws only the lines, and the hidden line shows.
TEST_F(ScenePlayerDrawTest, FillAndWireHidesLinesBehindTheMeshUnlessDepthTestIsOff)
{
    MeshC mesh = front_triangle();
    // A face at distance 20 whose first edge runs across the frame through pixel row 32.
    mesh.corners.insert(mesh.corners.end(), {{-20, 0.3125f, -10}, {20, 0.3125f, -10}, {0, -15, -10}});
    for (float depth_test : {1.0f, -1.0f, 0.0f}) {
        SCOPED_TRACE(depth_test);
        SetUp();
        ASSERT_TRUE(play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(mesh), 2));
        set(effect_.get(), kAttributes, kAttrWire, {1, 1, 0, 1});
        set(effect_.get(), kRender, kDepthTest, {depth_test});
        if (depth_test < 0) glEnable(GL_DEPTH_TEST);  // "N/A" leaves the depth test as it was
        draw();
        const PixelC yellow{255, 255, 0, 255};
        EXPECT_EQ(pixel_mismatch(4, 32, yellow), "");
        EXPECT_EQ(pixel_mismatch(32, 32, depth_test != 0 ? kBlackPixel : yellow), "");
        // The fill wrote no colour, only depth.
        EXPECT_EQ(pixel_mismatch(32, 24, kBlackPixel), "");
        GLint mask[4];
        glGetIntegerv(GL_COLOR_WRITEMASK, mask);
        EXPECT_EQ(mask[0], GL_TRUE);
        expect_usable_state();
    }
}

// A tent of two faces meeting at a ridge along x = 0, tilted 45 degrees each, under a light far in front:
// flat shading gives each face n.L = cos 45 (180 of 255); smooth shading has the ridge's normal face the
// light (255) and fades towards the outer corners; without lighting both are the plain diffuse colour.
TEST_F(ScenePlayerDrawTest, FlatAndSmoothShadingAndLightingOnAndOff)
{
    MeshC tent;
    tent.corners = {{0, -5, 0}, {0, 5, 0}, {-5, 0, -5}, {0, 5, 0}, {0, -5, 0}, {5, 0, -5}};
    const std::string scene = scene_block() + material_list({{1, 1, 1}}, 0.5f, 0.0f) + front_camera() +
                              light_block("Far", 0, 0, 10000) + geom_object(tent);
    struct Case {
        int mode;
        int lighting;
        int near_ridge_min, near_ridge_max;
    };
    const Case cases[] = {{5, 1, 177, 183}, {3, 1, 232, 255}, {3, 0, 253, 255}, {5, 0, 253, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " lighting " + std::to_string(c.lighting));
        SetUp();
        ASSERT_TRUE(play(scene, c.mode));
        set(effect_.get(), kRender, kLighting, {float(c.lighting)});
        draw();
        for (int x : {30, 33}) {
            const PixelC p = pixel_at(x, 32);
            EXPECT_GE(p.r, c.near_ridge_min) << x;
            EXPECT_LE(p.r, c.near_ridge_max) << x;
        }
        EXPECT_EQ(bool(glIsEnabled(GL_LIGHTING)), c.lighting == 1);
        EXPECT_FALSE(glIsEnabled(GL_LIGHT0)) << "the scene's lights are switched off after the draw";
        expect_usable_state();
    }
}

TEST_F(ScenePlayerDrawTest, LightingWithoutLightsStillEnablesLightingAndNotApplicableLeavesIt)
{
    ASSERT_TRUE(
        play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(front_triangle()), 3));
    set(effect_.get(), kRender, kLighting, {1});
    draw();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // Lit by nothing: the global ambient is 0, so the face is black.
    EXPECT_EQ(pixel_mismatch(32, 30, kBlackPixel), "");

    set(effect_.get(), kRender, kLighting, {-1});
    glDisable(GL_LIGHTING);
    draw();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// Linear fog from 0 to 20 at distance 10 is half the fog colour; exp with density 0.1 keeps e^-1 of the
// colour, exp2 with density 0.05 e^-0.25.
TEST_F(ScenePlayerDrawTest, FogOfEachModeAtAKnownDistance)
{
    struct Case {
        int mode;
        float density;
        PixelC expected;
    };
    const Case cases[] = {
        {0, 0.1f, {255, 0, 0, 255}},
        {1, 0.1f, {128, 0, 128, 255}},
        {2, 0.1f, {94, 0, 161, 255}},
        {3, 0.05f, {199, 0, 56, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        ASSERT_TRUE(play(
            scene_block() + material_list({{1, 0, 0}}) + front_camera() + geom_object(front_triangle()), 3));
        set(effect_.get(), kFog, 0, {float(c.mode)});
        set(effect_.get(), kFog, 1, {0, 0, 1, 1});
        set(effect_.get(), kFog, 2, {c.density});
        set(effect_.get(), kFog, 3, {0});
        set(effect_.get(), kFog, 4, {20});
        glEnable(GL_FOG);  // mode 0 switches it off before the nodes are drawn
        draw();
        EXPECT_EQ(pixel_mismatch(32, 30, c.expected, 3), "");
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        expect_usable_state();
    }
}

// The texture of the test image: (0,0) red, (1,0) green, (0,1) blue, (1,1) white, nearest filtering.
TEST_F(ScenePlayerDrawTest, TexturedFaceShowsTheTexelsItsCoordinatesName)
{
    MeshC mesh = front_triangle();
    mesh.texcoords = {{0, 0}, {1, 0}, {0.5f, 1}};
    ASSERT_TRUE(play(scene_block() + material_list({{1, 1, 1}}, 0.5f, 0.0f, 1.0f, "checks.png") +
                         front_camera() + geom_object(mesh),
                     3));
    draw();
    EXPECT_EQ(pixel_mismatch(20, 18, {255, 0, 0, 255}), "");
    EXPECT_EQ(pixel_mismatch(44, 18, {0, 255, 0, 255}), "");
    EXPECT_EQ(pixel_mismatch(27, 38, {0, 0, 255, 255}), "");
    EXPECT_EQ(pixel_mismatch(35, 38, {255, 255, 255, 255}), "");
    TestImageC* image = host_.image("checks.png");
    ASSERT_NE(image, nullptr);
    ASSERT_FALSE(image->binds.empty());
    EXPECT_EQ(image->binds[0], 0x28u);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // The same material on a mesh without texture vertices: untextured, no bind.
    SetUp();
    ASSERT_TRUE(play(scene_block() + material_list({{1, 1, 1}}, 0.5f, 0.0f, 1.0f, "plain.png") +
                         front_camera() + geom_object(front_triangle()),
                     3));
    draw();
    EXPECT_EQ(pixel_mismatch(20, 18, {255, 255, 255, 255}), "");
    EXPECT_TRUE(host_.image("plain.png")->binds.empty());
}

// "Wireframe Color" alpha 0.5 and opacity 0.5: the written alpha is their product, except in mode 7 with
// colour vertices, where it is the wire alpha itself.
TEST_F(ScenePlayerDrawTest, MaterialAlphaIsOpacityTimesWireAlpha)
{
    struct Case {
        int mode;
        bool colours;
        int alpha;
    };
    const Case cases[] = {{3, false, 64}, {5, false, 64}, {6, true, 64}, {7, true, 128}, {7, false, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        MeshC mesh = front_triangle();
        if (c.colours) mesh.colours = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
        ASSERT_TRUE(play(
            scene_block() + material_list({{1, 1, 1}}, 0.5f, 0.0f, 0.5f) + front_camera() + geom_object(mesh),
            c.mode));
        set(effect_.get(), kAttributes, kAttrWire, {1, 1, 1, 0.5f});
        draw();
        EXPECT_NEAR(pixel_at(32, 30).a, c.alpha, 2);
    }
}

TEST_F(ScenePlayerDrawTest, ShininessStaysInsideOpenGLsRange)
{
    struct Case {
        float shine;
        int expected;
    };
    const Case cases[] = {{0.0f, 2}, {0.5f, 65}, {1.0f, 128}, {2.0f, 128}, {-1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shine);
        SetUp();
        ASSERT_TRUE(play(scene_block() + material_list({{1, 1, 1}}, c.shine) + front_camera() +
                             geom_object(front_triangle()),
                         3));
        draw();
        GLint shininess = -1;
        glGetMaterialiv(GL_FRONT, GL_SHININESS, &shininess);
        EXPECT_EQ(shininess, c.expected);
        expect_usable_state();
    }
}

// Cameras that would make no picture at all still give finite matrices and no OpenGL error; more lights
// than OpenGL has stop at its limit.
TEST_F(ScenePlayerDrawTest, DegenerateCamerasAndTooManyLightsGiveAUsableFrame)
{
    struct Case {
        const char* name;
        std::string camera;
    };
    const Case cases[] = {
        {"eye on the target", camera_block("C", 0, 0, 0, 0, 0, 0)},
        {"looking down the up vector", camera_block("C", 0, 10, 0, 0, 0, 0)},
        {"field of view 0", camera_block("C", 0, 0, 10, 0, 0, 0, 0.0f)},
        {"field of view 180", camera_block("C", 0, 0, 10, 0, 0, 0, 3.14159265f)},
        {"near equal to far", camera_block("C", 0, 0, 10, 0, 0, 0, kHalfPi, 10.0f, 10.0f)},
        {"near one below far", camera_block("C", 0, 0, 10, 0, 0, 0, kHalfPi, 9.0f, 10.0f)},
        {"field of view NaN", camera_block("C", 0, 0, 10, 0, 0, 0, std::nanf(""))},
        {"far infinite", camera_block("C", 0, 0, 10, 0, 0, 0, kHalfPi, 0.0f, INFINITY)},
        {"eye at NaN", camera_block("C", std::nanf(""), 0, 10, 0, 0, 0)},
    };
    std::string lights;
    GLint max_lights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &max_lights);
    for (int i = 0; i < max_lights + 3; ++i) lights += light_block("L" + std::to_string(i), float(i), 5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(play(
            scene_block() + material_list({{1, 1, 1}}) + c.camera + lights + geom_object(front_triangle()),
            3));
        set(effect_.get(), kRender, kLighting, {1});
        draw();
        expect_usable_state();
    }
}

// A camera index past the list draws as without camera: the border only, the render group untouched.
TEST_F(ScenePlayerDrawTest, CameraPastTheListOrNoSceneDrawsOnlyTheBorder)
{
    ASSERT_TRUE(
        play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(front_triangle()), 3));
    set(effect_.get(), kAttributes, kAttrCamera, {1});  // the range is 0 .. 1 with one camera
    set(effect_.get(), kBorder, 0, {1});
    set(effect_.get(), kBorder, 1, {0, 0, 1, 1});
    set(effect_.get(), kBorder, 2, {4});
    set(effect_.get(), kTransform, 0, {32, 32});
    set(effect_.get(), kAttributes, 0, {32, 32});
    glDisable(GL_DEPTH_TEST);
    draw();
    EXPECT_EQ(effect_->get_camera(), nullptr);
    EXPECT_EQ(pixel_mismatch(32, 32, {0, 0, 255, 255}), "");  // the border quad spans the box
    EXPECT_EQ(pixel_mismatch(4, 4, kBlackPixel), "");
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the render group was not applied";
    EXPECT_EQ(device_->viewport().calls.size(), 1u);

    // No scene at all: the same.
    ScenePlayerEffectC empty;
    TimeBaseC base(120, 4, 2);
    empty.eval_state(0, &base);
    empty.render(devices_.get());
    expect_usable_state();
}

TEST_F(ScenePlayerDrawTest, NoDeviceOrNoViewportDrawsNothing)
{
    ASSERT_TRUE(
        play(scene_block() + material_list({{1, 1, 1}}) + front_camera() + geom_object(front_triangle()), 3));
    TimeBaseC base(120, 4, 2);
    effect_->eval_state(0, &base);
    std::unique_ptr<DeviceListC> empty = make_device_list();
    effect_->render(empty.get());
    effect_->render(nullptr);
    std::unique_ptr<DeviceListC> blind = make_device_list();
    blind->add(new PlayerTestDeviceC(kSize, kSize, false));
    effect_->render(blind.get());
    glFinish();
    EXPECT_EQ(pixel_mismatch(32, 30, kBlackPixel), "");
}

}  // namespace
