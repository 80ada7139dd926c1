// ParamListGizmoC: a named list of parameters filled by the owning effect's constructor. Loading only
// restores the values of the parameters already in the list; it never creates or drops one.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/gizmo.h"

class ParameterI;

// The order of the virtual operations is the contract between modules; do not reorder.
class ParamListGizmoC : public GizmoI {
public:
    // The base chunk (name and flags) and the first parameter chunk; a parameter's chunk id is
    // kChunkParamBase + its id. Every chunk the group writes has version 1.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkParamBase = 0x2000;
    static constexpr uint32_t kChunkVersion = 1;

    // Empty list, no parent.
    ParamListGizmoC();
    // Snapshot shell: an empty list until restore shares the original's parameters.
    explicit ParamListGizmoC(EditObjectI* original);
    // A live group of that effect, with that name and id; null when memory runs out.
    static ParamListGizmoC* create(EffectI* parent, const char* name, int id);
    // A live group releases its parameters in list order; a shell releases none.
    ~ParamListGizmoC() override;

    // A new empty group without parent.
    RootObjectI* create() override;
    // A new snapshot shell of the given group.
    EditObjectI* create_from(EditObjectI* original) override;
    // Name, flags and id, then the list refilled with duplicates of the other group's parameters, which
    // report their changes to this group. A live group releases the parameters it held before.
    void copy(EditObjectI* source) override;
    // Name, flags, parent and id, then the other group's parameter pointers (shared).
    void restore(EditObjectI* source) override;
    // The base chunk, then one chunk per parameter in list order: its type code (4 bytes) and its own
    // chunks. Always 0.
    int save(ChunkWriterI* writer) override;
    // Restores the parameters whose id and type match a stored chunk; others are skipped.
    int load(ChunkReaderC* reader) override;
    // The number of parameters in the list.
    int get_param_count() override;
    // The parameter at that position; null for a negative index or one at or past the count.
    ParameterI* get_param(int index) override;

    // Appends a parameter, which the group then owns; null is ignored.
    virtual void add_parameter(ParameterI* parameter);
    // Takes the entry at that position out of the list, the later ones moving up, without releasing it:
    // the caller, who fetched it with get_param, takes it over. An index out of range does nothing.
    virtual void remove_parameter(int index);

private:
    // The first parameter in the list with that id, or null.
    ParameterI* find_by_id(int id);
    // Releases the owned parameters (live group only) and empties the list.
    void drop_parameters();
    // One stored parameter chunk: its type code, then that parameter's load when the type matches.
    int load_parameter_chunk(ChunkReaderC* reader, uint32_t chunk_id);

    std::vector<ParameterI*> parameters_;
};
