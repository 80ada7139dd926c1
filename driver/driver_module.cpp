// The driver module's class descriptor and its four plugin entry points.
#include "driver/driver_module.h"

#include "driver/opengl_device.h"
#include "kit/module_exports.h"

namespace {

class OpenGLDeviceDescC : public PluginClass::ClassDescC {
public:
    RootObjectI* create() override { return new OpenGLDeviceC(); }
    int get_class_type() override { return kClassTypeDevice; }
    ClassUidC get_class_uid() override { return kOpenGLDeviceUid; }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyGraphicsDevice); }
    const char* get_name() override { return kDriverClassName; }
    const char* get_description() override { return "OpenGL graphics device with window and WGL context"; }
    const char* get_author() override { return "Velmorix developers"; }
    const char* get_copyright() override { return "Velmorix developers"; }
    const char* get_url() override { return ""; }
    // The driver carries no help page.
    const char* get_help_path() override { return ""; }
    int get_extension_count() override { return 0; }
    const char* get_extension(int) override { return nullptr; }
    // The driver is itself the device; it needs none.
    int get_required_device_count() override { return 0; }
    const ClassUidC* get_required_device_uid(int) override { return &kNullClassUid; }
};

OpenGLDeviceDescC g_device_desc;

}  // namespace

VELMORIX_PLUGIN_MODULE("opengl_driver.kvl - OpenGL Device Driver", &g_device_desc);
