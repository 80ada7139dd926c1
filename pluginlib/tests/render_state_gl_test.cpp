// The render-state group on real OpenGL: the calls of clear and apply in their order for both modules'
// defaults and a row with every setting given, the state read back after them, every label set against the
// OpenGL constant its texts name, the three clear switches, and culling and colour masks seen in pixels.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/color_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "pluginlib/render_state_apply.h"
#include "pluginlib/render_state_gizmo.h"
#include "pluginlib/tests/gl_test_context.h"
#include "pluginlib/tests/recording_gl.h"
#include "pluginlib/tests/render_state_expected.h"

namespace {

using namespace render_test;
using GroupPtr = std::unique_ptr<RenderStateGizmoC>;
using Calls = std::vector<std::string>;

// Side of the square test viewport in pixels; every pixel read below, at (3,3), (5,5) or (8,8),
// lies inside it.
constexpr int kSize = 16;

// A parameter value by name; integers and floats use v[0].
struct Setting {
    // Parameter name, looked up with param_named to find its id and its type letter.
    const char* name;
    // Integer parameters take v[0] truncated by int(), so 0xAAAA or 240 pass through the float
    // exactly; only colour parameters read all four entries.
    float v[4];
};

// Builds a group with the given defaults and writes each setting into its parameter by id, cast by
// the type letter 'i', 'f' or 'c'; a setting of any other type letter is silently skipped.
// Settings later in the list overwrite earlier ones of the same name.
GroupPtr make_group(RenderStateDefaults defaults, const std::vector<Setting>& settings = {})
{
    GroupPtr g(RenderStateGizmoC::create(nullptr, 0, defaults));
    for (const Setting& s : settings) {
        const Param& p = param_named(s.name);
        ParameterI* param = g->get_param(p.id);
        if (p.type == 'i') static_cast<IntParamC*>(param)->set_value(0, int(s.v[0]));
        if (p.type == 'f') static_cast<FloatParamC*>(param)->set_value(0, s.v[0]);
        if (p.type == 'c')
            static_cast<ColorParamC*>(param)->set_value(0, RgbaC(s.v[0], s.v[1], s.v[2], s.v[3]));
    }
    // The values are written at time 0 and the group is evaluated at that same time before any
    // clear or apply reads it.
    g->evaluate(0);
    return g;
}

GLint get_int(GLenum what)
{
    // The sentinel fills all four slots because some queries return several values, and a query
    // that writes nothing reads back as -12345 rather than a plausible constant.
    GLint value[4] = {-12345, -12345, -12345, -12345};
    glGetIntegerv(what, value);
    return value[0];
}

GLfloat get_float(GLenum what, int index = 0)
{
    // index picks one component of a multi-value query, e.g. index 2 of GL_LIGHT_MODEL_AMBIENT is
    // the blue ambient term; -1 marks a slot the query left unwritten.
    GLfloat value[4] = {-1, -1, -1, -1};
    glGetFloatv(what, value);
    return value[index];
}

GLboolean get_bool(GLenum what, int index = 0)
{
    // 9 is neither GL_TRUE nor GL_FALSE, so a query that writes nothing fails both kinds of
    // expectation.
    GLboolean value[4] = {9, 9, 9, 9};
    glGetBooleanv(what, value);
    return value[index];
}

// Channels are held as int so failure messages print numbers rather than raw characters.
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

Pixel read_pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Pixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

float read_depth(int x, int y)
{
    float depth = -1;
    // A written depth lies in [0, 1], so the -1 start value shows a read that wrote nothing.
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

int read_stencil(int x, int y)
{
    unsigned char stencil = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    return stencil;
}

// Every parameter given, none "N/A"; the expected calls and state below follow from these values.
const std::vector<Setting>& every_setting()
{
    // Built once and returned by reference; callers copy it into their cases. Label indexes map as
    // the expected calls show, e.g. Src and Dst Blend Factor 5 give GL_SRC_ALPHA and
    // GL_ONE_MINUS_SRC_ALPHA, Culling 1 gives GL_FRONT, Flat Model 0 gives GL_SMOOTH, and the
    // colour masks 1, 0, 0, 1 give GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE.
    static const std::vector<Setting> settings = {
        {"Red Color Mask", {1}},
        {"Green Color Mask", {0}},
        {"Blue Color Mask", {0}},
        {"Alpha Color Mask", {1}},
        {"Scissor Test", {1}},
        {"Flat Model", {0}},
        {"Blending", {1}},
        {"Src Blend Factor", {5}},
        {"Dst Blend Factor", {5}},
        {"Alpha Test", {1}},
        {"Alpha Function", {4}},
        {"Alpha Coef", {0.5f}},
        {"Depth Test", {0}},
        {"Depth Function", {1}},
        {"Depth Mask", {1}},
        {"Stencil Test", {1}},
        {"Stencil Function", {2}},
        {"Stencil Ref", {3}},
        {"Stencil Mask", {240}},
        {"Stencil sfail", {2}},
        {"Stencil dpfail", {3}},
        {"Stencil dppass", {5}},
        {"LogicOp", {1}},
        {"LogicOpMode", {6}},
        {"Culling", {1}},
        {"CullFace", {1}},
        {"Polygon Smooth", {1}},
        {"Polygon Offset Fill", {1}},
        {"Polygon Offset Line", {0}},
        {"Polygon Offset Point", {1}},
        {"Polygon Offset Factor", {2.5f}},
        {"Polygon Offset Units", {-3}},
        {"Line Smooth", {1}},
        {"Line Width", {3}},
        {"Point Smooth", {0}},
        {"Point Size", {4}},
        {"Line Stipple", {1}},
        {"LS Factor", {3}},
        {"LS Pattern", {0xAAAA}},
        {"Normalize", {1}},
        {"Ambient Color", {0.25f, 0.5f, 0.75f, 1}},
        {"Lighting", {1}},
        {"Clear Color Buffer", {1}},
        {"Color Value", {0.5f, 0.25f, 1, 1}},
        {"Clear Depth Buffer", {1}},
        {"Depth Value", {0.5f}},
        {"Clear Stencil Buffer", {1}},
        {"Stencil Value", {9}},
    };
    return settings;
}

// Every test starts from the state the one context had before the first: its changes are popped after it.
class RenderStateGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When this assertion fails the body is skipped but TearDown still runs, which is why
        // TearDown checks the context again before popping.
        ASSERT_TRUE(GlTestContextC::shared().ok()) << "no OpenGL context";
        // Pushing every attribute group lets TearDown undo whatever the group or the test itself
        // set. Within one test, state still carries from one case to the next, so some loops reset
        // the colour mask by hand.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        // Matches kSize, so a quad from -1 to 1 in both axes covers every pixel.
        glViewport(0, 0, kSize, kSize);
    }
    void TearDown() override
    {
        // Any OpenGL error raised during the test, such as an invalid enum passed by apply, fails
        // the test here.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        if (GlTestContextC::shared().ok()) glPopAttrib();
    }
};

