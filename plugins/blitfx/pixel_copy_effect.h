// PixelCopyEffectC: the pixel copy effect. Each frame it copies a rectangle of the colour, depth or stencil
// buffer to another place of the frame with glCopyPixels, zoomed and with its pixel-transfer settings,
// after the frame quad of its "Border" group and the state of its "Render" group. It shows no file.
#pragma once

#include <array>
#include <cstdint>

#include "kit/affine2.h"
#include "kit/box2.h"
#include "kit/effect.h"
#include "kit/effect_groups.h"
#include "kit/vec2.h"
#include "plugins/blitfx/pixel_copy_geometry.h"
#include "plugins/blitfx/pixel_copy_params.h"

class BorderGizmoC;
class ParamListGizmoC;
class RenderStateGizmoC;

// The order of the virtual operations is the contract between modules; do not reorder.
class PixelCopyEffectC : public EffectI {
public:
    // The effect's chunks inside the one its layer opened, all version 1, saved in this order.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkTransform = 0x2000;
    static constexpr uint32_t kChunkAttributes = 0x3000;
    static constexpr uint32_t kChunkRender = 0x4000;
    static constexpr uint32_t kChunkBorder = 0x5000;
    static constexpr uint32_t kChunkVersion = 1;

    // Group ids: the two list groups 0 and 1, the render-state and border groups both 0.
    static constexpr int kRenderGroupId = 0;
    static constexpr int kBorderGroupId = 0;

    // The full effect: "Transform", "Attributes", "Render" (this module's defaults) and "Border".
    PixelCopyEffectC();
    // Snapshot shell: no groups (null) until restore shares the original's.
    explicit PixelCopyEffectC(EditObjectI* original);
    // A live effect releases its four groups, then its time span; a shell releases nothing.
    ~PixelCopyEffectC() override;

    // A new full effect.
    RootObjectI* create() override;
    // A new snapshot shell of the given effect.
    EditObjectI* create_from(EditObjectI* original) override;
    // The base, then each group copies the other effect's group in the same place.
    void copy(EditObjectI* source) override;
    // The base, then the other effect's four group pointers (shared).
    void restore(EditObjectI* source) override;
    // Chunks 0x1000 (base) and 0x2000 .. 0x5000 (the four groups); the border group's result.
    int save(ChunkWriterI* writer) override;
    // The chunks of version 1 it knows; a group's load error ends the load with that code.
    int load(ChunkReaderC* reader) override;
    // 4.
    int get_gizmo_count() override;
    // 0 "Transform", 1 "Attributes", 2 "Render", 3 "Border"; null for any other index.
    GizmoI* get_gizmo(int index) override;
    // (0x080B072D, 0x1BBB471F).
    ClassUidC get_class_uid() override;
    // "Pixel Copy".
    const char* get_class_name() override;
    // Does nothing.
    void set_default_file(FileHandleC* file) override;
    // 1 "Position", 3 "Scale", 4 "Pivot"; null for other kinds.
    ParameterI* get_default_param(int kind) override;
    // 1 when the point lies in the source box of the last evaluation (edges included), else 0.
    int hit_test(const Vec2C* point) override;
    // Does nothing: the effect keeps no OpenGL objects.
    void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) override;
    // Reads every parameter at the effect-local time; the time base is not used.
    void eval_state(int time, TimeBaseC* time_base) override;
    // Frame quad, render state, then the copy; nothing without the device (0,10000) and its viewport.
    void render(DeviceListC* devices) override;
    // The source box of the last evaluation.
    Box2C get_bbox() override;
    // The transform of the last evaluation, held by the effect.
    Affine2C* get_transform() override;

    // What the last evaluation computed, read by the draw (and by tests).
    // The frame quad's corners; kept from the last evaluation with the border enabled.
    const Vec2C* get_border_corners() const { return border_corners_; }
    // GL_COLOR, GL_DEPTH or GL_STENCIL.
    int get_copy_type() const { return copy_type_; }
    // The parameter values as read, "Zoom" among them.
    const PixelCopyValuesC& get_values() const { return values_; }

private:
    // The four groups in get_gizmo order, with the chunks they are saved in.
    std::array<EffectGroupSlotC, 4> group_slots();

    // The two list groups by group id, for the table walks.
    ParamListGizmoC* list_groups_[kPixelCopyListGroupCount] = {nullptr, nullptr};
    RenderStateGizmoC* render_group_ = nullptr;
    BorderGizmoC* border_group_ = nullptr;

    Affine2C transform_;
    Box2C box_;
    Vec2C border_corners_[4];
    // Position, pivot, zoom, the scales, biases, shift and offset of the last evaluation.
    PixelCopyValuesC values_;
    int copy_type_ = kCopyColor;
};
