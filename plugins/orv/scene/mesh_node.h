// MeshNodeC: a scene node holding a triangle mesh with its transform parts and their controllers, morph
// targets, smoothing-group normals and the interleaved vertex array it draws with. Evaluation, normals,
// the array build and the chunks are platform-free; draw_vertex_array (mesh_node_draw.cpp) uses OpenGL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/quat.h"
#include "kit/rgba.h"
#include "kit/vec2.h"
#include "kit/vec3.h"
#include "plugins/orv/scene/scene_node.h"

class GraphicsDeviceI;
class MorphControllerC;
class RotationControllerC;
class SceneMaterialsI;
class Vector3ControllerC;

// One vertex list per morph target.
using MorphTargetList = std::vector<std::vector<Vec3C>>;

// The order of the virtual operations is fixed; they follow those of SceneNodeC.
class MeshNodeC : public SceneNodeC {
public:
    // Chunks inside the node's chunk: the node base (nested), the transform parts and wire colour, the
    // lists, the material index, the colour lists, the morph targets, and one per controller.
    static constexpr uint32_t kChunkBase = 0x1000;
    static constexpr uint32_t kChunkParts = 0x1001;
    static constexpr uint32_t kChunkLists = 0x1002;
    static constexpr uint32_t kChunkMaterial = 0x1003;
    static constexpr uint32_t kChunkColors = 0x1004;
    static constexpr uint32_t kChunkMorphTargets = 0x1005;
    static constexpr uint32_t kChunkPositionController = 0x2000;
    static constexpr uint32_t kChunkRotationController = 0x2001;
    static constexpr uint32_t kChunkScaleController = 0x2002;
    static constexpr uint32_t kChunkScaleAxisController = 0x2003;
    static constexpr uint32_t kChunkMorphController = 0x2004;
    static constexpr uint32_t kMeshVersion = 1;
    // The lists with smoothing groups; 2 without them; 1 with stored corner normals instead.
    static constexpr uint32_t kListsVersion = 3;

    MeshNodeC();
    // Destroys the five controllers, then the node.
    ~MeshNodeC() override;

    // 0x1000.
    int get_type() override;
    // Evaluates at tick 0 first, so the parts and vertices stored are those of tick 0.
    int save(ChunkWriterI* writer) override;
    // At the end of the node's chunk: normals, vertex array and attribute binding; then 0.
    int load(ChunkReaderC* reader) override;
    // Controllers at the tick, then the morph blend (which marks the array stale).
    void evaluate(int tick, int time) override;

