// The pixel copy effect's groups, copy and restore, chunks, evaluation and the operations for the
// authoring host. Its draw is in pixel_copy_render.cpp.
#include "plugins/blitfx/pixel_copy_effect.h"

#include <new>

#include "pluginlib/border_gizmo.h"
#include "pluginlib/render_state_gizmo.h"
#include "plugins/blitfx/blitfx_class_ids.h"
#include "plugins/blitfx/param_list_gizmo.h"

namespace {

// Indexed by group id: entry g names the group created with id g, so the order must follow
// kPixelCopyTransformGroup and kPixelCopyAttributesGroup.
const char* const kListGroupNames[kPixelCopyListGroupCount] = {"Transform", "Attributes"};

}  // namespace

PixelCopyEffectC::PixelCopyEffectC()
{
    // The list groups must exist before create_pixel_copy_params runs, because it adds each
    // parameter to list_groups_[row.group]. A group whose create returned null simply gets no
    // parameters.
    for (int g = 0; g < kPixelCopyListGroupCount; ++g)
        list_groups_[g] = ParamListGizmoC::create(this, kListGroupNames[g], g);
    create_pixel_copy_params(list_groups_);
    // Both of these groups use id 0. Their null-on-failure result is checked wherever they are
    // used.
    render_group_ = RenderStateGizmoC::create(this, kRenderGroupId, RenderStateDefaults::kPixelCopy);
    border_group_ = BorderGizmoC::create(this, kBorderGroupId);
}

PixelCopyEffectC::PixelCopyEffectC(EditObjectI* original) : EffectI(original) {}

PixelCopyEffectC::~PixelCopyEffectC()
{
    // A shell only shares the original's groups through restore, so only a live effect releases
    // them.
    if (is_live()) release_effect_groups(group_slots());
}

// Rebuilt from the current pointers on every call, so it stays correct after restore replaces
// them. This order is both the save order and the get_gizmo index.
std::array<EffectGroupSlotC, 4> PixelCopyEffectC::group_slots()
{
    return {{{kChunkTransform, list_groups_[kPixelCopyTransformGroup]},
             {kChunkAttributes, list_groups_[kPixelCopyAttributesGroup]},
             {kChunkRender, render_group_},
             {kChunkBorder, border_group_}}};
}

RootObjectI* PixelCopyEffectC::create() { return new (std::nothrow) PixelCopyEffectC(); }

EditObjectI* PixelCopyEffectC::create_from(EditObjectI* original)
{
    return new (std::nothrow) PixelCopyEffectC(original);
}

void PixelCopyEffectC::copy(EditObjectI* source)
{
    PixelCopyEffectC* other = static_cast<PixelCopyEffectC*>(source);
    // The static_cast relies on source being a PixelCopyEffectC. Null and self are refused before
    // either the base or the groups are touched.
    if (!other || other == this) return;
    EffectI::copy(other);
    copy_effect_groups(group_slots(), other->group_slots());
}

void PixelCopyEffectC::restore(EditObjectI* source)
{
    PixelCopyEffectC* other = static_cast<PixelCopyEffectC*>(source);
    if (!other || other == this) return;
    EffectI::restore(other);
    // Only pointers are copied: afterwards the shell and the original use the same groups, which
    // is why the shell's destructor releases nothing.
    share_effect_groups(group_slots(), other->group_slots());
}

int PixelCopyEffectC::save(ChunkWriterI* writer)
{
    return save_effect_chunks(*this, writer, kChunkBase, kChunkVersion, group_slots());
}

int PixelCopyEffectC::load(ChunkReaderC* reader)
{
    return load_effect_chunks(*this, reader, kChunkBase, kChunkVersion, group_slots());
}

int PixelCopyEffectC::get_gizmo_count() { return 4; }

GizmoI* PixelCopyEffectC::get_gizmo(int index)
{
    const std::array<EffectGroupSlotC, 4> groups = group_slots();
    // Casting to unsigned turns a negative index into a huge one, so one comparison rejects both
    // ends: -1 and 4 both give null.
    return unsigned(index) < groups.size() ? groups[size_t(index)].group : nullptr;
}

ClassUidC PixelCopyEffectC::get_class_uid() { return kPixelCopyEffectUid; }

const char* PixelCopyEffectC::get_class_name() { return "Pixel Copy"; }

void PixelCopyEffectC::set_default_file(FileHandleC*) {}

// Each answer relies on a parameter's position in the Transform list equalling its id. For
// example, kind Scale asks for position 2, which holds id 2.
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

// A null point gives 0.
int PixelCopyEffectC::hit_test(const Vec2C* point) { return point ? box_contains(box_, *point) : 0; }

void PixelCopyEffectC::initialize(int, DeviceListC*, TimeBaseC*) {}

void PixelCopyEffectC::eval_state(int time, TimeBaseC*)
{
    // The order matters: the transform needs pivot, scale and position, the box needs the
    // transform, and the frame base below needs the box.
    values_ = read_pixel_copy_params(list_groups_, time);
    transform_ = pixel_copy_transform(values_.pivot, values_.scale, values_.position);
    box_ = pixel_copy_box(transform_, values_.size, values_.scale);
    copy_type_ = pixel_copy_type(values_.type);

    if (render_group_) render_group_->evaluate(time);
    if (!border_group_) return;
    border_group_->evaluate(time);
    // With the border disabled, border_corners_ keep the corners of the last enabled evaluation;
    // render draws them only while the border is enabled.
    if (!border_group_->enabled) return;
    Vec2C base[4];
    pixel_copy_frame_base(values_.position, box_, values_.zoom, base);
    border_group_->frame_corners(base, border_corners_);
}

Box2C PixelCopyEffectC::get_bbox() { return box_; }

Affine2C* PixelCopyEffectC::get_transform() { return &transform_; }
