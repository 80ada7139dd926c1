// Test module whose exports are bent by compile definitions: PROBE_API_VERSION, PROBE_CLASS_COUNT
// (the count it reports, maybe negative), PROBE_NULL_INDEX (an index that gives no descriptor),
// PROBE_TAG (the class name prefix), PROBE_OMIT_COUNT / _VERSION / _NAME / _CLASSDESC (an entry point
// left out) and PROBE_DECORATED_VERSION (a second version export under the decorated name).
#include "kit/module_exports.h"
#include "player/tests/modules/probe_descriptor.h"

#ifndef PROBE_API_VERSION
#define PROBE_API_VERSION 6
#endif
#ifndef PROBE_CLASS_COUNT
#define PROBE_CLASS_COUNT 1
#endif
#ifndef PROBE_NULL_INDEX
#define PROBE_NULL_INDEX -1
#endif
#ifndef PROBE_TAG
#define PROBE_TAG "Variant"
#endif

namespace {
ProbeDescC g_classes[] = {
    {ClassUidC(kProbeVariantWord, 0), PROBE_TAG " 0"},
    {ClassUidC(kProbeVariantWord, 1), PROBE_TAG " 1"},
    {ClassUidC(kProbeVariantWord, 2), PROBE_TAG " 2"},
};
}  // namespace

#ifndef PROBE_OMIT_COUNT
VELMORIX_MODULE_EXPORT int get_classdesc_count() { return PROBE_CLASS_COUNT; }
#endif

#ifndef PROBE_OMIT_CLASSDESC
// Answers any index from 0 on, so a loader that ignored a negative count would register classes.
VELMORIX_MODULE_EXPORT PluginClass::ClassDescC* get_classdesc(int index)
{
    if (index < 0 || index == PROBE_NULL_INDEX) return nullptr;
    return &g_classes[index % 3];
}
#endif

#ifndef PROBE_OMIT_VERSION
VELMORIX_MODULE_EXPORT int get_api_version() { return PROBE_API_VERSION; }
#endif

#ifndef PROBE_OMIT_NAME
VELMORIX_MODULE_EXPORT char* get_dll_name()
{
    static char name[] = "probe variant";
    return name;
}
#endif

#ifdef PROBE_DECORATED_VERSION
// Exported by probe_decorated.def under the name a C++ build of a module uses, next to the plain one;
// the loader must prefer it.
extern "C" int decorated_api_version() { return PROBE_DECORATED_VERSION; }
#endif
