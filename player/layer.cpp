// A layer: its copies, its chunks, and the effects it creates by class id while loading.
#include "player/layer.h"

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/edit_log.h"
#include "kit/effect.h"
#include "kit/param_chunk_io.h"
#include "kit/time_span.h"
#include "player/class_registry.h"
#include "player/created_object.h"

// Only this constructor makes a time span; a layer built by create_from starts with none.
LayerC::LayerC() : time_span_(TimeSpanC::create_new()) {}

LayerC::LayerC(EditObjectI* original) : EditObjectI(original) {}

LayerC::~LayerC()
{
    // Effects and span are released only while is_live() holds. restore() takes another layer's
    // pointers as they are, so a layer filled that way shares them with its source.
    if (is_live()) release_owned();
}

LayerC* LayerC::create_new() { return new LayerC(); }

RootObjectI* LayerC::create() { return create_new(); }

EditObjectI* LayerC::create_from(EditObjectI* original) { return new LayerC(original); }

void LayerC::release_owned()
{
    for (EffectI* effect : effects_) release_object(effect);
    effects_.clear();
    release_object(time_span_);
    time_span_ = nullptr;
}

void LayerC::copy(EditObjectI* source)
{
    LayerC* other = static_cast<LayerC*>(source);
    name_ = other->name_;
    // The current effects are released and replaced by duplicates of the source's. Null entries
    // stay null, so indices keep matching.
    for (EffectI* effect : effects_) release_object(effect);
    effects_.clear();
    for (EffectI* effect : other->effects_)
        effects_.push_back(effect ? static_cast<EffectI*>(effect->duplicate()) : nullptr);
    flags_ = other->flags_;
    // The span's contents are copied into the existing span; a layer without one keeps none.
    if (time_span_ && other->time_span_) time_span_->copy(other->time_span_);
}

void LayerC::restore(EditObjectI* source)
{
    LayerC* other = static_cast<LayerC*>(source);
    name_ = other->name_;
    // The pointer vector and the span pointer are taken over with no duplication and no release of
    // what was held.
    effects_ = other->effects_;
    flags_ = other->flags_;
    time_span_ = other->time_span_;
}

void LayerC::add_effect(EffectI* effect)
{
    if (edit_log_) edit_log_->note(effect, kEditAdded);
    // The addition is logged before the insertion whenever an edit log is set.
    effects_.insert(effects_.begin(), effect);
}

int LayerC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kVersion);
    write_cut_string(writer, name_, kStoredNameLength);
    writer->write(&flags_, 4);
    // Only the time span's result is returned; the results of the effects' saves below are not
    // checked.
    const int result = time_span_->save(writer);
    writer->end_chunk();
    // Writes effects last to first. Loading [A,B,C] sees C, B, then A, and add_effect's front
    // insertion rebuilds [A,B,C]. Null effects are skipped.
    for (int i = get_effect_count() - 1; i >= 0; --i) {
        EffectI* effect = effects_[i];
        if (!effect) continue;
        writer->begin_chunk(kChunkEffect, kVersion);
        const ClassUidC uid = effect->get_class_uid();
        writer->write(&uid.a, 4);
        writer->write(&uid.b, 4);
        write_cut_string(writer, effect->get_class_name(), kStoredNameLength);
        effect->save(writer);
        writer->end_chunk();
    }
    return result;
}

int LayerC::load(ChunkReaderC* reader)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // A chunk of another version is skipped without error.
        if (version != kVersion) return kChunkOk;
        char text[ChunkReaderC::kMaxString + 1];
        if (id == kChunkBase) {
            reader->read_string(text);
            name_ = text;
            reader->read(&flags_, 4);
            // The name, the flags, then the time span: the order save writes them.
            return time_span_->load(reader);
        }
        if (id == kChunkEffect) {
            ClassUidC uid;
            reader->read(&uid.a, 4);
            reader->read(&uid.b, 4);
            // The class name only feeds the error text; the effect is created from the uid alone.
            if (reader->read_string(text) != kChunkOk) return reader->get_state();
            CreateResult created;
            EffectI* effect = create_of_family<EffectI>(reader, uid, {kFamilyEffect}, &created);
            if (!effect) {
                const char* why = created == CreateResult::kWrongFamily
                                      ? " is not an effect class."
                                      : "cannot be created. Propably missing DLL.";
                reader->add_error(
                    (std::string("Load Layer: Effect ") + text + format_class_ids(uid) + why).c_str());
                // A failed creation adds its text and stops the level with a read error.
                return kChunkReadError;
            }
            // The effect joins the layer even when its own load reports an error.
            const int result = effect->load(reader);
            add_effect(effect);
            return result;
        }
        return kChunkOk;
    });
}
