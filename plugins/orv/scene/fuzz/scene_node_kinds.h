// The scene object classes the node fuzz target loads, chosen by the first byte of an input; the seed
// writer uses the same numbering.
#pragma once

#include <cstdint>

enum SceneFuzzKind : uint8_t {
    kFuzzMesh,
    kFuzzBillboard,
    kFuzzStream,
    kFuzzCamera,
    kFuzzCameraNode,
    kFuzzLight,
    kFuzzMaterial,
    kFuzzKindCount
};
