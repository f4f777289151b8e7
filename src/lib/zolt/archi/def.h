// Fixed-size types of the installer's library.
#pragma once

#include <cstdint>

namespace zolt::archi {

typedef unsigned char UByte;
typedef int64_t Int64;

}  // namespace zolt::archi
