// The mesh node: parts and controllers, evaluation, normals, the interleaved array build and the chunks.
#include "plugins/orv/scene/mesh_node.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/contracts/chunk_reader.h"
#include "plugins/orv/scene/chunk_body.h"
#include "plugins/orv/scene/gl_array_formats.h"
#include "plugins/orv/controllers/morph_controller.h"
#include "plugins/orv/controllers/rotation_controller.h"
#include "plugins/orv/scene/scene_controller_io.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

// Reads a 32-bit count and that many elements of element_bytes into a scratch buffer, refusing a count
// the rest of the chunk cannot hold.
int read_counted(ChunkBodyC& body, uint32_t element_bytes, std::vector<unsigned char>* out, uint32_t* count)
{
    // The count is checked against the remaining chunk bytes before resizing. For example, a count
    // of 3 with 12-byte elements resizes the scratch buffer to 36 bytes and reads exactly those.
    if (!body.u32(*count).ok()) return body.code();
    if (!body.fits(*count, element_bytes)) return kChunkReadError;
    out->resize(size_t(*count) * element_bytes);
    return body.bytes(out->data(), uint32_t(out->size())).code();
}

// Decodes float number i from byte offset 4 × i.
float float_at(const unsigned char* bytes, size_t i) { return le_f32(bytes + 4 * i); }

int read_ints(ChunkBodyC& body, std::vector<unsigned char>* scratch, std::vector<int32_t>* list)
{
    uint32_t count = 0;
    const int code = read_counted(body, 4, scratch, &count);
    if (code != kChunkOk) return code;
    list->resize(count);
    // The copy is skipped for a zero count. The integers are copied as raw bytes into the list.
    if (count) std::memcpy(list->data(), scratch->data(), size_t(count) * 4);
    return kChunkOk;
}

int read_vec3s(ChunkBodyC& body, std::vector<unsigned char>* scratch, std::vector<Vec3C>* list)
{
    uint32_t count = 0;
    const int code = read_counted(body, 12, scratch, &count);
    if (code != kChunkOk) return code;
    // The list is replaced, not appended to. Element i takes floats 3i, 3i+1 and 3i+2; for
    // example, element 2 comes from bytes 24 to 35.
    list->clear();
    list->reserve(count);
    for (size_t i = 0; i < count; ++i)
        list->emplace_back(float_at(scratch->data(), 3 * i), float_at(scratch->data(), 3 * i + 1),
                           float_at(scratch->data(), 3 * i + 2));
    return kChunkOk;
}

// The count always comes first. An empty list writes only a zero count, which read_ints reads back
// as an empty list.
void write_ints(ChunkWriterI* writer, const std::vector<int32_t>& list)
{
    const uint32_t count = uint32_t(list.size());
    writer->write(&count, 4);
    if (count) writer->write(list.data(), count * 4);
}

// Writes the count and the floats; the result of the last write.
int write_floats(ChunkWriterI* writer, uint32_t count, const std::vector<float>& floats)
{
    int result = writer->write(&count, 4);
    if (!floats.empty()) result = writer->write(floats.data(), uint32_t(floats.size() * 4));
    return result;
}

}  // namespace

// Both quaternions start as the identity (0,0,0,1), and the wire colour starts as opaque black.
MeshNodeC::MeshNodeC() : scale_axis_(0, 0, 0, 1), rotation_(0, 0, 0, 1), wire_color_(0, 0, 0, 1) {}

// All five controllers are owned here. Their setters replace the pointers without deleting the
// previous controllers.
MeshNodeC::~MeshNodeC()
{
    delete position_controller_;
    delete rotation_controller_;
    delete scale_controller_;
    delete scale_axis_controller_;
    delete morph_controller_;
}

int MeshNodeC::get_type() { return kNodeTypeMesh; }

