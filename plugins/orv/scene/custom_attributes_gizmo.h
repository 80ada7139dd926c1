// CustomAttributesGizmoC: the parameter group holding a scene node's custom attributes. Loading creates
// the stored parameters afresh (type, name, id and style come from the document).
#pragma once

#include <cstdint>
#include <vector>

#include "kit/gizmo.h"

class EffectI;
class ParameterI;

// The order of the virtual operations is the contract between modules; do not reorder.
class CustomAttributesGizmoC : public GizmoI {
public:
    // The base chunk (name and flags, written last) and the first parameter chunk; a parameter's chunk id
    // is kChunkParamBase + its id. Every chunk the group writes has version 1.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkParamBase = 0x2000;
    static constexpr uint32_t kChunkVersion = 1;

    // Empty list, no parent, id 0.
    CustomAttributesGizmoC();
    // A group of that effect with that id, named.
    CustomAttributesGizmoC(EffectI* parent, const char* name, int id);
    // Snapshot shell with an empty list.
    explicit CustomAttributesGizmoC(EditObjectI* original);
    static CustomAttributesGizmoC* create(EffectI* parent, const char* name, int id);
    // A live group releases every parameter; a shell none.
    ~CustomAttributesGizmoC() override;

    // A new default group.
    RootObjectI* create() override;
    // A new shell of the given group.
    EditObjectI* create_from(EditObjectI* original) override;
    // Name, flags and id; then each parameter copies the other group's parameter at the same position,
    // as far as both lists reach.
    void copy(EditObjectI* source) override;
    // Name, flags, parent and id; then each entry takes the other group's pointer at the same position,
    // as far as both lists reach.
    void restore(EditObjectI* source) override;
    // One chunk per parameter in list order (type, name, style, its own chunks), then the base chunk. 0.
    int save(ChunkWriterI* writer) override;
    // Appends a new parameter for every stored one; the base chunk sets name and flags.
    int load(ChunkReaderC* reader) override;
    int get_param_count() override;
    // Null for a negative index or one at or past the count.
    ParameterI* get_param(int index) override;

    // Appends; the group owns it from now on. Null is ignored.
    virtual void add_parameter(ParameterI* parameter);
    // Takes entry i out (later ones move up) without releasing it; out of range does nothing.
    virtual void remove_parameter(int index);

private:
    // One stored parameter: a new parameter of the stored type, which loads the rest of the chunk.
    int load_parameter_chunk(ChunkReaderC* reader, uint32_t chunk_id);

    std::vector<ParameterI*> parameters_;
};
