// The label sets of the render-state group and the lookups that map a parameter value to what is stored.
#include "pluginlib/gl_labels.h"

#include <iterator>

namespace {

// Every set that offers N/A gives it value -1 (kGlNotApplicable) and stored value -1, so
// gl_stored_value passes it through just like a value no label names.
constexpr GlLabelC kSwitch[] = {
    {-1, "N/A", -1},
    {0, "Disabled", 0},
    {1, "Enabled", 1},
};

// Without an N/A entry, index 0 here is the label with value 0, while in kSwitch index 0 is N/A.
constexpr GlLabelC kOnOff[] = {
    {0, "Off", 0},
    {1, "On", 1},
};

// The index that reads "GL_TRUE" stores GL_TRUE, the one that reads "GL_FALSE" stores GL_FALSE.
constexpr GlLabelC kWriteMask[] = {
    {-1, "N/A", -1},
    {0, "GL_TRUE", 1},
    {1, "GL_FALSE", 0},
};

// Each label stores the OpenGL constant its text names; value 4 ("GL_GREATER") stores 0x0204.
constexpr GlLabelC kCompare[] = {
    {-1, "N/A", -1},          {0, "GL_NEVER", 0x0200},   {1, "GL_LESS", 0x0201},     {2, "GL_EQUAL", 0x0202},
    {3, "GL_LEQUAL", 0x0203}, {4, "GL_GREATER", 0x0204}, {5, "GL_NOTEQUAL", 0x0205}, {6, "GL_GEQUAL", 0x0206},
    {7, "GL_ALWAYS", 0x0207},
};

// Only the value column has to ascend; the stored constants may come in any order, as 0x0308
// before 0x0302 shows.
constexpr GlLabelC kSrcBlend[] = {
    {-1, "N/A", -1},
    {0, "GL_ZERO", 0},
    {1, "GL_ONE", 1},
    {2, "GL_DST_COLOR", 0x0306},
    {3, "GL_ONE_MINUS_DST_COLOR", 0x0307},
    {4, "GL_SRC_ALPHA_SATURATE", 0x0308},
    {5, "GL_SRC_ALPHA", 0x0302},
    {6, "GL_ONE_MINUS_SRC_ALPHA", 0x0303},
    {7, "GL_DST_ALPHA", 0x0304},
    {8, "GL_ONE_MINUS_DST_ALPHA", 0x0305},
};

constexpr GlLabelC kDstBlend[] = {
    {-1, "N/A", -1},
    {0, "GL_ZERO", 0},
    {1, "GL_ONE", 1},
    {2, "GL_SRC_COLOR", 0x0300},
    {3, "GL_ONE_MINUS_SRC_COLOR", 0x0301},
    {4, "GL_SRC_ALPHA", 0x0302},
    {5, "GL_ONE_MINUS_SRC_ALPHA", 0x0303},
    {6, "GL_DST_ALPHA", 0x0304},
    {7, "GL_ONE_MINUS_DST_ALPHA", 0x0305},
};

// GL_ZERO stores 0, while the other operations store the constants their texts name.
constexpr GlLabelC kStencilOp[] = {
    {-1, "N/A", -1},        {0, "GL_ZERO", 0},      {1, "GL_KEEP", 0x1E00},   {2, "GL_REPLACE", 0x1E01},
    {3, "GL_INCR", 0x1E02}, {4, "GL_DECR", 0x1E03}, {5, "GL_INVERT", 0x150A},
};

constexpr GlLabelC kLogicOp[] = {
    {-1, "N/A", -1},
    {0, "GL_CLEAR", 0x1500},
    {1, "GL_AND", 0x1501},
    {2, "GL_AND_REVERSE", 0x1502},
    {3, "GL_COPY", 0x1503},
    {4, "GL_AND_INVERTED", 0x1504},
    {5, "GL_NOOP", 0x1505},
    {6, "GL_XOR", 0x1506},
    {7, "GL_OR", 0x1507},
    {8, "GL_NOR", 0x1508},
    {9, "GL_EQUIV", 0x1509},
    {10, "GL_INVERT", 0x150A},
    {11, "GL_OR_REVERSE", 0x150B},
    {12, "GL_COPY_INVERTED", 0x150C},
    {13, "GL_OR_INVERTED", 0x150D},
    {14, "GL_NAND", 0x150E},
    {15, "GL_SET", 0x150F},
};

// The side keeps its index; the apply step turns it into a face.
constexpr GlLabelC kCullSide[] = {
    {-1, "N/A", -1},
    {0, "GL_FRONT", 0},
    {1, "GL_BACK", 1},
};

// Adding or dropping a label without updating these counts stops the build.
static_assert(std::size(kSwitch) == 3 && std::size(kOnOff) == 2 && std::size(kWriteMask) == 3, "switch sets");
static_assert(std::size(kCompare) == 9, "eight comparison functions and N/A");
static_assert(std::size(kSrcBlend) == 10 && std::size(kDstBlend) == 9,
              "nine source, eight destination factors");
static_assert(std::size(kStencilOp) == 7, "six stencil operations and N/A");
static_assert(std::size(kLogicOp) == 17, "sixteen logic operations and N/A");
static_assert(std::size(kCullSide) == 3, "two sides and N/A");

// Labels are added in this order and looked up by value, so each set must run strictly ascending.
template <size_t N>
constexpr bool ascending(const GlLabelC (&labels)[N])
{
    // Compares the value field only, and equal neighbours fail as well, so no set may name the
    // same value twice.
    for (size_t i = 1; i < N; ++i)
        if (labels[i - 1].value >= labels[i].value) return false;
    return true;
}
static_assert(ascending(kSwitch) && ascending(kOnOff) && ascending(kWriteMask) && ascending(kCompare) &&
                  ascending(kSrcBlend) && ascending(kDstBlend) && ascending(kStencilOp) &&
                  ascending(kLogicOp) && ascending(kCullSide),
              "label sets run ascending by value");

// The count comes from the array's extent, so it cannot drift from the entries; the set points at
// the array itself.
template <size_t N>
constexpr GlLabelSetC set_of(const GlLabelC (&labels)[N])
{
    return GlLabelSetC{labels, int(N)};
}

}  // namespace

