// The walks over a scene player group's parameter table.
#include "plugins/orv/player/scene_player_param_table.h"

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/color_param.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/gizmo.h"
#include "kit/int_param.h"
#include "kit/vec2_param.h"
#include "plugins/orv/module/orv_class_ids.h"

namespace {

// Builds one parameter from a row, by its type; an unknown type gives null, which the later walks
// skip.
ParameterI* create_param(GizmoI* group, const ScenePlayerParamRowC& row)
{
    switch (row.type) {
    case kParamVec2:
        // A vector parameter takes the same min and max on both axes.
        return Vec2ParamC::create_new(group, row.name, Vec2C(row.value[0], row.value[1]), row.id, row.style,
                                      row.animatable, Vec2C(row.min, row.min), Vec2C(row.max, row.max),
                                      row.increment);
    case kParamInt: {
        // The float default, bounds and increment are truncated to int, so 2.9 becomes 2.
        IntParamC* param =
            IntParamC::create_new(group, row.name, int(row.value[0]), row.id, row.style, row.animatable,
                                  int(row.min), int(row.max), int(row.increment));
        // Labels are added only to a parameter that was created; label_count 0 adds none.
        if (param)
            for (int i = 0; i < row.label_count; ++i)
                param->set_label(row.labels[i].value, row.labels[i].text);
        return param;
    }
    case kParamFloat:
        return FloatParamC::create_new(group, row.name, row.value[0], row.id, row.style, row.animatable,
                                       row.min, row.max, row.increment);
    case kParamColor:
        return ColorParamC::create_new(group, row.name,
                                       RgbaC(row.value[0], row.value[1], row.value[2], row.value[3]), row.id,
                                       row.style, row.animatable);
    case kParamFile:
        // A file row ignores value, min, max and increment, and filters for scene importers.
        return FileParamC::create_new(group, row.name, ClassFamilyC(kFamilyImportable), kSceneImporterUid,
                                      row.id, row.style);
    default:
        return nullptr;
    }
}

}  // namespace

void create_group_params(GizmoI* group, const ScenePlayerParamRowC* rows, int count, ParameterI** params)
{
    // params needs room for count entries, and row i fills params[i].
    for (int i = 0; i < count; ++i) params[i] = create_param(group, rows[i]);
}

void release_group_params(ParameterI** params, int count)
{
    for (int i = 0; i < count; ++i) {
        release_object(params[i]);
        // Cleared after release, so later walks treat the slot as empty.
        params[i] = nullptr;
    }
}

void copy_group_params(ParameterI** params, ParameterI* const* other, int count)
{
    // A pair with a null on either side is skipped.
    for (int i = 0; i < count; ++i)
        if (params[i] && other[i]) params[i]->copy(other[i]);
}

int save_group_params(GizmoI* group, ChunkWriterI* writer, ParameterI* const* params, int count)
{
    // The group's own base-class data comes first, in the base chunk.
    writer->begin_chunk(kScenePlayerGroupChunkBase, kScenePlayerGroupChunkVersion);
    group->GizmoI::save(writer);
    writer->end_chunk();
    int result = kChunkOk;
    for (int id = 0; id < count; ++id) {
        // A null parameter writes no chunk, leaving a gap in the ids; on load that parameter is
        // simply not read.
        if (!params[id]) continue;
        // For example, parameter 2 is saved in chunk 0x2000 + 0x1000 x 2 = 0x4000.
        writer->begin_chunk(kScenePlayerGroupChunkParamBase + kScenePlayerGroupChunkParamStep * uint32_t(id),
                            kScenePlayerGroupChunkVersion);
        // Overwritten on each parameter, so an earlier parameter's failure is not what gets
        // returned.
        result = params[id]->save(writer);
        writer->end_chunk();
    }
    return result;
}

int load_group_params(GizmoI* group, ChunkReaderC* reader, ParameterI** params, int count)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // Chunks of any other version are skipped as ok.
        if (version != kScenePlayerGroupChunkVersion) return kChunkOk;
        if (id == kScenePlayerGroupChunkBase) return group->GizmoI::load(reader);
        // Ids below the parameter base or off the 0x1000 grid, such as 0x2800, are ignored.
        if (id < kScenePlayerGroupChunkParamBase ||
            (id - kScenePlayerGroupChunkParamBase) % kScenePlayerGroupChunkParamStep)
            return kChunkOk;
        // Chunk 0x4000 maps back to parameter 2.
        const uint32_t param_id = (id - kScenePlayerGroupChunkParamBase) / kScenePlayerGroupChunkParamStep;
        // Ids at or past count, and null parameters, are skipped without error.
        if (param_id >= uint32_t(count) || !params[param_id]) return kChunkOk;
        return params[param_id]->load(reader);
    });
}
