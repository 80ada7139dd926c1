// SceneMaterialsI: the material list a scene's nodes draw with, by the index a mesh stores. The scene
// importer implements it with the scene's own materials, so the nodes need nothing of the importer.
#pragma once

#include <cstdint>

class MaterialC;

class SceneMaterialsI {
public:
    virtual ~SceneMaterialsI() {}
    // The material at index i; null for an index the list does not hold.
    virtual MaterialC* get_material(uint32_t i) = 0;
};
