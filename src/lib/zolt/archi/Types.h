// Fixed-size integer types of the support library.
#pragma once

#include <cstdint>

namespace zolt
{
namespace archi
{

typedef uint8_t UByte;
typedef int64_t Int64;

}  // namespace archi
}  // namespace zolt
