// How deep the scene's node tree may nest, and deleting a tree without recursion: node walks, drawing
// and the nodes' own destructors recurse through the children, so the depth is bounded where trees are
// built (import and document load).
#pragma once

#include <vector>

class SceneNodeC;

// Deeper nesting fails the import or the load.
constexpr int kMaxSceneTreeDepth = 256;

// The deepest level of the trees (0 for top nodes only, -1 for none).
int deepest_level(const std::vector<SceneNodeC*>& top_nodes);

// Deletes the node and its subtree, taking the children off first so no destructor recurses deeply.
void delete_scene_tree(SceneNodeC* node);
