// Fixtures of the parameter tests: an effect and a group that record what reaches them, an importable with
// chosen answers, a little-endian byte builder for expected chunk layouts, and save/load through the host's
// memory writer and the real chunk reader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/contracts/chunk_reader.h"
#include "kit/effect.h"
#include "kit/gizmo.h"
#include "kit/importable.h"
#include "kit/parameter.h"
#include "kit/tests/chunk_bytes.h"

namespace param_test {

// One notify_param_changed call as the effect saw it.
struct Change {
    int gizmo_id;
    int param_id;
    int extra;
};

// An effect that records every change passed up to it and answers with `answer`.
class RecordingEffectC : public EffectI {
public:
    RecordingEffectC() = default;
    explicit RecordingEffectC(EditObjectI* original) : EffectI(original) {}

    RootObjectI* create() override { return new RecordingEffectC(); }
    EditObjectI* create_from(EditObjectI* original) override { return new RecordingEffectC(original); }
    int get_gizmo_count() override { return 0; }
    GizmoI* get_gizmo(int index) override { return nullptr; }
    ClassUidC get_class_uid() override { return ClassUidC(0x51, 0x52); }
    const char* get_class_name() override { return "Recording"; }
    void set_default_file(FileHandleC* file) override {}
    ParameterI* get_default_param(int kind) override { return nullptr; }
    int notify_param_changed(int gizmo_id, int param_id, int extra) override
    {
        changes.push_back(Change{gizmo_id, param_id, extra});
        return answer;
    }
    int hit_test(const Vec2C* point) override { return 0; }
    void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) override {}
    void eval_state(int time, TimeBaseC* time_base) override {}
    void render(DeviceListC* devices) override {}
    Box2C get_bbox() override { return Box2C(); }
    Affine2C* get_transform() override { return nullptr; }

    std::vector<Change> changes;
    int answer = 0;
};

// A list group that owns the parameters handed to it, in order.
class ListGroupC : public GizmoI {
public:
    ListGroupC() = default;
    ListGroupC(EffectI* parent, int id) : GizmoI(parent, id) {}
    explicit ListGroupC(EditObjectI* original) : GizmoI(original) {}
    ~ListGroupC() override;

    RootObjectI* create() override { return new ListGroupC(); }
    EditObjectI* create_from(EditObjectI* original) override { return new ListGroupC(original); }
    int get_param_count() override { return int(params.size()); }
    ParameterI* get_param(int index) override;

    // Takes ownership (a live group releases it).
    template <typename Param>
    Param* own(Param* param)
    {
        params.push_back(param);
        return param;
    }

    std::vector<ParameterI*> params;
};

// An importable with chosen identity and timing; records the frame argument it was asked with.
class StubImportableC : public ImportableI {
public:
    StubImportableC(ClassUidC uid, ClassFamilyC family) : uid_(uid), family_(family) {}

    RootObjectI* create() override { return new StubImportableC(uid_, family_); }
    EditObjectI* create_from(EditObjectI* original) override { return nullptr; }
    void copy(EditObjectI* source) override {}
    void restore(EditObjectI* source) override {}
    int save(ChunkWriterI* writer) override { return 0; }
    int load(ChunkReaderC* reader) override { return 0; }
    const char* get_file_name() override { return ""; }
    bool load_file(const char* path, ImportHostI* host) override { return false; }
    void initialize(int reason, DeviceListC* devices, TimeBaseC* time_base) override {}
    ClassFamilyC get_class_family() override { return family_; }
    ClassUidC get_class_uid() override { return uid_; }
    const char* get_class_name() override { return "Stub"; }
    const char* get_info() override { return ""; }
    int get_duration(TimeBaseC* time_base) override { return duration; }
    double get_first_frame(int n) override
    {
        frame_argument = n;
        return first_frame;
    }
    double get_last_frame(int n) override
    {
        frame_argument = n;
        return last_frame;
    }
    ClassUidC get_default_effect_uid() override { return ClassUidC(); }

    int duration = -1;
    double first_frame = 0.0;
    double last_frame = 0.0;
    int frame_argument = -1;

private:
    ClassUidC uid_;
    ClassFamilyC family_;
};

// Little-endian bytes, typed in field by field.
using Bytes = chunk_test::Layout;

// Saves the object inside one enclosing chunk, as a group does with its parameters; returns the body of that
// chunk (what the object wrote) and the save's result.
std::vector<unsigned char> save_body(EditObjectI* object, int* result = nullptr);

// Writes a document whose one top-level chunk holds `body`, opens it with the real reader, opens that chunk
// and lets the object load itself from it; then hands the reader to `after` (when given) before closing it.
// The load's result.
int load_body(EditObjectI* object, const std::vector<unsigned char>& body,
              const std::function<void(ChunkReaderC&)>& after = nullptr);

// Saves one object and loads the bytes into another; the load's result.
int round_trip(EditObjectI* from, EditObjectI* into);

// A text of n characters cycling through the alphabet.
std::string letters(size_t n);

}  // namespace param_test
