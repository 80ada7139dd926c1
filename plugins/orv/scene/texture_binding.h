// Texturing from an imported file: enables GL_TEXTURE_2D and binds the image's texture when the handle
// holds an image importable, else disables texturing.
#pragma once

#include <cstdint>

class FileHandleC;
class GraphicsDeviceI;

// The flags the scene binds with: linear filtering (0x20), repeating.
constexpr uint32_t kSceneTextureFlags = 0x28;

// True when a texture was bound. A handle whose importable is of another family is not bound: only
// image importables have the bind operation.
bool bind_file_texture(GraphicsDeviceI* device, FileHandleC* handle);
