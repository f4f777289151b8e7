// The processor's instruction-set extensions, probed once per process on first use and only
// read afterwards. Clients read the flags directly:
//
//   if (zolt::archi::CpuId::use_instance()._sse) { ... }
//
// The first three flags are generic ones, derived from the specific flags that follow them.
#pragma once

#include "zolt/archi/x86/CpuIdx86.h"

namespace zolt
{
namespace archi
{

class CpuId
{
public:
	// Probes the processor, or decodes what the given CPUID function answers.
	explicit CpuId(x86::CpuIdx86::CpuIdFnc cpuid_fnc = &x86::CpuIdx86::call_cpuid);
	~CpuId() = default;

	static const CpuId& use_instance();

	void reset_features();
	void build_generic_flags();

	bool _vec_f32x2;   // vectors of two 32-bit floats: 3DNow!
	bool _vec_f32x4;   // vectors of four 32-bit floats: SSE or AltiVec
	bool _vec_f64x2;   // vectors of two 64-bit floats: SSE2
	bool _cmpxchg16b;
	bool _altivec;     // never set on x86
	bool _mmx;
	bool _3dnow;
	bool _sse;
	bool _sse2;
	bool _sse3;
};

}  // namespace archi
}  // namespace zolt
