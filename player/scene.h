// The composition: scene settings, markers and the owned list of layers.
#pragma once

#include <string>
#include <vector>

#include "kit/edit_object.h"

class LayerC;

class SceneC : public EditObjectI {
public:
    static constexpr uint32_t kChunkSettings = 0x1000;
    static constexpr uint32_t kChunkLayer = 0x2000;
    static constexpr uint32_t kChunkMarker = 0x3000;
    static constexpr uint32_t kVersion = 1;

    struct Marker {
        int32_t time;
        std::string name;
    };

    SceneC();
    explicit SceneC(EditObjectI* original);
    ~SceneC() override;

    static SceneC* create_new();

    RootObjectI* create() override;
    EditObjectI* create_from(EditObjectI* original) override;
    void copy(EditObjectI* source) override;
    void restore(EditObjectI* source) override;
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    // Reads the scene level; with merge the settings chunk is skipped.
    int load_ex(ChunkReaderC* reader, bool merge);

    int get_layer_count() const { return static_cast<int>(layers_.size()); }
    LayerC* get_layer(int index) const { return layers_[index]; }
    int get_bpm() const { return bpm_; }
    int get_beat_factor() const { return beat_factor_; }
    int get_middle_factor() const { return middle_factor_; }
    int get_tick_divisor() const { return tick_divisor_; }
    int get_length() const { return length_; }
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    // Replaces every marker at the same time, then appends.
    void add_marker(int time, const char* name);
    void sort_markers();
    const std::vector<Marker>& get_markers() const { return markers_; }

    // Settings as the document builder writes them.
    void set_settings(const char* name, int width, int height, int length, int bpm, int beat_factor,
                      int middle_factor, int tick_divisor);
    // Appends a layer the scene then owns.
    void add_layer(LayerC* layer) { layers_.push_back(layer); }

private:
    void release_layers();

    std::vector<Marker> markers_;
    std::string name_;
    std::vector<LayerC*> layers_;
    int32_t bpm_ = 120;
    int32_t tick_divisor_ = 2;
    int32_t middle_factor_ = 4;
    int32_t beat_factor_ = 4;
    int32_t length_ = 20480;
    int32_t width_ = 640;
    int32_t height_ = 480;
};
