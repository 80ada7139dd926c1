// The driver module's identity: its descriptor's kind and the device class's name.
#pragma once

#include "kit/class_desc.h"

// The descriptor's kind for a graphics device driver, beside the kit's 1 effect and 2 importer.
enum : int { kClassTypeDevice = 3 };

// The device class's name, as documents and the player know it.
constexpr const char kDriverClassName[] = "OpenGL Device Driver";
