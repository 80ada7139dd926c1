// The pixel copy effect's groups, copy and restore, chunks, evaluation and the operations for the
// authoring host. Its draw is in pixel_copy_render.cpp.
#include "plugins/blitfx/pixel_copy_effect.h"

#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"
#include "plugins/blitfx/blitfx_class_ids.h"
#include "plugins/blitfx/param_list_gizmo.h"

namespace {

const char* const kListGroupNames[kPixelCopyListGroupCount] = {"Transform", "Attributes"};

// Runs a group's save inside its own chunk; 0 for a missing group.
int save_group(ChunkWriterI* writer, uint32_t chunk_id, GizmoI* group)
{
    writer->begin_chunk(chunk_id, PixelCopyEffectC::kChunkVersion);
    const int result = group ? group->save(writer) : kChunkOk;
    writer->end_chunk();
    return result;
}

}  // namespace

PixelCopyEffectC::PixelCopyEffectC()
{
    for (int g = 0; g < kPixelCopyListGroupCount; ++g)
        list_groups_[g] = ParamListGizmoC::create(this, kListGroupNames[g], g);
    create_pixel_copy_params(list_groups_);
    render_group_ = RenderStateGizmoC::create(this, kRenderGroupId, RenderStateDefaults::kPixelCopy);
    border_group_ = BorderGizmoC::create(this, kBorderGroupId);
}

PixelCopyEffectC::PixelCopyEffectC(EditObjectI* original) : EffectI(original) {}

PixelCopyEffectC::~PixelCopyEffectC()
{
    if (!is_live()) return;
    for (ParamListGizmoC* group : list_groups_) release_object(group);
    release_object(render_group_);
    release_object(border_group_);
}

RootObjectI* PixelCopyEffectC::create() { return new (std::nothrow) PixelCopyEffectC(); }

EditObjectI* PixelCopyEffectC::create_from(EditObjectI* original)
{
    return new (std::nothrow) PixelCopyEffectC(original);
}

void PixelCopyEffectC::copy(EditObjectI* source)
{
    PixelCopyEffectC* other = static_cast<PixelCopyEffectC*>(source);
    if (!other || other == this) return;
    EffectI::copy(other);
    for (int g = 0; g < kPixelCopyListGroupCount; ++g)
        if (list_groups_[g] && other->list_groups_[g]) list_groups_[g]->copy(other->list_groups_[g]);
    if (render_group_ && other->render_group_) render_group_->copy(other->render_group_);
    if (border_group_ && other->border_group_) border_group_->copy(other->border_group_);
}

void PixelCopyEffectC::restore(EditObjectI* source)
{
    PixelCopyEffectC* other = static_cast<PixelCopyEffectC*>(source);
    if (!other || other == this) return;
    EffectI::restore(other);
    for (int g = 0; g < kPixelCopyListGroupCount; ++g) list_groups_[g] = other->list_groups_[g];
    render_group_ = other->render_group_;
    border_group_ = other->border_group_;
}

int PixelCopyEffectC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kChunkVersion);
    EffectI::save(writer);
    writer->end_chunk();
    save_group(writer, kChunkTransform, list_groups_[kPixelCopyTransformGroup]);
    save_group(writer, kChunkAttributes, list_groups_[kPixelCopyAttributesGroup]);
    save_group(writer, kChunkRender, render_group_);
    return save_group(writer, kChunkBorder, border_group_);
}

int PixelCopyEffectC::load(ChunkReaderC* reader)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (version != kChunkVersion) return kChunkOk;
        GizmoI* group = nullptr;
        switch (id) {
        case kChunkBase:
            return EffectI::load(reader);
        case kChunkTransform:
            group = list_groups_[kPixelCopyTransformGroup];
            break;
        case kChunkAttributes:
            group = list_groups_[kPixelCopyAttributesGroup];
            break;
        case kChunkRender:
            group = render_group_;
            break;
        case kChunkBorder:
            group = border_group_;
            break;
        default:
            return kChunkOk;
        }
        return group ? group->load(reader) : kChunkOk;
    });
}

int PixelCopyEffectC::get_gizmo_count() { return 4; }

GizmoI* PixelCopyEffectC::get_gizmo(int index)
{
    switch (index) {
    case 0:
        return list_groups_[kPixelCopyTransformGroup];
    case 1:
        return list_groups_[kPixelCopyAttributesGroup];
    case 2:
        return render_group_;
    case 3:
        return border_group_;
    default:
        return nullptr;
    }
}

ClassUidC PixelCopyEffectC::get_class_uid() { return kPixelCopyEffectUid; }

const char* PixelCopyEffectC::get_class_name() { return "Pixel Copy"; }

void PixelCopyEffectC::set_default_file(FileHandleC*) {}

ParameterI* PixelCopyEffectC::get_default_param(int kind)
{
    ParamListGizmoC* transform = list_groups_[kPixelCopyTransformGroup];
    if (!transform) return nullptr;
    switch (kind) {
    case kDefaultParamPosition:
        return transform->get_param(kPixelCopyPosition);
    case kDefaultParamScale:
        return transform->get_param(kPixelCopyScale);
    case kDefaultParamPivot:
        return transform->get_param(kPixelCopyPivot);
    default:
        return nullptr;
    }
}

int PixelCopyEffectC::hit_test(const Vec2C* point) { return point ? box_contains(box_, *point) : 0; }

void PixelCopyEffectC::initialize(int, DeviceListC*, TimeBaseC*) {}

void PixelCopyEffectC::eval_state(int time, TimeBaseC*)
{
    values_ = read_pixel_copy_params(list_groups_, time);
    transform_ = pixel_copy_transform(values_.pivot, values_.scale, values_.position);
    box_ = pixel_copy_box(transform_, values_.size, values_.scale);
    copy_type_ = pixel_copy_type(values_.type);

    if (render_group_) render_group_->evaluate(time);
    if (!border_group_) return;
    border_group_->evaluate(time);
    if (!border_group_->enabled) return;
    Vec2C base[4];
    pixel_copy_frame_base(values_.position, box_, values_.zoom, base);
    border_group_->frame_corners(base, border_corners_);
}

Box2C PixelCopyEffectC::get_bbox() { return box_; }

Affine2C* PixelCopyEffectC::get_transform() { return &transform_; }
