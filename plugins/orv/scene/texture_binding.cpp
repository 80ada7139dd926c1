// Texturing from an imported file's image importable.
#include "plugins/orv/scene/texture_binding.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include "kit/class_id.h"
#include "kit/contracts/file_handle.h"
#include "kit/contracts/image_importable.h"

bool bind_file_texture(GraphicsDeviceI* device, FileHandleC* handle)
{
    // A null handle is treated like one holding no importable, so texturing is disabled and false
    // is returned.
    ImportableI* importable = handle ? handle->get_importable() : nullptr;
    if (!importable || importable->get_class_family() != ClassFamilyC(kFamilyImageImportable)) {
        glDisable(GL_TEXTURE_2D);
        return false;
    }
    glEnable(GL_TEXTURE_2D);
    // The downcast is sound only because of the family check above, which lets image importables
    // alone reach this line.
    static_cast<ImportableImageI*>(importable)->bind_texture(device, kSceneTextureFlags);
    return true;
}
