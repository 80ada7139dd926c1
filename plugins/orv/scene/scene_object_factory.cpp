// The mesh node factory by object kind.
#include "plugins/orv/scene/scene_object_factory.h"

#include <new>

#include "plugins/orv/scene/billboard_mesh.h"
#include "plugins/orv/scene/stream_node.h"

// Any other kind value gives a plain mesh node; with nothrow, a failed allocation returns null
// instead of throwing.
SceneNodeC* create_scene_object(int kind)
{
    if (kind == kObjectKindBillboard) return new (std::nothrow) BillboardMeshC();
    if (kind == kObjectKindStream) return new (std::nothrow) StreamNodeC();
    return new (std::nothrow) MeshNodeC();
}
