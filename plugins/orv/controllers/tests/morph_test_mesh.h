// Test support for the morph controller: vertex positions and morph targets held as plain lists, and
// their view as a mesh hands it to the blend.
#pragma once

#include <vector>

#include "plugins/orv/controllers/morph_controller.h"

struct MorphTestMeshC {
    std::vector<Vec3C> vertices;
    std::vector<std::vector<Vec3C>> targets;

    MorphMeshViewC view() { return morph_mesh_view(vertices, targets); }
};
