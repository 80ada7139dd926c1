// Class ids, class families and the family and id constants every module shares.
#pragma once

#include <cstdint>

// Class id of two words; (0,0) is the null id. Layout crosses module boundaries.
class ClassUidC {
public:
    ClassUidC() : a(0), b(0) {}
    ClassUidC(uint32_t word_a, uint32_t word_b) : a(word_a), b(word_b) {}
    ClassUidC(const ClassUidC& other) = default;
    ClassUidC& operator=(const ClassUidC& other) = default;
    virtual ~ClassUidC() {}

    bool operator==(const ClassUidC& other) const { return a == other.a && b == other.b; }
    bool operator!=(const ClassUidC& other) const { return !(*this == other); }
    bool is_null() const { return a == 0 && b == 0; }

    uint32_t a;
    uint32_t b;
};

// Class family of one word; 0 is none.
class ClassFamilyC {
public:
    ClassFamilyC() : value(0) {}
    ClassFamilyC(uint32_t family) : value(family) {}
    ClassFamilyC(const ClassFamilyC& other) = default;
    ClassFamilyC& operator=(const ClassFamilyC& other) = default;
    virtual ~ClassFamilyC() {}

    bool operator==(const ClassFamilyC& other) const { return value == other.value; }
    bool operator!=(const ClassFamilyC& other) const { return !(*this == other); }

    uint32_t value;
};

// Family values; never renumbered, they are stored in documents and compared across modules.
enum : uint32_t {
    kFamilyNone = 0,
    kFamilyEffect = 0x1000000,
    kFamilyImportable = 0x2000000,
    kFamilyImageImportable = 0x2000001,
    kFamilyGraphicsDevice = 0x3000001,
    kFamilyViewport = 0x3000002,
    kFamilyDeviceExtra = 0x3000003,
};

// Well-known ids, built as module globals when a module loads.
extern const ClassUidC kNullClassUid;          // (0,0)
extern const ClassUidC kOpenGLDeviceUid;       // (0,10000) "OpenGL Device Driver"
extern const ClassUidC kOpenGLViewportUid;     // (0,10001)
extern const ClassUidC kOpenGLDeviceExtraUid;  // (0,10002)
