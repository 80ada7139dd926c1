// The parameter list group: ownership of its list, copy and restore, and its chunks.
#include "plugins/blitfx/param_list_gizmo.h"

#include <cstdint>
#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/parameter.h"

ParamListGizmoC::ParamListGizmoC() = default;

ParamListGizmoC::ParamListGizmoC(EditObjectI* original) : GizmoI(original) {}

ParamListGizmoC* ParamListGizmoC::create(EffectI* parent, const char* name, int id)
{
    ParamListGizmoC* group = new (std::nothrow) ParamListGizmoC();
    if (!group) return nullptr;
    group->parent_ = parent;
    group->id_ = id;
    group->set_name(name);
    return group;
}

ParamListGizmoC::~ParamListGizmoC() { drop_parameters(); }

void ParamListGizmoC::drop_parameters()
{
    // A snapshot shell shares the original's parameters and must leave them alone.
    if (is_live())
        for (ParameterI* parameter : parameters_) release_object(parameter);
    parameters_.clear();
}

RootObjectI* ParamListGizmoC::create() { return new (std::nothrow) ParamListGizmoC(); }

EditObjectI* ParamListGizmoC::create_from(EditObjectI* original)
{
    return new (std::nothrow) ParamListGizmoC(original);
}

void ParamListGizmoC::copy(EditObjectI* source)
{
    ParamListGizmoC* other = static_cast<ParamListGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::copy(other);
    drop_parameters();
    for (ParameterI* parameter : other->parameters_) {
        ParameterI* twin = static_cast<ParameterI*>(parameter->duplicate());
        if (!twin) continue;
        // A duplicate takes the other parameter's parent; its changes belong to this group now, which
        // also outlives no group it would otherwise notify.
        twin->set_parent(this);
        parameters_.push_back(twin);
    }
}

void ParamListGizmoC::restore(EditObjectI* source)
{
    ParamListGizmoC* other = static_cast<ParamListGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    // Shallow: the pointers are shared and nothing held before is released.
    parameters_ = other->parameters_;
}

int ParamListGizmoC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kChunkVersion);
    GizmoI::save(writer);
    writer->end_chunk();
    for (ParameterI* parameter : parameters_) {
        writer->begin_chunk(kChunkParamBase + uint32_t(parameter->get_id()), kChunkVersion);
        const uint32_t type = uint32_t(parameter->get_type());
        writer->write(&type, 4);
        parameter->save(writer);
        writer->end_chunk();
    }
    return kChunkOk;
}

int ParamListGizmoC::load_parameter_chunk(ChunkReaderC* reader, uint32_t chunk_id)
{
    const uint32_t param_id = chunk_id - kChunkParamBase;
    // Ids past the int range name no parameter (the list's ids are small and never negative).
    if (param_id > uint32_t(INT32_MAX)) return kChunkOk;
    ParameterI* parameter = find_by_id(int(param_id));
    if (!parameter) return kChunkOk;
    uint32_t stored_type = 0;
    const int code = reader->read(&stored_type, 4);
    if (code != kChunkOk) return code;
    if (stored_type != uint32_t(parameter->get_type())) return kChunkOk;
    return parameter->load(reader);
}

int ParamListGizmoC::load(ChunkReaderC* reader)
{
    // The parameter chunks carry no version of their own meaning: only the base chunk's is checked.
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (id == kChunkBase) return version == kChunkVersion ? GizmoI::load(reader) : kChunkOk;
        if (id >= kChunkParamBase) return load_parameter_chunk(reader, id);
        return kChunkOk;
    });
}

int ParamListGizmoC::get_param_count() { return int(parameters_.size()); }

ParameterI* ParamListGizmoC::get_param(int index)
{
    if (index < 0 || index >= int(parameters_.size())) return nullptr;
    return parameters_[size_t(index)];
}

void ParamListGizmoC::add_parameter(ParameterI* parameter)
{
    if (parameter) parameters_.push_back(parameter);
}

void ParamListGizmoC::remove_parameter(int index)
{
    if (index < 0 || index >= int(parameters_.size())) return;
    parameters_.erase(parameters_.begin() + index);
}

ParameterI* ParamListGizmoC::find_by_id(int id)
{
    for (ParameterI* parameter : parameters_)
        if (parameter->get_id() == id) return parameter;
    return nullptr;
}
