// The scene objects and controllers the scene parser fills, gathered for its sections.
#pragma once

#include "plugins/orv/billboard_mesh.h"
#include "plugins/orv/camera_object.h"
#include "plugins/orv/custom_attributes_gizmo.h"
#include "plugins/orv/float_controller.h"
#include "plugins/orv/helper_object.h"
#include "plugins/orv/light_node.h"
#include "plugins/orv/material.h"
#include "plugins/orv/mesh_node.h"
#include "plugins/orv/morph_controller.h"
#include "plugins/orv/rotation_controller.h"
#include "plugins/orv/scene_node.h"
#include "plugins/orv/stream_node.h"
#include "plugins/orv/vector3_controller.h"
