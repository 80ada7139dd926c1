// The base answers of every importable: it refers to no other file.
#include "kit/importable.h"

int ImportableI::get_object_count() { return 0; }

FileHandleC* ImportableI::get_object(int index) { return nullptr; }
