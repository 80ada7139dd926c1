// Class ids of the scene module, each named once; the descriptors, the importer, the effect and the tests
// use these names.
#pragma once

#include "kit/class_id.h"

// The scene importer "ORV 3D Scene" (family 0x2000000).
extern const ClassUidC kSceneImporterUid;
// The scene player effect "ORV Player" (family 0x1000000).
extern const ClassUidC kScenePlayerEffectUid;
