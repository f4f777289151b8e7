// Kernel table for buffers that all start on a 16-byte boundary: the same slots as BasicMixing,
// filled with the vector kernels for aligned memory (BasicMixingSse) when the processor has
// SSE, with the scalar kernels otherwise. The strided operations (copy_1_ni1, copy_ni1_1,
// copy_nip_mip, mix_ni1_1, clear_nim) always keep the scalar kernels.
//
//   zolt::dsp::BasicMixingAlign::setup ();   // fills this table and BasicMixing
//   zolt::dsp::BasicMixingAlign::scale_1_vlr (data_ptr, nbr_spl, vol_beg, vol_end);
//
// Nothing tests the alignment: an unaligned buffer is the caller's fault.
#pragma once

#include "zolt/dsp/BasicMixingSlotList.h"

#include <atomic>
#include <cstdint>

namespace zolt
{
namespace archi
{
class CpuId;
}

namespace dsp
{

class BasicMixingAlignSeam;

class BasicMixingAlign
{
public:
	static void setup();
	static bool is_ready();
	static BasicMixingAlign& use_instance();

#define ZOLT_DSP_MIXING_SLOT(name, form, params) static inline void (*name) params = nullptr;
	ZOLT_DSP_MIXING_OPS(ZOLT_DSP_MIXING_SLOT)
#undef ZOLT_DSP_MIXING_SLOT

	BasicMixingAlign(const BasicMixingAlign&) = delete;
	BasicMixingAlign& operator=(const BasicMixingAlign&) = delete;

private:
	friend class BasicMixingAlignSeam;  // the tests' way to choose for another processor

	BasicMixingAlign();
	~BasicMixingAlign() = default;

	void setup_internal();
	void setup_internal(const archi::CpuId& cpu);
	static void setup_unaligned();
	static void setup_sse();

	std::atomic<int32_t> _state;  // 0: slots not filled, 1: filled
};

}  // namespace dsp
}  // namespace zolt
