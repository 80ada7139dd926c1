// The opening every decoder class with an open() shares: made over a file it then owns, then opened.
#pragma once

#include <cstdio>
#include <memory>
#include <new>

#include "sound/stream_decoder.h"

// A DecoderT(file) whose open() gives the code; null with the code on failure, the file closed then too
// (by the decoder, or here when there is no memory for one).
template <class DecoderT>
std::unique_ptr<StreamDecoderI> open_owning_decoder(std::FILE* file, DecoderCode& code)
{
    std::unique_ptr<DecoderT> decoder(new (std::nothrow) DecoderT(file));
    if (!decoder) {
        std::fclose(file);
        code = DecoderCode::memory;
        return nullptr;
    }
    code = decoder->open();
    if (code != DecoderCode::ok) return nullptr;
    return decoder;
}
