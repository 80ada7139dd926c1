// Depth of node trees and their deletion without recursion.
#include "plugins/orv/import/scene_tree_limits.h"

#include <utility>

#include "plugins/orv/scene/scene_node.h"

// Walks the trees with an explicit stack of (node, level) pairs, so a deep tree cannot overflow
// the call stack. Null nodes are skipped and counted at no level. For example, a single top node
// with one child reaches level 1.
int deepest_level(const std::vector<SceneNodeC*>& top_nodes)
{
    // Stays -1 when the list is empty or holds only nulls.
    int deepest = -1;
    std::vector<std::pair<SceneNodeC*, int>> pending;
    for (SceneNodeC* node : top_nodes) pending.push_back({node, 0});
    while (!pending.empty()) {
        // The pair is copied out before pop_back, because pop_back ends the life of the back
        // element.
        const std::pair<SceneNodeC*, int> entry = pending.back();
        pending.pop_back();
        if (!entry.first) continue;
        if (entry.second > deepest) deepest = entry.second;
        for (int c = 0; c < entry.first->get_child_count(); ++c)
            pending.push_back({entry.first->get_child(c), entry.second + 1});
    }
    return deepest;
}

// Works iteratively: each node's children are taken off last first and pushed, and the node is
// deleted only once it holds none, so its destructor has no subtree to recurse through.
void delete_scene_tree(SceneNodeC* node)
{
    std::vector<SceneNodeC*> pending{node};
    while (!pending.empty()) {
        SceneNodeC* next = pending.back();
        pending.pop_back();
        // A null node, or a null child pushed from a node, is passed over.
        if (!next) continue;
        while (next->get_child_count() > 0) {
            const int last = next->get_child_count() - 1;
            // The child's pointer is pushed before remove_child takes it off the node, so it is
            // still deleted in a later round.
            pending.push_back(next->get_child(last));
            next->remove_child(last);
        }
        delete next;
    }
}
