// RenderStateValuesC: the OpenGL-ready values of the render-state group, written by its evaluation and read
// by its clear and apply steps and, for a few of them, directly by the owning effect.
#pragma once

#include <cstdint>

#include "kit/rgba.h"

// The evaluated values in their declared order; -1 means "N/A" (leave the state alone) wherever it occurs.
struct RenderStateValuesC {
    // Both colours (0, 0, 0, 1), everything else 0; only the first evaluation gives the values meaning.
    RenderStateValuesC();

    RgbaC ambient;                // "Ambient Color"
    int8_t lighting;              // "Lighting": -1, 0 or 1
    int8_t flat_model;            // "Flat Model"
    int8_t polygon_smooth;        // "Polygon Smooth"
    int8_t blending;              // "Blending"
    int32_t src_blend;            // "Src Blend Factor": OpenGL blend factor or -1
    int32_t dst_blend;            // "Dst Blend Factor"
    int8_t alpha_test;            // "Alpha Test"
    int32_t alpha_func;           // "Alpha Function": OpenGL comparison or -1
    float alpha_ref;              // "Alpha Coef"
    int8_t depth_test;            // "Depth Test"
    int32_t depth_func;           // "Depth Function"
    int8_t scissor_test;          // "Scissor Test"
    int8_t stencil_test;          // "Stencil Test"
    int32_t stencil_func;         // "Stencil Function"
    int32_t stencil_ref;          // "Stencil Ref"
    int32_t stencil_mask;         // "Stencil Mask" (-1 is all bits set)
    int32_t stencil_fail;         // "Stencil sfail": OpenGL stencil operation or -1
    int32_t stencil_zfail;        // "Stencil dpfail"
    int32_t stencil_zpass;        // "Stencil dppass"
    int8_t logic_op;              // "LogicOp"
    int32_t logic_op_mode;        // "LogicOpMode": OpenGL logic operation or -1
    int8_t cull_enable;           // "CullFace"
    int8_t cull_side;             // "Culling": the index itself, 0 culls back faces, 1 front faces
    float line_width;             // "Line Width"
    int8_t polygon_offset_fill;   // "Polygon Offset Fill"
    float polygon_offset_factor;  // "Polygon Offset Factor"
    float polygon_offset_units;   // "Polygon Offset Units"
    int8_t normalize;             // "Normalize"
    int8_t clear_color;           // "Clear Color Buffer": 0 or 1
    RgbaC clear_color_value;      // "Color Value"
    int32_t color_mask[4];        // "Red" .. "Alpha Color Mask": 1 (GL_TRUE), 0 (GL_FALSE) or -1
    int8_t clear_depth;           // "Clear Depth Buffer"
    float clear_depth_value;      // "Depth Value"
    int32_t depth_mask;           // "Depth Mask": 1 (GL_TRUE), 0 (GL_FALSE) or -1
    int8_t clear_stencil;         // "Clear Stencil Buffer"
    int32_t clear_stencil_value;  // "Stencil Value"
    int8_t polygon_offset_line;   // "Polygon Offset Line"
    int8_t polygon_offset_point;  // "Polygon Offset Point"
    int8_t line_smooth;           // "Line Smooth"
    int8_t point_smooth;          // "Point Smooth"
    int8_t line_stipple;          // "Line Stipple"
    float point_size;             // "Point Size"
    int32_t stipple_factor;       // "LS Factor"
    uint16_t stipple_pattern;     // "LS Pattern": the low 16 bits
};

inline RenderStateValuesC::RenderStateValuesC()
    : ambient(0.0f, 0.0f, 0.0f, 1.0f), lighting(0), flat_model(0), polygon_smooth(0), blending(0),
      src_blend(0), dst_blend(0), alpha_test(0), alpha_func(0), alpha_ref(0.0f), depth_test(0), depth_func(0),
      scissor_test(0), stencil_test(0), stencil_func(0), stencil_ref(0), stencil_mask(0), stencil_fail(0),
      stencil_zfail(0), stencil_zpass(0), logic_op(0), logic_op_mode(0), cull_enable(0), cull_side(0),
      line_width(0.0f), polygon_offset_fill(0), polygon_offset_factor(0.0f), polygon_offset_units(0.0f),
      normalize(0), clear_color(0), clear_color_value(0.0f, 0.0f, 0.0f, 1.0f), color_mask{0, 0, 0, 0},
      clear_depth(0), clear_depth_value(0.0f), depth_mask(0), clear_stencil(0), clear_stencil_value(0),
      polygon_offset_line(0), polygon_offset_point(0), line_smooth(0), point_smooth(0), line_stipple(0),
      point_size(0.0f), stipple_factor(0), stipple_pattern(0)
{}
