// TransformGizmoC: the scene player's "Transform" group: where the effect's area lies ("Position") and
// how it is scaled ("Scale"). Keeps GizmoI's notify_parent, ids, flags and name handling.
#pragma once

#include "kit/gizmo.h"
#include "kit/vec2.h"

// The order of the virtual operations is the contract between modules; do not reorder.
class TransformGizmoC : public GizmoI {
public:
    enum : int { kPosition = 0, kScale = 1, kParamCount = 2 };

    // A live group without parent, id 0.
    TransformGizmoC();
    // A live group of that effect.
    TransformGizmoC(EffectI* parent, int id);
    // Snapshot shell: no parameters until restore shares the original's.
    explicit TransformGizmoC(EditObjectI* original);
    // A live group releases its parameters; a shell releases none.
    ~TransformGizmoC() override;

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Name, flags and id, then each parameter copies the other group's parameter of the same id.
    void copy(EditObjectI* source) override;
    // Name, flags, parent and id, then the other group's parameter pointers (shared).
    void restore(EditObjectI* source) override;
    // Chunks 0x1000 (base), 0x2000 "Position", 0x3000 "Scale"; the last parameter's result.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    int get_param_count() override;
    // Null for any id but 0 and 1.
    ParameterI* get_param(int id) override;

    Vec2C get_position(int time);
    Vec2C get_scale(int time);

private:
    ParameterI* params_[kParamCount];
};
