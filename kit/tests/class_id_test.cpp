// Class ids and families: equality on both words, defaults and the well-known constants.
#include <gtest/gtest.h>

#include "kit/class_id.h"

namespace {

// One row: two uids and whether == must call them equal.
struct UidCase {
    ClassUidC left, right;
    bool equal;
};

// Swapping the words, (0, 10000) against (10000, 0), must compare unequal, so == matches a with a
// and b with b rather than the pair as a set; a default uid equals (0, 0).
TEST(ClassUid, EqualOnlyWhenBothWordsAre)
{
    const UidCase cases[] = {
        {ClassUidC(0, 10000), ClassUidC(0, 10000), true},
        {ClassUidC(0, 10000), ClassUidC(10000, 0), false},
        {ClassUidC(1, 2), ClassUidC(1, 3), false},
        {ClassUidC(), ClassUidC(0, 0), true},
    };
    for (const UidCase& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.left.a << "," << c.left.b;
    }
}

TEST(ClassUid, WellKnownIds)
{
    EXPECT_TRUE(kNullClassUid.is_null());
    // The three OpenGL uids share a = 0 and take b 10000, 10001 and 10002 in turn; assignment
    // carries both words.
    EXPECT_EQ(kOpenGLDeviceUid, ClassUidC(0, 10000));
    EXPECT_EQ(kOpenGLViewportUid, ClassUidC(0, 10001));
    EXPECT_EQ(kOpenGLDeviceExtraUid, ClassUidC(0, 10002));
    ClassUidC copy;
    copy = kOpenGLDeviceUid;
    EXPECT_EQ(copy.a, 0u);
    EXPECT_EQ(copy.b, 10000u);
}

// A default family equals family 0, and each of the six listed families must differ from it.
TEST(ClassFamily, DefaultIsNoneAndNoRealFamily)
{
    ClassFamilyC none;
    EXPECT_EQ(none, ClassFamilyC(0));
    for (uint32_t real : {kFamilyEffect, kFamilyImportable, kFamilyImageImportable, kFamilyGraphicsDevice,
                          kFamilyViewport, kFamilyDeviceExtra}) {
        EXPECT_FALSE(none == ClassFamilyC(real)) << std::hex << real;
    }
}

}  // namespace
