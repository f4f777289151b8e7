#pragma once

#include "direzi/AlphaRGB.h"

namespace direzi {

class RenderingBufferInterface;

// Writes the colour word (all four bytes) into every pixel of the buffer.
void direzi_fnc_fill_buffer(RenderingBufferInterface& rend_buf, AlphaRGB color);

}  // namespace direzi
