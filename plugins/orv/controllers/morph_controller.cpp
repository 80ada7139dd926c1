// Morph controller keys: their record, and the controller's blend weights and vertex blend.
#include "plugins/orv/controllers/morph_controller.h"

#include "kit/key_interpolation.h"
#include "plugins/orv/controllers/key_record.h"

int MorphCtrlKeyC::save(ChunkWriterI* writer)
{
    KeyRecordWriterC record;
    const int count = get_weight_count();
    // Fixed part: 1 + 4 + 7·4 + 2 = 35 bytes, the kRecordFixedBytes that load checks the chunk
    // size against.
    record.u8(kRecordVersion).i32(time_);
    record.f32(tension_).f32(shape2_).f32(shape3_).f32(in_prev_).f32(in_next_).f32(out_prev_).f32(out_next_);
    record.u16(unsigned(count));
    int code = record.write_to(writer);
    // Without weights the fixed part is the whole key.
    if (count == 0) return code;
    // The 64-byte buffer takes 16 floats per run, written when full or at the last weight and then
    // reset; 20 weights go out as 16 then 4, and code keeps the last run's result.
    KeyRecordWriterC chunk;
    // Weights go out in runs that fill the record buffer.
    for (int i = 0; i < count; ++i) {
        chunk.f32(weights_[size_t(i)]);
        if (chunk.length() == KeyRecordWriterC::kCapacity || i == count - 1) {
            code = chunk.write_to(writer);
            chunk = KeyRecordWriterC();
        }
    }
    return code;
}

int MorphCtrlKeyC::load(ChunkReaderC* reader)
{
    KeyRecordReaderC record(reader);
    uint8_t version = 0;
    // Another version stops after its version byte, leaving the key as it was.
    if (!record.u8(version).ok() || version != kRecordVersion) return record.code();
    int32_t time = time_;
    record.i32(time);
    time_ = time;
    record.f32(tension_).f32(shape2_).f32(shape3_).f32(in_prev_).f32(in_next_).f32(out_prev_).f32(out_next_);
    uint16_t count = 0;
    if (!record.u16(count).ok()) return record.code();
    // The old weights go only once the count has been read; a read that fails earlier keeps them.
    weights_.clear();
    // The weights are the rest of the key's chunk: a count that it cannot hold is refused before any
    // storage is taken for it.
    const uint32_t room = reader->get_chunk_size();
    // Checking room below 35 first keeps the unsigned subtraction from wrapping. A 43-byte chunk
    // leaves (43 − 35) / 4 = 2, so a count of 3 is refused.
    if (room < uint32_t(kRecordFixedBytes) || (room - uint32_t(kRecordFixedBytes)) / 4 < count)
        return kChunkReadError;
    weights_.reserve(count);
    for (int i = 0; i < count; ++i) {
        float w = 0.0f;
        // A short read returns with the weights read so far kept.
        if (!record.f32(w).ok()) return record.code();
        weights_.push_back(w);
    }
    return record.code();
}

