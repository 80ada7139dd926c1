// Reading a node's custom attributes at a time the way billboards and streams read them: the first float
// channel, a colour, or an integer or file attribute only when it is of that type.
#pragma once

#include "kit/rgba.h"

class FileHandleC;
class ParameterI;
class SceneNodeC;

// The attribute at a bound position; null for -1 or a position the node no longer holds.
ParameterI* attribute_at(SceneNodeC* node, int position);
// The first channel of the value at time; fallback for a type without channels (text, file).
float first_float(ParameterI* p, int time, float fallback);
// Four channels as r, g, b, a; channels the type lacks keep those of fallback.
RgbaC color_value(ParameterI* p, int time, const RgbaC& fallback);
// The value of an integer attribute into *value; false, with *value untouched, for any other type.
bool int_value(ParameterI* p, int time, int* value);
// The file of a file attribute; fallback for any other type.
FileHandleC* file_value(ParameterI* p, FileHandleC* fallback);
