// A layer of the composition: a stack of effects switched on and off by a time span.
#pragma once

#include <string>
#include <vector>

#include "kit/edit_object.h"

class EffectI;
class TimeSpanC;

class LayerC : public EditObjectI {
public:
    static constexpr uint32_t kChunkBase = 0x1000;    // name, flags, time span
    static constexpr uint32_t kChunkEffect = 0x2000;  // class id, class name, the effect's chunks
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kDefaultFlags = 20;

    LayerC();
    explicit LayerC(EditObjectI* original);
    ~LayerC() override;

    static LayerC* create_new();

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;

    int get_effect_count() const { return static_cast<int>(effects_.size()); }
    EffectI* get_effect(int index) const { return effects_[index]; }
    TimeSpanC* get_time_span() const { return time_span_; }
    // Inserts at the front, so loading the effects saved last-to-first restores their order.
    void add_effect(EffectI* effect);
    const std::string& get_name() const { return name_; }
    void set_name(const char* name) { name_ = name; }

private:
    void release_owned();

    std::string name_;
    std::vector<EffectI*> effects_;
    uint32_t flags_ = kDefaultFlags;
    TimeSpanC* time_span_ = nullptr;
};
