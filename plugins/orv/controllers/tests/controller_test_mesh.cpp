// The morph view of the test stand-in mesh.
#include "plugins/orv/controllers/tests/controller_test_mesh.h"

MorphMeshViewC morph_view_of(MeshNodeC* mesh)
{
    MorphMeshViewC view;
    view.vertices = mesh->vertices.data();
    view.vertex_count = int(mesh->vertices.size());
    view.targets = mesh->targets.data();
    view.target_count = int(mesh->targets.size());
    return view;
}
