// The parameter tests' fixtures: recording group, and save and load through the shared chunk byte helpers
// under the chunk id a group opens per parameter.
#include "kit/tests/param_test_support.h"

namespace param_test {

// A chunk id no parameter uses, standing for the chunk a group opens per parameter.
constexpr uint32_t kEnclosingChunk = 0x2005;

ListGroupC::~ListGroupC()
{
    if (is_live())
        for (ParameterI* param : params) release_object(param);
}

ParameterI* ListGroupC::get_param(int index)
{
    if (index < 0 || index >= get_param_count()) return nullptr;
    return params[size_t(index)];
}

std::vector<unsigned char> save_body(EditObjectI* object, int* result)
{
    return chunk_test::saved_body(*object, result, kEnclosingChunk);
}

int load_body(EditObjectI* object, const std::vector<unsigned char>& body,
              const std::function<void(ChunkReaderC&)>& after)
{
    return chunk_test::load_body(*object, body, kEnclosingChunk, after);
}

int round_trip(EditObjectI* from, EditObjectI* into) { return load_body(into, save_body(from)); }

std::string letters(size_t n)
{
    std::string text(n, 'a');
    for (size_t i = 0; i < n; ++i) text[i] = char('a' + i % 26);
    return text;
}

}  // namespace param_test
