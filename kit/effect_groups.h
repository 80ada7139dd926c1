// An effect's own parameter groups, each stored in a chunk of its own after the effect's base chunk: their
// copy, sharing with a snapshot, save, load and release, written once for every effect that holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ChunkReaderC;
class ChunkWriterI;
class EffectI;
class GizmoI;

// One of an effect's group pointers, as the effect holds it (typed), and the chunk the group is saved in.
// A table of slots is made afresh by the effect each time it is asked for, so `group` is current.
class EffectGroupSlotC {
public:
    template <typename Group>
    EffectGroupSlotC(uint32_t chunk_id, Group*& held)
        : chunk_id(chunk_id), group(held), held_(&held),
          assign_([](void* slot, GizmoI* value) { *static_cast<Group**>(slot) = static_cast<Group*>(value); })
    {}

    // The effect's pointer takes that group, which is of the slot's own type (the same slot of an effect
    // of the same class) or null.
    void assign(GizmoI* value) const { assign_(held_, value); }

    uint32_t chunk_id;
    GizmoI* group;

private:
    void* held_;
    void (*assign_)(void* slot, GizmoI* value);
};

// Each group copies the group in the same place of the other effect's table; a missing one on either
// side is passed over.
void copy_effect_groups(const EffectGroupSlotC* mine, const EffectGroupSlotC* theirs, size_t count);
// Each pointer takes the other effect's group in the same place (shared, not copied).
void share_effect_groups(const EffectGroupSlotC* mine, const EffectGroupSlotC* theirs, size_t count);
// Releases each group and empties its pointer, in table order.
void release_effect_groups(const EffectGroupSlotC* groups, size_t count);
// The base chunk (the effect's name, flags and time span), then each group inside its own chunk, all of
// one version; a missing group leaves its chunk empty. The last group's result.
int save_effect_chunks(EffectI& effect, ChunkWriterI* writer, uint32_t base_chunk, uint32_t version,
                       const EffectGroupSlotC* groups, size_t count);
// The chunks of that version it knows, the base chunk and the groups' ones; any other chunk is skipped.
// A group's load error ends the load with that code.
int load_effect_chunks(EffectI& effect, ChunkReaderC* reader, uint32_t base_chunk, uint32_t version,
                       const EffectGroupSlotC* groups, size_t count);

// The same over an effect's whole table.
template <size_t N>
void copy_effect_groups(const std::array<EffectGroupSlotC, N>& mine,
                        const std::array<EffectGroupSlotC, N>& theirs)
{
    copy_effect_groups(mine.data(), theirs.data(), N);
}
template <size_t N>
void share_effect_groups(const std::array<EffectGroupSlotC, N>& mine,
                         const std::array<EffectGroupSlotC, N>& theirs)
{
    share_effect_groups(mine.data(), theirs.data(), N);
}
template <size_t N>
void release_effect_groups(const std::array<EffectGroupSlotC, N>& groups)
{
    release_effect_groups(groups.data(), N);
}
template <size_t N>
int save_effect_chunks(EffectI& effect, ChunkWriterI* writer, uint32_t base_chunk, uint32_t version,
                       const std::array<EffectGroupSlotC, N>& groups)
{
    return save_effect_chunks(effect, writer, base_chunk, version, groups.data(), N);
}
template <size_t N>
int load_effect_chunks(EffectI& effect, ChunkReaderC* reader, uint32_t base_chunk, uint32_t version,
                       const std::array<EffectGroupSlotC, N>& groups)
{
    return load_effect_chunks(effect, reader, base_chunk, version, groups.data(), N);
}
