// Class ids of the blitfx module, each named once; the descriptor, the effect and the tests use these names.
#pragma once

#include "kit/class_id.h"

// The pixel copy effect "Pixel Copy" (family 0x1000000).
extern const ClassUidC kPixelCopyEffectUid;
