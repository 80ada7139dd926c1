// Module-global instances of the png module's class ids.
#include "plugins/png/png_class_ids.h"

const ClassUidC kPngImportUid(0x12C4AA04, 0xEA423B31);
const ClassUidC kImageDefaultEffectUid(0x18DA039D, 0xA74B471F);
