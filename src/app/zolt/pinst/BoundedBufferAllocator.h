// The array buffers of one script boot, counted against V8Wrapper::_buffer_limit bytes together.
// A buffer that would pass the bound is refused (the script sees a RangeError) and the limit is
// reached (the script is terminated). Compiled without RTTI, as the script engine is.
#pragma once

#include "zolt/pinst/V8Wrapper.h"

#include <memory>

#include <v8.h>

namespace zolt::pinst {

std::unique_ptr<v8::ArrayBuffer::Allocator> make_bounded_buffer_allocator(V8Wrapper::Limits& limits);

}  // namespace zolt::pinst
