// The light: evaluation and its chunks.
#include "plugins/orv/scene/light_node.h"

#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "plugins/orv/scene/scene_controller_io.h"
#include "plugins/orv/controllers/vector3_controller.h"

LightNodeC::LightNodeC() : color_(1, 1, 1, 1) {}

// Only the controller is destroyed here. set_position_controller replaces the pointer without
// deleting the old one.
LightNodeC::~LightNodeC() { delete position_controller_; }

int LightNodeC::get_type() { return kNodeTypeLight; }

void LightNodeC::evaluate(int tick, int time)
{
    // Without a controller the position keeps the value set or loaded last. The time argument is
    // not used.
    if (position_controller_) position_ = position_controller_->evaluate(tick);
}

void LightNodeC::set_position(const Vec3C& position) { position_ = position; }
Vec3C* LightNodeC::get_position() { return &position_; }
void LightNodeC::set_color(const RgbaC& color) { color_ = color; }
RgbaC* LightNodeC::get_color() { return &color_; }
void LightNodeC::set_intensity(float intensity) { intensity_ = intensity; }
float LightNodeC::get_intensity() { return intensity_; }
void LightNodeC::set_position_controller(Vector3ControllerC* controller)
{
    position_controller_ = controller;
}
Vector3ControllerC* LightNodeC::get_position_controller() { return position_controller_; }

int LightNodeC::save(ChunkWriterI* writer)
{
    writer->begin_chunk(kChunkBase, kLightVersion);
    SceneNodeC::save(writer);
    writer->end_chunk();
    // Seven floats, 28 bytes: position, then red, green and blue, then intensity. Alpha is not
    // stored, so a loaded light keeps the alpha of 1 set by the constructor.
    const float values[7] = {position_.x, position_.y, position_.z, color_.r, color_.g, color_.b, intensity_};
    writer->begin_chunk(kChunkValues, kLightVersion);
    const int result = writer->write(values, sizeof values);
    writer->end_chunk();
    save_scene_controller(writer, kChunkPositionController, kLightVersion, position_controller_);
    return result;
}

int LightNodeC::load(ChunkReaderC* reader)
{
    // Chunks whose version is not kLightVersion are skipped. The base chunk's own load result is
    // ignored.
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (version != kLightVersion) return kChunkOk;
        switch (id) {
        case kChunkBase:
            SceneNodeC::load(reader);
            return kChunkOk;
        case kChunkValues: {
            float v[7];
            // A short read returns its code before any member changes, so the light keeps its
            // earlier values.
            const int code = reader->read(v, int(sizeof v));
            if (code != kChunkOk) return code;
            position_ = Vec3C(v[0], v[1], v[2]);
            color_.r = v[3];
            color_.g = v[4];
            color_.b = v[5];
            intensity_ = v[6];
            return kChunkOk;
        }
        case kChunkPositionController:
            // A fresh controller is made for each controller chunk and handed over together with
            // the address of the member it goes into.
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &position_controller_);
        default:
            return kChunkOk;
        }
    });
}
