// Test module: a well-formed module of two classes, exported through the shared export macro.
#include "kit/module_exports.h"
#include "player/tests/modules/probe_descriptor.h"

namespace {
ProbeDescC g_alpha(ClassUidC(kProbePairWord, 1), "Probe Alpha");
ProbeDescC g_beta(ClassUidC(kProbePairWord, 2), "Probe Beta");
}  // namespace

VELMORIX_PLUGIN_MODULE("probe_pair.kvl - two probe classes", &g_alpha, &g_beta);
