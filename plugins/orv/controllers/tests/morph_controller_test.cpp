// Morph controller: the segment scan, the blend coefficients of two, first, middle and last segments,
// and the vertex blend, with keys and targets that do not match the mesh.
#include <gtest/gtest.h>

#include <vector>

#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/tests/morph_test_mesh.h"

namespace {

struct Key {
    int time;
    std::vector<float> weights;
    float in_prev = 0, in_next = 0, out_prev = 0, out_next = 0, tension = 0;
};

void fill(MorphControllerC& c, const std::vector<Key>& keys)
{
    for (const Key& k : keys) {
        MorphCtrlKeyC* key = c.add_key();
        key->set_time(k.time);
        for (float w : k.weights) key->add_weight(w);
        key->set_in_prev_factor(k.in_prev);
        key->set_in_next_factor(k.in_next);
        key->set_out_prev_factor(k.out_prev);
        key->set_out_next_factor(k.out_next);
        key->set_tension(k.tension);
    }
    c.sort_keys();
}

float weight_at(MorphControllerC& c, int tick)
{
    float w = -1;
    c.blend_weights(tick, 1, &w);
    return w;
}

TEST(MorphController, TwoKeysBlendTheVertices)
{
    MorphTestMeshC mesh;
    mesh.vertices.resize(2);
    mesh.targets = {{Vec3C(1, 0, 0), Vec3C(0, 2, 0)}, {Vec3C(0, 0, 4), Vec3C(2, 2, 2)}};
    MorphControllerC c;
    EXPECT_EQ(c.get_interpolation(), 0);
    fill(c, {{0, {1, 0}}, {100, {0, 1}}});

    c.evaluate(mesh.view(), 25);
    EXPECT_EQ(mesh.vertices[0], Vec3C(0.75f, 0, 1));
    EXPECT_EQ(mesh.vertices[1], Vec3C(0.5f, 2, 0.5f));
    struct End {
        int tick;
        size_t target;
    };
    for (const End& e : {End{-10, 0}, End{0, 0}, End{100, 1}, End{150, 1}}) {
        c.evaluate(mesh.view(), e.tick);
        EXPECT_EQ(mesh.vertices[0], mesh.targets[e.target][0]) << e.tick;
        EXPECT_EQ(mesh.vertices[1], mesh.targets[e.target][1]) << e.tick;
    }
}

TEST(MorphController, CubicSegments)
{
    // One target; the weights stand for the blend. Hermite weights at u = 0.5: 0.5, 0.5, 0.125, −0.125.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int tick;
        float expected;
    };
    const Case cases[] = {
        // First segment: X = 0.0625; c = 0.40625, 0.6875, −0.09375.
        {"first segment", {{0, {0}}, {100, {1}, 0.5f, 0.5f}, {200, {3}}}, 50, 0.6875f - 0.28125f},
        // A tick equal to a key's time ends the segment before it at u = 1: that key's weight.
        {"key time belongs to the earlier segment",
         {{0, {0}}, {100, {1}, 0.5f, 0.5f}, {200, {3}}},
         100,
         1.0f},
        // Last segment: X = −0.0625; c = −0.09375, 0.6875, 0.40625.
        {"last segment", {{0, {0}}, {100, {1}, 0, 0, 0.5f, 0.5f}, {200, {3}}}, 150, 0.6875f + 1.21875f},
        // Middle segment: c = −0.0625, 0.5625, 0.5625, −0.0625.
        {"middle segment",
         {{0, {0}}, {100, {1}, 0, 0, 0.5f, 0.5f}, {200, {3}, 0.5f, 0.5f}, {300, {3}}},
         150,
         0.5625f + 1.6875f - 0.1875f},
        // The end rule's tension: X = (1 − 1)·h2/2 = 0, so c = h0, h1 + …, here 0.5, 0.5, 0.
        {"tension 1 in the first segment", {{0, {0}, 0, 0, 0, 0, 1}, {100, {1}}, {200, {3}}}, 50, 0.5f},
        {"before the keys", {{0, {2}}, {100, {1}}, {200, {3}}}, -5, 2.0f},
        {"after the keys", {{0, {2}}, {100, {1}}, {200, {3}}}, 999, 3.0f},
        {"one key", {{50, {4}}}, -5, 4.0f},
        {"a key without the weight counts it as 0", {{0, {}}, {100, {8}}}, 25, 2.0f},
    };
    for (const Case& k : cases) {
        MorphControllerC c;
        fill(c, k.keys);
        EXPECT_NEAR(weight_at(c, k.tick), k.expected, 1e-6f) << k.what;
    }
}

TEST(MorphController, RangeModesAndTypeAreOnlyStored)
{
    MorphControllerC c;
    c.set_before_mode(2);
    c.set_after_mode(2);
    c.set_interpolation(2);
    fill(c, {{0, {0}}, {100, {10}}});
    EXPECT_NEAR(weight_at(c, 150), 10.0f, 1e-6f);
    EXPECT_NEAR(weight_at(c, 50), 5.0f, 1e-6f);
}

TEST(MorphController, EmptyControllerAndMissingTargets)
{
    MorphTestMeshC mesh;
    mesh.vertices = {Vec3C(9, 9, 9), Vec3C(9, 9, 9)};
    mesh.targets = {{Vec3C(1, 2, 3), Vec3C(4, 5, 6)}, {Vec3C(7, 7, 7), Vec3C(7, 7, 7)}};
    MorphControllerC empty;
    empty.evaluate(mesh.view(), 10);
    EXPECT_EQ(mesh.vertices[0], Vec3C(1, 2, 3));
    EXPECT_EQ(mesh.vertices[1], Vec3C(4, 5, 6));

    // No targets: every vertex (0, 0, 0).
    MorphTestMeshC bare;
    bare.vertices = {Vec3C(9, 9, 9)};
    MorphControllerC c;
    fill(c, {{0, {1}}, {100, {1}}});
    c.evaluate(bare.view(), 50);
    EXPECT_EQ(bare.vertices[0], Vec3C(0, 0, 0));
    c.evaluate(MorphMeshViewC(), 50);
}

TEST(MorphController, ShortTargetsAndSurplusWeights)
{
    // Target 1 lacks vertex 1, so it adds nothing there; the keys' third weight has no target.
    MorphTestMeshC mesh;
    mesh.vertices.resize(2);
    mesh.targets = {{Vec3C(1, 1, 1), Vec3C(2, 2, 2)}, {Vec3C(4, 0, 0)}};
    MorphControllerC c;
    fill(c, {{0, {0.5f, 0.5f, 100}}, {100, {0.5f, 0.5f, 100}}});
    c.evaluate(mesh.view(), 20);
    EXPECT_EQ(mesh.vertices[0], Vec3C(2.5f, 0.5f, 0.5f));
    EXPECT_EQ(mesh.vertices[1], Vec3C(1, 1, 1));
}

TEST(MorphController, KeyWeightAccess)
{
    MorphCtrlKeyC key;
    key.add_weight(1);
    key.add_weight(2);
    key.set_weight(1, 5);
    key.set_weight(2, 7);
    key.set_weight(-1, 7);
    EXPECT_EQ(key.get_weight_count(), 2);
    EXPECT_EQ(key.get_weight(1), 5.0f);
    EXPECT_EQ(key.get_weight(2), 0.0f);
    EXPECT_EQ(key.get_weight(-1), 0.0f);
}

}  // namespace
