// The scene parser's mesh and morph blocks: counted lists of vertices, faces, texture and colour
// vertices and their faces, morph keys and morph targets, and the index checks before a mesh is built.
#include <cstdlib>
#include <cstring>
#include <climits>
#include <new>

#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/import/scene_parser_objects.h"

namespace {

// Reads count entries, one a line, then drops the list's closing line. A "}" among the entries, a statement
// (handed back) or the end of the input closes the list early, as the list's "}" would.
template <class Entry>
void read_list(SceneTextReaderC& reader, unsigned count, Entry entry)
{
    for (unsigned i = 0; i < count; ++i) {
        if (!reader.read_line() || reader.is_block_end() || reader.hand_back_statement()) return;
        entry(reader.line());
    }
    if (reader.read_line()) reader.hand_back_statement();
}

// Reads the integer after the line's keyword into field; a line that does not scan leaves field as
// it was. A negative count becomes a very large unsigned count, so its list then runs until its
// "}", a statement or the end of input.
unsigned count_of(const SceneTextReaderC& reader, int* field)
{
    LineScanC(reader.line()).skip_token().read(field);
    return unsigned(*field);
}

// The integer prefix of a token, as the C library's conversion reads it; 0 for a missing token.
int integer_of(const char* token)
{
    if (!token) return 0;
    // strtoll skips leading white space and stops at the first non-digit, so "12abc" gives 12 and
    // "abc" gives 0; its own clamping to the long long range is narrowed to int here.
    const long long v = std::strtoll(token, nullptr, 10);
    return int(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

std::string mesh_error(MeshNodeC* node, const char* what, long long position, long long value,
                       long long count)
{
    // Example: a corner 5 naming vertex 12 of an 8-vertex mesh called Box gives: mesh "Box": face
    // corner 5 names 12 of 8.
    return std::string("mesh \"") + node->get_name() + "\": " + what + " " + std::to_string(position) +
           " names " + std::to_string(value) + " of " + std::to_string(count);
}

}  // namespace

void SceneParserC::parse_mesh(MeshNodeC* node)
{
    // Vertices are read in the file's space and brought into the node's space through the inverse
    // of its transform, after the same axis swap as positions.
    const Affine3C to_node = node->get_tm()->inverse();
    int vertex_count = 0, face_count = 0, tvertex_count = 0, tface_count = 0, cvertex_count = 0,
        cface_count = 0;
    // Fields of lines that do not scan keep their values, within this mesh; the face, texture-face and
    // colour-face lists share their three corners.
    float xyz[3] = {0, 0, 0};
    float uv[2] = {0, 0};
    float rgb[3] = {0, 0, 0};
    int abc[3] = {0, 0, 0};
    int smoothing = 0;
    while (reader_.read_line()) {
        if (reader_.is_token("*MESH_NUMVERTEX")) {
            // A count only bounds the list that follows it; a list read before its count line
            // reads no entries.
            count_of(reader_, &vertex_count);
        } else if (reader_.is_token("*MESH_NUMFACES")) {
            count_of(reader_, &face_count);
        } else if (reader_.is_token("*MESH_VERTEX_LIST")) {
            read_list(reader_, unsigned(vertex_count), [&](const char* line) {
                LineScanC(line).skip_token().skip_int().read(&xyz[0]).read(&xyz[1]).read(&xyz[2]);
                node->add_vertex(to_node * Vec3C(xyz[0], xyz[2], -xyz[1]));
            });
        } else if (reader_.is_token("*MESH_FACE_LIST")) {
            read_list(reader_, unsigned(face_count), [&](const char* line) {
                // A face line starts its corners at 0; what it leaves in them is what a texture or
                // colour face line that does not scan repeats.
                abc[0] = abc[1] = abc[2] = 0;
                // Each corner is found by its label anywhere on the line, so field order does not
                // matter, and a missing label leaves that corner 0.
                static const char* const kLabels[] = {"A:", "B:", "C:"};
                for (int c = 0; c < 3; ++c)
                    if (const char* at = std::strstr(line, kLabels[c]))
                        LineScanC(at).skip_token().read(&abc[c]);
                // The smoothing group is not reset per line: a face without "SG:" keeps the
                // previous face's group.
                if (const char* at = std::strstr(line, "SG:")) LineScanC(at).skip_token().read(&smoothing);
                for (int c = 0; c < 3; ++c) node->add_face_index(abc[c]);
                node->add_smoothing_group(smoothing);
            });
        } else if (reader_.is_token("*MESH_NUMTVERTEX")) {
            count_of(reader_, &tvertex_count);
        } else if (reader_.is_token("*MESH_TVERTLIST")) {
            read_list(reader_, unsigned(tvertex_count), [&](const char* line) {
                LineScanC(line).skip_token().skip_int().read(&uv[0]).read(&uv[1]);
                // The v coordinate is flipped: a file v of 0.25 is stored as 0.75.
                node->add_texture_vertex(Vec2C(uv[0], 1.0f - uv[1]));
            });
        } else if (reader_.is_token("*MESH_NUMTVFACES")) {
            count_of(reader_, &tface_count);
        } else if (reader_.is_token("*MESH_TFACELIST")) {
            read_list(reader_, unsigned(tface_count), [&](const char* line) {
                LineScanC(line).skip_token().skip_int().read(&abc[0]).read(&abc[1]).read(&abc[2]);
                for (int c = 0; c < 3; ++c) node->add_texture_face_index(abc[c]);
            });
        } else if (reader_.is_token("*MESH_NUMCVERTEX")) {
            count_of(reader_, &cvertex_count);
        } else if (reader_.is_token("*MESH_CVERTLIST")) {
            read_list(reader_, unsigned(cvertex_count), [&](const char* line) {
                LineScanC(line).skip_token().skip_int().read(&rgb[0]).read(&rgb[1]).read(&rgb[2]);
                // Colour vertices always take alpha 1.
                node->add_color_vertex(RgbaC(rgb[0], rgb[1], rgb[2], 1.0f));
            });
        } else if (reader_.is_token("*MESH_NUMCVFACES")) {
            count_of(reader_, &cface_count);
        } else if (reader_.is_token("*MESH_CFACELIST")) {
            read_list(reader_, unsigned(cface_count), [&](const char* line) {
                LineScanC(line).skip_token().skip_int().read(&abc[0]).read(&abc[1]).read(&abc[2]);
                for (int c = 0; c < 3; ++c) node->add_color_face_index(abc[c]);
            });
        } else if (ends_block()) {
            break;
        }
    }
    // A mesh with a bad index is left unbuilt once fail reports it; with build_meshes_ off the
    // lists are kept but no normals or vertex array are made.
    if (!check_mesh_indices(node) || !build_meshes_) return;
    node->compute_normals();
    node->alloc_vertex_array();
}

bool SceneParserC::check_mesh_indices(MeshNodeC* node)
{
    // The normals and the vertex array read every list through these indices.
    const int corners = node->get_face_index_count();
    const int vertices = node->get_vertex_count();
    for (int i = 0; i < corners; ++i) {
        const int v = node->get_face_index(i);
        // Each face corner must name an existing vertex; the first one out of range fails the
        // whole mesh, and with no vertices any face fails.
        if (v < 0 || v >= vertices) {
            fail(mesh_error(node, "face corner", i, v, vertices));
            return false;
        }
    }
    struct ListC {
        const char* what;
        int vertex_count;
        int index_count;
        // A member function pointer, so both lists share one check loop.
        int (MeshNodeC::*index)(int);
    };
    const ListC lists[] = {
        {"texture face corner", node->get_texture_vertex_count(), node->get_texture_face_index_count(),
         &MeshNodeC::get_texture_face_index},
        {"colour face corner", node->get_color_vertex_count(), node->get_color_face_index_count(),
         &MeshNodeC::get_color_face_index},
    };
    // A list shorter than the faces leaves the corners past it to the draws' neutral values.
    for (const ListC& list : lists) {
        for (int i = 0; i < list.index_count; ++i) {
            const int v = (node->*list.index)(i);
            if (v < 0 || v >= list.vertex_count) {
                fail(mesh_error(node, list.what, i, v, list.vertex_count));
                return false;
            }
        }
    }
    return true;
}

void SceneParserC::parse_morph(MeshNodeC* node)
{
    // If the controller cannot be allocated, the block is skipped whole and the node keeps its old
    // morph controller.
    MorphControllerC* controller = new (std::nothrow) MorphControllerC();
    if (!controller) {
        reader_.skip_block();
        return;
    }
    int key_count = 0;
    int vertices_given = 0;
    // Holds the copy split_tab_space cuts up; the tokens point into it and stay valid only until
    // the next key line reuses it.
    std::vector<char> storage;
    while (reader_.read_line()) {
        if (reader_.is_token("*MORPH_NUMKEYS")) {
            count_of(reader_, &key_count);
        } else if (reader_.is_token("*MORPH_NUMVERTICES")) {
            count_of(reader_, &vertices_given);
        } else if (reader_.is_token("*MORPH_CONTROLER")) {
            read_list(reader_, unsigned(key_count), [&](const char* line) {
                const std::vector<const char*> tokens = split_tab_space(line, &storage);
                auto token = [&](size_t number) {
                    // Tokens are numbered from 1; a number past the line's tokens gives null,
                    // which integer_of turns into 0.
                    return number <= tokens.size() ? tokens[number - 1] : nullptr;
                };
                MorphCtrlKeyC* key = controller->add_key();
                // The time is the fourth token; the three before it are not read.
                key->set_time(integer_of(token(4)));
                key->set_tension(float(integer_of(token(5))));
                key->set_shape2(float(integer_of(token(6))));
                key->set_shape3(float(integer_of(token(7))));
                key->set_in_prev_factor(float(integer_of(token(8))));
                key->set_in_next_factor(float(integer_of(token(9))));
                key->set_out_prev_factor(float(integer_of(token(10))));
                key->set_out_next_factor(float(integer_of(token(11))));
                // Every token from the twelfth on is one weight, so the number of weights follows
                // the line's length.
                for (size_t t = 12; t <= tokens.size(); ++t)
                    key->add_weight(float(std::strtod(token(t), nullptr)));
            });
        } else if (reader_.is_token("*MORPH_VERTEX_LIST")) {
            std::vector<Vec3C> target;
            float xyz[3] = {0, 0, 0};
            // A target reads as many lines as the node has vertices at this point, so a morph
            // block met before the vertex list reads none, and an early "}" leaves the target
            // shorter.
            read_list(reader_, unsigned(node->get_vertex_count()), [&](const char* line) {
                LineScanC(line).skip_token().skip_int().read(&xyz[0]).read(&xyz[1]).read(&xyz[2]);
                target.push_back(Vec3C(xyz[0], xyz[2], -xyz[1]));
            });
            // Each vertex list appends one target, even an empty one.
            node->get_morph_targets()->push_back(target);
        } else if (ends_block()) {
            break;
        }
    }
    // The old controller is freed only after the node holds the new one.
    MorphControllerC* old = node->get_morph_controller();
    node->set_morph_controller(controller);
    delete old;
}