// Each transform changes only if it has a controller, and time is unused. array_stale_ ends up
// true only when a morph controller has rewritten vertices_ from the targets.
void MeshNodeC::evaluate(int tick, int time)
{
    array_stale_ = false;
    if (position_controller_) position_ = position_controller_->evaluate(tick);
    if (scale_controller_) scale_ = scale_controller_->evaluate(tick);
    if (scale_axis_controller_) scale_axis_ = scale_axis_controller_->evaluate(tick);
    if (rotation_controller_) rotation_ = rotation_controller_->evaluate(tick);
    if (morph_controller_) {
        morph_controller_->evaluate(morph_mesh_view(vertices_, morph_targets_), tick);
        array_stale_ = true;
    }
}

void MeshNodeC::set_position(const Vec3C& position) { position_ = position; }
Vec3C* MeshNodeC::get_position() { return &position_; }
void MeshNodeC::set_scale(const Vec3C& scale) { scale_ = scale; }
Vec3C* MeshNodeC::get_scale() { return &scale_; }
void MeshNodeC::set_scale_axis(const QuatC& axis) { scale_axis_ = axis; }
QuatC* MeshNodeC::get_scale_axis() { return &scale_axis_; }
void MeshNodeC::set_rotation(const QuatC& rotation) { rotation_ = rotation; }
QuatC* MeshNodeC::get_rotation() { return &rotation_; }
void MeshNodeC::set_position_controller(Vector3ControllerC* controller) { position_controller_ = controller; }
Vector3ControllerC* MeshNodeC::get_position_controller() { return position_controller_; }
void MeshNodeC::set_rotation_controller(RotationControllerC* controller)
{
    rotation_controller_ = controller;
}
RotationControllerC* MeshNodeC::get_rotation_controller() { return rotation_controller_; }
void MeshNodeC::set_scale_controller(Vector3ControllerC* controller) { scale_controller_ = controller; }
Vector3ControllerC* MeshNodeC::get_scale_controller() { return scale_controller_; }
void MeshNodeC::set_scale_axis_controller(RotationControllerC* controller)
{
    scale_axis_controller_ = controller;
}
RotationControllerC* MeshNodeC::get_scale_axis_controller() { return scale_axis_controller_; }
void MeshNodeC::set_morph_controller(MorphControllerC* controller) { morph_controller_ = controller; }
MorphControllerC* MeshNodeC::get_morph_controller() { return morph_controller_; }
void MeshNodeC::set_wire_color(RgbaC color) { wire_color_ = color; }
RgbaC MeshNodeC::get_wire_color() { return wire_color_; }

void MeshNodeC::add_face_index(int index) { face_indices_.push_back(index); }
void MeshNodeC::add_vertex(const Vec3C& vertex) { vertices_.push_back(vertex); }
void MeshNodeC::add_corner_normal(const Vec3C& normal) { corner_normals_.push_back(normal); }
void MeshNodeC::add_face_normal(const Vec3C& normal) { face_normals_.push_back(normal); }
void MeshNodeC::add_texture_face_index(int index) { texture_face_indices_.push_back(index); }
void MeshNodeC::add_texture_vertex(const Vec2C& vertex) { texture_vertices_.push_back(vertex); }
void MeshNodeC::add_color_face_index(int index) { color_face_indices_.push_back(index); }
void MeshNodeC::add_color_vertex(const RgbaC& color) { color_vertices_.push_back(color); }
void MeshNodeC::add_smoothing_group(int groups) { smoothing_groups_.push_back(groups); }

int MeshNodeC::get_face_index_count() { return int(face_indices_.size()); }
int MeshNodeC::get_texture_face_index_count() { return int(texture_face_indices_.size()); }
int MeshNodeC::get_color_face_index_count() { return int(color_face_indices_.size()); }
int MeshNodeC::get_vertex_count() { return int(vertices_.size()); }
int MeshNodeC::get_corner_normal_count() { return int(corner_normals_.size()); }
int MeshNodeC::get_face_normal_count() { return int(face_normals_.size()); }
int MeshNodeC::get_texture_vertex_count() { return int(texture_vertices_.size()); }
int MeshNodeC::get_color_vertex_count() { return int(color_vertices_.size()); }
int MeshNodeC::get_smoothing_group_count() { return int(smoothing_groups_.size()); }

