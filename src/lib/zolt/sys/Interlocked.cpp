// The 128-bit forms use the processor's locked 16-byte compare-exchange (through libatomic,
// which picks cmpxchg16b at run time).

#include "zolt/sys/Interlocked.h"

#include <cstring>

namespace zolt
{
namespace sys
{

namespace
{

typedef unsigned __int128 U128;

static_assert(sizeof(Interlocked::Data128) == sizeof(U128), "Data128 must be 16 bytes");

inline U128 to_u128(const Interlocked::Data128& d)
{
	U128 v;
	std::memcpy(&v, d._data, sizeof(v));
	return v;
}

inline void from_u128(Interlocked::Data128& d, U128 v)
{
	std::memcpy(d._data, &v, sizeof(v));
}

inline volatile U128* as_u128(volatile Interlocked::Data128& dest)
{
	return reinterpret_cast<volatile U128*>(&dest);
}

}  // namespace

// clang notes that a 16-byte atomic exceeds its lock-free size (8 bytes without -mcx16) and goes
// through libatomic: that call is the one this file means to make, as said above.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Watomic-alignment"
#endif

void Interlocked::exchange_int128(Data128& old, volatile Data128& dest, const Data128& val)
{
	volatile U128* const p = as_u128(dest);
	const U128 nv = to_u128(val);

	// Both words read separately; a torn pair only makes the first swap fail, and every failed
	// swap hands back the value it found.
	U128 expected = (U128(__atomic_load_n(&dest._data[1], __ATOMIC_RELAXED)) << 64)
	              | U128(__atomic_load_n(&dest._data[0], __ATOMIC_RELAXED));
	while (!__atomic_compare_exchange_n(p, &expected, nv, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
	{
		continue;
	}
	from_u128(old, expected);
}

void Interlocked::compare_exchange_int128(Data128& old, volatile Data128& dest, const Data128& val, const Data128& comp)
{
	U128 expected = to_u128(comp);
	__atomic_compare_exchange_n(as_u128(dest), &expected, to_u128(val), false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	from_u128(old, expected);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // namespace sys
}  // namespace zolt
