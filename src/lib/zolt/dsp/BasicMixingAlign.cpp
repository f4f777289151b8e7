/*
 * Fills the aligned kernel table in two layers: first a full copy of the BasicMixing slots, then
 * vector kernels over some of them when the processor has SSE. The singleton's constructor does
 * this work, so first use from any entry point is enough.
 */
#include "zolt/dsp/BasicMixingAlign.h"

#include "zolt/archi/CpuId.h"
#include "zolt/archi/Vect128MemOpAlign.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingLog.h"
#include "zolt/dsp/BasicMixingSse.h"

namespace zolt
{
namespace dsp
{

void BasicMixingAlign::setup()
{
	use_instance().setup_internal();
}

bool BasicMixingAlign::is_ready()
{
	return use_instance()._state.load(std::memory_order_acquire) == 1;
}

// As for BasicMixing, the construction of the local static guards every write to the slots.
BasicMixingAlign& BasicMixingAlign::use_instance()
{
	static BasicMixingAlign instance;
	return instance;
}

BasicMixingAlign::BasicMixingAlign()
: _state(0)
{
	setup_internal();
}

void BasicMixingAlign::setup_internal()
{
	setup_internal(archi::CpuId::use_instance());
}

void BasicMixingAlign::setup_internal(const archi::CpuId& cpu)
{
	// setup() reaches this twice on first use, through the constructor and then directly; the
	// second pass stops here and leaves the slots untouched.
	if (_state.load(std::memory_order_acquire) == 1)
	{
		return;
	}
	setup_unaligned();
	if (cpu._sse)
	{
		ZOLT_DSP_LOG_SETUP("setup_internal(): Using SSE instruction set for aligned data.");
		setup_sse();
	}
	else if (cpu._altivec)
	{
		ZOLT_DSP_LOG_SETUP("setup_internal(): Using Altivec instruction set for aligned data.");
	}
	else
	{
		ZOLT_DSP_LOG_SETUP("setup_internal(): Using default instruction set for aligned data.");
	}
	// The release store comes after the last slot write, so a thread whose acquire load reads 1
	// also sees the filled slots.
	_state.store(1, std::memory_order_release);
	ZOLT_DSP_LOG_SETUP("setup_internal(): Mixing routines ready to use for aligned data.");
}

void BasicMixingAlign::setup_unaligned()
{
	// Must come before the copy, since the source slots are null until that set-up has run.
	BasicMixing::setup();
#define ZOLT_DSP_MIXING_SET(name, form, params) name = BasicMixing::name;
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_SET)
#undef ZOLT_DSP_MIXING_SET
}

void BasicMixingAlign::setup_sse()
{
	typedef BasicMixingSse<archi::Vect128MemOpAlign, archi::Vect128MemOpAlign> Sse;
#define ZOLT_DSP_MIXING_SET(name, form, params) ZOLT_DSP_MIXING_IF_V(form, name = &Sse::name;)
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_SET)
#undef ZOLT_DSP_MIXING_SET
}

}  // namespace dsp
}  // namespace zolt
