// What the pixel copy effect computes from its parameter values: its transform, its source box, the
// OpenGL copy type and the corners of its frame quad. Plain math, no OpenGL.
#pragma once

#include "kit/affine2.h"
#include "kit/box2.h"
#include "kit/vec2.h"

// The copy types glCopyPixels takes (GL_COLOR, GL_DEPTH, GL_STENCIL), by the "Type" values 0, 1, 2.
enum : int { kCopyColor = 0x1800, kCopyDepth = 0x1801, kCopyStencil = 0x1802 };

// translation(pivot) x scale(scale) x translation(position): p maps to (p + pivot) x scale + position.
Affine2C pixel_copy_transform(const Vec2C& pivot, const Vec2C& scale, const Vec2C& position);

// p.x x row 0 + p.y x row 1 + row 2.
Vec2C transform_point(const Affine2C& transform, const Vec2C& point);

// The transform applied to the half extents -/+ 0.5 x size x scale, normalised; the transform scales once
// more, so the box's half size is 0.5 x size x scale squared per axis.
Box2C pixel_copy_box(const Affine2C& transform, const Vec2C& size, const Vec2C& scale);

// The "Type" value clamped into 0 .. 2, as its copy type.
int pixel_copy_type(int type);

// 1 when the point lies inside the normalised box or on its edge.
int box_contains(const Box2C& box, const Vec2C& point);

// The destination rectangle as the frame's base: where glCopyPixels puts the box's pixels, zoomed, from
// the raster position at "Position". The block grows right and up the window by a positive zoom (left or
// down by a negative one), and the layout runs down the window, so in layout units it spans x from
// position.x to position.x + width x zoom.x and y from position.y to position.y - height x zoom.y. Given
// normalised, in the corner order (min x, min y), (max x, min y), (max x, max y), (min x, max y) of the
// border rule, so that the frame built on it surrounds the block whatever the zoom's signs.
void pixel_copy_frame_base(const Vec2C& position, const Box2C& box, const Vec2C& zoom, Vec2C base[4]);
