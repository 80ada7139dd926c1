// ID3 tags wrapped around an MP3 file image: an ID3v2.3 tag before it, an ID3v1 tag after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The file with a title frame and `padding` zero bytes in an ID3v2.3 tag before it and, with `v1`, an
// ID3v1 tag after it: the same music as the file alone, when the file ends on a whole frame (the bytes
// of an ID3v1 tag complete a frame that a cut file leaves short).
inline std::vector<uint8_t> with_id3_tags(const std::vector<uint8_t>& file, size_t padding = 64,
                                          bool v1 = true)
{
    static const char kTitle[] = "Velmorix tune";
    const size_t title_frame = 10 + 1 + sizeof kTitle - 1;
    const size_t body = title_frame + padding;
    std::vector<uint8_t> out = {'I', 'D', '3', 3, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7) out.push_back(static_cast<uint8_t>((body >> shift) & 0x7F));
    const size_t text = title_frame - 10;
    out.insert(out.end(), {'T', 'I', 'T', '2', 0, 0, 0, static_cast<uint8_t>(text), 0, 0, 0});
    out.insert(out.end(), kTitle, kTitle + sizeof kTitle - 1);
    out.resize(out.size() + padding, 0);
    out.insert(out.end(), file.begin(), file.end());
    if (!v1) return out;
    uint8_t tag[128] = {'T', 'A', 'G'};
    std::memcpy(tag + 3, kTitle, sizeof kTitle - 1);
    tag[127] = 255;  // no genre
    out.insert(out.end(), tag, tag + sizeof tag);
    return out;
}
