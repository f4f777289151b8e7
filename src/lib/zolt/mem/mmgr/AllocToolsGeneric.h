// Element construction on raw storage.
#pragma once

#include <new>

namespace zolt
{
namespace mem
{
namespace mmgr
{

template <class T>
class AllocToolsGeneric
{
public:
	// Value-initialises n elements in place.
	static void init_zone(T* ptr, long n)
	{
		for (long i = 0; i < n; ++i)
		{
			new (ptr + i) T();
		}
	}

	// Copy-constructs dst[i] from src[i], ascending.
	static void copy_zone(T* dst, const T* src, long n)
	{
		for (long i = 0; i < n; ++i)
		{
			new (dst + i) T(src[i]);
		}
	}
};

}  // namespace mmgr
}  // namespace mem
}  // namespace zolt
