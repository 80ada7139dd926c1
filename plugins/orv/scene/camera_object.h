// CameraObjectC: a scene camera (eye, target, roll, field of view, near and far) animated by its position,
// target and roll controllers; a node of type 0x2000.
#pragma once

#include "kit/affine3.h"
#include "kit/vec3.h"
#include "plugins/orv/scene/scene_node.h"

class FloatControllerC;
class Vector3ControllerC;

// The order of the virtual operations is fixed; they follow those of SceneNodeC.
class CameraObjectC : public SceneNodeC {
public:
    // The node base (nested), the ten values, then one chunk per controller. All of version 2.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkValues = 0x1001;
    static constexpr uint32_t kChunkPositionController = 0x2000;
    static constexpr uint32_t kChunkTargetController = 0x2001;
    static constexpr uint32_t kChunkRollController = 0x2002;
    static constexpr uint32_t kCameraVersion = 2;

    CameraObjectC();
    // Destroys the controllers, then the node.
    ~CameraObjectC() override;

    // 0x2000.
    int get_type() override;
    // The result of writing the values.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    // Position, target and roll from their controllers, when present.
    void evaluate(int tick, int time) override;

    virtual void set_position(const Vec3C& position);
    virtual Vec3C* get_position();
    virtual void set_target(const Vec3C& target);
    virtual Vec3C* get_target();
    virtual void set_roll(float roll);
    virtual float get_roll();
    virtual void set_fov(float fov);
    virtual float get_fov();
    virtual void set_near(float z_near);
    virtual float get_near();
    virtual void set_far(float z_far);
    virtual float get_far();
    // Each setter takes the controller over without destroying the one it replaces.
    virtual void set_position_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_position_controller();
    virtual void set_target_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_target_controller();
    virtual void set_roll_controller(FloatControllerC* controller);
    virtual FloatControllerC* get_roll_controller();
    // The target's node transform while importing; not saved.
    virtual void set_target_tm(const Affine3C& tm);
    virtual Affine3C* get_target_tm();

private:
    Vec3C position_;
    Vec3C target_;
    float roll_ = 0.0f;
    float fov_ = 0.0f;
    float near_ = 0.0f;
    float far_ = 1.0f;
    Vector3ControllerC* position_controller_ = nullptr;
    Vector3ControllerC* target_controller_ = nullptr;
    FloatControllerC* roll_controller_ = nullptr;
    Affine3C target_tm_;
};
