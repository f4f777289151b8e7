// Kernel table for buffers of any float alignment: one public function pointer per block-mixing
// operation (the list in BasicMixingSlotList.h), called like a static function:
//
//   zolt::dsp::BasicMixing::setup ();   // once, before the first kernel call
//   zolt::dsp::BasicMixing::copy_1_1 (dst_ptr, src_ptr, nbr_spl);
//
// The slots always hold the scalar kernels (BasicMixingFpu). They are null until the set-up
// has run; the set-up runs once per process, on the first call of setup(), is_ready() or
// use_instance(), from any thread. Afterwards any thread may call any slot.
#pragma once

#include "zolt/dsp/BasicMixingSlotList.h"

#include <atomic>
#include <cstdint>

namespace zolt
{
namespace dsp
{

class BasicMixing
{
public:
	static void setup();
	static bool is_ready();
	static BasicMixing& use_instance();

#define ZOLT_DSP_MIXING_SLOT(name, form, params) static inline void (*name) params = nullptr;
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_SLOT)
#undef ZOLT_DSP_MIXING_SLOT

	BasicMixing(const BasicMixing&) = delete;
	BasicMixing& operator=(const BasicMixing&) = delete;

private:
	BasicMixing();
	~BasicMixing() = default;

	void setup_internal();
	static void setup_fpu();

	std::atomic<int32_t> _state;  // 0: slots not filled, 1: filled
};

}  // namespace dsp
}  // namespace zolt
