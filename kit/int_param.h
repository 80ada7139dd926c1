// IntParamC: the integer parameter (type 1), with optional text labels for chosen values.
#pragma once

#include <string>
#include <vector>

#include "kit/numeric_param.h"

class AnimTrackC;
class IntParamC;

// How the shared numeric code handles an integer.
struct IntParamTraitsC {
    using Value = int;
    using Comp = int;
    static constexpr int kType = kParamInt;
    static constexpr int kCount = 1;
    static constexpr bool kUnitRange = false;
    static int zero() { return 0; }
    static int unit_min() { return 0; }
    static int unit_max() { return 0; }
    static int default_value() { return 0; }
    static int default_increment() { return 1; }
    static void split(const int& value, int* comps) { comps[0] = value; }
    static int join(const int* comps) { return comps[0]; }
    // Truncated toward zero; NaN gives 0 and values beyond the int range its nearest end.
    static int comp_from_float(float value);
    static void evaluate(AnimTrackC* track, int time, int* out);
};

// The order of the virtual operations is the contract between modules; do not reorder.
class IntParamC : public NumericParamT<IntParamC, IntParamTraitsC> {
public:
    // One label chunk per label, ascending by value, after the value chunk.
    static constexpr uint32_t kChunkLabel = 0x2001;

    // Value 0, increment 1, no range, no labels.
    IntParamC();
    explicit IntParamC(EditObjectI* original);
    IntParamC(GizmoI* parent, const char* name, int value, int id, uint32_t style, bool animatable, int min,
              int max, int increment);
    static IntParamC* create_new(GizmoI* parent, const char* name, int value, int id, uint32_t style,
                                 bool animatable, int min, int max, int increment);

    // The numeric part, then the label list (texts copied).
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    // The numeric chunks, then one label chunk per label; the last label value's write.
    int save(ChunkWriterI* writer) override;
    // Loaded labels are merged into the ones already held.
    int load(ChunkReaderC* reader) override;

    // A range of min = max means none.
    virtual void set_min_max(int min, int max);
    virtual int get_min();
    virtual int get_max();
    virtual void clear_labels();
    // Replaces the text of the label with that value, or inserts one in ascending order.
    virtual void set_label(int value, const std::string& text);
    virtual void set_label(int value, const char* text);
    virtual int get_label_count();
    // Null for an index out of range.
    virtual const char* get_label_text(int index);
    // 0 for an index out of range.
    virtual int get_label_value(int index);
    // Nothing when no label has that value.
    virtual void remove_label(int value);
    // Clamped when a range is set; keyed, it writes a key at that time. The group's answer.
    virtual int set_value(int time, const int& value);
    virtual void get_value(int time, int* out);

private:
    struct Label {
        int value;
        std::string text;
    };

    std::vector<Label> labels_;
};
