/*
 * Turns CPUID register values into feature flags, taking them from whatever function the decoder
 * is handed, so prepared answers can be decoded as well as the processor's own.
 */
#include "zolt/archi/x86/CpuIdx86.h"

#include <cpuid.h>

#include <cstdint>

namespace zolt
{
namespace archi
{
namespace x86
{

namespace
{

bool bit(int reg, int pos)
{
	// Shifting as unsigned keeps the sign out of it: 0x80000000 at position 31 gives exactly 1.
	return ((static_cast<uint32_t>(reg) >> pos) & 1u) != 0;
}

}  // namespace

bool CpuIdx86::has_cpuid() const
{
	return true;
}

void CpuIdx86::call_cpuid(int fnc_nbr, int& v_eax, int& v_ebx, int& v_ecx, int& v_edx)
{
	unsigned int a = 0;
	unsigned int b = 0;
	unsigned int c = 0;
	unsigned int d = 0;
	__cpuid(static_cast<unsigned int>(fnc_nbr), a, b, c, d);
	v_eax = static_cast<int>(a);
	v_ebx = static_cast<int>(b);
	v_ecx = static_cast<int>(c);
	v_edx = static_cast<int>(d);
}

void CpuIdx86::collect_interesting_info(CpuIdFnc cpuid_fnc)
{
	_valid = true;

	int v_eax = 0;
	int v_ebx = 0;
	int v_ecx = 0;
	int v_edx = 0;
	cpuid_fnc(1, v_eax, v_ebx, v_ecx, v_edx);
	_mmx        = bit(v_edx, 23);
	_sse        = bit(v_edx, 25);
	_sse2       = bit(v_edx, 26);
	_sse3       = bit(v_ecx, 0);
	_cmpxchg16b = bit(v_ecx, 13);

	const uint32_t ext_leaf = 0x80000000u;
	cpuid_fnc(static_cast<int>(ext_leaf), v_eax, v_ebx, v_ecx, v_edx);
	// Compared as unsigned because extended leaf numbers are negative as int. An answer of
	// 0x80000000 or lower skips the second query and leaves _3dnow as it was.
	if (static_cast<uint32_t>(v_eax) > ext_leaf)
	{
		cpuid_fnc(static_cast<int>(ext_leaf + 1), v_eax, v_ebx, v_ecx, v_edx);
		_3dnow = bit(v_edx, 31);
	}
}

}  // namespace x86
}  // namespace archi
}  // namespace zolt
