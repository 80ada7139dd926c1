// RenderStateGizmoC: the "Render" parameter group: 48 animatable pieces of fixed-function OpenGL state,
// evaluated each frame into OpenGL-ready values, then used to clear buffers and set the state.
// It keeps GizmoI's notify_parent, ids, flags and name handling; no OpenGL state is read or restored.
#pragma once

#include <cstdint>

#include "kit/gizmo.h"
#include "pluginlib/render_state_table.h"
#include "pluginlib/render_state_values.h"

class EffectI;
class ParameterI;

// The evaluated values (RenderStateValuesC) are public: owners read `lighting`, `depth_test`,
// `polygon_offset_factor` and `polygon_offset_units` after evaluate.
// The order of the virtual operations is the contract between modules; do not reorder.
class RenderStateGizmoC : public GizmoI, public RenderStateValuesC {
public:
    static constexpr int kParamCount = kRenderParamCount;
    // Chunks inside the group's chunk: the base, then one per parameter (ids in the table), all version 2.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkVersion = 2;

    // A live group without parent, with the scene player's defaults.
    RenderStateGizmoC();
    // A live group of that effect, with the defaults of the given module.
    RenderStateGizmoC(EffectI* parent, int id, RenderStateDefaults defaults = RenderStateDefaults::kScene);
    // Snapshot shell of the original: no parameters until restore shares the original's.
    explicit RenderStateGizmoC(RenderStateGizmoC* original);
    // A live group releases its 48 parameters in declared order; a shell releases none.
    ~RenderStateGizmoC() override;

    // A new live group; null when memory runs out.
    static RenderStateGizmoC* create(EffectI* parent, int id,
                                     RenderStateDefaults defaults = RenderStateDefaults::kScene);

    // A new live group without parent, with this group's module defaults.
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
    // 48.
    int get_param_count() override;
    // The parameter with that id (0 .. 47), null for any other.
    ParameterI* get_param(int id) override;

    // Reads every parameter at the effect-local time and stores its OpenGL-ready value.
    virtual void evaluate(int time);
    // Clears the buffers the three clear switches select (glClear runs even with none selected).
    virtual void clear_buffers();
    // Sets the OpenGL state from the evaluated values; needs the owner's context to be current.
    virtual void apply_state();

    // The module defaults this group was made with.
    RenderStateDefaults get_defaults() const { return defaults_; }

private:
    // Names the group "Render" and creates the 48 parameters in creation order, labels right after each.
    void init_params();

    // Parameters in declared order (the table's rows); null in a shell before restore.
    ParameterI* params_[kParamCount];
    RenderStateDefaults defaults_;
};
