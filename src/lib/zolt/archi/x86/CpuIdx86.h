// Feature probe of x86 processors through the CPUID instruction. The probe's decoding reads the
// registers through a CPUID function, the processor's own by default.
#pragma once

namespace zolt
{
namespace archi
{
namespace x86
{

class CpuIdx86
{
public:
	// Executes CPUID for a leaf and gives EAX, EBX, ECX and EDX.
	typedef void (*CpuIdFnc)(int fnc_nbr, int& v_eax, int& v_ebx, int& v_ecx, int& v_edx);

	CpuIdx86() = default;

	bool has_cpuid() const;
	static void call_cpuid(int fnc_nbr, int& v_eax, int& v_ebx, int& v_ecx, int& v_edx);

	// Leaf 1: EDX bit 23 MMX, 25 SSE, 26 SSE2; ECX bit 0 SSE3, 13 CMPXCHG16B. Leaf 0x80000001,
	// asked only when leaf 0x80000000 reports a higher extended leaf: EDX bit 31 3DNow!.
	void collect_interesting_info(CpuIdFnc cpuid_fnc = &call_cpuid);

	bool _valid = false;
	bool _mmx = false;
	bool _3dnow = false;
	bool _sse = false;
	bool _sse2 = false;
	bool _sse3 = false;
	bool _cmpxchg16b = false;
};

}  // namespace x86
}  // namespace archi
}  // namespace zolt
