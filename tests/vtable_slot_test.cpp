// The slot of every virtual operation of the interfaces that cross module boundaries, pinned in one
// table: a module built against a header whose order drifted would call the wrong operation.
//
// Both compilers of the project (g++/MinGW and clang) follow the Itanium C++ ABI: a pointer to a virtual
// member function holds 1 + the byte offset of its slot from the vtable's address point, and a virtual
// destructor takes two slots (complete and deleting) where it stands in the order. A derived interface
// goes on after the slots of its primary base. The expected slots below are counted from the order of
// operations each interface promises, not from the headers; to pin a further interface, include its
// header and add its rows.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kit/anim_track.h"
#include "kit/chunk_writer.h"
#include "kit/class_desc.h"
#include "kit/contracts/image_importable.h"
#include "kit/color_param.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/device_list.h"
#include "kit/contracts/file_handle.h"
#include "kit/contracts/graphics_device.h"
#include "kit/contracts/playback_host.h"
#include "kit/edit_log.h"
#include "kit/edit_object.h"
#include "kit/effect.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/gizmo.h"
#include "kit/import_host.h"
#include "kit/importable.h"
#include "kit/int_param.h"
#include "kit/parameter.h"
#include "kit/root_object.h"
#include "kit/text_param.h"
#include "kit/time_base.h"
#include "kit/time_span.h"
#include "kit/track_key.h"
#include "kit/vec2_param.h"
#include "kit/vec3_param.h"
#include "player/class_registry.h"
#include "player/file_handle_list.h"
#include "plugins/blitfx/param_list_gizmo.h"
#include "plugins/orv/player/attributes_gizmo.h"
#include "plugins/orv/player/fog_gizmo.h"
#include "plugins/orv/player/scene_player_effect.h"
#include "plugins/orv/player/transform_gizmo.h"

