// The render-state group's two OpenGL steps, clearing the chosen buffers and applying the evaluated state,
// written once over a GL call policy: the group runs them on plain OpenGL, a test on a recording policy.
#pragma once

#include <cstdint>

#include "pluginlib/render_state_values.h"

// The OpenGL constants these steps pass (values of the OpenGL 1.1 headers, which this header leaves out).
enum : uint32_t {
    kGlColorBufferBit = 0x4000,
    kGlDepthBufferBit = 0x0100,
    kGlStencilBufferBit = 0x0400,
    kGlScissorTest = 0x0C11,
    kGlFlat = 0x1D00,
    kGlSmooth = 0x1D01,
    kGlBlend = 0x0BE2,
    kGlAlphaTest = 0x0BC0,
    kGlDepthTest = 0x0B71,
    kGlStencilTest = 0x0B90,
    kGlColorLogicOp = 0x0BF2,
    kGlFront = 0x0404,
    kGlBack = 0x0405,
    kGlCullFace = 0x0B44,
    kGlPolygonSmooth = 0x0B41,
    kGlPolygonOffsetFill = 0x8037,
    kGlPolygonOffsetLine = 0x2A02,
    kGlPolygonOffsetPoint = 0x2A01,
    kGlLineSmooth = 0x0B20,
    kGlPointSmooth = 0x0B10,
    kGlLineStipple = 0x0B24,
    kGlNormalize = 0x0BA1,
    kGlLightModelAmbient = 0x0B53,
    kGlLighting = 0x0B50,
};

// A GL call policy offers, as members callable on an lvalue:
//   clear_color(r, g, b, a), clear_depth(double), clear_stencil(int), clear(uint32_t mask),
//   enable(uint32_t cap), disable(uint32_t cap), color_mask(bool r, g, b, a), shade_model(uint32_t),
//   blend_func(uint32_t src, dst), alpha_func(uint32_t, float), depth_func(uint32_t), depth_mask(bool),
//   stencil_func(uint32_t, int ref, uint32_t mask), stencil_op(uint32_t fail, zfail, zpass),
//   logic_op(uint32_t), cull_face(uint32_t), polygon_offset(float factor, units), line_width(float),
//   point_size(float), line_stipple(int factor, uint16_t pattern), light_model_ambient(const float[4]).

// A switch: -1 leaves the capability alone, 0 disables it, anything else enables it.
template <typename Gl>
void apply_render_switch(Gl& gl, int8_t value, uint32_t capability)
{
    if (value == -1) return;
    if (value != 0)
        gl.enable(capability);
    else
        gl.disable(capability);
}

// Sets the clear values of the chosen buffers and clears them; the clear runs even when none is chosen.
template <typename Gl>
void clear_render_buffers(const RenderStateValuesC& v, Gl& gl)
{
    uint32_t mask = 0;
    if (v.clear_color != 0) {
        gl.clear_color(v.clear_color_value.r, v.clear_color_value.g, v.clear_color_value.b,
                       v.clear_color_value.a);
        mask |= kGlColorBufferBit;
    }
    if (v.clear_depth != 0) {
        gl.clear_depth(double(v.clear_depth_value));
        mask |= kGlDepthBufferBit;
    }
    if (v.clear_stencil != 0) {
        gl.clear_stencil(v.clear_stencil_value);
        mask |= kGlStencilBufferBit;
    }
    gl.clear(mask);
}

// Sets the OpenGL state from the evaluated values, in this fixed order; nothing is saved or restored, so
// what is set stays set and "N/A" keeps whatever earlier drawing left. Lighting comes last.
template <typename Gl>
void apply_render_state(const RenderStateValuesC& v, Gl& gl)
{
    const int32_t* mask = v.color_mask;
    if (mask[0] != -1 && mask[1] != -1 && mask[2] != -1 && mask[3] != -1)
        gl.color_mask(mask[0] != 0, mask[1] != 0, mask[2] != 0, mask[3] != 0);
    apply_render_switch(gl, v.scissor_test, kGlScissorTest);
    if (v.flat_model != -1) gl.shade_model(v.flat_model != 0 ? kGlFlat : kGlSmooth);
    apply_render_switch(gl, v.blending, kGlBlend);
    if (v.src_blend != -1 && v.dst_blend != -1) gl.blend_func(uint32_t(v.src_blend), uint32_t(v.dst_blend));
    apply_render_switch(gl, v.alpha_test, kGlAlphaTest);
    if (v.alpha_func != -1) gl.alpha_func(uint32_t(v.alpha_func), v.alpha_ref);
    apply_render_switch(gl, v.depth_test, kGlDepthTest);
    if (v.depth_func != -1) gl.depth_func(uint32_t(v.depth_func));
    if (v.depth_mask != -1) gl.depth_mask(v.depth_mask != 0);
    apply_render_switch(gl, v.stencil_test, kGlStencilTest);
    // Reference and mask have no "N/A": the function alone decides.
    if (v.stencil_func != -1)
        gl.stencil_func(uint32_t(v.stencil_func), v.stencil_ref, uint32_t(v.stencil_mask));
    if (v.stencil_fail != -1 && v.stencil_zfail != -1 && v.stencil_zpass != -1)
        gl.stencil_op(uint32_t(v.stencil_fail), uint32_t(v.stencil_zfail), uint32_t(v.stencil_zpass));
    apply_render_switch(gl, v.logic_op, kGlColorLogicOp);
    if (v.logic_op_mode != -1) gl.logic_op(uint32_t(v.logic_op_mode));
    // The index labelled "GL_FRONT" (0) culls back faces and the one labelled "GL_BACK" (1) front faces.
    if (v.cull_side != -1) gl.cull_face(v.cull_side != 0 ? kGlFront : kGlBack);
    apply_render_switch(gl, v.cull_enable, kGlCullFace);
    apply_render_switch(gl, v.polygon_smooth, kGlPolygonSmooth);
    apply_render_switch(gl, v.polygon_offset_fill, kGlPolygonOffsetFill);
    apply_render_switch(gl, v.polygon_offset_line, kGlPolygonOffsetLine);
    apply_render_switch(gl, v.polygon_offset_point, kGlPolygonOffsetPoint);
    gl.polygon_offset(v.polygon_offset_factor, v.polygon_offset_units);
    apply_render_switch(gl, v.line_smooth, kGlLineSmooth);
    gl.line_width(v.line_width);
    apply_render_switch(gl, v.point_smooth, kGlPointSmooth);
    gl.point_size(v.point_size);
    apply_render_switch(gl, v.line_stipple, kGlLineStipple);
    gl.line_stipple(v.stipple_factor, v.stipple_pattern);
    apply_render_switch(gl, v.normalize, kGlNormalize);
    const float ambient[4] = {v.ambient.r, v.ambient.g, v.ambient.b, v.ambient.a};
    gl.light_model_ambient(ambient);
    apply_render_switch(gl, v.lighting, kGlLighting);
}
