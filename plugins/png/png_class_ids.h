// Class ids of the png module, each named once; the descriptor, the image and the tests use these names.
#pragma once

#include "kit/class_id.h"

// The image importable "PNG Image" (family 0x2000001).
extern const ClassUidC kPngImportUid;
// The effect class that shows an image by default; none of our modules provides it.
extern const ClassUidC kImageDefaultEffectUid;
