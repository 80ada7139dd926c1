// FogGizmoC: the scene player's "Fog" group: the OpenGL fog mode, colour, density, start and end.
// Keeps GizmoI's ids, flags and name handling.
#pragma once

#include "kit/gizmo.h"
#include "kit/rgba.h"

// The order of the virtual operations is the contract between modules; do not reorder.
class FogGizmoC : public GizmoI {
public:
    enum : int { kMode = 0, kColor = 1, kDensity = 2, kStart = 3, kEnd = 4, kParamCount = 5 };

    // A live group without parent, id 0.
    FogGizmoC();
    // A live group of that effect.
    FogGizmoC(EffectI* parent, int id);
    // Snapshot shell: no parameters until restore shares the original's.
    explicit FogGizmoC(EditObjectI* original);
    // A live group releases its parameters; a shell releases none.
    ~FogGizmoC() override;

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    // Name, flags and id, then each parameter copies the other group's parameter of the same id.
    void copy(EditObjectI* source) override;
    // Name, flags, parent and id, then the other group's parameter pointers (shared).
    void restore(EditObjectI* source) override;
    // Chunks 0x1000 (base), 0x2000 .. 0x6000 (the parameters by id); the last parameter's result.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    int get_param_count() override;
    // Null for any id outside 0 .. 4.
    ParameterI* get_param(int id) override;
    // Forwards the change to the effect, then answers 0 whatever the effect said.
    int notify_parent(int param_id, int extra) override;

    // "Mode" as an OpenGL fog mode: 1 GL_LINEAR, 2 GL_EXP, 3 GL_EXP2; any other value as it is (0: off).
    int get_gl_mode(int time);
    RgbaC get_color(int time);
    float get_density(int time);
    float get_start(int time);
    float get_end(int time);

private:
    ParameterI* params_[kParamCount];
};
