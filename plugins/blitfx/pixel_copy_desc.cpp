// The pixel copy effect's class descriptor: its row and its module-global instance.
#include "plugins/blitfx/pixel_copy_desc.h"

#include <new>

#include "plugins/blitfx/blitfx_class_ids.h"
#include "plugins/blitfx/pixel_copy_effect.h"

namespace {

// The descriptor's row, read in the order ClassInfoC declares its fields: an effect of the effect
// family with its uid, name and description, the makers' texts, the help page, no extension list
// (null and count 0), and the OpenGL device as the required device.
constexpr ClassInfoC kPixelCopyInfo = {PluginClass::kClassTypeEffect,
                                       &kPixelCopyEffectUid,
                                       kFamilyEffect,
                                       "Pixel Copy",
                                       "Pixel copy effect",
                                       "Velmorix developers",
                                       "Copyright (c) Velmorix developers",
                                       "https://velmorix.example.org/",
                                       "res://blitfx_help.html",
                                       nullptr,
                                       0,
                                       &kOpenGLDeviceUid,
                                       1};

}  // namespace

// A namespace-scope object, so it is built during the module's static initialisation;
// kPixelCopyInfo is constexpr and is therefore set before this constructor reads it.
PixelCopyDescC g_pixel_copy_desc;

PixelCopyDescC::PixelCopyDescC() : ClassInfoDescI(kPixelCopyInfo) {}

// std::nothrow turns an allocation failure into a null result for the caller instead of an
// exception.
RootObjectI* PixelCopyDescC::create() { return new (std::nothrow) PixelCopyEffectC(); }
