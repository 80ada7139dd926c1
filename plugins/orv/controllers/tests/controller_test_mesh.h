// Test stand-in for the mesh node as the morph controller sees it: a vertex list and morph targets.
#pragma once

#include <vector>

#include "plugins/orv/controllers/morph_controller.h"

class MeshNodeC {
public:
    std::vector<Vec3C> vertices;
    std::vector<std::vector<Vec3C>> targets;
};
