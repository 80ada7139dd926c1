// MaterialC: a scene material (ambient, diffuse and specular colours, opacity, shine, a texture) animated by
// its colour and opacity controllers; no node. Its chunks store the colours as bytes.
#pragma once

#include <cstdint>
#include <string>

#include "kit/rgba.h"

class ChunkReaderC;
class ChunkWriterI;
class FileHandleC;
class FloatControllerC;
class Vector3ControllerC;

// The type id a material answers, next to the node types.
constexpr int kMaterialType = 0x5000;

// The order of the virtual operations is fixed.
class MaterialC {
public:
    // Colours, opacity, shine, spare value and texture file index; then one chunk per controller.
    static constexpr uint32_t kChunkValues = 0x1001;
    static constexpr uint32_t kChunkDiffuseController = 0x2000;
    static constexpr uint32_t kChunkAmbientController = 0x2001;
    static constexpr uint32_t kChunkSpecularController = 0x2002;
    static constexpr uint32_t kChunkOpacityController = 0x2003;
    static constexpr uint32_t kMaterialVersion = 2;

    MaterialC();
    MaterialC(const MaterialC&) = delete;
    MaterialC& operator=(const MaterialC&) = delete;
    // Destroys the controllers; the texture handle stays.
    virtual ~MaterialC();

    // 0x5000.
    virtual int get_type();
    // Each setter takes the controller over without destroying the one it replaces.
    virtual void set_opacity_controller(FloatControllerC* controller);
    virtual FloatControllerC* get_opacity_controller();
    virtual void set_diffuse_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_diffuse_controller();
    virtual void set_ambient_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_ambient_controller();
    virtual void set_specular_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_specular_controller();
    virtual void set_shine(float shine);
    virtual float get_shine();
    virtual void set_spare_value(float value);
    virtual float get_spare_value();
    // Not owned: the document's file-handle list holds it.
    virtual void set_texture(FileHandleC* texture);
    virtual FileHandleC* get_texture();
    // The values chunk, then the controllers; the result of writing the file index.
    virtual int save(ChunkWriterI* writer);
    virtual int load(ChunkReaderC* reader);
    // Each colour with a controller becomes its value with alpha 1; the opacity likewise.
    virtual void evaluate(int tick);

    // Path of the diffuse map as the scene text names it; not saved.
    std::string diffuse_bitmap_name;
    // The evaluated values the drawing reads.
    RgbaC ambient;
    RgbaC diffuse;
    RgbaC specular;
    float opacity = 1.0f;

private:
    FloatControllerC* opacity_controller_ = nullptr;
    Vector3ControllerC* ambient_controller_ = nullptr;
    Vector3ControllerC* diffuse_controller_ = nullptr;
    Vector3ControllerC* specular_controller_ = nullptr;
    float shine_ = 1.0f;
    float spare_value_ = 1.0f;
    FileHandleC* texture_ = nullptr;
};

// A colour channel as the byte the material chunk stores: the low eight bits of channel × 255 truncated.
uint8_t material_color_byte(float channel);
