// Module-global instances of the scene module's class ids.
#include "plugins/orv/module/orv_class_ids.h"

const ClassUidC kSceneImporterUid(0x7031F600, 0x748B4C00);
const ClassUidC kScenePlayerEffectUid(0x0B492400, 0x52474F00);
