// A GL call policy for tests: writes each call of the render-state steps down as text ("glEnable(GL_BLEND)")
// with the names of the OpenGL headers, then makes the real call, so order and effect can both be checked.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pluginlib/render_state_gl.h"

namespace render_test {

// Has one method per RenderStatePlainGlC call. Each appends the call as text to calls and then
// forwards it to the wrapped object, so calls lists the calls in the order they were made.
class RecordingGlC {
public:
    void clear_color(float r, float g, float b, float a)
    {
        // Floats are joined through %g, so clear_color(1, 0, 0.5, 1) records "glClearColor(1, 0,
        // 0.5, 1)".
        add("glClearColor(" + floats({r, g, b, a}) + ")");
        gl_.clear_color(r, g, b, a);
    }
    void clear_depth(double depth)
    {
        add("glClearDepth(" + number(depth) + ")");
        gl_.clear_depth(depth);
    }
    void clear_stencil(int value)
    {
        add("glClearStencil(" + std::to_string(value) + ")");
        gl_.clear_stencil(value);
    }
    void clear(uint32_t mask)
    {
        // bits() names each known buffer bit, so color plus depth records
        // "glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT)".
        add("glClear(" + bits(mask) + ")");
        gl_.clear(mask);
    }
    void enable(uint32_t cap)
    {
        // A capability missing from caps() is recorded in hex instead of by name, so the call is
        // still written down.
        add("glEnable(" + name(caps(), cap) + ")");
        gl_.enable(cap);
    }
    void disable(uint32_t cap)
    {
        add("glDisable(" + name(caps(), cap) + ")");
        gl_.disable(cap);
    }
    void color_mask(bool r, bool g, bool b, bool a)
    {
        add("glColorMask(" + boolean(r) + ", " + boolean(g) + ", " + boolean(b) + ", " + boolean(a) + ")");
        gl_.color_mask(r, g, b, a);
    }
    void shade_model(uint32_t mode)
    {
        // modes() is shared with cull_face and holds both shading and face names in one table.
        add("glShadeModel(" + name(modes(), mode) + ")");
        gl_.shade_model(mode);
    }
    void blend_func(uint32_t s, uint32_t d)
    {
        add("glBlendFunc(" + name(blends(), s) + ", " + name(blends(), d) + ")");
        gl_.blend_func(s, d);
    }
    void alpha_func(uint32_t f, float ref)
    {
        add("glAlphaFunc(" + name(compares(), f) + ", " + number(ref) + ")");
        gl_.alpha_func(f, ref);
    }
    void depth_func(uint32_t f)
    {
        add("glDepthFunc(" + name(compares(), f) + ")");
        gl_.depth_func(f);
    }
    void depth_mask(bool on)
    {
        add("glDepthMask(" + boolean(on) + ")");
        gl_.depth_mask(on);
    }
    void stencil_func(uint32_t f, int ref, uint32_t mask)
    {
        // The reference is written in decimal and the mask in hex, since the mask is a bit
        // pattern.
        add("glStencilFunc(" + name(compares(), f) + ", " + std::to_string(ref) + ", " + hex(mask) + ")");
        gl_.stencil_func(f, ref, mask);
    }
    void stencil_op(uint32_t a, uint32_t b, uint32_t c)
    {
        add("glStencilOp(" + name(stencil_ops(), a) + ", " + name(stencil_ops(), b) + ", " +
            name(stencil_ops(), c) + ")");
        gl_.stencil_op(a, b, c);
    }
    void logic_op(uint32_t op)
    {
        add("glLogicOp(" + name(logic_ops(), op) + ")");
        gl_.logic_op(op);
    }
    void cull_face(uint32_t face)
    {
        add("glCullFace(" + name(modes(), face) + ")");
        gl_.cull_face(face);
    }
    void polygon_offset(float f, float u)
    {
        add("glPolygonOffset(" + floats({f, u}) + ")");
        gl_.polygon_offset(f, u);
    }
    void line_width(float w)
    {
        add("glLineWidth(" + number(w) + ")");
        gl_.line_width(w);
    }
    void point_size(float s)
    {
        add("glPointSize(" + number(s) + ")");
        gl_.point_size(s);
    }
    void line_stipple(int factor, uint16_t pattern)
    {
        // The 16-bit pattern widens to uint32_t for hex, so 0x00ff is recorded as "0xff".
        add("glLineStipple(" + std::to_string(factor) + ", " + hex(pattern) + ")");
        gl_.line_stipple(factor, pattern);
    }
    void light_model_ambient(const float (&rgba)[4])
    {
        // Only the ambient light-model parameter is routed here, so the parameter name is fixed in
        // the text.
        add("glLightModelfv(GL_LIGHT_MODEL_AMBIENT, " + floats({rgba[0], rgba[1], rgba[2], rgba[3]}) + ")");
        gl_.light_model_ambient(rgba);
    }

