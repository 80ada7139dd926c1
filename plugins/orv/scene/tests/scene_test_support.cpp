// Test support for the scene objects.
#include "plugins/orv/scene/tests/scene_test_support.h"

#include "host/player_objects.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/vector3_controller.h"

std::vector<std::unique_ptr<FileHandleC>> make_file_handles(int n)
{
    std::vector<std::unique_ptr<FileHandleC>> handles;
    // Each handle is separate; n of 0 or less gives an empty vector.
    for (int i = 0; i < n; ++i) handles.push_back(make_file_handle());
    return handles;
}

Vector3ControllerC* linear_vec3_controller(const std::vector<std::pair<int, Vec3C>>& keys)
{
    // Keys are added in the order given and then sorted by time, so callers may pass them
    // unsorted; prepare runs only after the sort.
    Vector3ControllerC* controller = new Vector3ControllerC(kInterpolationLinear);
    for (const auto& k : keys) {
        Vector3CtrlKeyC* key = controller->add_key();
        key->set_time(k.first);
        key->set_value(k.second);
    }
    controller->sort_keys();
    controller->prepare();
    return controller;
}

FloatControllerC* linear_float_controller(const std::vector<std::pair<int, float>>& keys)
{
    FloatControllerC* controller = new FloatControllerC(kInterpolationLinear);
    for (const auto& k : keys) {
        FloatCtrlKeyC* key = controller->add_key();
        key->set_time(k.first);
        key->set_value(k.second);
    }
    controller->sort_keys();
    controller->prepare();
    return controller;
}

MorphControllerC* morph_controller(const std::vector<std::pair<int, std::vector<float>>>& keys)
{
    // Each key gets its weights in order, one per morph target, and the keys are sorted by time.
    // Unlike the linear controllers, no prepare step runs here.
    MorphControllerC* controller = new MorphControllerC();
    for (const auto& k : keys) {
        MorphCtrlKeyC* key = controller->add_key();
        key->set_time(k.first);
        for (float w : k.second) key->add_weight(w);
    }
    controller->sort_keys();
    return controller;
}