int MeshNodeC::get_face_index(int i) { return face_indices_[size_t(i)]; }
int MeshNodeC::get_texture_face_index(int i) { return texture_face_indices_[size_t(i)]; }
int MeshNodeC::get_color_face_index(int i) { return color_face_indices_[size_t(i)]; }

// Casting to unsigned sends negative indices past the end too, so they also get -1. In
// compute_normals, -1 has every bit set and so shares a bit with any nonzero group.
int MeshNodeC::get_smoothing_group(int i)
{
    // A document may store fewer groups than triangles: the triangles without one smooth with all.
    return unsigned(i) < smoothing_groups_.size() ? smoothing_groups_[size_t(i)] : -1;
}

Vec3C* MeshNodeC::get_vertex(int i) { return &vertices_[size_t(i)]; }
Vec3C* MeshNodeC::get_corner_normal(int i) { return &corner_normals_[size_t(i)]; }
Vec3C* MeshNodeC::get_face_normal(int i) { return &face_normals_[size_t(i)]; }
Vec2C* MeshNodeC::get_texture_vertex(int i) { return &texture_vertices_[size_t(i)]; }
RgbaC* MeshNodeC::get_color_vertex(int i) { return &color_vertices_[size_t(i)]; }
void MeshNodeC::set_material_index(int index) { material_index_ = index; }
int MeshNodeC::get_material_index() { return material_index_; }
bool MeshNodeC::has_morph() { return morph_controller_ != nullptr; }

// Returns null for any index past the last target.
std::vector<Vec3C>* MeshNodeC::get_morph_target(uint16_t i)
{
    return i < morph_targets_.size() ? &morph_targets_[i] : nullptr;
}

MorphTargetList* MeshNodeC::get_morph_targets() { return &morph_targets_; }
void MeshNodeC::set_helper_kind(uint8_t kind) { helper_kind_ = kind; }
uint8_t MeshNodeC::get_helper_kind() { return helper_kind_; }

// Both normal lists are appended to, never cleared. Normals already present, such as the corner
// normals a version 1 lists chunk loads, keep the front positions that build_vertex_array reads by
// corner index.
void MeshNodeC::compute_normals()
{
    const size_t corners = face_indices_.size();
    // One or two corners left over after the last whole triangle get no face normal; for example,
    // 7 corners give 2 triangles.
    const size_t triangles = corners / 3;
    const size_t vertex_count = vertices_.size();
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t a = uint32_t(face_indices_[3 * t]);
        const uint32_t b = uint32_t(face_indices_[3 * t + 1]);
        const uint32_t c = uint32_t(face_indices_[3 * t + 2]);
        // A triangle naming a vertex the mesh lacks has no direction.
        if (a >= vertex_count || b >= vertex_count || c >= vertex_count) {
            face_normals_.push_back(Vec3C());
            continue;
        }
        const Vec3C& va = vertices_[a];
        // The face normal is the normalised cross product of edges ab and ac, so its direction
        // follows the corners' winding order.
        face_normals_.push_back((vertices_[b] - va).cross(vertices_[c] - va).normalized());
    }

    // Corners grouped by vertex index, each group in ascending corner order: summing over a corner's
    // group visits exactly the corners, in the order, that a walk over the whole mesh would.
    std::vector<uint64_t> by_vertex(corners);
    // Each key holds the vertex index in its high 32 bits and the corner position in its low 32
    // bits. Sorting therefore groups corners by vertex in corner order. For faces {0,1,2,1,3,2},
    // vertex 1 gives keys for corners 1 and 3 next to each other. A negative index becomes
    // 0xFFFFFFFF and sorts last.
    for (size_t i = 0; i < corners; ++i) by_vertex[i] = uint64_t(uint32_t(face_indices_[i])) << 32 | i;
    std::sort(by_vertex.begin(), by_vertex.end());

    const size_t first = corner_normals_.size();
    // Corners after the last whole triangle are skipped below and keep the default Vec3C made by
    // this resize.
    corner_normals_.resize(first + corners);
    // Each pass handles one run [begin, end) of corners that share a vertex index.
    for (size_t begin = 0; begin < corners;) {
        size_t end = begin + 1;
        while (end < corners && by_vertex[end] >> 32 == by_vertex[begin] >> 32) ++end;
        for (size_t k = begin; k < end; ++k) {
            const size_t i = size_t(by_vertex[k] & 0xFFFFFFFFu);
            const size_t t = i / 3;
            // Corners past the last whole triangle belong to no face.
            if (t >= triangles) continue;
            const uint32_t g = uint32_t(get_smoothing_group(int(t)));
            // When g is nonzero, the inner loop also meets the corner itself, so its own face
            // normal is counted twice. For vertex 1 of the seed mesh (groups 1 and 3), corner 1
            // sums n0 + n0 + n1. When g is 0 the corner stays flat.
            Vec3C sum = face_normals_[t];
            if (g != 0) {
                for (size_t m = begin; m < end; ++m) {
                    const size_t tj = size_t(by_vertex[m] & 0xFFFFFFFFu) / 3;
                    // Triangles without a stored group read -1 here and so join every nonzero
                    // group.
                    if (tj < triangles && (g & uint32_t(get_smoothing_group(int(tj)))) != 0)
                        sum = sum + face_normals_[tj];
                }
            }
            // The result goes to the corner's own position, not its sorted one, so the list lines
            // up with face_indices_.
            corner_normals_[first + i] = sum.normalized();
        }
        begin = end;
    }
}

