// Memory access of four 32-bit floats (128 bits) at an address that is a multiple of 16 bytes.
#pragma once

#include <xmmintrin.h>

namespace zolt
{
namespace archi
{

class Vect128MemOpAlign
{
public:
	static inline __m128 load_f32(const void* ptr)
	{
		return _mm_load_ps(static_cast<const float*>(ptr));
	}

	static inline void store_f32(void* ptr, __m128 val)
	{
		_mm_store_ps(static_cast<float*>(ptr), val);
	}
};

}  // namespace archi
}  // namespace zolt
