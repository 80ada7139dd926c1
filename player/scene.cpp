// The composition: copies, the scene level's chunks and the markers.
#include "player/scene.h"

#include <algorithm>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/param_chunk_io.h"
#include "player/layer.h"

SceneC::SceneC() = default;

SceneC::SceneC(EditObjectI* original) : EditObjectI(original) {}

SceneC::~SceneC()
{
    // Layers are released only when is_live holds. restore copies layer pointers without
    // duplicating them, so two scenes can hold the same layers.
    if (is_live()) release_layers();
}

SceneC* SceneC::create_new() { return new SceneC(); }

RootObjectI* SceneC::create() { return create_new(); }

EditObjectI* SceneC::create_from(EditObjectI* original) { return new SceneC(original); }

void SceneC::release_layers()
{
    // release_object is called on each entry, null ones included; the list is then emptied so that
    // no later copy or destructor releases them again.
    for (LayerC* layer : layers_) release_object(layer);
    layers_.clear();
}

// Length, width and height stay: a copy keeps its own.
void SceneC::copy(EditObjectI* source)
{
    // The source must be a SceneC; the cast is not checked.
    SceneC* other = static_cast<SceneC*>(source);
    release_layers();
    // Each layer is deep copied through duplicate, and null entries stay null so that indices
    // match the source.
    for (LayerC* layer : other->layers_)
        layers_.push_back(layer ? static_cast<LayerC*>(layer->duplicate()) : nullptr);
    name_ = other->name_;
    markers_ = other->markers_;
    bpm_ = other->bpm_;
    tick_divisor_ = other->tick_divisor_;
    middle_factor_ = other->middle_factor_;
    beat_factor_ = other->beat_factor_;
}

void SceneC::restore(EditObjectI* source)
{
    SceneC* other = static_cast<SceneC*>(source);
    // Unlike copy, restore takes the source's layer pointers as they are and releases none of the
    // current ones; width, height and length stay here too.
    layers_ = other->layers_;
    name_ = other->name_;
    markers_ = other->markers_;
    bpm_ = other->bpm_;
    tick_divisor_ = other->tick_divisor_;
    middle_factor_ = other->middle_factor_;
    beat_factor_ = other->beat_factor_;
}

void SceneC::set_settings(const char* name, int width, int height, int length, int bpm, int beat_factor,
                          int middle_factor, int tick_divisor)
{
    name_ = name;
    width_ = width;
    height_ = height;
    length_ = length;
    bpm_ = bpm;
    beat_factor_ = beat_factor;
    middle_factor_ = middle_factor;
    tick_divisor_ = tick_divisor;
}

int SceneC::save(ChunkWriterI* writer)
{
    // The settings chunk holds the name cut to kStoredNameLength, then seven 4-byte fields in the
    // order load_ex reads them back.
    writer->begin_chunk(kChunkSettings, kVersion);
    write_cut_string(writer, name_, kStoredNameLength);
    writer->write(&width_, 4);
    writer->write(&height_, 4);
    writer->write(&length_, 4);
    writer->write(&bpm_, 4);
    writer->write(&beat_factor_, 4);
    writer->write(&middle_factor_, 4);
    // Only the last write's code is kept; the results of the earlier writes are not checked.
    int result = writer->write(&tick_divisor_, 4);
    writer->end_chunk();
    for (LayerC* layer : layers_) {
        // Null layers are not written, so a reloaded scene has no placeholder for them and later
        // indices shift.
        if (!layer) continue;
        writer->begin_chunk(kChunkLayer, kVersion);
        layer->save(writer);
        writer->end_chunk();
    }
    // Markers are written in list order, one chunk each. The result is the code of the last
    // marker's time write, or of tick_divisor_ when there are no markers.
    for (const Marker& marker : markers_) {
        writer->begin_chunk(kChunkMarker, kVersion);
        write_cut_string(writer, marker.name, kStoredNameLength);
        result = writer->write(&marker.time, 4);
        writer->end_chunk();
    }
    return result;
}

int SceneC::load(ChunkReaderC* reader) { return load_ex(reader, false); }

int SceneC::load_ex(ChunkReaderC* reader, bool merge)
{
    // Each chunk of this level reaches the handler with its id and version; any version other than
    // kVersion is skipped unread.
    const int code = load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (version != kVersion) return kChunkOk;
        char text[ChunkReaderC::kMaxString + 1];
        switch (id) {
        case kChunkSettings: {
            // With merge, the current settings stay and only layers and markers are appended.
            if (merge) return kChunkOk;
            reader->read_string(text);
            name_ = text;
            // The fields are read in the order save writes them, and the code of the last read is
            // returned.
            int32_t* fields[] = {&width_,       &height_,        &length_,      &bpm_,
                                 &beat_factor_, &middle_factor_, &tick_divisor_};
            int result = kChunkOk;
            for (int32_t* field : fields) result = reader->read(field, 4);
            return result;
        }
        case kChunkLayer: {
            // A layer that stops early keeps what it read; the scene goes on with its next chunk.
            LayerC* layer = LayerC::create_new();
            layer->load(reader);
            layers_.push_back(layer);
            return kChunkOk;
        }
        // Markers go in through add_marker, so a later marker at the same time replaces an earlier
        // one.
        case kChunkMarker: {
            reader->read_string(text);
            int32_t time = 0;
            const int result = reader->read(&time, 4);
            add_marker(time, text);
            return result;
        }
        default:
            return kChunkOk;
        }
    });
    // When the load fails, the markers are left unsorted.
    if (code != kChunkOk) return code;
    // The sort is stable, so markers with equal times, which copy can bring in, keep their order.
    sort_markers();
    return kChunkOk;
}

void SceneC::add_marker(int time, const char* name)
{
    // Every marker at this time is dropped, then the new one is appended out of order. For
    // example, markers at 0 and 96 become 96, 0 after 0 is added again, until sort_markers runs.
    markers_.erase(
        std::remove_if(markers_.begin(), markers_.end(), [time](const Marker& m) { return m.time == time; }),
        markers_.end());
    markers_.push_back({time, name});
}

void SceneC::sort_markers()
{
    std::stable_sort(markers_.begin(), markers_.end(),
                     [](const Marker& a, const Marker& b) { return a.time < b.time; });
}
