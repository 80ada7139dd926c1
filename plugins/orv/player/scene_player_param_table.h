// The row layout of the scene player's parameter tables and the walks that create, copy, release, save
// and load the parameters of one group from its table. Each group keeps its parameters in an array
// indexed by parameter id, so the row at index i describes the parameter with id i.
#pragma once

#include <cstdint>

class ChunkReaderC;
class ChunkWriterI;
class GizmoI;
class ParameterI;

// One label of an integer parameter.
struct ScenePlayerLabelC {
    int value;
    const char* text;
};

// One parameter as the group creates it.
struct ScenePlayerParamRowC {
    int id;
    const char* name;
    int type;        // kParamVec2, kParamInt, kParamFloat, kParamColor or kParamFile
    float value[4];  // default: integers and floats value[0], vectors value[0..1], colours all four
    float min, max;  // equal bounds: no range (vectors: the same bounds on both axes)
    uint32_t style;
    bool animatable;
    float increment;
    const ScenePlayerLabelC* labels;
    int label_count;
};

// The group's base chunk and its parameter chunks (kChunkParamBase + kChunkParamStep x id), all version 1.
constexpr uint32_t kScenePlayerGroupChunkBase = 0x1000;
constexpr uint32_t kScenePlayerGroupChunkParamBase = 0x2000;
constexpr uint32_t kScenePlayerGroupChunkParamStep = 0x1000;
constexpr uint32_t kScenePlayerGroupChunkVersion = 1;

// Creates the parameters of the rows into params[row], the group their parent; a file row filters for
// scene importers. A parameter that cannot be made stays null.
void create_group_params(GizmoI* group, const ScenePlayerParamRowC* rows, int count, ParameterI** params);
// Releases and clears every parameter.
void release_group_params(ParameterI** params, int count);
// Each parameter copies the other group's parameter of the same id.
void copy_group_params(ParameterI** params, ParameterI* const* other, int count);
// The base chunk, then one chunk per parameter in id order; the last parameter's save result.
int save_group_params(GizmoI* group, ChunkWriterI* writer, ParameterI* const* params, int count);
// Reads the base chunk and the parameter chunks of version 1 and skips the rest; a result other than 0
// or 1 ends the load with it.
int load_group_params(GizmoI* group, ChunkReaderC* reader, ParameterI** params, int count);
