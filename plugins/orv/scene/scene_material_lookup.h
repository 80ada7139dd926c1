// How a node's draw finds its material in the scene importer that owns the node. The scene importer's
// sources define it, so the node classes need no more of the importer than its name.
#pragma once

class MaterialC;
class SceneImporterC;

// The importer's material at that index (SceneImporterC::get_material); null for a null importer or an
// index the material list does not hold.
MaterialC* find_scene_material(SceneImporterC* importer, int index);