void MorphControllerC::blend_weights(int tick, int target_count, float* weights)
{
    // Contributions are added with +=, so every target starts from 0.
    for (int i = 0; i < target_count; ++i) weights[i] = 0.0f;
    const int n = get_key_count();
    // Without keys target 0 gets full weight and all others 0.
    if (n == 0) {
        if (target_count > 0) weights[0] = 1.0f;
        return;
    }
    // Segment: the first key at or after the tick ends it.
    int j = 0;
    while (j < n && keys_[size_t(j)]->get_time() < tick) ++j;
    // Times 0, 100, 200, 300: tick 150 gives j 2 and start 1; tick −5 gives start −1; tick 400
    // gives start 3 (n − 1); tick 0 gives start 0.
    int start;
    if (j == n)
        start = n - 1;
    else if (j == 0)
        start = keys_[0]->get_time() == tick ? 0 : -1;
    else
        start = j - 1;
    int a, b;
    float u = 0.0f;
    // Before the first key or at or past the last, one end key is held; a tick 0 on key 0 gives a
    // 0, b 1, u 0.
    if (start < 0) {
        a = b = -1;
    } else if (start == n - 1) {
        a = b = n - 1;
    } else {
        a = start;
        b = start + 1;
        // Key a is earlier than the tick and key b not, so the span is positive.
        const int64_t ta = keys_[size_t(a)]->get_time();
        u = float(int64_t(tick) - ta) / float(int64_t(keys_[size_t(b)]->get_time()) - ta);
    }

    int ids[4] = {0, 0, 0, 0};
    float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int used;
    // A single key, or a tick before the first, takes key 0 alone; a held end or u 0 takes key a
    // alone; two keys blend linearly.
    if (n == 1 || a < 0) {
        ids[0] = 0, c[0] = 1.0f, used = 1;
    } else if (a == b || u == 0.0f) {
        ids[0] = a, c[0] = 1.0f, used = 1;
    } else if (n == 2) {
        ids[0] = a, c[0] = 1.0f - u;
        ids[1] = b, c[1] = u;
        used = 2;
    } else {
        // c holds each key's coefficient in h0·Pa + h1·Pb + h2·(a's outgoing tangent) + h3·(b's
        // incoming tangent), with each tangent expanded through its prev and next factors; the
        // coefficients always sum to h0 + h1.
        const HermiteWeightsC h = hermite_weights(u);
        // Key 0 has no predecessor, so its outgoing term is built from its tension and key 1's
        // factors. This reads key 2, which exists because two keys were handled above.
        if (a == 0) {
            MorphCtrlKeyC* k1 = keys_[1];
            const float X = (1.0f - keys_[0]->get_tension()) * h.h2 / 2.0f;
            const float ip = k1->get_in_prev_factor(), in = k1->get_in_next_factor();
            ids[0] = 0, c[0] = h.h0 - 3.0f * X - (h.h3 - X) * ip;
            ids[1] = 1, c[1] = (ip - in) * (h.h3 - X) + h.h1 + 3.0f * X;
            ids[2] = 2, c[2] = (h.h3 - X) * in;
            used = 3;
        } else if (b == n - 1) {
            MorphCtrlKeyC* k = keys_[size_t(n - 2)];
            const float X = (1.0f - keys_[size_t(n - 1)]->get_tension()) * h.h3 / 2.0f;
            const float op = k->get_out_prev_factor(), on = k->get_out_next_factor();
            ids[0] = n - 3, c[0] = -(h.h2 - X) * op;
            ids[1] = n - 2, c[1] = (op - on) * (h.h2 - X) + h.h0 - 3.0f * X;
            ids[2] = n - 1, c[2] = (h.h2 - X) * on + h.h1 + 3.0f * X;
            used = 3;
        } else {
            MorphCtrlKeyC* ka = keys_[size_t(a)];
            MorphCtrlKeyC* kb = keys_[size_t(b)];
            const float op = ka->get_out_prev_factor(), on = ka->get_out_next_factor();
            const float ip = kb->get_in_prev_factor(), in = kb->get_in_next_factor();
            ids[0] = a - 1, c[0] = -op * h.h2;
            ids[1] = a, c[1] = (op - on) * h.h2 + h.h0 - ip * h.h3;
            ids[2] = b, c[2] = (ip - in) * h.h3 + on * h.h2 + h.h1;
            ids[3] = b + 1, c[3] = in * h.h3;
            used = 4;
        }
    }
    // Each used key adds its coefficient times its own weights, so the result is a blend of the
    // keys' weight lists.
    for (int k = 0; k < used; ++k) {
        MorphCtrlKeyC* key = keys_[size_t(ids[k])];
        // A weight the key does not have counts as 0.
        const int held = key->get_weight_count() < target_count ? key->get_weight_count() : target_count;
        for (int i = 0; i < held; ++i) weights[i] += c[k] * key->get_weight(i);
    }
}

void MorphControllerC::evaluate(const MorphMeshViewC& mesh, int tick)
{
    if (!mesh.vertices) return;
    // Without targets m is 0 and the loop below writes every vertex as the origin.
    const int m = mesh.targets ? mesh.target_count : 0;
    // The storage only grows, so it is reused across frames and may hold more than m entries.
    if (m > 0 && weights_.size() < size_t(m)) weights_.resize(size_t(m));
    if (m > 0) blend_weights(tick, m, weights_.data());
    for (int v = 0; v < mesh.vertex_count; ++v) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        for (int i = 0; i < m; ++i) {
            const std::vector<Vec3C>& target = mesh.targets[i];
            if (size_t(v) >= target.size()) continue;
            const float w = weights_[size_t(i)];
            x += w * target[size_t(v)].x;
            y += w * target[size_t(v)].y;
            z += w * target[size_t(v)].z;
        }
        // A vertex becomes the weighted sum of the target positions alone. With weights (1, 0, 0)
        // it copies target 0's position, and its previous position is never added.
        mesh.vertices[v].x = x;
        mesh.vertices[v].y = y;
        mesh.vertices[v].z = z;
    }
}
