// Buffers and the table of every block-mixing operation, shared by the kernel tests.
//
// An Io holds eight 16-byte-aligned buffers (four outputs, four inputs) of noise with guard
// values around each, the frame count and the scalars. A Case runs one operation on an Io
// through either table, either kernel class, or through its model: the per-frame formula
// written out plainly, with the gains of the scalar ramps or, when io.vec is set, those of the
// vector kernels' ramps (groups of four frames advanced together, then the rest).
#pragma once

#include "zolt/dsp/StereoLevel.h"

#include <cstdint>
#include <vector>

namespace zolt
{
namespace dsp
{
namespace test
{

class Io
{
public:
	static constexpr long MAX_SPL = 1024;
	static constexpr long GUARD   = 16;                 // floats before and after each buffer
	static constexpr long LEN     = MAX_SPL * 5 + 16;   // floats per buffer
	static constexpr long STRIDE  = GUARD + LEN + GUARD;
	static constexpr int  NBR_BUF = 8;
	static constexpr float GUARD_VAL = 7777.0f;

	// equal_ends: every ramp ends where it starts (the automatic forms take their constant path).
	Io(long nbr_spl, uint32_t seed, bool equal_ends);
	Io(const Io&) = delete;
	Io& operator=(const Io&) = delete;

	bool same_memory(const Io& other) const;
	bool guards_intact() const;
	long first_difference(const Io& other) const;   // float index in the memory, -1 if none
	float max_abs_difference(const Io& other) const;

	float* d [4];
	const float* s [4];
	float* s_w [4];        // the inputs, writable for set-up
	long n;
	bool vec = false;      // the model follows the vector kernels' ramps and orders
	float f [4];
	StereoLevel lv [2];
	int ch [3] = { 3, 4, 2 };

private:
	std::vector<float> _mem;
	float* _base;
};

class Case
{
public:
	typedef void (*Run)(Io& io);

	const char* name;
	Run slot;        // through BasicMixing
	Run slot_align;  // through BasicMixingAlign
	Run fpu;         // BasicMixingFpu
	Run sse;         // BasicMixingSse, null for the strided operations
	Run model;

	// With 4 frames or more the vector kernel's ramp (when its ends differ) or its order of
	// additions may differ from the scalar kernel's.
	bool vec_ramp() const;
	bool vec_order() const;
};

const std::vector<Case>& all_cases();

}  // namespace test
}  // namespace dsp
}  // namespace zolt
