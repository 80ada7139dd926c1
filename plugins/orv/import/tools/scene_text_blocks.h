// The scene text writer's extra block groups (OptionsC::blocks) and the pieces the default layout shares
// with them.
#pragma once

#include "plugins/orv/import/tools/scene_text_lines.h"
#include "plugins/orv/import/tools/scene_text_writer.h"

namespace scene_text {

// One face line in the exporter version's form: the smoothing group as "SG:" before version 200, as
// "*MESH_SMOOTHING" from it on.
void face_line(LineWriterC& w, int indent, int version, int face, const int* corners, int smoothing);

// kMaterialBlocks: the tracks the first material gains, then the two materials written after it.
void first_material_tracks(LineWriterC& w);
void extra_materials(LineWriterC& w);
// kHelperBlocks, kSpecialMeshBlocks and kCameraLightBlocks, each a run of top-level blocks.
void helper_blocks(LineWriterC& w);
void special_mesh_blocks(LineWriterC& w, const OptionsC& options);
void camera_light_blocks(LineWriterC& w);

}  // namespace scene_text
