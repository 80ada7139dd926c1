// The expected parameter rows and label sets of the render-state group, and the OpenGL constants by name.
#include "pluginlib/tests/render_state_expected.h"

#include <cstdlib>
#include <map>

#include <GL/gl.h>

namespace render_test {

using V = RenderStateValuesC;

// The sets are built once, on the first call, and returned by reference, so the pointers that
// label_set hands out stay valid for the whole run. Within each set the labels run in ascending
// value order, starting at -1 "N/A" in every set except "O". The test compares them with the
// group's labels index by index, so reordering an entry here breaks that comparison even if the
// same values remain.
const std::vector<LabelSet>& label_sets()
{
    // The values are label indices, not OpenGL constants; the text is what names the constant. For
    // example, set "F" label 3 reads "GL_LEQUAL", and gl_constant_named turns that text into the
    // header's value. "W" pairs index 0 with "GL_TRUE" and index 1 with "GL_FALSE", and rows that
    // use it are checked against exactly that pairing.
    static const std::vector<LabelSet> sets = {
        {"S", {{-1, "N/A"}, {0, "Disabled"}, {1, "Enabled"}}},
        {"O", {{0, "Off"}, {1, "On"}}},
        {"W", {{-1, "N/A"}, {0, "GL_TRUE"}, {1, "GL_FALSE"}}},
        {"F",
         {{-1, "N/A"},
          {0, "GL_NEVER"},
          {1, "GL_LESS"},
          {2, "GL_EQUAL"},
          {3, "GL_LEQUAL"},
          {4, "GL_GREATER"},
          {5, "GL_NOTEQUAL"},
          {6, "GL_GEQUAL"},
          {7, "GL_ALWAYS"}}},
        {"SB",
         {{-1, "N/A"},
          {0, "GL_ZERO"},
          {1, "GL_ONE"},
          {2, "GL_DST_COLOR"},
          {3, "GL_ONE_MINUS_DST_COLOR"},
          {4, "GL_SRC_ALPHA_SATURATE"},
          {5, "GL_SRC_ALPHA"},
          {6, "GL_ONE_MINUS_SRC_ALPHA"},
          {7, "GL_DST_ALPHA"},
          {8, "GL_ONE_MINUS_DST_ALPHA"}}},
        {"DB",
         {{-1, "N/A"},
          {0, "GL_ZERO"},
          {1, "GL_ONE"},
          {2, "GL_SRC_COLOR"},
          {3, "GL_ONE_MINUS_SRC_COLOR"},
          {4, "GL_SRC_ALPHA"},
          {5, "GL_ONE_MINUS_SRC_ALPHA"},
          {6, "GL_DST_ALPHA"},
          {7, "GL_ONE_MINUS_DST_ALPHA"}}},
        {"SO",
         {{-1, "N/A"},
          {0, "GL_ZERO"},
          {1, "GL_KEEP"},
          {2, "GL_REPLACE"},
          {3, "GL_INCR"},
          {4, "GL_DECR"},
          {5, "GL_INVERT"}}},
        {"LO",
         {{-1, "N/A"},
          {0, "GL_CLEAR"},
          {1, "GL_AND"},
          {2, "GL_AND_REVERSE"},
          {3, "GL_COPY"},
          {4, "GL_AND_INVERTED"},
          {5, "GL_NOOP"},
          {6, "GL_XOR"},
          {7, "GL_OR"},
          {8, "GL_NOR"},
          {9, "GL_EQUIV"},
          {10, "GL_INVERT"},
          {11, "GL_OR_REVERSE"},
          {12, "GL_COPY_INVERTED"},
          {13, "GL_OR_INVERTED"},
          {14, "GL_NAND"},
          {15, "GL_SET"}}},
        {"C", {{-1, "N/A"}, {0, "GL_FRONT"}, {1, "GL_BACK"}}},
    };
    return sets;
}

// Linear search comparing the std::string with each set's C string. "-" and any letter not listed
// give null, which callers read as a parameter with no labels (label count 0). The returned
// pointer points into the static vector of label_sets.
const LabelSet* label_set(const std::string& letter)
{
    for (const LabelSet& set : label_sets())
        if (letter == set.letter) return &set;
    return nullptr;
}

// Builds a captureless lambda that converts to the Field function pointer, reads one member of the
// evaluated values and widens it to double. Integer and float members can then be compared alike
// with EXPECT_EQ, and array elements such as color_mask[2] work as the member. Colour rows pass
// nullptr instead.
#define FIELD(member) [](const V& v) -> double { return double(v.member); }

// The columns are name, id, type, value[4], min, max, style, labels, chunk and field. Rows follow
// creation order, not id order: "Scissor Test" (id 31) comes twelfth, and "Depth Test" (15)
// precedes "Clear Depth Buffer" (12). Integer and float rows give only value[0]; the brace
// initialiser zero-fills the other three. When min equals max there is no range, as with "Stencil
// Value" 0..0; labelled rows end their range at the last label, as with "LogicOpMode" -1..15.
const std::vector<Param>& params()
{
    // A labelled row's default is a label index, not a constant: "Depth Function" {3} selects
    // "GL_LEQUAL" in "F", and "Stencil Function" {7} selects "GL_ALWAYS".
    static const std::vector<Param> rows = {
        {"Ambient Color", 0, 'c', {0.2f, 0.2f, 0.2f, 1.0f}, 0, 0, 0x10, "-", 0x3000, nullptr},
        {"Lighting", 1, 'i', {-1}, -1, 1, 2, "S", 0x5000, FIELD(lighting)},
        {"Flat Model", 2, 'i', {-1}, -1, 1, 2, "S", 0x7000, FIELD(flat_model)},
        {"Blending", 3, 'i', {-1}, -1, 1, 2, "S", 0x9000, FIELD(blending)},
        {"Src Blend Factor", 4, 'i', {-1}, -1, 8, 2, "SB", 0x9001, FIELD(src_blend)},
        {"Dst Blend Factor", 5, 'i', {-1}, -1, 7, 2, "DB", 0x9002, FIELD(dst_blend)},
        {"Clear Color Buffer", 6, 'i', {0}, 0, 1, 2, "O", 0x9024, FIELD(clear_color)},
        {"Color Value", 7, 'c', {0, 0, 0, 1.0f}, 0, 0, 0x10, "-", 0x9025, nullptr},
        {"Red Color Mask", 8, 'i', {-1}, -1, 1, 2, "W", 0x9026, FIELD(color_mask[0])},
        {"Green Color Mask", 9, 'i', {-1}, -1, 1, 2, "W", 0x9027, FIELD(color_mask[1])},
        {"Blue Color Mask", 10, 'i', {-1}, -1, 1, 2, "W", 0x9028, FIELD(color_mask[2])},
        {"Alpha Color Mask", 11, 'i', {-1}, -1, 1, 2, "W", 0x9029, FIELD(color_mask[3])},
        {"Scissor Test", 31, 'i', {-1}, -1, 1, 2, "S", 0x9008, FIELD(scissor_test)},
        {"Depth Test", 15, 'i', {1}, -1, 1, 2, "S", 0x9006, FIELD(depth_test)},
        {"Clear Depth Buffer", 12, 'i', {1}, 0, 1, 2, "O", 0x9030, FIELD(clear_depth)},
        {"Depth Value", 13, 'f', {1.0f}, 0, 1.0f, 1, "-", 0x9031, FIELD(clear_depth_value)},
        {"Depth Mask", 14, 'i', {0}, -1, 1, 2, "W", 0x9032, FIELD(depth_mask)},
        {"Depth Function", 16, 'i', {3}, -1, 7, 2, "F", 0x9007, FIELD(depth_func)},
        {"Stencil Test", 19, 'i', {0}, -1, 1, 2, "S", 0x9009, FIELD(stencil_test)},
        {"Clear Stencil Buffer", 17, 'i', {0}, 0, 1, 2, "O", 0x9033, FIELD(clear_stencil)},
        {"Stencil Value", 18, 'i', {0}, 0, 0, 2, "-", 0x9034, FIELD(clear_stencil_value)},
        {"Stencil Function", 20, 'i', {7}, -1, 7, 2, "F", 0x9010, FIELD(stencil_func)},
        {"Stencil Ref", 21, 'i', {0}, 0, 0, 1, "-", 0x9011, FIELD(stencil_ref)},
        {"Stencil Mask", 22, 'i', {-1}, 0, 0, 1, "-", 0x9012, FIELD(stencil_mask)},
        {"Stencil sfail", 23, 'i', {-1}, -1, 5, 2, "SO", 0x9013, FIELD(stencil_fail)},
        {"Stencil dpfail", 24, 'i', {-1}, -1, 5, 2, "SO", 0x9014, FIELD(stencil_zfail)},
        {"Stencil dppass", 25, 'i', {-1}, -1, 5, 2, "SO", 0x9015, FIELD(stencil_zpass)},
        {"Alpha Test", 26, 'i', {0}, -1, 1, 2, "S", 0x9003, FIELD(alpha_test)},
        {"Alpha Function", 27, 'i', {-1}, -1, 7, 2, "F", 0x9004, FIELD(alpha_func)},
        {"Alpha Coef", 28, 'f', {0.0f}, 0, 1.0f, 1, "-", 0x9005, FIELD(alpha_ref)},
        {"LogicOp", 29, 'i', {0}, -1, 1, 2, "S", 0x9016, FIELD(logic_op)},
        {"LogicOpMode", 30, 'i', {-1}, -1, 15, 2, "LO", 0x9017, FIELD(logic_op_mode)},
        {"Polygon Smooth", 32, 'i', {-1}, -1, 1, 2, "S", 0x8000, FIELD(polygon_smooth)},
        {"Polygon Offset Fill", 33, 'i', {-1}, -1, 1, 2, "S", 0x9020, FIELD(polygon_offset_fill)},
        {"Polygon Offset Line", 34, 'i', {-1}, -1, 1, 2, "S", 0x9035, FIELD(polygon_offset_line)},
        {"Polygon Offset Point", 35, 'i', {-1}, -1, 1, 2, "S", 0x9036, FIELD(polygon_offset_point)},
        {"Polygon Offset Factor", 36, 'f', {1.0f}, 0, 0, 1, "-", 0x9021, FIELD(polygon_offset_factor)},
        {"Polygon Offset Units", 37, 'f', {1.0f}, 0, 0, 1, "-", 0x9022, FIELD(polygon_offset_units)},
        {"Line Smooth", 38, 'i', {-1}, -1, 1, 2, "S", 0x9037, FIELD(line_smooth)},
        {"Line Width", 39, 'f', {1.0f}, 0, 0, 1, "-", 0x9019, FIELD(line_width)},
        {"Line Stipple", 40, 'i', {-1}, -1, 1, 2, "S", 0x9039, FIELD(line_stipple)},
        {"LS Factor", 41, 'i', {1}, 1, 255, 1, "-", 0x9041, FIELD(stipple_factor)},
        // Created with -1, which its range clamps to 0.
        {"LS Pattern", 42, 'i', {0}, 0, 65535, 1, "-", 0x9042, FIELD(stipple_pattern)},
        {"Point Smooth", 43, 'i', {-1}, -1, 1, 2, "S", 0x9038, FIELD(point_smooth)},
        {"Point Size", 44, 'f', {1.0f}, 0, 0, 1, "-", 0x9040, FIELD(point_size)},
        {"CullFace", 45, 'i', {-1}, -1, 1, 2, "S", 0x9018, FIELD(cull_enable)},
        {"Culling", 46, 'i', {-1}, -1, 1, 2, "C", 0x9043, FIELD(cull_side)},
        {"Normalize", 47, 'i', {-1}, -1, 1, 2, "S", 0x9023, FIELD(normalize)},
    };
    return rows;
}

#undef FIELD

// Linear search by exact, case-sensitive name, and the first match wins, so every name in params()
// must be unique. A miss aborts the whole test binary instead of returning a reference, so a
// mistyped name in a test stops every remaining test.
const Param& param_named(const std::string& name)
{
    for (const Param& p : params())
        if (name == p.name) return p;
    std::abort();
}

// Holds the same 48 names as params(), in the order the group writes its parameter chunks. The
// chunk test compares saved chunk i+1 with entry i, because chunk 0 is the group's base chunk.
// "Culling" is entry 23, which places it right after "CullFace".
const std::vector<std::string>& declared_order()
{
    static const std::vector<std::string> names = {
        "Ambient Color",
        "Lighting",
        "Flat Model",
        "Polygon Smooth",
        "Blending",
        "Src Blend Factor",
        "Dst Blend Factor",
        "Alpha Test",
        "Alpha Function",
        "Alpha Coef",
        "Depth Test",
        "Depth Function",
        "Scissor Test",
        "Stencil Test",
        "Stencil Function",
        "Stencil Ref",
        "Stencil Mask",
        "Stencil sfail",
        "Stencil dpfail",
        "Stencil dppass",
        "LogicOp",
        "LogicOpMode",
        "CullFace",
        "Culling",
        "Line Width",
        "Polygon Offset Fill",
        "Polygon Offset Factor",
        "Polygon Offset Units",
        "Normalize",
        "Clear Color Buffer",
        "Color Value",
        "Red Color Mask",
        "Green Color Mask",
        "Blue Color Mask",
        "Alpha Color Mask",
        "Clear Depth Buffer",
        "Depth Value",
        "Depth Mask",
        "Clear Stencil Buffer",
        "Stencil Value",
        "Polygon Offset Line",
        "Polygon Offset Point",
        "Line Smooth",
        "Point Smooth",
        "Line Stipple",
        "Point Size",
        "LS Factor",
        "LS Pattern",
    };
    return names;
}

// Maps a label text to its constant from the OpenGL headers. The int64_t result can hold any
// GLenum as well as the -2 sentinel, and none of the listed constants is negative. "N/A",
// "Disabled" and other texts without the prefix give -2; stored_for catches those before calling
// here.
int64_t gl_constant_named(const std::string& text)
{
// Stringizing takes the token as written, before it expands, so GL_NAME(GL_LESS) becomes
// {"GL_LESS", GL_LESS}: the key is the name and the value is the header's number.
#define GL_NAME(n) \
    {              \
#n, n      \
    }
    // The map is built once and keyed by exact text. "GL_INVERT", "GL_ZERO" and "GL_ONE" each
    // appear once even though several label sets use them, because a text always names the same
    // constant.
    static const std::map<std::string, int64_t> names = {
        GL_NAME(GL_TRUE),
        GL_NAME(GL_FALSE),
        GL_NAME(GL_NEVER),
        GL_NAME(GL_LESS),
        GL_NAME(GL_EQUAL),
        GL_NAME(GL_LEQUAL),
        GL_NAME(GL_GREATER),
        GL_NAME(GL_NOTEQUAL),
        GL_NAME(GL_GEQUAL),
        GL_NAME(GL_ALWAYS),
        GL_NAME(GL_ZERO),
        GL_NAME(GL_ONE),
        GL_NAME(GL_DST_COLOR),
        GL_NAME(GL_ONE_MINUS_DST_COLOR),
        GL_NAME(GL_SRC_ALPHA_SATURATE),
        GL_NAME(GL_SRC_ALPHA),
        GL_NAME(GL_ONE_MINUS_SRC_ALPHA),
        GL_NAME(GL_DST_ALPHA),
        GL_NAME(GL_ONE_MINUS_DST_ALPHA),
        GL_NAME(GL_SRC_COLOR),
        GL_NAME(GL_ONE_MINUS_SRC_COLOR),
        GL_NAME(GL_KEEP),
        GL_NAME(GL_REPLACE),
        GL_NAME(GL_INCR),
        GL_NAME(GL_DECR),
        GL_NAME(GL_INVERT),
        GL_NAME(GL_CLEAR),
        GL_NAME(GL_AND),
        GL_NAME(GL_AND_REVERSE),
        GL_NAME(GL_COPY),
        GL_NAME(GL_AND_INVERTED),
        GL_NAME(GL_NOOP),
        GL_NAME(GL_XOR),
        GL_NAME(GL_OR),
        GL_NAME(GL_NOR),
        GL_NAME(GL_EQUIV),
        GL_NAME(GL_OR_REVERSE),
        GL_NAME(GL_COPY_INVERTED),
        GL_NAME(GL_OR_INVERTED),
        GL_NAME(GL_NAND),
        GL_NAME(GL_SET),
        GL_NAME(GL_FRONT),
        GL_NAME(GL_BACK),
    };
#undef GL_NAME
    auto found = names.find(text);
    // The -2 sentinel lets the label test assert that every "GL_" text is listed here before it
    // compares stored values.
    return found == names.end() ? -2 : found->second;
}

}  // namespace render_test