namespace {

// The slot a pointer to a virtual member function names; -1 when it names a non-virtual function.
template <typename MemberFunction>
long vtable_slot(MemberFunction function)
{
    struct ItaniumMemberPointer {
        std::uintptr_t pointer;
        std::ptrdiff_t this_adjustment;
    } raw;
    static_assert(sizeof(function) == sizeof(raw), "Itanium member function pointer");
    std::memcpy(&raw, &function, sizeof raw);
    if ((raw.pointer & 1) == 0) return -1;
    return static_cast<long>((raw.pointer - 1) / sizeof(void*));
}

struct SlotRow {
    const char* operation;
    long expected;
    long actual;
};

#define SLOT(Interface, operation, slot) \
    SlotRow { #Interface "::" #operation, slot, vtable_slot(&Interface::operation) }

const SlotRow kSlots[] = {
    // ClassDescC: destroy (0, 1), then the fourteen operations.
    SLOT(PluginClass::ClassDescC, create, 2),
    SLOT(PluginClass::ClassDescC, get_class_type, 3),
    SLOT(PluginClass::ClassDescC, get_class_uid, 4),
    SLOT(PluginClass::ClassDescC, get_class_family, 5),
    SLOT(PluginClass::ClassDescC, get_name, 6),
    SLOT(PluginClass::ClassDescC, get_description, 7),
    SLOT(PluginClass::ClassDescC, get_author, 8),
    SLOT(PluginClass::ClassDescC, get_copyright, 9),
    SLOT(PluginClass::ClassDescC, get_url, 10),
    SLOT(PluginClass::ClassDescC, get_help_path, 11),
    SLOT(PluginClass::ClassDescC, get_extension_count, 12),
    SLOT(PluginClass::ClassDescC, get_extension, 13),
    SLOT(PluginClass::ClassDescC, get_required_device_count, 14),
    SLOT(PluginClass::ClassDescC, get_required_device_uid, 15),

    // RootObjectI: create, release, destroy (2, 3).
    SLOT(RootObjectI, create, 0),
    SLOT(RootObjectI, release, 1),

    // EditObjectI goes on after RootObjectI's four slots.
    SLOT(EditObjectI, create, 0),
    SLOT(EditObjectI, release, 1),
    SLOT(EditObjectI, create_from, 4),
    SLOT(EditObjectI, copy, 5),
    SLOT(EditObjectI, restore, 6),
    SLOT(EditObjectI, duplicate, 7),
    SLOT(EditObjectI, snapshot, 8),
    SLOT(EditObjectI, get_original, 9),
    SLOT(EditObjectI, begin_edit, 10),
    SLOT(EditObjectI, set_edit_log, 11),
    SLOT(EditObjectI, get_edit_log, 12),
    SLOT(EditObjectI, save, 13),
    SLOT(EditObjectI, load, 14),

    // ChunkWriterI: three operations for the host only (destroy (0, 1), open, close), then four.
    SLOT(ChunkWriterI, open, 2),
    SLOT(ChunkWriterI, close, 3),
    SLOT(ChunkWriterI, begin_chunk, 4),
    SLOT(ChunkWriterI, end_chunk, 5),
    SLOT(ChunkWriterI, write, 6),
    SLOT(ChunkWriterI, write_string, 7),

    // EditLogI: three for the host only (destroy (0, 1), begin_step, end_step), then add and note.
    SLOT(EditLogI, begin_step, 2),
    SLOT(EditLogI, end_step, 3),
    SLOT(EditLogI, add, 4),
    SLOT(EditLogI, note, 5),

    // ImportHostI: one for the host only (destroy (0, 1)), then request_file.
    SLOT(ImportHostI, request_file, 2),

    // ChunkReaderC: destroy (0, 1), then twenty operations.
    SLOT(ChunkReaderC, open, 2),
    SLOT(ChunkReaderC, close, 3),
    SLOT(ChunkReaderC, open_chunk, 4),
    SLOT(ChunkReaderC, get_chunk_id, 5),
    SLOT(ChunkReaderC, get_chunk_version, 6),
    SLOT(ChunkReaderC, get_chunk_size, 7),
    SLOT(ChunkReaderC, get_depth, 8),
    SLOT(ChunkReaderC, pop_chunk, 9),
    SLOT(ChunkReaderC, close_chunk, 10),
    SLOT(ChunkReaderC, read, 11),
    SLOT(ChunkReaderC, read_string, 12),
    SLOT(ChunkReaderC, get_state, 13),
    SLOT(ChunkReaderC, add_file_patch, 14),
    SLOT(ChunkReaderC, get_patch_count, 15),
    SLOT(ChunkReaderC, get_patch_slot, 16),
    SLOT(ChunkReaderC, get_patch_file_index, 17),
    SLOT(ChunkReaderC, get_registry, 18),
    SLOT(ChunkReaderC, get_error_count, 19),
    SLOT(ChunkReaderC, get_error_text, 20),
    SLOT(ChunkReaderC, add_error, 21),

    // ClassRegistryC: destroy (0, 1), then seven operations.
    SLOT(ClassRegistryC, load_plugins, 2),
    SLOT(ClassRegistryC, register_internal, 3),
    SLOT(ClassRegistryC, create_object, 4),
    SLOT(ClassRegistryC, get_count, 5),
    SLOT(ClassRegistryC, find_class, 6),
    SLOT(ClassRegistryC, get_class, 7),
    SLOT(ClassRegistryC, get_module_name, 8),

    // TimeBaseC: destroy (0, 1), then five operations.
    SLOT(TimeBaseC, frames_to_ticks, 2),
    SLOT(TimeBaseC, ticks_to_frames, 3),
    SLOT(TimeBaseC, get_bpm, 4),
    SLOT(TimeBaseC, get_beat_factor, 5),
    SLOT(TimeBaseC, get_tick_divisor, 6),

    // TrackKeyC: the fifteen slots of EditObjectI, then twenty-three operations.
    SLOT(TrackKeyC, create, 0),
    SLOT(TrackKeyC, create_from, 4),
    SLOT(TrackKeyC, copy, 5),
    SLOT(TrackKeyC, restore, 6),
    SLOT(TrackKeyC, save, 13),
    SLOT(TrackKeyC, load, 14),
    SLOT(TrackKeyC, get_time, 15),
    SLOT(TrackKeyC, set_time, 16),
    SLOT(TrackKeyC, set_flags, 17),
    SLOT(TrackKeyC, add_flags, 18),
    SLOT(TrackKeyC, del_flags, 19),
    SLOT(TrackKeyC, toggle_flags, 20),
    SLOT(TrackKeyC, get_flags, 21),
    SLOT(TrackKeyC, get_ease_in, 22),
    SLOT(TrackKeyC, get_ease_out, 23),
    SLOT(TrackKeyC, get_tension, 24),
    SLOT(TrackKeyC, get_continuity, 25),
    SLOT(TrackKeyC, get_bias, 26),
    SLOT(TrackKeyC, set_ease_in, 27),
    SLOT(TrackKeyC, set_ease_out, 28),
    SLOT(TrackKeyC, set_tension, 29),
    SLOT(TrackKeyC, set_continuity, 30),
    SLOT(TrackKeyC, set_bias, 31),
    SLOT(TrackKeyC, get_values, 32),
    SLOT(TrackKeyC, set_values, 33),
    SLOT(TrackKeyC, get_in_tangents, 34),
    SLOT(TrackKeyC, set_in_tangents, 35),
    SLOT(TrackKeyC, get_out_tangents, 36),
    SLOT(TrackKeyC, set_out_tangents, 37),

    // TimeSpanC: the fifteen slots of EditObjectI, then eleven operations.
    SLOT(TimeSpanC, create_from, 4),
    SLOT(TimeSpanC, save, 13),
    SLOT(TimeSpanC, load, 14),
    SLOT(TimeSpanC, get_start, 15),
    SLOT(TimeSpanC, set_start, 16),
    SLOT(TimeSpanC, get_key_count, 17),
    SLOT(TimeSpanC, get_key, 18),
    SLOT(TimeSpanC, delete_key, 19),
    SLOT(TimeSpanC, get_key_time, 20),
    SLOT(TimeSpanC, move_key, 21),
    SLOT(TimeSpanC, find_key, 22),
    SLOT(TimeSpanC, add_key, 23),
    SLOT(TimeSpanC, sort_keys, 24),
    SLOT(TimeSpanC, is_active_at, 25),

    // AnimTrackC: the fifteen slots of EditObjectI, then twenty-four operations.
    SLOT(AnimTrackC, create_from, 4),
    SLOT(AnimTrackC, save, 13),
    SLOT(AnimTrackC, load, 14),
    SLOT(AnimTrackC, get_key_count, 15),
    SLOT(AnimTrackC, get_key, 16),
    SLOT(AnimTrackC, delete_key, 17),
    SLOT(AnimTrackC, find_key, 18),
    SLOT(AnimTrackC, add_key, 19),
    SLOT(AnimTrackC, set_before_mode, 20),
    SLOT(AnimTrackC, set_after_mode, 21),
    SLOT(AnimTrackC, get_before_mode, 22),
    SLOT(AnimTrackC, get_after_mode, 23),
    SLOT(AnimTrackC, sort_keys, 24),
    SLOT(AnimTrackC, prepare_tangents, 25),
    SLOT(AnimTrackC, get_color, 26),
    SLOT(AnimTrackC, get_vec3, 27),
    SLOT(AnimTrackC, get_vec2, 28),
    SLOT(AnimTrackC, get_float, 29),
    SLOT(AnimTrackC, get_int, 30),
    SLOT(AnimTrackC, evaluate, 31),
    SLOT(AnimTrackC, get_min_value, 32),
    SLOT(AnimTrackC, get_max_value, 33),
    SLOT(AnimTrackC, get_first_key_time, 34),
    SLOT(AnimTrackC, get_last_key_time, 35),
    SLOT(AnimTrackC, get_track_type, 36),
    SLOT(AnimTrackC, set_track_type, 37),
    SLOT(AnimTrackC, get_channel_count, 38),

    // ParameterI: the fifteen slots of EditObjectI, then twenty-three operations.
    SLOT(ParameterI, create, 0),
    SLOT(ParameterI, create_from, 4),
    SLOT(ParameterI, copy, 5),
    SLOT(ParameterI, restore, 6),
    SLOT(ParameterI, save, 13),
    SLOT(ParameterI, load, 14),
    SLOT(ParameterI, set_flags, 15),
    SLOT(ParameterI, add_flags, 16),
    SLOT(ParameterI, del_flags, 17),
    SLOT(ParameterI, toggle_flags, 18),
    SLOT(ParameterI, get_flags, 19),
    SLOT(ParameterI, set_int_setting, 20),
    SLOT(ParameterI, get_int_setting, 21),
    SLOT(ParameterI, get_type, 22),
    SLOT(ParameterI, set_name, 23),
    SLOT(ParameterI, get_name, 24),
    SLOT(ParameterI, set_track, 25),
    SLOT(ParameterI, get_track, 26),
    SLOT(ParameterI, set_increment, 27),
    SLOT(ParameterI, get_increment, 28),
    SLOT(ParameterI, get_min_max, 29),
    SLOT(ParameterI, set_id, 30),
    SLOT(ParameterI, get_id, 31),
    SLOT(ParameterI, set_style, 32),
    SLOT(ParameterI, get_style, 33),
    SLOT(ParameterI, set_value_floats, 34),
    SLOT(ParameterI, get_value_floats, 35),
    SLOT(ParameterI, set_parent, 36),
    SLOT(ParameterI, get_parent, 37),

    // IntParamC: ParameterI's thirty-eight slots, then twelve operations (set_label twice: string, then text).
    SLOT(IntParamC, copy, 5),
    SLOT(IntParamC, save, 13),
    SLOT(IntParamC, load, 14),
    SLOT(IntParamC, get_type, 22),
    SLOT(IntParamC, set_min_max, 38),
    SLOT(IntParamC, get_min, 39),
    SLOT(IntParamC, get_max, 40),
    SLOT(IntParamC, clear_labels, 41),
    SlotRow{"IntParamC::set_label(string)", 42,
            vtable_slot(static_cast<void (IntParamC::*)(int, const std::string&)>(&IntParamC::set_label))},
    SlotRow{"IntParamC::set_label(text)", 43,
            vtable_slot(static_cast<void (IntParamC::*)(int, const char*)>(&IntParamC::set_label))},
    SLOT(IntParamC, get_label_count, 44),
    SLOT(IntParamC, get_label_text, 45),
    SLOT(IntParamC, get_label_value, 46),
    SLOT(IntParamC, remove_label, 47),
    SLOT(IntParamC, set_value, 48),
    SLOT(IntParamC, get_value, 49),

    // FloatParamC: ParameterI's thirty-eight slots, then five operations.
    SLOT(FloatParamC, get_type, 22),
    SLOT(FloatParamC, set_min_max, 38),
    SLOT(FloatParamC, get_min, 39),
    SLOT(FloatParamC, get_max, 40),
    SLOT(FloatParamC, set_value, 41),
    SLOT(FloatParamC, get_value, 42),

    // TextParamC: ParameterI's thirty-eight slots, then two operations.
    SLOT(TextParamC, get_type, 22),
    SLOT(TextParamC, set_text, 38),
    SLOT(TextParamC, get_text, 39),

    // FileParamC: ParameterI's thirty-eight slots, then thirteen operations.
    SLOT(FileParamC, get_type, 22),
    SLOT(FileParamC, set_file, 38),
    SLOT(FileParamC, get_file, 39),
    SLOT(FileParamC, get_family_filter, 40),
    SLOT(FileParamC, get_uid_filter, 41),
    SLOT(FileParamC, set_family_filter, 42),
    SLOT(FileParamC, set_uid_filter, 43),
    SLOT(FileParamC, set_time_offset, 44),
    SLOT(FileParamC, set_time_scale, 45),
    SLOT(FileParamC, get_time_offset, 46),
    SLOT(FileParamC, get_time_scale, 47),
    SLOT(FileParamC, get_duration, 48),
    SLOT(FileParamC, get_first_frame, 49),
    SLOT(FileParamC, get_last_frame, 50),

    // GizmoI: the fifteen slots of EditObjectI, then twelve operations (get_name before set_name).
    SLOT(GizmoI, copy, 5),
    SLOT(GizmoI, restore, 6),
    SLOT(GizmoI, save, 13),
    SLOT(GizmoI, load, 14),
    SLOT(GizmoI, get_name, 15),
    SLOT(GizmoI, set_name, 16),
    SLOT(GizmoI, get_param_count, 17),
    SLOT(GizmoI, get_param, 18),
    SLOT(GizmoI, notify_parent, 19),
    SLOT(GizmoI, get_id, 20),
    SLOT(GizmoI, set_id, 21),
    SLOT(GizmoI, set_flags, 22),
    SLOT(GizmoI, add_flags, 23),
    SLOT(GizmoI, del_flags, 24),
    SLOT(GizmoI, toggle_flags, 25),
    SLOT(GizmoI, get_flags, 26),

    // ParamListGizmoC: GizmoI's twenty-seven slots, then its own two operations.
    SLOT(ParamListGizmoC, get_param_count, 17),
    SLOT(ParamListGizmoC, get_param, 18),
    SLOT(ParamListGizmoC, add_parameter, 27),
    SLOT(ParamListGizmoC, remove_parameter, 28),

    // The scene player's groups: GizmoI's twenty-seven slots; "Attributes" then adds one operation.
    SLOT(TransformGizmoC, save, 13),
    SLOT(TransformGizmoC, get_param, 18),
    SLOT(FogGizmoC, get_param, 18),
    SLOT(FogGizmoC, notify_parent, 19),
    SLOT(AttributesGizmoC, load, 14),
    SLOT(AttributesGizmoC, get_param_count, 17),
    SLOT(AttributesGizmoC, notify_parent, 19),
    SLOT(AttributesGizmoC, collect_attribute_gizmos, 27),

    // ScenePlayerEffectC: EffectI's thirty-seven slots and nothing of its own.
    SLOT(ScenePlayerEffectC, create_from, 4),
    SLOT(ScenePlayerEffectC, get_gizmo_count, 17),
    SLOT(ScenePlayerEffectC, get_gizmo, 18),
    SLOT(ScenePlayerEffectC, get_class_uid, 26),
    SLOT(ScenePlayerEffectC, set_default_file, 28),
    SLOT(ScenePlayerEffectC, hit_test, 31),
    SLOT(ScenePlayerEffectC, initialize, 32),
    SLOT(ScenePlayerEffectC, eval_state, 33),
    SLOT(ScenePlayerEffectC, render, 34),
    SLOT(ScenePlayerEffectC, get_transform, 36),

    // ImportableI: the fifteen slots of EditObjectI, then thirteen operations.
    SLOT(ImportableI, get_file_name, 15),
    SLOT(ImportableI, load_file, 16),
    SLOT(ImportableI, initialize, 17),
    SLOT(ImportableI, get_object_count, 18),
    SLOT(ImportableI, get_object, 19),
    SLOT(ImportableI, get_class_family, 20),
    SLOT(ImportableI, get_class_uid, 21),
    SLOT(ImportableI, get_class_name, 22),
    SLOT(ImportableI, get_info, 23),
    SLOT(ImportableI, get_duration, 24),
    SLOT(ImportableI, get_first_frame, 25),
    SLOT(ImportableI, get_last_frame, 26),
    SLOT(ImportableI, get_default_effect_uid, 27),

    // ImportableImageI: ImportableI's twenty-eight slots, then six operations.
    SLOT(ImportableImageI, get_class_family, 20),
    SLOT(ImportableImageI, get_original_width, 28),
    SLOT(ImportableImageI, get_original_height, 29),
    SLOT(ImportableImageI, get_texture_width, 30),
    SLOT(ImportableImageI, get_bits_per_pixel, 31),
    SLOT(ImportableImageI, get_pixels, 32),
    SLOT(ImportableImageI, bind_texture, 33),

    // FileHandleC: the fifteen slots of EditObjectI, then seven operations.
    SLOT(FileHandleC, create_from, 4),
    SLOT(FileHandleC, save, 13),
    SLOT(FileHandleC, load, 14),
    SLOT(FileHandleC, get_importable, 15),
    SLOT(FileHandleC, set_importable, 16),
    SLOT(FileHandleC, get_file_index, 17),
    SLOT(FileHandleC, set_file_index, 18),
    SLOT(FileHandleC, add_reference, 19),
    SLOT(FileHandleC, reset_references, 20),
    SLOT(FileHandleC, get_reference_count, 21),

    // FileHandleListC: the fifteen slots of EditObjectI, then seven operations.
    SLOT(FileHandleListC, save, 13),
    SLOT(FileHandleListC, load, 14),
    SLOT(FileHandleListC, add_file, 15),
    SLOT(FileHandleListC, get_count, 16),
    SLOT(FileHandleListC, reload_file, 17),
    SLOT(FileHandleListC, replace_file, 18),
    SLOT(FileHandleListC, find_by_name, 19),
    SLOT(FileHandleListC, get_handle, 20),
    SLOT(FileHandleListC, remove, 21),

    // DeviceListC: destroy (0, 1), then six operations.
    SLOT(DeviceListC, find_by_family, 2),
    SLOT(DeviceListC, find_by_uid, 3),
    SLOT(DeviceListC, add, 4),
    SLOT(DeviceListC, remove_by_uid, 5),
    SLOT(DeviceListC, get_count, 6),
    SLOT(DeviceListC, get_device, 7),

    // PlaybackHostC: destroy (0, 1), then four operations.
    SLOT(PlaybackHostC, set_scene, 2),
    SLOT(PlaybackHostC, set_file_list, 3),
    SLOT(PlaybackHostC, set_device_list, 4),
    SLOT(PlaybackHostC, initialize_all, 5),

    // Vec2ParamC and Vec3ParamC: ParameterI's thirty-eight slots, then five operations; ColorParamC two.
    SLOT(Vec2ParamC, get_type, 22),
    SLOT(Vec2ParamC, set_min_max, 38),
    SLOT(Vec2ParamC, get_min, 39),
    SLOT(Vec2ParamC, get_max, 40),
    SLOT(Vec2ParamC, set_value, 41),
    SLOT(Vec2ParamC, get_value, 42),
    SLOT(Vec3ParamC, set_min_max, 38),
    SLOT(Vec3ParamC, get_min, 39),
    SLOT(Vec3ParamC, get_max, 40),
    SLOT(Vec3ParamC, set_value, 41),
    SLOT(Vec3ParamC, get_value, 42),
    SLOT(ColorParamC, get_type, 22),
    SLOT(ColorParamC, set_value, 38),
    SLOT(ColorParamC, get_value, 39),

    // EffectI: the fifteen slots of EditObjectI, then twenty-two operations (set_name before get_name).
    SLOT(EffectI, copy, 5),
    SLOT(EffectI, restore, 6),
    SLOT(EffectI, save, 13),
    SLOT(EffectI, load, 14),
    SLOT(EffectI, set_name, 15),
    SLOT(EffectI, get_name, 16),
    SLOT(EffectI, get_gizmo_count, 17),
    SLOT(EffectI, get_gizmo, 18),
    SLOT(EffectI, set_flags, 19),
    SLOT(EffectI, add_flags, 20),
    SLOT(EffectI, del_flags, 21),
    SLOT(EffectI, toggle_flags, 22),
    SLOT(EffectI, get_flags, 23),
    SLOT(EffectI, get_time_span, 24),
    SLOT(EffectI, get_class_family, 25),
    SLOT(EffectI, get_class_uid, 26),
    SLOT(EffectI, get_class_name, 27),
    SLOT(EffectI, set_default_file, 28),
    SLOT(EffectI, get_default_param, 29),
    SLOT(EffectI, notify_param_changed, 30),
    SLOT(EffectI, hit_test, 31),
    SLOT(EffectI, initialize, 32),
    SLOT(EffectI, eval_state, 33),
    SLOT(EffectI, render, 34),
    SLOT(EffectI, get_bbox, 35),
    SLOT(EffectI, get_transform, 36),

    // GraphicsDeviceI: its first three operations are RootObjectI's (create, release, destroy (2, 3));
    // every later operation sits one slot past its place in the order.
    SLOT(GraphicsDeviceI, release, 1),
    SLOT(GraphicsDeviceI, get_class_family, 4),
    SLOT(GraphicsDeviceI, get_class_uid, 5),
    SLOT(GraphicsDeviceI, get_state, 8),
    SLOT(GraphicsDeviceI, query_interface, 10),
    SLOT(GraphicsDeviceI, load, 12),
    SLOT(GraphicsDeviceI, init, 13),
    SLOT(GraphicsDeviceI, end_frame, 15),
    SLOT(GraphicsDeviceI, begin_frame, 16),
    SLOT(GraphicsDeviceI, get_window, 17),
    SLOT(GraphicsDeviceI, clear, 21),
    SLOT(GraphicsDeviceI, begin_scene, 22),
    SLOT(GraphicsDeviceI, end_scene, 23),
    SLOT(GraphicsDeviceI, begin_effects, 24),
    SLOT(GraphicsDeviceI, end_effects, 25),

    // ViewportI: no destructor in its table; twelve operations nobody calls come first.
    SLOT(ViewportI, set_perspective, 12),
    SLOT(ViewportI, set_ortho, 13),
    SLOT(ViewportI, layout_to_window, 15),
    SLOT(ViewportI, layout_to_raster, 17),
    SLOT(ViewportI, set_viewport, 23),
    SLOT(ViewportI, set_layout, 24),
};

#undef SLOT

TEST(VtableSlots, EveryOperationInItsPlace)
{
    for (const SlotRow& row : kSlots) EXPECT_EQ(row.actual, row.expected) << row.operation;
}

}  // namespace
