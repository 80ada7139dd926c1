// Class ids the scene player effect names: its own and that of the scene importer it plays.
#pragma once

#include "kit/class_id.h"

// The scene player effect "ORV Player" (family 0x1000000).
inline const ClassUidC kScenePlayerEffectUid(0x0B492400u, 0x52474F00u);
// The scene importer "ORV 3D Scene" (family 0x2000000), the one class the "Scene" parameter takes.
inline const ClassUidC kSceneImporterClassUid(0x7031F600u, 0x748B4C00u);
