// The camera: evaluation and its chunks.
#include "plugins/orv/scene/camera_object.h"

#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "plugins/orv/controllers/float_controller.h"
#include "plugins/orv/scene/scene_controller_io.h"
#include "plugins/orv/controllers/vector3_controller.h"

// The target starts one unit along z. Roll, field of view, near and far take their in-class
// defaults.
CameraObjectC::CameraObjectC() : target_(0, 0, 1) {}

// Only the three controllers held at destruction are deleted.
CameraObjectC::~CameraObjectC()
{
    delete position_controller_;
    delete target_controller_;
    delete roll_controller_;
}

int CameraObjectC::get_type() { return kNodeTypeCamera; }

// Each value comes from its controller at tick, and time is not used. A value with no controller
// keeps whatever was last set or loaded.
void CameraObjectC::evaluate(int tick, int time)
{
    if (position_controller_) position_ = position_controller_->evaluate(tick);
    if (target_controller_) target_ = target_controller_->evaluate(tick);
    if (roll_controller_) roll_ = roll_controller_->evaluate(tick);
}

void CameraObjectC::set_position(const Vec3C& position) { position_ = position; }
Vec3C* CameraObjectC::get_position() { return &position_; }
void CameraObjectC::set_target(const Vec3C& target) { target_ = target; }
Vec3C* CameraObjectC::get_target() { return &target_; }
void CameraObjectC::set_roll(float roll) { roll_ = roll; }
float CameraObjectC::get_roll() { return roll_; }
void CameraObjectC::set_fov(float fov) { fov_ = fov; }
float CameraObjectC::get_fov() { return fov_; }
void CameraObjectC::set_near(float z_near) { near_ = z_near; }
float CameraObjectC::get_near() { return near_; }
void CameraObjectC::set_far(float z_far) { far_ = z_far; }
float CameraObjectC::get_far() { return far_; }
void CameraObjectC::set_position_controller(Vector3ControllerC* controller)
{
    position_controller_ = controller;
}
Vector3ControllerC* CameraObjectC::get_position_controller() { return position_controller_; }
void CameraObjectC::set_target_controller(Vector3ControllerC* controller) { target_controller_ = controller; }
Vector3ControllerC* CameraObjectC::get_target_controller() { return target_controller_; }
void CameraObjectC::set_roll_controller(FloatControllerC* controller) { roll_controller_ = controller; }
FloatControllerC* CameraObjectC::get_roll_controller() { return roll_controller_; }

void CameraObjectC::set_target_tm(const Affine3C& tm)
{
    // All four rows of the given transform are copied.
    for (int r = 0; r < 4; ++r) target_tm_.row[r] = tm.row[r];
}

Affine3C* CameraObjectC::get_target_tm() { return &target_tm_; }

int CameraObjectC::save(ChunkWriterI* writer)
{
    // The chunk order is base, values, then one chunk per controller. The value write's result is
    // the only one returned; the results of the base and controller writes are not.
    writer->begin_chunk(kChunkBase, kCameraVersion);
    SceneNodeC::save(writer);
    writer->end_chunk();
    // These ten floats fix the layout of the values chunk, and load reads them back in the same
    // order.
    const float values[10] = {position_.x, position_.y, position_.z, target_.x, target_.y,
                              target_.z,   roll_,       fov_,        near_,     far_};
    writer->begin_chunk(kChunkValues, kCameraVersion);
    const int result = writer->write(values, sizeof values);
    writer->end_chunk();
    save_scene_controller(writer, kChunkPositionController, kCameraVersion, position_controller_);
    save_scene_controller(writer, kChunkTargetController, kCameraVersion, target_controller_);
    save_scene_controller(writer, kChunkRollController, kCameraVersion, roll_controller_);
    return result;
}

int CameraObjectC::load(ChunkReaderC* reader)
{
    // load_chunk_level calls the lambda for each chunk with its id and version. A chunk of any
    // version other than 2, or with an unknown id, is skipped as kChunkOk.
    return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        if (version != kCameraVersion) return kChunkOk;
        switch (id) {
        case kChunkBase:
            // The result of the base load is not passed on.
            SceneNodeC::load(reader);
            return kChunkOk;
        case kChunkValues: {
            float v[10];
            // On a failed read, the code is returned before any member is assigned, so all ten
            // values keep their previous contents.
            const int code = reader->read(v, int(sizeof v));
            if (code != kChunkOk) return code;
            position_ = Vec3C(v[0], v[1], v[2]);
            target_ = Vec3C(v[3], v[4], v[5]);
            roll_ = v[6];
            fov_ = v[7];
            near_ = v[8];
            far_ = v[9];
            return kChunkOk;
        }
        case kChunkPositionController:
            // Each controller chunk gets a newly allocated controller of the matching type,
            // together with the address of the member to fill.
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &position_controller_);
        case kChunkTargetController:
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &target_controller_);
        case kChunkRollController:
            return load_scene_controller(reader, new (std::nothrow) FloatControllerC(kInterpolationTcb),
                                         &roll_controller_);
        default:
            return kChunkOk;
        }
    });
}
