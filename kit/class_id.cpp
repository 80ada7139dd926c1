// Module-global instances of the well-known class ids.
#include "kit/class_id.h"

const ClassUidC kNullClassUid(0, 0);
const ClassUidC kOpenGLDeviceUid(0, 10000);
const ClassUidC kOpenGLViewportUid(0, 10001);
const ClassUidC kOpenGLDeviceExtraUid(0, 10002);
