// The scene objects and controllers the scene parser fills, gathered for its sections.
#pragma once

#include "plugins/orv/scene/billboard_mesh.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/custom_attributes_gizmo.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/scene/helper_object.h"
#include "plugins/orv/scene/light_node.h"
#include "plugins/orv/scene/material.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/scene/scene_node.h"
#include "plugins/orv/scene/stream_node.h"
#include "plugins/orv/controllers/vector3_controller.h"
