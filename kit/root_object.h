// Base of every object created by class id: creation and release through the object itself.
#pragma once

class RootObjectI {
public:
    // A new default object of the same class.
    virtual RootObjectI* create() = 0;
    // Destroys and frees the object inside the module that allocated it.
    virtual void release() { delete this; }
    virtual ~RootObjectI() {}
};

// Releases an object; a null pointer is ignored.
inline void release_object(RootObjectI* object)
{
    if (object) object->release();
}
