// Fuzz target: any layout string, with argument words that are always valid, builds a template within
// its block or fails as a layout error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pluginlib/layout_grammar.h"

namespace {

// Valid words of every kind; numbers run through small, negative and extreme values.
class FuzzArgsC final : public LayoutArgsI {
public:
    const char* text() override { return "text"; }
    uint32_t style() override { return 0x00010000u * (next_++ % 3); }
    int32_t number() override
    {
        static const int32_t kNumbers[] = {0, 1, 8, -1, 612, 100000, 2147483647, -2147483647 - 1};
        return kNumbers[next_++ % (sizeof kNumbers / sizeof kNumbers[0])];
    }
    double real() override { return next_++ % 2 ? 0.5 : 0.0; }
    void* address() override { return variable_; }

private:
    unsigned next_ = 0;
    alignas(8) char variable_[64] = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string layout(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> block(kLayoutTemplateSize);
    LayoutTemplateC tmpl;
    tmpl.block = block.data();
    tmpl.size = block.size();
    LayoutDialogC state;
    FuzzArgsC args;
    if (build_layout_template("Fuzz", 220, 100, layout.c_str(), args, state, tmpl)) {
        if (tmpl.position > tmpl.size || state.records.empty() || state.records.back().type != kLayoutEnd) {
            std::abort();
        }
    } else if (!state.records.empty()) {
        std::abort();
    }
    return 0;
}