TEST_F(RenderStateGl, ClearAndApplyCallOpenGlInTheirFixedOrder)
{
    // Calls the scene player's defaults make when applied. Apply makes no colour-mask, blend,
    // culling or lighting-switch call for these defaults.
    const Calls scene_apply = {
        "glDisable(GL_ALPHA_TEST)",
        "glEnable(GL_DEPTH_TEST)",
        "glDepthFunc(GL_LEQUAL)",
        "glDepthMask(GL_TRUE)",
        "glDisable(GL_STENCIL_TEST)",
        "glStencilFunc(GL_ALWAYS, 0, 0xffffffff)",
        "glDisable(GL_COLOR_LOGIC_OP)",
        "glPolygonOffset(1, 1)",
        "glLineWidth(1)",
        "glPointSize(1)",
        "glLineStipple(1, 0x0)",
        "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0.2, 0.2, 0.2, 1)",
    };
    // Pixel copy defaults are the scene list plus flat shading and blending off at the front and
    // lighting off at the end.
    Calls pixel_copy_apply = scene_apply;
    pixel_copy_apply.insert(pixel_copy_apply.begin(), {"glShadeModel(GL_FLAT)", "glDisable(GL_BLEND)"});
    pixel_copy_apply.push_back("glDisable(GL_LIGHTING)");
    // The culling side is set before culling is enabled. Red Color Mask value 1 appears as
    // GL_FALSE in the first argument.
    const Calls every_apply = {
        "glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE)",
        "glEnable(GL_SCISSOR_TEST)",
        "glShadeModel(GL_SMOOTH)",
        "glEnable(GL_BLEND)",
        "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)",
        "glEnable(GL_ALPHA_TEST)",
        "glAlphaFunc(GL_GREATER, 0.5)",
        "glDisable(GL_DEPTH_TEST)",
        "glDepthFunc(GL_LESS)",
        "glDepthMask(GL_FALSE)",
        "glEnable(GL_STENCIL_TEST)",
        "glStencilFunc(GL_EQUAL, 3, 0xf0)",
        "glStencilOp(GL_REPLACE, GL_INCR, GL_INVERT)",
        "glEnable(GL_COLOR_LOGIC_OP)",
        "glLogicOp(GL_XOR)",
        "glCullFace(GL_FRONT)",
        "glEnable(GL_CULL_FACE)",
        "glEnable(GL_POLYGON_SMOOTH)",
        "glEnable(GL_POLYGON_OFFSET_FILL)",
        "glDisable(GL_POLYGON_OFFSET_LINE)",
        "glEnable(GL_POLYGON_OFFSET_POINT)",
        "glPolygonOffset(2.5, -3)",
        "glEnable(GL_LINE_SMOOTH)",
        "glLineWidth(3)",
        "glDisable(GL_POINT_SMOOTH)",
        "glPointSize(4)",
        "glEnable(GL_LINE_STIPPLE)",
        "glLineStipple(3, 0xaaaa)",
        "glEnable(GL_NORMALIZE)",
        "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0.25, 0.5, 0.75, 1)",
        "glEnable(GL_LIGHTING)",
    };
    struct Case {
        const char* what;
        RenderStateDefaults defaults;
        std::vector<Setting> settings;
        Calls clear;
        Calls apply;
    };
    // In "no clear switch on", glClear(0) is still called but no clear value is set. In "three
    // colour masks and one N/A", the alpha mask is left N/A, so no glColorMask call is made at all
    // and the calls equal scene_apply.
    const Case cases[] = {
        {"scene player defaults",
         RenderStateDefaults::kScene,
         {},
         {"glClearDepth(1)", "glClear(GL_DEPTH_BUFFER_BIT)"},
         scene_apply},
        {"pixel copy defaults",
         RenderStateDefaults::kPixelCopy,
         {},
         {"glClearDepth(1)", "glClear(GL_DEPTH_BUFFER_BIT)"},
         pixel_copy_apply},
        {"every setting given",
         RenderStateDefaults::kScene,
         every_setting(),
         {"glClearColor(0.5, 0.25, 1, 1)", "glClearDepth(0.5)", "glClearStencil(9)",
          "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT|GL_STENCIL_BUFFER_BIT)"},
         every_apply},
        {"no clear switch on",
         RenderStateDefaults::kScene,
         {{"Clear Depth Buffer", {0}}},
         {"glClear(0)"},
         scene_apply},
        {"three colour masks and one N/A",
         RenderStateDefaults::kScene,
         {{"Red Color Mask", {0}}, {"Green Color Mask", {1}}, {"Blue Color Mask", {0}}},
         {"glClearDepth(1)", "glClear(GL_DEPTH_BUFFER_BIT)"},
         scene_apply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupPtr g = make_group(c.defaults, c.settings);
        // Separate recorders keep the clear calls and the apply calls apart, so each list is
        // compared on its own.
        RecordingGlC clear_gl;
        clear_render_buffers(*g, clear_gl);
        EXPECT_EQ(clear_gl.calls, c.clear);
        RecordingGlC apply_gl;
        apply_render_state(*g, apply_gl);
        EXPECT_EQ(apply_gl.calls, c.apply);
    }
}

TEST_F(RenderStateGl, SteppedCasesCallOnlyWhatTheirValuesAllow)
{
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        Calls present;  // calls that must be made
        Calls absent;   // call prefixes that must not be made
    };
    // An N/A in any argument of a call drops that call, even when its other arguments are given.
    // Culling 0 gives glCullFace(GL_BACK) without enabling culling because CullFace stays N/A.
    // Stipple N/A still sets the factor and pattern, e.g. glLineStipple(7, 0xf0f), but neither
    // enables nor disables stippling.
    const Case cases[] = {
        {"stencil function N/A",
         {{"Stencil Function", {-1}}, {"Stencil Ref", {4}}, {"Stencil Mask", {7}}},
         {},
         {"glStencilFunc"}},
        {"one stencil operation N/A",
         {{"Stencil sfail", {1}}, {"Stencil dpfail", {-1}}, {"Stencil dppass", {1}}},
         {},
         {"glStencilOp"}},
        {"one blend factor N/A",
         {{"Src Blend Factor", {1}}, {"Dst Blend Factor", {-1}}},
         {},
         {"glBlendFunc"}},
        {"culling index 0", {{"Culling", {0}}}, {"glCullFace(GL_BACK)"}, {"glEnable(GL_CULL_FACE)"}},
        {"culling index 1", {{"Culling", {1}}}, {"glCullFace(GL_FRONT)"}, {}},
        {"culling N/A, cull face enabled", {{"CullFace", {1}}}, {"glEnable(GL_CULL_FACE)"}, {"glCullFace"}},
        {"stipple N/A",
         {{"LS Factor", {7}}, {"LS Pattern", {0x0F0F}}},
         {"glLineStipple(7, 0xf0f)"},
         {"glEnable(GL_LINE_STIPPLE)", "glDisable(GL_LINE_STIPPLE)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupPtr g = make_group(RenderStateDefaults::kScene, c.settings);
        RecordingGlC gl;
        apply_render_state(*g, gl);
        for (const std::string& call : c.present)
            EXPECT_NE(std::find(gl.calls.begin(), gl.calls.end(), call), gl.calls.end()) << call;
        for (const std::string& prefix : c.absent)
            for (const std::string& call : gl.calls) EXPECT_NE(call.rfind(prefix, 0), 0u) << call;
    }
}

TEST_F(RenderStateGl, EverySettingReadsBackFromOpenGl)
{
    GroupPtr g = make_group(RenderStateDefaults::kScene, every_setting());
    // The group's own calls run on the real context here, with no recorder in between; the clear
    // values set by this clear are read back at the end.
    g->clear_buffers();
    g->apply_state();

    EXPECT_EQ(get_bool(GL_COLOR_WRITEMASK, 0), GL_FALSE);
    EXPECT_EQ(get_bool(GL_COLOR_WRITEMASK, 1), GL_TRUE);
    EXPECT_EQ(get_bool(GL_COLOR_WRITEMASK, 2), GL_TRUE);
    EXPECT_EQ(get_bool(GL_COLOR_WRITEMASK, 3), GL_FALSE);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(get_int(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(get_int(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(get_int(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(get_int(GL_ALPHA_TEST_FUNC), GL_GREATER);
    EXPECT_FLOAT_EQ(get_float(GL_ALPHA_TEST_REF), 0.5f);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(get_int(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_EQ(get_bool(GL_DEPTH_WRITEMASK), GL_FALSE);
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(get_int(GL_STENCIL_FUNC), GL_EQUAL);
    EXPECT_EQ(get_int(GL_STENCIL_REF), 3);
    EXPECT_EQ(get_int(GL_STENCIL_VALUE_MASK), 0xF0);
    EXPECT_EQ(get_int(GL_STENCIL_FAIL), GL_REPLACE);
    EXPECT_EQ(get_int(GL_STENCIL_PASS_DEPTH_FAIL), GL_INCR);
    EXPECT_EQ(get_int(GL_STENCIL_PASS_DEPTH_PASS), GL_INVERT);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_LOGIC_OP));
    EXPECT_EQ(get_int(GL_LOGIC_OP_MODE), GL_XOR);
    EXPECT_EQ(get_int(GL_CULL_FACE_MODE), GL_FRONT);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_LINE));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_POINT));
    EXPECT_FLOAT_EQ(get_float(GL_POLYGON_OFFSET_FACTOR), 2.5f);
    EXPECT_FLOAT_EQ(get_float(GL_POLYGON_OFFSET_UNITS), -3.0f);
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_FLOAT_EQ(get_float(GL_LINE_WIDTH), 3.0f);
    EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
    EXPECT_FLOAT_EQ(get_float(GL_POINT_SIZE), 4.0f);
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    EXPECT_EQ(get_int(GL_LINE_STIPPLE_REPEAT), 3);
    EXPECT_EQ(get_int(GL_LINE_STIPPLE_PATTERN), 0xAAAA);
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_FLOAT_EQ(get_float(GL_LIGHT_MODEL_AMBIENT, 0), 0.25f);
    EXPECT_FLOAT_EQ(get_float(GL_LIGHT_MODEL_AMBIENT, 1), 0.5f);
    EXPECT_FLOAT_EQ(get_float(GL_LIGHT_MODEL_AMBIENT, 2), 0.75f);
    EXPECT_FLOAT_EQ(get_float(GL_LIGHT_MODEL_AMBIENT, 3), 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // Only the green clear component is checked: 0.25 from the colour value (0.5, 0.25, 1, 1).
    EXPECT_FLOAT_EQ(get_float(GL_COLOR_CLEAR_VALUE, 1), 0.25f);
    EXPECT_FLOAT_EQ(get_float(GL_DEPTH_CLEAR_VALUE), 0.5f);
    EXPECT_EQ(get_int(GL_STENCIL_CLEAR_VALUE), 9);
}

// "N/A" leaves alone what earlier drawing set: the scene player's defaults touch none of these, the pixel
// copy effect's turn off lighting and blending and choose flat shading.
TEST_F(RenderStateGl, DefaultsLeaveUntouchedStateAsItWas)
{
    // Both passes run in one test, so each pass first sets every checked state to a non-default
    // value that N/A must leave in place.
    for (RenderStateDefaults defaults : {RenderStateDefaults::kScene, RenderStateDefaults::kPixelCopy}) {
        const bool pixel_copy = defaults == RenderStateDefaults::kPixelCopy;
        SCOPED_TRACE(pixel_copy ? "pixel copy" : "scene player");
        for (GLenum cap : {GL_LIGHTING, GL_BLEND, GL_SCISSOR_TEST, GL_CULL_FACE, GL_NORMALIZE,
                           GL_LINE_STIPPLE, GL_POLYGON_OFFSET_FILL, GL_LINE_SMOOTH})
            glEnable(cap);
        glShadeModel(GL_SMOOTH);
        // Green writes are off, so a green mask still reading GL_FALSE after apply shows that no
        // glColorMask call was made.
        glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
        glBlendFunc(GL_ONE, GL_ONE);
        glCullFace(GL_FRONT);

        GroupPtr g = make_group(defaults);
        g->clear_buffers();
        g->apply_state();

        // The scene player leaves lighting and blending on; the pixel copy defaults turn both off.
        EXPECT_EQ(bool(glIsEnabled(GL_LIGHTING)), !pixel_copy);
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), !pixel_copy);
        EXPECT_EQ(get_int(GL_SHADE_MODEL), pixel_copy ? GL_FLAT : GL_SMOOTH);
        for (GLenum cap : {GL_SCISSOR_TEST, GL_CULL_FACE, GL_NORMALIZE, GL_LINE_STIPPLE,
                           GL_POLYGON_OFFSET_FILL, GL_LINE_SMOOTH})
            EXPECT_TRUE(glIsEnabled(cap)) << cap;
        EXPECT_EQ(get_bool(GL_COLOR_WRITEMASK, 1), GL_FALSE);
        EXPECT_EQ(get_int(GL_BLEND_SRC), GL_ONE);
        EXPECT_EQ(get_int(GL_CULL_FACE_MODE), GL_FRONT);

        // From here on, the state is what both defaults set explicitly, matching the calls in
        // scene_apply.
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(get_int(GL_DEPTH_FUNC), GL_LEQUAL);
        EXPECT_EQ(get_bool(GL_DEPTH_WRITEMASK), GL_TRUE);
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_EQ(get_int(GL_STENCIL_FUNC), GL_ALWAYS);
        EXPECT_EQ(get_int(GL_STENCIL_REF), 0);
        // Only the low eight bits are compared, so the check does not depend on how the all-ones
        // mask reads back as a signed integer.
        EXPECT_EQ(uint32_t(get_int(GL_STENCIL_VALUE_MASK)) & 0xFFu, 0xFFu);
        EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
        EXPECT_EQ(get_int(GL_LINE_STIPPLE_PATTERN), 0);
        EXPECT_EQ(get_int(GL_LINE_STIPPLE_REPEAT), 1);
        EXPECT_FLOAT_EQ(get_float(GL_LIGHT_MODEL_AMBIENT, 0), 0.2f);
        EXPECT_FLOAT_EQ(get_float(GL_LIGHT_MODEL_AMBIENT, 3), 1.0f);
        // Turns all colour channels back on, which the green-off mask above had held back.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

// Each label, applied, leaves OpenGL holding the constant its text names; "N/A" (applied last) leaves the
// state of the label before it.
TEST_F(RenderStateGl, EveryLabelSetMatchesTheOpenGlConstantsItNames)
{
    // How a label's expected state is derived: kNamed uses the OpenGL constant its text names,
    // kSwitch uses the label value itself as the enabled flag, kShade maps non-zero to GL_FLAT,
    // and kCullSide maps index 0 to GL_BACK.
    enum Expect { kNamed, kSwitch, kShade, kCullSide };
    struct Row {
        const char* name;
        // For example, a blend factor row gives the other factor, since with one factor N/A no
        // glBlendFunc is made.
        std::vector<Setting> fixed;  // the other arguments of a call that needs them
        Expect expect;
        // A plain function pointer, filled by the captureless lambdas Q produces.
        GLint (*query)();
    };
// Wraps a query expression in a captureless lambda returning GLint; a GLboolean result becomes 0
// or 1.
#define Q(body) []() -> GLint { return GLint(body); }
    const Row rows[] = {
        {"Alpha Function", {}, kNamed, Q(get_int(GL_ALPHA_TEST_FUNC))},
        {"Depth Function", {}, kNamed, Q(get_int(GL_DEPTH_FUNC))},
        {"Stencil Function", {}, kNamed, Q(get_int(GL_STENCIL_FUNC))},
        {"Src Blend Factor", {{"Dst Blend Factor", {1}}}, kNamed, Q(get_int(GL_BLEND_SRC))},
        {"Dst Blend Factor", {{"Src Blend Factor", {1}}}, kNamed, Q(get_int(GL_BLEND_DST))},
        {"Stencil sfail",
         {{"Stencil dpfail", {1}}, {"Stencil dppass", {1}}},
         kNamed,
         Q(get_int(GL_STENCIL_FAIL))},
        {"Stencil dpfail",
         {{"Stencil sfail", {1}}, {"Stencil dppass", {1}}},
         kNamed,
         Q(get_int(GL_STENCIL_PASS_DEPTH_FAIL))},
        {"Stencil dppass",
         {{"Stencil sfail", {1}}, {"Stencil dpfail", {1}}},
         kNamed,
         Q(get_int(GL_STENCIL_PASS_DEPTH_PASS))},
        {"LogicOpMode", {}, kNamed, Q(get_int(GL_LOGIC_OP_MODE))},
        {"Depth Mask", {}, kNamed, Q(get_bool(GL_DEPTH_WRITEMASK))},
        {"Red Color Mask",
         {{"Green Color Mask", {0}}, {"Blue Color Mask", {0}}, {"Alpha Color Mask", {0}}},
         kNamed,
         Q(get_bool(GL_COLOR_WRITEMASK, 0))},
        {"Alpha Color Mask",
         {{"Red Color Mask", {0}}, {"Green Color Mask", {0}}, {"Blue Color Mask", {0}}},
         kNamed,
         Q(get_bool(GL_COLOR_WRITEMASK, 3))},
        {"Culling", {}, kCullSide, Q(get_int(GL_CULL_FACE_MODE))},
        {"Flat Model", {}, kShade, Q(get_int(GL_SHADE_MODEL))},
        {"Lighting", {}, kSwitch, Q(glIsEnabled(GL_LIGHTING))},
        {"Blending", {}, kSwitch, Q(glIsEnabled(GL_BLEND))},
        {"Alpha Test", {}, kSwitch, Q(glIsEnabled(GL_ALPHA_TEST))},
        {"Depth Test", {}, kSwitch, Q(glIsEnabled(GL_DEPTH_TEST))},
        {"Scissor Test", {}, kSwitch, Q(glIsEnabled(GL_SCISSOR_TEST))},
        {"Stencil Test", {}, kSwitch, Q(glIsEnabled(GL_STENCIL_TEST))},
        {"LogicOp", {}, kSwitch, Q(glIsEnabled(GL_COLOR_LOGIC_OP))},
        {"CullFace", {}, kSwitch, Q(glIsEnabled(GL_CULL_FACE))},
        {"Polygon Smooth", {}, kSwitch, Q(glIsEnabled(GL_POLYGON_SMOOTH))},
        {"Polygon Offset Fill", {}, kSwitch, Q(glIsEnabled(GL_POLYGON_OFFSET_FILL))},
        {"Polygon Offset Line", {}, kSwitch, Q(glIsEnabled(GL_POLYGON_OFFSET_LINE))},
        {"Polygon Offset Point", {}, kSwitch, Q(glIsEnabled(GL_POLYGON_OFFSET_POINT))},
        {"Line Smooth", {}, kSwitch, Q(glIsEnabled(GL_LINE_SMOOTH))},
        {"Point Smooth", {}, kSwitch, Q(glIsEnabled(GL_POINT_SMOOTH))},
        {"Line Stipple", {}, kSwitch, Q(glIsEnabled(GL_LINE_STIPPLE))},
        {"Normalize", {}, kSwitch, Q(glIsEnabled(GL_NORMALIZE))},
    };
#undef Q
    for (const Row& row : rows) {
        const Param& p = param_named(row.name);
        const LabelSet* set = label_set(p.labels);
        ASSERT_NE(set, nullptr) << row.name;
        std::vector<Label> order;
        // Every label except N/A is applied in its set's order, and the first label, asserted
        // below to be N/A, is applied last so it has a known state before it.
        for (const Label& l : set->labels)
            if (l.value != -1) order.push_back(l);
        order.push_back(set->labels.front());  // "N/A" last
        ASSERT_STREQ(order.back().text, "N/A");
        // Before N/A runs, this holds what the previous label left; it stays 0 only for a set with
        // N/A alone.
        GLint previous = 0;
        for (const Label& label : order) {
            SCOPED_TRACE(std::string(row.name) + " " + label.text);
            std::vector<Setting> settings = row.fixed;
            settings.push_back(Setting{row.name, {float(label.value)}});
            // Each label gets a fresh group on scene defaults, so nothing but the OpenGL state
            // carries over from the label before.
            GroupPtr g = make_group(RenderStateDefaults::kScene, settings);
            g->apply_state();
            GLint expected = previous;
            if (label.value != -1) {
                switch (row.expect) {
                case kNamed:
                    // For example, an Alpha Function label reading "GL_GREATER" expects
                    // GL_ALPHA_TEST_FUNC to read back GL_GREATER.
                    expected = GLint(gl_constant_named(label.text));
                    break;
                case kSwitch:
                    expected = label.value;
                    break;
                case kShade:
                    expected = label.value != 0 ? GL_FLAT : GL_SMOOTH;
                    break;
                // The index whose label reads "GL_FRONT" culls back faces, and the other way round.
                case kCullSide:
                    expected = label.value == 0 ? GL_BACK : GL_FRONT;
                    break;
                }
            }
            EXPECT_EQ(row.query(), expected);
            // The value read back, not the expected one, is kept, so N/A is compared with the
            // state actually left.
            previous = row.query();
        }
        // The colour-mask rows leave channels switched off; turning them back on keeps the next
        // row's state known.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

TEST_F(RenderStateGl, TheClearSwitchesClearOnlyTheirBuffers)
{
    struct Case {
        const char* what;
        int color, depth, stencil;
    };
    const Case cases[] = {
        {"none", 0, 0, 0},    {"colour", 1, 0, 0},    {"depth", 0, 1, 0},
        {"stencil", 0, 0, 1}, {"all three", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buffers are first filled with blue, depth 0.25 and stencil 5, so any buffer the
        // group does not clear still shows these values.
        glClearColor(0, 0, 1, 1);
        glClearDepth(0.25);
        glClearStencil(5);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The group clears to red, depth 0.75 and stencil 3, each different from the prefill.
        GroupPtr g = make_group(RenderStateDefaults::kScene, {{"Clear Color Buffer", {float(c.color)}},
                                                              {"Clear Depth Buffer", {float(c.depth)}},
                                                              {"Clear Stencil Buffer", {float(c.stencil)}},
                                                              {"Color Value", {1, 0, 0, 1}},
                                                              {"Depth Value", {0.75f}},
                                                              {"Stencil Value", {3}}});
        g->clear_buffers();
        EXPECT_EQ(read_pixel(3, 3), c.color ? (Pixel{255, 0, 0, 255}) : (Pixel{0, 0, 255, 255}));
        // The tolerance allows for the depth buffer's fixed-point precision.
        EXPECT_NEAR(read_depth(3, 3), c.depth ? 0.75f : 0.25f, 1e-4f);
        EXPECT_EQ(read_stencil(3, 3), c.stencil ? 3 : 5);
    }
}

// The clear runs before the state is applied: a colour mask set in one frame holds back the next frame's
// clear, not this frame's.
TEST_F(RenderStateGl, ClearComesBeforeApplyAndTheStateStaysForTheNextFrame)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Red mask 1 turns red writes off and 0 leaves green, blue and alpha on, as in every_setting,
    // where 1, 0, 0, 1 gives GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE.
    GroupPtr white = make_group(RenderStateDefaults::kScene, {{"Clear Color Buffer", {1}},
                                                              {"Color Value", {1, 1, 1, 1}},
                                                              {"Red Color Mask", {1}},
                                                              {"Green Color Mask", {0}},
                                                              {"Blue Color Mask", {0}},
                                                              {"Alpha Color Mask", {0}}});
    // The clear runs before this group's mask is applied, so the whole pixel turns white.
    white->clear_buffers();
    white->apply_state();
    EXPECT_EQ(read_pixel(5, 5), (Pixel{255, 255, 255, 255}));

    // This group leaves the masks N/A, so the red-off mask from the white group still holds during
    // its clear.
    GroupPtr black =
        make_group(RenderStateDefaults::kScene, {{"Clear Color Buffer", {1}}, {"Color Value", {0, 0, 0, 1}}});
    black->clear_buffers();
    // Red keeps 255 from the white clear, while green, blue and alpha take the black clear value
    // (0, 0, 1), giving (255, 0, 0, 255).
    EXPECT_EQ(read_pixel(5, 5), (Pixel{255, 0, 0, 255}));
    // Turns all colour channels back on for the rest of the test.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// A counter-clockwise (front-facing) quad over the whole viewport, drawn white over black after the group.
TEST_F(RenderStateGl, CullingSeenInPixels)
{
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        // The culled side set before the group runs, with culling disabled, so only an N/A side
        // leaves it in place.
        GLenum face_before;
        bool drawn;
    };
    // The quad is front-facing: culling the back side draws it, and culling the front side hides
    // it. With culling disabled it is drawn whatever side is set.
    const Case cases[] = {
        {"index 0 culls back faces", {{"CullFace", {1}}, {"Culling", {0}}}, GL_FRONT, true},
        {"index 1 culls front faces", {{"CullFace", {1}}, {"Culling", {1}}}, GL_BACK, false},
        {"side N/A keeps the front set before", {{"CullFace", {1}}}, GL_FRONT, false},
        {"side N/A keeps the back set before", {{"CullFace", {1}}}, GL_BACK, true},
        {"culling disabled", {{"CullFace", {0}}, {"Culling", {1}}}, GL_BACK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glCullFace(c.face_before);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        GroupPtr g = make_group(RenderStateDefaults::kScene, c.settings);
        g->clear_buffers();
        g->apply_state();
        glColor4f(1, 1, 1, 1);
        // The corners run counter-clockwise, the default front-face winding, so the quad counts as
        // front-facing.
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        // (8,8) lies inside the quad, so it shows white when the quad is drawn and the black clear
        // when the quad is culled.
        EXPECT_EQ(read_pixel(8, 8), c.drawn ? (Pixel{255, 255, 255, 255}) : (Pixel{0, 0, 0, 255}));
    }
}

}  // namespace