// The format and primitive are recorded even if no array results. A count of 0 or less returns
// true with no array and a count of 0. A failed allocation returns false, also with a count of 0.
// The array starts zeroed; for example, 6 corners in the 12-float format take 72 floats.
bool MeshNodeC::make_vertex_array(int count, int floats_per_vertex, uint32_t format, uint32_t primitive)
{
    free_vertex_array();
    vertex_array_primitive_ = primitive;
    vertex_array_format_ = format;
    if (count <= 0) return true;
    vertex_array_.reset(new (std::nothrow) float[size_t(count) * size_t(floats_per_vertex)]());
    if (!vertex_array_) return false;
    vertex_array_count_ = count;
    return true;
}

bool MeshNodeC::alloc_vertex_array()
{
    // The format depends on whether texture and colour vertices exist, not on their index lists.
    // The seed billboard, having both, gets 12 floats per array vertex.
    const bool textured = !texture_vertices_.empty();
    const bool coloured = !color_vertices_.empty();
    const uint32_t format =
        textured ? (coloured ? kGlT2fC4fN3fV3f : kGlT2fN3fV3f) : (coloured ? kGlC4fN3fV3f : kGlN3fV3f);
    // Each face index becomes one array vertex, so triangles are drawn without shared indices.
    if (!make_vertex_array(int(face_indices_.size()), floats_per_array_vertex(format), format, kGlTriangles))
        return false;
    build_vertex_array();
    return true;
}

void MeshNodeC::free_vertex_array()
{
    vertex_array_.reset();
    vertex_array_count_ = 0;
}

