#include "zolt/archi/CpuId.h"

namespace zolt
{
namespace archi
{

CpuId::CpuId(x86::CpuIdx86::CpuIdFnc cpuid_fnc)
{
	reset_features();

	x86::CpuIdx86 probe;
	probe.collect_interesting_info(cpuid_fnc);
	if (probe._valid)
	{
		_mmx        = probe._mmx;
		_3dnow      = probe._3dnow;
		_sse        = probe._sse;
		_sse2       = probe._sse2;
		_sse3       = probe._sse3;
		_cmpxchg16b = probe._cmpxchg16b;
	}

	build_generic_flags();
}

// Concurrent first callers wait until the record is complete (initialisation of local statics).
const CpuId& CpuId::use_instance()
{
	static const CpuId instance;
	return instance;
}

void CpuId::reset_features()
{
	_vec_f32x2  = false;
	_vec_f32x4  = false;
	_vec_f64x2  = false;
	_cmpxchg16b = false;
	_altivec    = false;
	_mmx        = false;
	_3dnow      = false;
	_sse        = false;
	_sse2       = false;
	_sse3       = false;
}

void CpuId::build_generic_flags()
{
	_vec_f32x2 = _3dnow;
	_vec_f32x4 = _sse || _altivec;
	_vec_f64x2 = _sse2;
}

}  // namespace archi
}  // namespace zolt
