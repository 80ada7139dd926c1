// SceneContentsC: what one scene holds, as the parser reads it and the importer keeps it: the top nodes
// (each with its tree), cameras, lights and materials, and the scene file's four timing words. It owns the
// objects it lists and deletes them with itself; a move hands them on.
#pragma once

#include <vector>

class CameraObjectC;
class LightNodeC;
class MaterialC;
class SceneNodeC;

struct SceneContentsC {
    SceneContentsC() = default;
    // Deletes every object still listed.
    ~SceneContentsC();
    SceneContentsC(const SceneContentsC&) = delete;
    SceneContentsC& operator=(const SceneContentsC&) = delete;
    // Takes the other's objects and timing; the other's lists are left empty.
    SceneContentsC(SceneContentsC&& other) noexcept;
    // Deletes its own objects, then takes the other's objects and timing; the other's lists are left empty.
    SceneContentsC& operator=(SceneContentsC&& other) noexcept;

    // Deletes every listed object and empties the lists; the timing stays.
    void delete_objects();
    // The other's lists and timing, the objects shared: a snapshot's view of its original's scene, which
    // the snapshot forgets rather than deletes.
    void share(const SceneContentsC& other);
    // Empties the lists without deleting anything.
    void forget();

    std::vector<SceneNodeC*> top_nodes;
    std::vector<CameraObjectC*> cameras;
    std::vector<LightNodeC*> lights;
    std::vector<MaterialC*> materials;
    int frame_speed = 0;
    int ticks_per_frame = 0;
    int first_frame = 0;
    int last_frame = 0;
};
