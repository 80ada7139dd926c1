// The plain OpenGL call policy of the render-state group's clear and apply steps: each member is the one
// OpenGL 1.1 call of that name, nothing more.
#pragma once

#include <cstdint>

#include <GL/gl.h>

// Each member makes exactly the OpenGL call its name says, with its arguments as given.
struct RenderStatePlainGlC {
    void clear_color(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
    void clear_depth(double depth) { glClearDepth(depth); }
    void clear_stencil(int value) { glClearStencil(value); }
    void clear(uint32_t mask) { glClear(mask); }
    void enable(uint32_t capability) { glEnable(capability); }
    void disable(uint32_t capability) { glDisable(capability); }
    void color_mask(bool r, bool g, bool b, bool a)
    {
        glColorMask(r ? GL_TRUE : GL_FALSE, g ? GL_TRUE : GL_FALSE, b ? GL_TRUE : GL_FALSE,
                    a ? GL_TRUE : GL_FALSE);
    }
    void shade_model(uint32_t mode) { glShadeModel(mode); }
    void blend_func(uint32_t src, uint32_t dst) { glBlendFunc(src, dst); }
    void alpha_func(uint32_t func, float ref) { glAlphaFunc(func, ref); }
    void depth_func(uint32_t func) { glDepthFunc(func); }
    void depth_mask(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }
    void stencil_func(uint32_t func, int ref, uint32_t mask) { glStencilFunc(func, ref, mask); }
    void stencil_op(uint32_t fail, uint32_t zfail, uint32_t zpass) { glStencilOp(fail, zfail, zpass); }
    void logic_op(uint32_t op) { glLogicOp(op); }
    void cull_face(uint32_t face) { glCullFace(face); }
    void polygon_offset(float factor, float units) { glPolygonOffset(factor, units); }
    void line_width(float width) { glLineWidth(width); }
    void point_size(float size) { glPointSize(size); }
    void line_stipple(int factor, uint16_t pattern) { glLineStipple(factor, pattern); }
    void light_model_ambient(const float (&rgba)[4]) { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba); }
};
