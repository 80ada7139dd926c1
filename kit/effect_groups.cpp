// The copy, sharing, save, load and release of an effect's own parameter groups.
#include "kit/effect_groups.h"

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/effect.h"
#include "kit/gizmo.h"

// Slots are paired by position only; chunk ids are not compared, so both tables must list the same
// groups in the same order.
void copy_effect_groups(const EffectGroupSlotC* mine, const EffectGroupSlotC* theirs, size_t count)
{
    for (size_t g = 0; g < count; ++g)
        if (mine[g].group && theirs[g].group) mine[g].group->copy(theirs[g].group);
}

void share_effect_groups(const EffectGroupSlotC* mine, const EffectGroupSlotC* theirs, size_t count)
{
    // assign writes through the effect's own typed pointer, while mine[g].group keeps the old
    // value, so a fresh table is needed to see the shared groups.
    for (size_t g = 0; g < count; ++g) mine[g].assign(theirs[g].group);
}

void release_effect_groups(const EffectGroupSlotC* groups, size_t count)
{
    for (size_t g = 0; g < count; ++g) {
        // The slot's copy of the pointer is released first; the effect's own pointer is then
        // emptied so it no longer names the released group.
        release_object(groups[g].group);
        groups[g].assign(nullptr);
    }
}

int save_effect_chunks(EffectI& effect, ChunkWriterI* writer, uint32_t base_chunk, uint32_t version,
                       const EffectGroupSlotC* groups, size_t count)
{
    writer->begin_chunk(base_chunk, version);
    // Calls the base version directly rather than the override; its result is dropped.
    effect.EffectI::save(writer);
    writer->end_chunk();
    int result = kChunkOk;
    for (size_t g = 0; g < count; ++g) {
        writer->begin_chunk(groups[g].chunk_id, version);
        // Each pass overwrites result, so an earlier group's failure is lost; with no groups the
        // answer is kChunkOk.
        result = groups[g].group ? groups[g].group->save(writer) : kChunkOk;
        writer->end_chunk();
    }
    return result;
}

int load_effect_chunks(EffectI& effect, ChunkReaderC* reader, uint32_t base_chunk, uint32_t version,
                       const EffectGroupSlotC* groups, size_t count)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t chunk_version) -> int {
        // A chunk of another version is passed over as if unknown.
        if (chunk_version != version) return kChunkOk;
        if (id == base_chunk) return effect.EffectI::load(reader);
        for (size_t g = 0; g < count; ++g)
            if (groups[g].chunk_id == id) return groups[g].group ? groups[g].group->load(reader) : kChunkOk;
        return kChunkOk;
    });
}
