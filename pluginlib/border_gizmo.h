// BorderGizmoC: the "Border" parameter group with which an effect frames its area: a switch, a colour, a
// width and a shift for each corner. It evaluates and keeps these values, builds the frame's corners and
// draws the frame quad when its owner asks. It keeps GizmoI's notify_parent, ids, flags and name handling.
#pragma once

#include <cstdint>

#include "kit/gizmo.h"
#include "kit/rgba.h"
#include "kit/vec2.h"

class EffectI;
class ParameterI;

// Signs of the size offset of each frame corner, in the corner order (min x, min y), (max x, min y),
// (max x, max y), (min x, max y).
extern const int32_t kBorderSignX[4];
extern const int32_t kBorderSignY[4];

// The order of the virtual operations is the contract between modules; do not reorder.
class BorderGizmoC : public GizmoI {
public:
    static constexpr int kParamCount = 7;
    // Chunks inside the group's chunk, all version 2.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkVersion = 2;

    // A live group without parent.
    BorderGizmoC();
    // A live group of that effect.
    BorderGizmoC(EffectI* parent, int id);
    // Snapshot shell of the original: no parameters until restore shares the original's.
    explicit BorderGizmoC(BorderGizmoC* original);
    // A live group releases its seven parameters in declared order; a shell releases none.
    ~BorderGizmoC() override;

    // A new live group; null when memory runs out.
    static BorderGizmoC* create(EffectI* parent, int id);

    // A new live group without parent.
    RootObjectI* create() override;
    // A new snapshot shell of the given group.
    EditObjectI* create_from(EditObjectI* original) override;
    // Name, flags and id, then each parameter copies the other group's parameter in the same place.
    void copy(EditObjectI* source) override;
    // Name, flags, id and parent, then the other group's parameter pointers (shared).
    void restore(EditObjectI* source) override;
    // The base chunk, then one chunk per parameter in declared order; the last parameter's result.
    int save(ChunkWriterI* writer) override;
    // Reads the base and the parameter chunks of version 2, skips the rest; 1 at the end of the level.
    int load(ChunkReaderC* reader) override;
    // 7.
    int get_param_count() override;
    // The parameter with that id (0 .. 6: 5 is "BR Shift", 6 "BL Shift"), null for any other.
    ParameterI* get_param(int id) override;

    // Reads "Border" at the effect-local time; only when it is on, also colour, size and the shifts.
    virtual void evaluate(int time);

    // The frame's corners from the owner's base corners (corner order above): base + shift + signed size,
    // the size products formed as integers (without overflow) and then converted to float.
    void frame_corners(const Vec2C base[4], Vec2C out[4]) const;
    // The frame quad through those corners in the evaluated colour, with texture coordinates (0,1) (1,1)
    // (1,0) (0,0) in corner order, after turning 2D texturing, the scissor test and depth writes off; the
    // polygon mode and the rest of the state are the caller's. Plain OpenGL, in border_frame_gl.cpp.
    void draw_frame(const Vec2C corners[4]) const;

    // Evaluated values, read by the owner while `enabled` is true.
    bool enabled;
    RgbaC color;
    int32_t size;
    // "BL Shift", "BR Shift", "UR Shift", "UL Shift": the shifts in corner order.
    Vec2C corner_shifts[4];

private:
    // Names the group "Border" and creates the seven parameters, the labels of "Border" right after it.
    void init_params();

    // Parameters in declared order: "Border", "Color", "Size", "UL", "UR", "BL", "BR Shift".
    ParameterI* params_[kParamCount];
};