void MeshNodeC::build_vertex_array()
{
    // With no array or an unknown format there is nothing to fill.
    const int stride = floats_per_array_vertex(vertex_array_format_);
    if (!vertex_array_ || stride == 0) return;
    const bool textured = vertex_array_format_ == kGlT2fC4fN3fV3f || vertex_array_format_ == kGlT2fN3fV3f;
    const bool coloured = vertex_array_format_ == kGlT2fC4fN3fV3f || vertex_array_format_ == kGlC4fN3fV3f;
    const size_t count = size_t(vertex_array_count_);
    // whole counts the corners in complete triangles covered by both the array and the face list.
    // For example, with 7 corners whole is 6, and corner 6 gets a zero position.
    const size_t whole = std::min(count, face_indices_.size()) / 3 * 3;
    const size_t vertex_count = vertices_.size();
    float* out = vertex_array_.get();
    // Elements a document names but does not hold are written as zeros; a triangle with a missing
    // vertex collapses to a point and draws nothing.
    for (size_t i = 0; i < count; ++i, out += stride) {
        float* p = out;
        if (textured) {
            // ~0u fails the size check below, so a corner without a texture index, or with a
            // negative one cast to unsigned, gets texture coordinates (0,0).
            const uint32_t k = i < texture_face_indices_.size() ? uint32_t(texture_face_indices_[i]) : ~0u;
            const bool ok = k < texture_vertices_.size();
            *p++ = ok ? texture_vertices_[k].x : 0.0f;
            *p++ = ok ? texture_vertices_[k].y : 0.0f;
        }
        if (coloured) {
            const uint32_t k = i < color_face_indices_.size() ? uint32_t(color_face_indices_[i]) : ~0u;
            const bool ok = k < color_vertices_.size();
            // A missing colour is written as transparent black.
            const RgbaC c = ok ? color_vertices_[k] : RgbaC(0, 0, 0, 0);
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
            *p++ = c.a;
        }
        // Normals are read by corner position, so they must be in face_indices_ order, as
        // compute_normals writes them.
        const bool has_normal = i < corner_normals_.size();
        *p++ = has_normal ? corner_normals_[i].x : 0.0f;
        *p++ = has_normal ? corner_normals_[i].y : 0.0f;
        *p++ = has_normal ? corner_normals_[i].z : 0.0f;
        // A corner is only placed if all three vertices of its triangle exist. For example,
        // triangle (0,1,9) on a four-vertex mesh zeroes all three corners.
        bool ok = i < whole;
        if (ok) {
            const size_t t = i / 3 * 3;
            ok = uint32_t(face_indices_[t]) < vertex_count && uint32_t(face_indices_[t + 1]) < vertex_count &&
                 uint32_t(face_indices_[t + 2]) < vertex_count;
        }
        // When ok is true, i is below whole and so within face_indices_, and the vertex index was
        // checked above.
        const Vec3C v = ok ? vertices_[size_t(face_indices_[i])] : Vec3C();
        *p++ = v.x;
        *p++ = v.y;
        *p++ = v.z;
    }
}

// 17 floats, 68 bytes: position, rotation quaternion, scale, scale-axis quaternion and the wire
// colour's red, green and blue. A short read changes nothing, and alpha is not stored.
int MeshNodeC::load_parts(ChunkReaderC* reader)
{
    float f[17];
    const int code = reader->read(f, int(sizeof f));
    if (code != kChunkOk) return code;
    position_ = Vec3C(f[0], f[1], f[2]);
    rotation_ = QuatC(f[3], f[4], f[5], f[6]);
    scale_ = Vec3C(f[7], f[8], f[9]);
    scale_axis_ = QuatC(f[10], f[11], f[12], f[13]);
    wire_color_.r = f[14];
    wire_color_.g = f[15];
    wire_color_.b = f[16];
    return kChunkOk;
}

// Lists are read in a fixed order, and each one only if all before it succeeded. A failure partway
// leaves the earlier lists replaced and the later ones untouched. Only version 1 carries corner
// normals, and only version kListsVersion carries smoothing groups.
int MeshNodeC::load_lists(ChunkReaderC* reader, uint32_t version)
{
    ChunkBodyC body(reader);
    std::vector<unsigned char> scratch;
    // A second chunk of lists replaces the first.
    int code = read_ints(body, &scratch, &face_indices_);
    if (code == kChunkOk) code = read_ints(body, &scratch, &texture_face_indices_);
    if (code == kChunkOk) code = read_vec3s(body, &scratch, &vertices_);
    if (code == kChunkOk && version == 1) code = read_vec3s(body, &scratch, &corner_normals_);
    if (code == kChunkOk) {
        uint32_t count = 0;
        // Texture vertices take eight bytes each, two floats per vertex.
        code = read_counted(body, 8, &scratch, &count);
        if (code == kChunkOk) {
            texture_vertices_.clear();
            texture_vertices_.reserve(count);
            for (size_t i = 0; i < count; ++i)
                texture_vertices_.emplace_back(float_at(scratch.data(), 2 * i),
                                               float_at(scratch.data(), 2 * i + 1));
        }
    }
    if (code == kChunkOk && version == kListsVersion) code = read_ints(body, &scratch, &smoothing_groups_);
    return code;
}

