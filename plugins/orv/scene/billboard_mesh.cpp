// The billboard: attribute binding and reading, and the quads of its vertex array.
#include "plugins/orv/scene/billboard_mesh.h"

#include <algorithm>

#include "kit/parameter.h"
#include "plugins/orv/scene/facing_quad.h"
#include "plugins/orv/scene/gl_array_formats.h"
#include "plugins/orv/scene/node_attributes.h"

// Names are listed in the order of Attribute, so positions_[a] holds the position found for
// kAttributeNames[a].
const char* const BillboardMeshC::kAttributeNames[kAttributeCount] = {"color_on", "color_", "size_x",
                                                                      "size_y", "angle"};

// These defaults hold until an attribute overrides them: white and 100 by 100. Every position is
// -1 until bind_custom_attributes runs.
BillboardMeshC::BillboardMeshC() : color_(1, 1, 1, 1), size_(100, 100)
{
    for (int& p : positions_) p = -1;
}

void BillboardMeshC::bind_custom_attributes()
{
    for (int a = 0; a < kAttributeCount; ++a) positions_[a] = find_custom_attribute(kAttributeNames[a]);
}

void BillboardMeshC::evaluate(int tick, int time)
{
    // The base evaluation runs first. An attribute whose position yields no parameter keeps its
    // previous value, and colour on is true for any non-zero first float.
    MeshNodeC::evaluate(tick, time);
    array_stale_ = true;
    if (ParameterI* p = attribute_at(this, positions_[kColorOn]))
        color_on_ = first_float(p, time, 0.0f) != 0.0f;
    if (ParameterI* p = attribute_at(this, positions_[kColor])) color_ = color_value(p, time, color_);
    if (ParameterI* p = attribute_at(this, positions_[kSizeX])) size_.x = first_float(p, time, size_.x);
    if (ParameterI* p = attribute_at(this, positions_[kSizeY])) size_.y = first_float(p, time, size_.y);
    if (ParameterI* p = attribute_at(this, positions_[kAngle])) angle_ = first_float(p, time, angle_);
}

bool BillboardMeshC::alloc_vertex_array()
{
    // The coloured format is chosen only when the mesh has colour vertices. With colour on but no
    // colour vertices, the array stays uncoloured.
    const uint32_t format = color_vertices_.empty() ? kGlT2fN3fV3f : kGlT2fC4fN3fV3f;
    // Room for the widest format whichever is chosen.
    return make_vertex_array(4 * int(vertices_.size()), floats_per_array_vertex(kGlT2fC4fN3fV3f), format,
                             kGlQuads);
}

void BillboardMeshC::build_quads(const float* modelview)
{
    // With no array, or with a format that is neither of the two, nothing is written.
    if (!vertex_array_) return;
    const bool coloured = vertex_array_format_ == kGlT2fC4fN3fV3f;
    if (!coloured && vertex_array_format_ != kGlT2fN3fV3f) return;
    const FacingQuadC quad = facing_quad(modelview, angle_, size_.x, size_.y);
    static const float kTexture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The quad count is the smaller of the vertex count and the room in the array. For example, 10
    // vertices and an array count of 32 give 8 quads.
    const size_t quads = std::min(vertices_.size(), size_t(vertex_array_count_ / 4));
    float* p = vertex_array_.get();
    for (size_t v = 0; v < quads; ++v) {
        // A vertex without a colour vertex of its own takes white.
        const RgbaC k = color_on_                    ? color_
                        : v < color_vertices_.size() ? color_vertices_[v]
                                                     : RgbaC(1, 1, 1, 1);
        // Each corner is written in the order of the format's name: texture (0,0), (1,0), (1,1),
        // (0,1) in turn, then the colour if present, the normal (0,0,1), and the vertex moved by
        // the quad's corner offset.
        for (int c = 0; c < 4; ++c) {
            const Vec3C at = vertices_[v] + quad.corner[c];
            *p++ = kTexture[c][0];
            *p++ = kTexture[c][1];
            if (coloured) {
                *p++ = k.r;
                *p++ = k.g;
                *p++ = k.b;
                *p++ = k.a;
            }
            *p++ = 0.0f;
            *p++ = 0.0f;
            *p++ = 1.0f;
            *p++ = at.x;
            *p++ = at.y;
            *p++ = at.z;
        }
    }
}
