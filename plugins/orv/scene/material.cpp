// The material: evaluation and its chunks.
#include "plugins/orv/scene/material.h"

#include <cstring>
#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/file_handle.h"
#include "kit/tick_math.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/scene/scene_controller_io.h"
#include "plugins/orv/controllers/vector3_controller.h"

// All three colours start as opaque white.
MaterialC::MaterialC() : ambient(1, 1, 1, 1), diffuse(1, 1, 1, 1), specular(1, 1, 1, 1) {}

// The texture handle is not deleted here; it belongs to the document's file-handle list.
MaterialC::~MaterialC()
{
    delete opacity_controller_;
    delete ambient_controller_;
    delete diffuse_controller_;
    delete specular_controller_;
}

int MaterialC::get_type() { return kMaterialType; }
void MaterialC::set_opacity_controller(FloatControllerC* controller) { opacity_controller_ = controller; }
FloatControllerC* MaterialC::get_opacity_controller() { return opacity_controller_; }
void MaterialC::set_diffuse_controller(Vector3ControllerC* controller) { diffuse_controller_ = controller; }
Vector3ControllerC* MaterialC::get_diffuse_controller() { return diffuse_controller_; }
void MaterialC::set_ambient_controller(Vector3ControllerC* controller) { ambient_controller_ = controller; }
Vector3ControllerC* MaterialC::get_ambient_controller() { return ambient_controller_; }
void MaterialC::set_specular_controller(Vector3ControllerC* controller) { specular_controller_ = controller; }
Vector3ControllerC* MaterialC::get_specular_controller() { return specular_controller_; }
void MaterialC::set_shine(float shine) { shine_ = shine; }
float MaterialC::get_shine() { return shine_; }
void MaterialC::set_spare_value(float value) { spare_value_ = value; }
float MaterialC::get_spare_value() { return spare_value_; }
void MaterialC::set_texture(FileHandleC* texture) { texture_ = texture; }
FileHandleC* MaterialC::get_texture() { return texture_; }

namespace {

// A colour controller yields only three channels, so alpha is forced to 1.
RgbaC opaque(const Vec3C& v) { return RgbaC(v.x, v.y, v.z, 1.0f); }

}  // namespace

// Only values with a controller change; the others keep their loaded or set values. Colours become
// opaque whatever alpha they were loaded with.
void MaterialC::evaluate(int tick)
{
    if (ambient_controller_) ambient = opaque(ambient_controller_->evaluate(tick));
    if (diffuse_controller_) diffuse = opaque(diffuse_controller_->evaluate(tick));
    if (specular_controller_) specular = opaque(specular_controller_->evaluate(tick));
    if (opacity_controller_) opacity = opacity_controller_->evaluate(tick);
}

uint8_t material_color_byte(float channel) { return uint8_t(truncate_to_int(channel * 255.0f) & 255); }

int MaterialC::save(ChunkWriterI* writer)
{
    // Layout: three RGBA colours as 12 bytes, then opacity at byte 12, shine at 16 and the spare
    // value at 20. The texture index is written separately after these 24 bytes, so load can read
    // all 28 bytes in one piece.
    unsigned char values[28];
    const RgbaC* colours[3] = {&ambient, &diffuse, &specular};
    for (int c = 0; c < 3; ++c) {
        values[4 * c] = material_color_byte(colours[c]->r);
        values[4 * c + 1] = material_color_byte(colours[c]->g);
        values[4 * c + 2] = material_color_byte(colours[c]->b);
        values[4 * c + 3] = material_color_byte(colours[c]->a);
    }
    // -1 means no texture, and load registers no patch for it.
    const int32_t file_index = texture_ ? texture_->get_file_index() : -1;
    std::memcpy(values + 12, &opacity, 4);
    std::memcpy(values + 16, &shine_, 4);
    std::memcpy(values + 20, &spare_value_, 4);
    writer->begin_chunk(kChunkValues, kMaterialVersion);
    writer->write(values, 24);
    // The result is only that of the file index write.
    const int result = writer->write(&file_index, 4);
    writer->end_chunk();
    // Controllers are written in the order diffuse, ambient, specular, opacity. Load picks them
    // out by chunk id, so their order does not matter there.
    save_scene_controller(writer, kChunkDiffuseController, kMaterialVersion, diffuse_controller_);
    save_scene_controller(writer, kChunkAmbientController, kMaterialVersion, ambient_controller_);
    save_scene_controller(writer, kChunkSpecularController, kMaterialVersion, specular_controller_);
    save_scene_controller(writer, kChunkOpacityController, kMaterialVersion, opacity_controller_);
    return result;
}

int MaterialC::load(ChunkReaderC* reader)
{
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // Only version 2 chunks are read; anything else is skipped as a success.
        if (version != kMaterialVersion) return kChunkOk;
        switch (id) {
        case kChunkValues: {
            unsigned char values[28];
            // All 28 bytes must be present. On a short read the material is left unchanged.
            const int code = reader->read(values, int(sizeof values));
            if (code != kChunkOk) return code;
            RgbaC* colours[3] = {&ambient, &diffuse, &specular};
            for (int c = 0; c < 3; ++c)
                colours[c]->set_from_bytes(values[4 * c], values[4 * c + 1], values[4 * c + 2],
                                           values[4 * c + 3]);
            int32_t file_index;
            std::memcpy(&opacity, values + 12, 4);
            std::memcpy(&shine_, values + 16, 4);
            std::memcpy(&spare_value_, values + 20, 4);
            // texture_ is not assigned here. It keeps its old value (null on a new material) until
            // the reader's patches are filled after the document is read.
            std::memcpy(&file_index, values + 24, 4);
            // The member stays put for the material's life, so the patch may fill it once the document is read.
            if (file_index != -1) reader->add_file_patch(&texture_, file_index);
            return kChunkOk;
        }
        case kChunkDiffuseController:
            // Each controller chunk gets a newly made controller, with TCB interpolation for all
            // of them.
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &diffuse_controller_);
        case kChunkAmbientController:
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &ambient_controller_);
        case kChunkSpecularController:
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &specular_controller_);
        case kChunkOpacityController:
            return load_scene_controller(reader, new (std::nothrow) FloatControllerC(kInterpolationTcb),
                                         &opacity_controller_);
        default:
            return kChunkOk;
        }
    });
}
