// BillboardMeshC: a mesh node drawn as one viewer-facing quad per vertex, sized, turned and coloured by
// its custom attributes. The quad build from a modelview matrix is platform-free; build_vertex_array
// (billboard_mesh_draw.cpp) reads the matrix from OpenGL.
#pragma once

#include "kit/rgba.h"
#include "kit/vec2.h"
#include "plugins/orv/scene/mesh_node.h"

// The order of the virtual operations is that of MeshNodeC.
class BillboardMeshC : public MeshNodeC {
public:
    // The attributes read, in the order of their positions.
    enum Attribute { kColorOn, kColor, kSizeX, kSizeY, kAngle, kAttributeCount };
    static const char* const kAttributeNames[kAttributeCount];

    BillboardMeshC();

    // Looks up each attribute's position (a missing one shows the warning and stays -1).
    void bind_custom_attributes() override;
    // The mesh's evaluation, then the array is stale and the attributes are read at time.
    void evaluate(int tick, int time) override;
    // Four array vertices per mesh vertex for GL_QUADS, built at the next draw.
    bool alloc_vertex_array() override;
    // The quads for the current modelview matrix; with colour on, the colour becomes the current colour.
    void build_vertex_array() override;

    // Writes the quads for that modelview matrix (column-major) into the array.
    void build_quads(const float* modelview);

    int attribute_position(Attribute a) const { return positions_[a]; }
    bool color_on() const { return color_on_; }
    const RgbaC& color() const { return color_; }
    const Vec2C& size() const { return size_; }
    float angle() const { return angle_; }

private:
    int positions_[kAttributeCount];
    bool color_on_ = false;
    RgbaC color_;
    Vec2C size_;
    float angle_ = 0.0f;
};