// Colour face indices come first, then three floats per colour. Alpha is always set to 1 because
// the saver writes only red, green and blue.
int MeshNodeC::load_colors(ChunkReaderC* reader)
{
    ChunkBodyC body(reader);
    std::vector<unsigned char> scratch;
    int code = read_ints(body, &scratch, &color_face_indices_);
    if (code != kChunkOk) return code;
    uint32_t count = 0;
    code = read_counted(body, 12, &scratch, &count);
    if (code != kChunkOk) return code;
    color_vertices_.clear();
    color_vertices_.reserve(count);
    for (size_t i = 0; i < count; ++i)
        color_vertices_.emplace_back(float_at(scratch.data(), 3 * i), float_at(scratch.data(), 3 * i + 1),
                                     float_at(scratch.data(), 3 * i + 2), 1.0f);
    return kChunkOk;
}

int MeshNodeC::load_morph_targets(ChunkReaderC* reader)
{
    ChunkBodyC body(reader);
    uint32_t targets = 0, vertex_count = 0;
    if (!body.u32(targets).u32(vertex_count).ok()) return body.code();
    // Empty targets take no bytes; no key can weight more than 65535 of them.
    if (vertex_count == 0 && targets > 0xFFFF) return kChunkReadError;
    // Both checks run before anything is allocated. For example, 2 targets of 4 vertices need 96
    // bytes in the chunk.
    if (vertex_count > 0 &&
        (!body.fits(vertex_count, 12) || !body.fits(uint64_t(targets) * vertex_count, 12)))
        return kChunkReadError;
    // The old targets are dropped only after the checks pass. A failed read partway leaves only
    // the targets completed so far.
    morph_targets_.clear();
    morph_targets_.reserve(targets);
    std::vector<unsigned char> scratch(size_t(vertex_count) * 12);
    for (uint32_t t = 0; t < targets; ++t) {
        if (!body.bytes(scratch.data(), uint32_t(scratch.size())).ok()) return body.code();
        morph_targets_.emplace_back();
        std::vector<Vec3C>& target = morph_targets_.back();
        target.reserve(vertex_count);
        for (size_t i = 0; i < vertex_count; ++i)
            target.emplace_back(float_at(scratch.data(), 3 * i), float_at(scratch.data(), 3 * i + 1),
                                float_at(scratch.data(), 3 * i + 2));
    }
    return kChunkOk;
}

int MeshNodeC::load(ChunkReaderC* reader)
{
    const int code = load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
        // A lists chunk is accepted for any version from 1 to kListsVersion before the mesh
        // version check. Every other chunk must have kMeshVersion and is skipped otherwise.
        if (id == kChunkLists && version >= 1 && version <= kListsVersion) return load_lists(reader, version);
        if (version != kMeshVersion) return kChunkOk;
        switch (id) {
        case kChunkBase:
            SceneNodeC::load(reader);
            return kChunkOk;
        case kChunkParts:
            return load_parts(reader);
        case kChunkMaterial:
            return reader->read(&material_index_, 4);
        case kChunkColors:
            return load_colors(reader);
        case kChunkMorphTargets:
            return load_morph_targets(reader);
        case kChunkPositionController:
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &position_controller_);
        case kChunkRotationController:
            return load_scene_controller(reader, new (std::nothrow) RotationControllerC(kInterpolationTcb),
                                         &rotation_controller_);
        case kChunkScaleController:
            return load_scene_controller(reader, new (std::nothrow) Vector3ControllerC(kInterpolationTcb),
                                         &scale_controller_);
        case kChunkScaleAxisController:
            return load_scene_controller(reader, new (std::nothrow) RotationControllerC(kInterpolationTcb),
                                         &scale_axis_controller_);
        case kChunkMorphController:
            return load_scene_controller(reader, new (std::nothrow) MorphControllerC(), &morph_controller_);
        default:
            return kChunkOk;
        }
    });
    // A failed load returns before any derived data is built. On success, the normals must exist
    // before alloc_vertex_array builds the array, since the build reads corner_normals_.
    if (code != kChunkOk) return code;
    compute_normals();
    alloc_vertex_array();
    bind_custom_attributes();
    return kChunkOk;
}

