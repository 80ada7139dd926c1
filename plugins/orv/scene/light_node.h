// LightNodeC: a scene light (position, colour, intensity) animated by its position controller; a node of
// type 0x3000.
#pragma once

#include "kit/rgba.h"
#include "kit/vec3.h"
#include "plugins/orv/scene/scene_node.h"

class Vector3ControllerC;

// The order of the virtual operations is fixed; they follow those of SceneNodeC.
class LightNodeC : public SceneNodeC {
public:
    // The node base (nested), the seven values (the colour's alpha is not stored), the position
    // controller. All of version 1.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkValues = 0x1001;
    static constexpr uint32_t kChunkPositionController = 0x2000;
    static constexpr uint32_t kLightVersion = 1;

    LightNodeC();
    ~LightNodeC() override;

    // 0x3000.
    int get_type() override;
    // The result of writing the values.
    int save(ChunkWriterI* writer) override;
    int load(ChunkReaderC* reader) override;
    // The position from its controller, when present.
    void evaluate(int tick, int time) override;

    virtual void set_position(const Vec3C& position);
    virtual Vec3C* get_position();
    virtual void set_color(const RgbaC& color);
    virtual RgbaC* get_color();
    virtual void set_intensity(float intensity);
    virtual float get_intensity();
    // Takes the controller over without destroying the one it replaces.
    virtual void set_position_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_position_controller();

private:
    Vec3C position_;
    RgbaC color_;
    float intensity_ = 1.0f;
    Vector3ControllerC* position_controller_ = nullptr;
};
