// Module-global instances of the blitfx module's class ids.
#include "plugins/blitfx/blitfx_class_ids.h"

const ClassUidC kPixelCopyEffectUid(0x080B072D, 0x1BBB471F);