// No corner normals are written; smoothing groups come last. The vertex and texture vertex counts
// are element counts, not float counts.
void MeshNodeC::save_lists(ChunkWriterI* writer)
{
    std::vector<float> floats;
    write_ints(writer, face_indices_);
    write_ints(writer, texture_face_indices_);
    for (const Vec3C& v : vertices_) floats.insert(floats.end(), {v.x, v.y, v.z});
    write_floats(writer, uint32_t(vertices_.size()), floats);
    floats.clear();
    for (const Vec2C& v : texture_vertices_) floats.insert(floats.end(), {v.x, v.y});
    write_floats(writer, uint32_t(texture_vertices_.size()), floats);
    write_ints(writer, smoothing_groups_);
}

int MeshNodeC::save(ChunkWriterI* writer)
{
    // Evaluating at tick 0 first means the parts chunk holds the controllers' tick 0 values. With
    // a morph controller, vertices_ are also morphed at tick 0 before the lists are written.
    evaluate(0, 0);

    writer->begin_chunk(kChunkBase, kMeshVersion);
    SceneNodeC::save(writer);
    writer->end_chunk();

    writer->begin_chunk(kChunkParts, kMeshVersion);
    const float parts[17] = {position_.x,   position_.y,   position_.z,   rotation_.x,   rotation_.y,
                             rotation_.z,   rotation_.w,   scale_.x,      scale_.y,      scale_.z,
                             scale_axis_.x, scale_axis_.y, scale_axis_.z, scale_axis_.w, wire_color_.r,
                             wire_color_.g, wire_color_.b};
    writer->write(parts, sizeof parts);
    writer->end_chunk();

    writer->begin_chunk(kChunkLists, kListsVersion);
    save_lists(writer);
    writer->end_chunk();

    // The colours chunk is written only when there are colour face indices. Colour alpha is
    // dropped.
    if (!color_face_indices_.empty()) {
        writer->begin_chunk(kChunkColors, kMeshVersion);
        write_ints(writer, color_face_indices_);
        std::vector<float> floats;
        for (const RgbaC& c : color_vertices_) floats.insert(floats.end(), {c.r, c.g, c.b});
        write_floats(writer, uint32_t(color_vertices_.size()), floats);
        writer->end_chunk();
    }

    writer->begin_chunk(kChunkMaterial, kMeshVersion);
    int result = writer->write(&material_index_, 4);
    writer->end_chunk();

    save_scene_controller(writer, kChunkPositionController, kMeshVersion, position_controller_);
    save_scene_controller(writer, kChunkRotationController, kMeshVersion, rotation_controller_);
    save_scene_controller(writer, kChunkScaleController, kMeshVersion, scale_controller_);
    save_scene_controller(writer, kChunkScaleAxisController, kMeshVersion, scale_axis_controller_);
    // Targets are saved only along with a morph controller, so targets without a controller are
    // lost on save. The count taken from the first target applies to all; for example, targets of
    // 4 and 2 points are both stored with 4, the second padded with zeros.
    if (morph_controller_) {
        save_scene_controller(writer, kChunkMorphController, kMeshVersion, morph_controller_);
        writer->begin_chunk(kChunkMorphTargets, kMeshVersion);
        const uint32_t targets = uint32_t(morph_targets_.size());
        const uint32_t vertex_count = targets ? uint32_t(morph_targets_[0].size()) : 0;
        writer->write(&targets, 4);
        result = writer->write(&vertex_count, 4);
        std::vector<float> floats;
        for (const std::vector<Vec3C>& target : morph_targets_) {
            // Every target is stored with the first one's length, as the count says.
            floats.assign(size_t(vertex_count) * 3, 0.0f);
            for (size_t i = 0; i < vertex_count && i < target.size(); ++i) {
                floats[3 * i] = target[i].x;
                floats[3 * i + 1] = target[i].y;
                floats[3 * i + 2] = target[i].z;
            }
            // A zero vertex count writes no target bytes, which matches load_morph_targets reading
            // empty targets.
            if (!floats.empty()) result = writer->write(floats.data(), uint32_t(floats.size() * 4));
        }
        writer->end_chunk();
    }
    return result;
}