// These are the sets the header exposes; each wraps one of the arrays above.
const GlLabelSetC kGlLabelsSwitch = set_of(kSwitch);
const GlLabelSetC kGlLabelsOnOff = set_of(kOnOff);
const GlLabelSetC kGlLabelsWriteMask = set_of(kWriteMask);
const GlLabelSetC kGlLabelsCompare = set_of(kCompare);
const GlLabelSetC kGlLabelsSrcBlend = set_of(kSrcBlend);
const GlLabelSetC kGlLabelsDstBlend = set_of(kDstBlend);
const GlLabelSetC kGlLabelsStencilOp = set_of(kStencilOp);
const GlLabelSetC kGlLabelsLogicOp = set_of(kLogicOp);
const GlLabelSetC kGlLabelsCullSide = set_of(kCullSide);

// A linear scan returns the stored value of the first label whose value matches: with
// kGlLabelsCompare, 3 gives 0x0203, while 42 and -1 come back as 42 and -1.
int32_t gl_stored_value(const GlLabelSetC* set, int32_t value)
{
    if (!set) return value;
    for (int i = 0; i < set->count; ++i)
        if (set->labels[i].value == value) return set->labels[i].stored;
    return value;
}

// Index counts positions, not values: index 0 of kGlLabelsSwitch is the N/A label with value -1,
// index 1 is "Disabled" with value 0.
const GlLabelC* gl_label_at(const GlLabelSetC* set, int index)
{
    if (!set || index < 0 || index >= set->count) return nullptr;
    return &set->labels[index];
}