    virtual void set_position(const Vec3C& position);
    virtual Vec3C* get_position();
    virtual void set_scale(const Vec3C& scale);
    virtual Vec3C* get_scale();
    virtual void set_scale_axis(const QuatC& axis);
    virtual QuatC* get_scale_axis();
    virtual void set_rotation(const QuatC& rotation);
    virtual QuatC* get_rotation();
    // Each setter takes the controller over without destroying the one it replaces.
    virtual void set_position_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_position_controller();
    virtual void set_rotation_controller(RotationControllerC* controller);
    virtual RotationControllerC* get_rotation_controller();
    virtual void set_scale_controller(Vector3ControllerC* controller);
    virtual Vector3ControllerC* get_scale_controller();
    virtual void set_scale_axis_controller(RotationControllerC* controller);
    virtual RotationControllerC* get_scale_axis_controller();
    virtual void set_morph_controller(MorphControllerC* controller);
    virtual MorphControllerC* get_morph_controller();
    virtual void set_wire_color(RgbaC color);
    virtual RgbaC get_wire_color();
    virtual void add_face_index(int index);
    virtual void add_vertex(const Vec3C& vertex);
    virtual void add_corner_normal(const Vec3C& normal);
    virtual void add_face_normal(const Vec3C& normal);
    virtual void add_texture_face_index(int index);
    virtual void add_texture_vertex(const Vec2C& vertex);
    virtual void add_color_face_index(int index);
    virtual void add_color_vertex(const RgbaC& color);
    virtual void add_smoothing_group(int groups);
    virtual int get_face_index_count();
    virtual int get_texture_face_index_count();
    virtual int get_color_face_index_count();
    virtual int get_vertex_count();
    virtual int get_corner_normal_count();
    virtual int get_face_normal_count();
    virtual int get_texture_vertex_count();
    virtual int get_color_vertex_count();
    virtual int get_smoothing_group_count();
    // Element access; i must be below the list's count.
    virtual int get_face_index(int i);
    virtual int get_texture_face_index(int i);
    virtual int get_color_face_index(int i);
    // -1 (every group) when the mesh has no smoothing groups, or none for that triangle.
    virtual int get_smoothing_group(int i);
    virtual Vec3C* get_vertex(int i);
    virtual Vec3C* get_corner_normal(int i);
    virtual Vec3C* get_face_normal(int i);
    virtual Vec2C* get_texture_vertex(int i);
    virtual RgbaC* get_color_vertex(int i);
    virtual void set_material_index(int index);
    virtual int get_material_index();
    // A morph controller is present.
    virtual bool has_morph();
    // Target i's vertex list; null when there is no such target.
    virtual std::vector<Vec3C>* get_morph_target(uint16_t i);
    virtual MorphTargetList* get_morph_targets();
    virtual void set_helper_kind(uint8_t kind);
    virtual uint8_t get_helper_kind();
    // Material colour and texture (the material of the mesh's index in `materials`, which may be null),
    // then the array (rebuilt first when stale) in one glDrawArrays.
    virtual void draw_vertex_array(GraphicsDeviceI* device, SceneMaterialsI* materials, int tick, int time);
    // A new array of one vertex per corner in the format the texture and colour lists choose, built.
    virtual bool alloc_vertex_array();
    virtual void free_vertex_array();
    virtual void build_vertex_array();
    // Appends one face normal per triangle and one smoothed normal per corner.
    virtual void compute_normals();

    // The array as the draw hands it to OpenGL (null without one), its vertex count, format and primitive.
    const float* vertex_array() const { return vertex_array_.get(); }
    int vertex_array_count() const { return vertex_array_count_; }
    uint32_t vertex_array_format() const { return vertex_array_format_; }
    uint32_t vertex_array_primitive() const { return vertex_array_primitive_; }
    bool array_stale() const { return array_stale_; }

protected:
    // Frees the array and makes one of count vertices of floats_per_vertex floats; false without memory.
    bool make_vertex_array(int count, int floats_per_vertex, uint32_t format, uint32_t primitive);
    int load_parts(ChunkReaderC* reader);
    int load_lists(ChunkReaderC* reader, uint32_t version);
    int load_colors(ChunkReaderC* reader);
    int load_morph_targets(ChunkReaderC* reader);
    void save_lists(ChunkWriterI* writer);

    Vec3C position_;
    Vec3C scale_;
    QuatC scale_axis_;
    QuatC rotation_;
    Vector3ControllerC* position_controller_ = nullptr;
    RotationControllerC* rotation_controller_ = nullptr;
    Vector3ControllerC* scale_controller_ = nullptr;
    RotationControllerC* scale_axis_controller_ = nullptr;
    RgbaC wire_color_;
    int material_index_ = 0;
    uint8_t helper_kind_ = 0;
    std::vector<int32_t> face_indices_;
    std::vector<int32_t> texture_face_indices_;
    std::vector<int32_t> color_face_indices_;
    std::vector<int32_t> smoothing_groups_;
    std::vector<Vec3C> vertices_;
    std::vector<Vec3C> corner_normals_;
    std::vector<Vec3C> face_normals_;
    std::vector<Vec2C> texture_vertices_;
    std::vector<RgbaC> color_vertices_;
    MorphTargetList morph_targets_;
    MorphControllerC* morph_controller_ = nullptr;
    std::unique_ptr<float[]> vertex_array_;
    int vertex_array_count_ = 0;
    uint32_t vertex_array_format_ = 0;
    uint32_t vertex_array_primitive_ = 0;
    bool array_stale_ = false;
};
