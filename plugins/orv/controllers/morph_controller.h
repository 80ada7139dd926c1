// MorphControllerC and its key MorphCtrlKeyC: the blend of a mesh's morph targets, one weight per
// target in each key, blended between neighbouring keys by a cubic rule and written into the mesh's
// vertex positions, which the mesh hands over as a MorphMeshViewC.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/vec3.h"
#include "plugins/orv/controllers/controller.h"

class ChunkReaderC;
class ChunkWriterI;

class MorphCtrlKeyC {
public:
    // Record: version byte 1, time, the seven shape values, a 16-bit weight count n, n weights
    // (35 + 4·n bytes).
    static constexpr int kRecordVersion = 1;
    static constexpr int kRecordFixedBytes = 35;
    static constexpr int kMaxWeights = 65535;

    // Seven zero shape values, no weights, time 0.
    MorphCtrlKeyC() = default;
    // The order of the virtual operations is part of the key's contract; do not reorder.
    virtual ~MorphCtrlKeyC() {}
    virtual int get_weight_count() { return int(weights_.size()); }
    // Weight i (one per morph target, in target order); 0 for an index outside the list.
    virtual float get_weight(int i) { return i >= 0 && i < get_weight_count() ? weights_[size_t(i)] : 0.0f; }
    // Replaces weight i; an index outside the list changes nothing.
    virtual void set_weight(int i, float w)
    {
        if (i >= 0 && i < get_weight_count()) weights_[size_t(i)] = w;
    }
    // Appends a weight; a key holds at most 65535.
    virtual void add_weight(float w)
    {
        if (get_weight_count() < kMaxWeights) weights_.push_back(w);
    }
    virtual int get_time() { return time_; }
    virtual void set_time(int time) { time_ = time; }
    // Used by the end-segment rules.
    virtual float get_tension() { return tension_; }
    virtual void set_tension(float value) { tension_ = value; }
    // The second and third shape values are stored and saved only.
    virtual float get_shape2() { return shape2_; }
    virtual void set_shape2(float value) { shape2_ = value; }
    virtual float get_shape3() { return shape3_; }
    virtual void set_shape3(float value) { shape3_ = value; }
    // Weight of the step from the previous key in this key's incoming tangent.
    virtual float get_in_prev_factor() { return in_prev_; }
    virtual void set_in_prev_factor(float value) { in_prev_ = value; }
    // Weight of the step to the next key in this key's incoming tangent.
    virtual float get_in_next_factor() { return in_next_; }
    virtual void set_in_next_factor(float value) { in_next_ = value; }
    // Weight of the step from the previous key in this key's outgoing tangent.
    virtual float get_out_prev_factor() { return out_prev_; }
    virtual void set_out_prev_factor(float value) { out_prev_ = value; }
    // Weight of the step to the next key in this key's outgoing tangent.
    virtual float get_out_next_factor() { return out_next_; }
    virtual void set_out_next_factor(float value) { out_next_ = value; }
    // Writes the record; the result of the last write.
    virtual int save(ChunkWriterI* writer);
    // Reads the record and replaces the weights with exactly the stored ones; a weight count that the
    // chunk cannot hold is a read error (5) before anything is allocated.
    virtual int load(ChunkReaderC* reader);

private:
    float tension_ = 0.0f;
    float shape2_ = 0.0f;
    float shape3_ = 0.0f;
    float in_prev_ = 0.0f;
    float in_next_ = 0.0f;
    float out_prev_ = 0.0f;
    float out_next_ = 0.0f;
    std::vector<float> weights_;
    int time_ = 0;
};

// A mesh's vertex positions and morph targets as the blend reads and writes them.
struct MorphMeshViewC {
    // The mesh's own positions, overwritten by the blend.
    Vec3C* vertices = nullptr;
    int vertex_count = 0;
    // One vertex list per morph target, in target order; a list shorter than the mesh adds nothing
    // to the vertices beyond its end.
    const std::vector<Vec3C>* targets = nullptr;
    int target_count = 0;
};

// The view of a mesh's own positions and its morph targets' vertex lists.
inline MorphMeshViewC morph_mesh_view(std::vector<Vec3C>& vertices,
                                      const std::vector<std::vector<Vec3C>>& targets)
{
    MorphMeshViewC view;
    view.vertices = vertices.data();
    view.vertex_count = int(vertices.size());
    view.targets = targets.data();
    view.target_count = int(targets.size());
    return view;
}

class MorphControllerC final : public ControllerI<MorphCtrlKeyC, void(), void(const MorphMeshViewC&, int)> {
public:
    // Interpolation type 0, modes 1, no keys; the type and the modes are only stored.
    MorphControllerC() : ControllerI(0) {}

    // Nothing to prepare: the shape values are used as stored.
    void prepare() override {}
    // Blends the targets of `mesh` at a scene tick into its vertices; a view without vertices is left
    // alone. The weights' storage is kept from frame to frame.
    void evaluate(const MorphMeshViewC& mesh, int tick) override;

    // The blend weight of each of `target_count` targets at a scene tick.
    void blend_weights(int tick, int target_count, float* weights);

protected:
    void prepare_loaded() override {}

private:
    std::vector<float> weights_;
};
