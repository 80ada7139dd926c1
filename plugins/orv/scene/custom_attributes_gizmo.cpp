// The custom-attribute group: its list, copy and restore, and its chunks.
#include "plugins/orv/scene/custom_attributes_gizmo.h"

#include <new>
#include <string>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/color_param.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/text_param.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"

namespace {

// A parameter of that type with the defaults a stored attribute starts from; its own load sets the rest.
ParameterI* create_attribute(GizmoI* group, uint32_t type, const char* name, int id, uint32_t style)
{
    // An unknown stored type gives null, and load_parameter_chunk then skips that chunk with
    // kChunkOk.
    switch (type) {
    case kParamInt:
        return IntParamC::create_new(group, name, 0, id, style, true, 0, 0, 1);
    case kParamFloat:
        return FloatParamC::create_new(group, name, 0.0f, id, style, true, 0.0f, 0.0f, 0.01f);
    case kParamVec2:
        return Vec2ParamC::create_new(group, name, Vec2C(), id, style, true, Vec2C(), Vec2C(), 0.1f);
    case kParamVec3:
        return Vec3ParamC::create_new(group, name, Vec3C(), id, style, true, Vec3C(), Vec3C(), 0.1f);
    case kParamColor:
        // A colour starts as opaque black.
        return ColorParamC::create_new(group, name, RgbaC(0, 0, 0, 1), id, style, true);
    case kParamText:
        // A text parameter starts with its own name as its text.
        return TextParamC::create_new(group, name, name, id, style);
    case kParamFile:
        return FileParamC::create_new(group, name, ClassFamilyC(kFamilyNone), kNullClassUid, id, style);
    default:
        return nullptr;
    }
}

}  // namespace

CustomAttributesGizmoC::CustomAttributesGizmoC() = default;

// The name is set as soon as the base has taken the parent and id.
CustomAttributesGizmoC::CustomAttributesGizmoC(EffectI* parent, const char* name, int id) : GizmoI(parent, id)
{
    set_name(name);
}

CustomAttributesGizmoC::CustomAttributesGizmoC(EditObjectI* original) : GizmoI(original) {}

CustomAttributesGizmoC* CustomAttributesGizmoC::create(EffectI* parent, const char* name, int id)
{
    return new (std::nothrow) CustomAttributesGizmoC(parent, name, id);
}

CustomAttributesGizmoC::~CustomAttributesGizmoC()
{
    // A snapshot shell shares the original's parameters.
    if (is_live())
        for (ParameterI* parameter : parameters_) release_object(parameter);
}

RootObjectI* CustomAttributesGizmoC::create() { return new (std::nothrow) CustomAttributesGizmoC(); }

EditObjectI* CustomAttributesGizmoC::create_from(EditObjectI* original)
{
    return new (std::nothrow) CustomAttributesGizmoC(original);
}

void CustomAttributesGizmoC::copy(EditObjectI* source)
{
    // The source is assumed to be a group of this class. A null source, or the group itself, does
    // nothing.
    CustomAttributesGizmoC* other = static_cast<CustomAttributesGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::copy(other);
    // The loop stops at the shorter list. For example, with 3 entries here and 5 there, only the
    // first 3 are copied.
    for (size_t i = 0; i < parameters_.size() && i < other->parameters_.size(); ++i)
        parameters_[i]->copy(other->parameters_[i]);
}

void CustomAttributesGizmoC::restore(EditObjectI* source)
{
    CustomAttributesGizmoC* other = static_cast<CustomAttributesGizmoC*>(source);
    if (!other || other == this) return;
    GizmoI::restore(other);
    // Entries here are overwritten with the other group's pointers, so both groups then share
    // them. Entries past the other list's length keep their own pointers.
    for (size_t i = 0; i < parameters_.size() && i < other->parameters_.size(); ++i)
        parameters_[i] = other->parameters_[i];
}

int CustomAttributesGizmoC::save(ChunkWriterI* writer)
{
    for (ParameterI* parameter : parameters_) {
        // A parameter's chunk id is 0x2000 plus its id; id 3, for example, gives 0x2003.
        writer->begin_chunk(kChunkParamBase + uint32_t(parameter->get_id()), kChunkVersion);
        const uint32_t type = uint32_t(parameter->get_type());
        writer->write(&type, 4);
        // Names longer than 255 characters are cut to their first 255 before being written.
        writer->write_string(std::string(parameter->get_name()).substr(0, 255).c_str());
        const uint32_t style = parameter->get_style();
        writer->write(&style, 4);
        parameter->save(writer);
        writer->end_chunk();
    }
    // The base chunk follows the parameter chunks. kChunkOk is returned whatever the individual
    // writes reported.
    writer->begin_chunk(kChunkBase, kChunkVersion);
    GizmoI::save(writer);
    writer->end_chunk();
    return kChunkOk;
}

int CustomAttributesGizmoC::load_parameter_chunk(ChunkReaderC* reader, uint32_t chunk_id)
{
    // Type, name and style are read in the order save wrote them. Any failed read returns its code
    // before a parameter is created.
    uint32_t type = 0;
    int code = reader->read(&type, 4);
    if (code != kChunkOk) return code;
    char name[ChunkReaderC::kMaxString + 1];
    code = reader->read_string(name);
    if (code != kChunkOk) return code;
    uint32_t style = 0;
    code = reader->read(&style, 4);
    if (code != kChunkOk) return code;
    // The id is recovered from the chunk id: 0x2003 gives 3.
    ParameterI* parameter = create_attribute(this, type, name, int(chunk_id - kChunkParamBase), style);
    if (!parameter) return kChunkOk;
    code = parameter->load(reader);
    // The new parameter is appended even when its own load fails, and that failure code is
    // returned.
    add_parameter(parameter);
    return code;
}

int CustomAttributesGizmoC::load(ChunkReaderC* reader)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // Any id at or above 0x2000 is treated as a parameter chunk whatever its version, while
        // the base chunk is read only at version 1. Other chunks are skipped.
        if (id >= kChunkParamBase) return load_parameter_chunk(reader, id);
        if (id == kChunkBase && version == kChunkVersion) return GizmoI::load(reader);
        return kChunkOk;
    });
}

int CustomAttributesGizmoC::get_param_count() { return int(parameters_.size()); }

ParameterI* CustomAttributesGizmoC::get_param(int index)
{
    // Negative indices and indices at or past the count give null.
    if (index < 0 || index >= int(parameters_.size())) return nullptr;
    return parameters_[size_t(index)];
}

void CustomAttributesGizmoC::add_parameter(ParameterI* parameter)
{
    // The list may hold the same pointer more than once, since duplicates are not checked.
    if (parameter) parameters_.push_back(parameter);
}

void CustomAttributesGizmoC::remove_parameter(int index)
{
    if (index < 0 || index >= int(parameters_.size())) return;
    // The entry is erased without being released, so the pointer stays with the caller.
    parameters_.erase(parameters_.begin() + index);
}