    // Public so that tests compare it directly. Nothing in this class clears it, so it keeps
    // growing over the object's lifetime.
    std::vector<std::string> calls;

private:
    using Names = std::map<uint32_t, std::string>;

    void add(const std::string& call) { calls.push_back(call); }

    // 16 bytes hold "0x", up to 8 hex digits of a 32-bit value and the terminator.
    static std::string hex(uint32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", value);
        return text;
    }
    // %g drops trailing zeros: 0.5 gives "0.5", 1.0 gives "1", and 0.00001 gives "1e-05".
    static std::string number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    static std::string floats(std::initializer_list<float> values)
    {
        std::string text;
        // The separator is added only before the second and later values, so one value has no
        // comma and an empty list gives an empty string.
        for (float v : values) text += (text.empty() ? "" : ", ") + number(v);
        return text;
    }
    static std::string boolean(bool on) { return on ? "GL_TRUE" : "GL_FALSE"; }
    static std::string name(const Names& names, uint32_t value)
    {
        auto found = names.find(value);
        return found == names.end() ? hex(value) : found->second;
    }
    // Known bits are named in table order, joined by "|", and cleared from mask as they are named.
    // Any bits left over are appended once in hex. A zero mask gives "0" rather than an empty
    // string.
    static std::string bits(uint32_t mask)
    {
        static const std::vector<std::pair<uint32_t, std::string>> names = {
            {GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
            {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
            {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"}};
        if (mask == 0) return "0";
        std::string text;
        for (const auto& bit : names)
            if (mask & bit.first) {
                text += (text.empty() ? "" : "|") + bit.second;
                mask &= ~bit.first;
            }
        if (mask) text += (text.empty() ? "" : "|") + hex(mask);
        return text;
    }

// Expands to an initializer pair of the constant and its own spelling, so each name in the table
// matches the header macro; it is undefined after the tables.
#define N(x)  \
    {         \
        x, #x \
    }
    // The function-local static tables are built on first use and then shared by every instance.
    static const Names& caps()
    {
        static const Names names = {N(GL_SCISSOR_TEST),
                                    N(GL_BLEND),
                                    N(GL_ALPHA_TEST),
                                    N(GL_DEPTH_TEST),
                                    N(GL_STENCIL_TEST),
                                    N(GL_COLOR_LOGIC_OP),
                                    N(GL_CULL_FACE),
                                    N(GL_POLYGON_SMOOTH),
                                    N(GL_POLYGON_OFFSET_FILL),
                                    N(GL_POLYGON_OFFSET_LINE),
                                    N(GL_POLYGON_OFFSET_POINT),
                                    N(GL_LINE_SMOOTH),
                                    N(GL_POINT_SMOOTH),
                                    N(GL_LINE_STIPPLE),
                                    N(GL_NORMALIZE),
                                    N(GL_LIGHTING)};
        return names;
    }
    static const Names& modes()
    {
        static const Names names = {N(GL_FLAT), N(GL_SMOOTH), N(GL_FRONT), N(GL_BACK)};
        return names;
    }
    static const Names& compares()
    {
        static const Names names = {N(GL_NEVER),   N(GL_LESS),     N(GL_EQUAL),  N(GL_LEQUAL),
                                    N(GL_GREATER), N(GL_NOTEQUAL), N(GL_GEQUAL), N(GL_ALWAYS)};
        return names;
    }
    static const Names& blends()
    {
        static const Names names = {N(GL_ZERO),
                                    N(GL_ONE),
                                    N(GL_SRC_COLOR),
                                    N(GL_ONE_MINUS_SRC_COLOR),
                                    N(GL_DST_COLOR),
                                    N(GL_ONE_MINUS_DST_COLOR),
                                    N(GL_SRC_ALPHA),
                                    N(GL_ONE_MINUS_SRC_ALPHA),
                                    N(GL_DST_ALPHA),
                                    N(GL_ONE_MINUS_DST_ALPHA),
                                    N(GL_SRC_ALPHA_SATURATE)};
        return names;
    }
    static const Names& stencil_ops()
    {
        static const Names names = {N(GL_ZERO), N(GL_KEEP), N(GL_REPLACE),
                                    N(GL_INCR), N(GL_DECR), N(GL_INVERT)};
        return names;
    }
    static const Names& logic_ops()
    {
        static const Names names = {
            N(GL_CLEAR),         N(GL_AND),         N(GL_AND_REVERSE), N(GL_COPY),
            N(GL_AND_INVERTED),  N(GL_NOOP),        N(GL_XOR),         N(GL_OR),
            N(GL_NOR),           N(GL_EQUIV),       N(GL_INVERT),      N(GL_OR_REVERSE),
            N(GL_COPY_INVERTED), N(GL_OR_INVERTED), N(GL_NAND),        N(GL_SET)};
        return names;
    }
#undef N

    // Receives every call after it is recorded, so the real GL state changes just as it would
    // without recording.
    RenderStatePlainGlC gl_;
};

}  // namespace render_test
