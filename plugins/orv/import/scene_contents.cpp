// A scene's lists and timing: deleting the objects, handing them on and sharing them with a snapshot.
#include "plugins/orv/import/scene_contents.h"

#include <utility>

#include "plugins/orv/import/scene_tree_limits.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"

// The listed objects are deleted here, so a SceneContentsC filled by share() has to be emptied
// with forget() before it is destroyed, as the scene importer's destructor does for a snapshot.
SceneContentsC::~SceneContentsC() { delete_objects(); }

// The members start empty and zero, so the move assignment's delete_objects() deletes nothing
// here.
SceneContentsC::SceneContentsC(SceneContentsC&& other) noexcept { *this = std::move(other); }

SceneContentsC& SceneContentsC::operator=(SceneContentsC&& other) noexcept
{
    if (this == &other) return *this;
    // The old objects go first; without this, the vectors taken next would drop the only pointers
    // to them.
    delete_objects();
    top_nodes = std::move(other.top_nodes);
    cameras = std::move(other.cameras);
    lights = std::move(other.lights);
    materials = std::move(other.materials);
    // Moved-from vectors are only left valid, not empty; forget() empties them so the other's
    // destructor deletes nothing twice.
    other.forget();
    frame_speed = other.frame_speed;
    ticks_per_frame = other.ticks_per_frame;
    first_frame = other.first_frame;
    last_frame = other.last_frame;
    return *this;
}

void SceneContentsC::delete_objects()
{
    for (SceneNodeC* node : top_nodes) delete_scene_tree(node);
    for (CameraObjectC* camera : cameras) delete camera;
    for (LightNodeC* light : lights) delete light;
    for (MaterialC* material : materials) delete material;
    forget();
}

void SceneContentsC::share(const SceneContentsC& other)
{
    // Only pointers are copied: both now list the same objects, and just one of them may delete
    // them.
    top_nodes = other.top_nodes;
    cameras = other.cameras;
    lights = other.lights;
    materials = other.materials;
    frame_speed = other.frame_speed;
    ticks_per_frame = other.ticks_per_frame;
    first_frame = other.first_frame;
    last_frame = other.last_frame;
}

void SceneContentsC::forget()
{
    top_nodes.clear();
    cameras.clear();
    lights.clear();
    materials.clear();
}
