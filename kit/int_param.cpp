// The integer parameter: the numeric template for int, plus its labels and their chunks.
#include "kit/int_param.h"

#include <algorithm>

#include "kit/numeric_param_impl.h"
#include "kit/param_chunk_io.h"
#include "kit/tick_math.h"

// This explicit instantiation compiles the numeric template's members for int here.
template class NumericParamT<IntParamC, IntParamTraitsC>;

int IntParamTraitsC::comp_from_float(float value) { return truncate_to_int(value); }

// The track produces the int at that time into out.
void IntParamTraitsC::evaluate(AnimTrackC* track, int time, int* out) { track->get_int(out, time); }

IntParamC::IntParamC() {}

IntParamC::IntParamC(EditObjectI* original) : NumericParamT(original) {}

IntParamC::IntParamC(GizmoI* parent, const char* name, int value, int id, uint32_t style, bool animatable,
                     int min, int max, int increment)
    : NumericParamT(parent, name, value, id, style, animatable, min, max, increment)
{}

IntParamC* IntParamC::create_new(GizmoI* parent, const char* name, int value, int id, uint32_t style,
                                 bool animatable, int min, int max, int increment)
{
    return new IntParamC(parent, name, value, id, style, animatable, min, max, increment);
}

void IntParamC::copy(EditObjectI* source)
{
    // The numeric part goes first; then labels are copied unless the source is null or this
    // object.
    NumericParamT::copy(source);
    if (source && source != this) labels_ = static_cast<IntParamC*>(source)->labels_;
}

void IntParamC::restore(EditObjectI* source)
{
    NumericParamT::restore(source);
    if (source && source != this) labels_ = static_cast<IntParamC*>(source)->labels_;
}

int IntParamC::save(ChunkWriterI* writer)
{
    // The numeric chunks come before the label chunks. With no labels the result is the numeric
    // save's; otherwise each label's value write replaces it.
    int result = NumericParamT::save(writer);
    for (const Label& label : labels_) {
        writer->begin_chunk(kChunkLabel, kParamChunkVersion);
        // The text is cut to kStoredNameLength; the value follows as 4 bytes in memory order.
        write_cut_string(writer, label.text, kStoredNameLength);
        result = writer->write(&label.value, 4);
        writer->end_chunk();
    }
    return result;
}

int IntParamC::load(ChunkReaderC* reader)
{
    // The callback is given chunk ids with their readers; any id but the label id is accepted
    // without being read.
    return load_numeric(reader, [this](uint32_t id, ChunkReaderC* level) -> int {
        if (id != kChunkLabel) return kChunkOk;
        // The buffer is zeroed and is one byte longer than the stored cut.
        char text[kStoredNameLength + 1] = {};
        level->read_string_bounded(text, sizeof text);
        int value = 0;
        const int result = level->read(&value, 4);
        // A label is kept only when its value was read; set_label replaces the text of an existing
        // value, so loaded labels merge with the ones already held.
        if (result == kChunkOk) set_label(value, text);
        return result;
    });
}

void IntParamC::set_min_max(int min, int max) { store_range(min, max); }
int IntParamC::get_min() { return min_; }
int IntParamC::get_max() { return max_; }

void IntParamC::clear_labels() { labels_.clear(); }

void IntParamC::set_label(int value, const std::string& text)
{
    // This finds the first label whose value is not below the new one. With labels 0, 1 and 3,
    // value 2 stops at 3 and is inserted before it, while value 1 stops at 1 and only its text
    // changes.
    auto at =
        std::find_if(labels_.begin(), labels_.end(), [value](const Label& l) { return l.value >= value; });
    if (at != labels_.end() && at->value == value)
        at->text = text;
    else
        labels_.insert(at, Label{value, text});
}

// A null text becomes an empty label.
void IntParamC::set_label(int value, const char* text) { set_label(value, std::string(text ? text : "")); }

int IntParamC::get_label_count() { return int(labels_.size()); }

const char* IntParamC::get_label_text(int index)
{
    if (index < 0 || index >= get_label_count()) return nullptr;
    return labels_[size_t(index)].text.c_str();
}

int IntParamC::get_label_value(int index)
{
    if (index < 0 || index >= get_label_count()) return 0;
    return labels_[size_t(index)].value;
}

void IntParamC::remove_label(int value)
{
    // Every label with that value is erased; set_label keeps values unique, so that is at most
    // one.
    labels_.erase(
        std::remove_if(labels_.begin(), labels_.end(), [value](const Label& l) { return l.value == value; }),
        labels_.end());
}

int IntParamC::set_value(int time, const int& value) { return store_value(time, value); }
void IntParamC::get_value(int time, int* out) { read_value(time, out); }
