#include "zolt/dsp/BasicMixing.h"

#include "zolt/dsp/BasicMixingFpu.h"
#include "zolt/dsp/BasicMixingLog.h"

namespace zolt
{
namespace dsp
{

void BasicMixing::setup()
{
	use_instance().setup_internal();
}

bool BasicMixing::is_ready()
{
	return use_instance()._state.load(std::memory_order_acquire) == 1;
}

// The slots are written inside this construction only, which the language's initialisation of
// local statics guards: concurrent first callers wait until it is complete.
BasicMixing& BasicMixing::use_instance()
{
	static BasicMixing instance;
	return instance;
}

BasicMixing::BasicMixing()
: _state(0)
{
	setup_internal();
}

void BasicMixing::setup_internal()
{
	if (_state.load(std::memory_order_acquire) == 1)
	{
		return;
	}
	setup_fpu();
	ZOLT_DSP_LOG_SETUP("setup_internal(): Using classic FPU instruction set.");
	_state.store(1, std::memory_order_release);
	ZOLT_DSP_LOG_SETUP("setup_internal(): Mixing routines ready to use.");
}

void BasicMixing::setup_fpu()
{
#define ZOLT_DSP_MIXING_SET(name, form, params) name = &BasicMixingFpu::name;
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_SET)
#undef ZOLT_DSP_MIXING_SET
}

}  // namespace dsp
}  // namespace zolt
