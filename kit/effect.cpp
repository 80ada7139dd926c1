// The shared part of every effect: name, flags and the owned time span, saved ahead of the effect's own data.
#include "kit/effect.h"

#include "kit/chunk_codes.h"
#include "kit/param_chunk_io.h"
#include "kit/time_span.h"

EffectI::EffectI() : flags_(kEffectDefaultFlags), time_span_(TimeSpanC::create_new()) {}

EffectI::EffectI(EditObjectI* original)
    : EditObjectI(original), flags_(kEffectDefaultFlags), time_span_(nullptr)
{}

EffectI::~EffectI()
{
    if (is_live()) release_object(time_span_);
}

void EffectI::copy(EditObjectI* source)
{
    EffectI* other = static_cast<EffectI*>(source);
    if (!other || other == this) return;
    name_ = other->name_;
    flags_ = other->flags_;
    if (time_span_ && other->time_span_) time_span_->copy(other->time_span_);
}

void EffectI::restore(EditObjectI* source)
{
    EffectI* other = static_cast<EffectI*>(source);
    if (!other || other == this) return;
    name_ = other->name_;
    flags_ = other->flags_;
    time_span_ = other->time_span_;
}

int EffectI::save(ChunkWriterI* writer)
{
    int result = write_name_and_flags(writer, name_, flags_);
    if (time_span_) result = time_span_->save(writer);
    return result;
}

int EffectI::load(ChunkReaderC* reader)
{
    read_name_and_flags(reader, &name_, &flags_);
    // The span's own result does not fail the effect: a read error stays sticky in the reader.
    if (time_span_) time_span_->load(reader);
    return kChunkOk;
}

void EffectI::set_name(const char* name) { name_ = name ? name : ""; }
const char* EffectI::get_name() { return name_.c_str(); }
void EffectI::set_flags(uint32_t value) { flags_ = value; }
void EffectI::add_flags(uint32_t bits) { flags_ |= bits; }
void EffectI::del_flags(uint32_t bits) { flags_ &= ~bits; }
void EffectI::toggle_flags(uint32_t bits) { flags_ ^= bits; }
uint32_t EffectI::get_flags() { return flags_; }
TimeSpanC* EffectI::get_time_span() { return time_span_; }
ClassFamilyC EffectI::get_class_family() { return ClassFamilyC(kFamilyEffect); }
int EffectI::notify_param_changed(int gizmo_id, int param_id, int extra) { return 0; }
