/*
 * Checks how CPUID registers become feature flags, with a fake processor in place of the real
 * instruction. A test fills the global canned record and hands fake_cpuid to the class under test;
 * the fake answers from that record and logs each requested leaf in asked. Both are globals
 * because the callback's signature has no room for state. The last test works without the fake and
 * looks at the processor it runs on.
 */
#include "zolt/archi/CpuId.h"
#include "zolt/archi/x86/CpuIdx86.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using zolt::archi::CpuId;
using zolt::archi::x86::CpuIdx86;

// Canned answers of a processor's CPUID, and the leaves that were asked.
struct Canned
{
	uint32_t leaf1_ecx;
	uint32_t leaf1_edx;
	// Answer in EAX to leaf 0x80000000: the highest extended leaf the processor claims to have.
	uint32_t ext_max;
	uint32_t ext1_edx;
};

Canned canned;
std::vector<uint32_t> asked;

void fake_cpuid(int fnc_nbr, int& v_eax, int& v_ebx, int& v_ecx, int& v_edx)
{
	// Extended leaves have the top bit set and arrive as negative ints, so they are compared as
	// unsigned.
	const uint32_t leaf = uint32_t(fnc_nbr);
	asked.push_back(leaf);
	// Filler that stays in EAX for every leaf but 0x80000000.
	uint32_t a = 0xDEADBEEF;
	uint32_t c = 0;
	uint32_t d = 0;
	if (leaf == 1)
	{
		c = canned.leaf1_ecx;
		d = canned.leaf1_edx;
	}
	else if (leaf == 0x80000000u)
	{
		a = canned.ext_max;
	}
	else if (leaf == 0x80000001u)
	{
		d = canned.ext1_edx;
	}
	v_eax = int(a);
	v_ebx = int(0x12345678);
	v_ecx = int(c);
	v_edx = int(d);
}

const uint32_t MMX = 1u << 23;
const uint32_t SSE = 1u << 25;
const uint32_t SSE2 = 1u << 26;
const uint32_t SSE3 = 1u << 0;
const uint32_t CX16 = 1u << 13;
const uint32_t NOW3D = 1u << 31;

TEST(ZoltArchiCpuId, DecodesTheFeatureBitsOfCannedRegisters)
{
	struct Row
	{
		const char* what;
		Canned regs;
		// True when ext_max, taken as unsigned, is at least 0x80000001. A signed comparison would
		// wrongly rank 0x14 above that leaf.
		bool asks_ext1;
		// mmx, 3dnow, sse, sse2, sse3, cmpxchg16b, vec_f32x2, vec_f32x4, vec_f64x2
		bool flags [9];
	};
	// In these rows vec_f32x2 follows 3dnow, vec_f32x4 follows sse and vec_f64x2 follows sse2.
	// Several rows set the NOW3D bit but keep its leaf out of range, so the flag must stay false.
	const Row rows [] = {
		{ "nothing", { 0, 0, 0x80000000u, NOW3D }, false,
			{ false, false, false, false, false, false, false, false, false } },
		{ "everything", { SSE3 | CX16, MMX | SSE | SSE2, 0x80000001u, NOW3D }, true,
			{ true, true, true, true, true, true, true, true, true } },
		{ "SSE without SSE2", { 0, SSE, 0x80000000u, 0 }, false,
			{ false, false, true, false, false, false, false, true, false } },
		{ "highest extended leaf 0x80000000", { 0, MMX, 0x80000000u, NOW3D }, false,
			{ true, false, false, false, false, false, false, false, false } },
		{ "extended leaves up to 0x80000008", { SSE3, SSE | SSE2, 0x80000008u, NOW3D }, true,
			{ false, true, true, true, true, false, true, true, true } },
		{ "highest extended leaf below 0x80000000", { 0, 0, 0x14u, NOW3D }, false,
			{ false, false, false, false, false, false, false, false, false } },
		{ "highest extended leaf with the sign bit", { CX16, 0, 0xFFFFFFFFu, NOW3D }, true,
			{ false, true, false, false, false, true, true, false, false } },
		{ "every other bit set", { ~(SSE3 | CX16), ~(MMX | SSE | SSE2), 0x80000001u, ~NOW3D }, true,
			{ false, false, false, false, false, false, false, false, false } },
	};
	for (const Row& r : rows)
	{
		canned = r.regs;
		// The log grows with every call, so it is emptied before each row.
		asked.clear();
		const CpuId cpu(&fake_cpuid);
		const bool got [9] = { cpu._mmx, cpu._3dnow, cpu._sse, cpu._sse2, cpu._sse3, cpu._cmpxchg16b,
		                       cpu._vec_f32x2, cpu._vec_f32x4, cpu._vec_f64x2 };
		for (int i = 0; i < 9; ++i)
		{
			EXPECT_EQ(got [i], r.flags [i]) << r.what << ", flag " << i;
		}
		EXPECT_FALSE(cpu._altivec) << r.what;
		const std::vector<uint32_t> leaves = r.asks_ext1
			? std::vector<uint32_t> { 1, 0x80000000u, 0x80000001u }
			: std::vector<uint32_t> { 1, 0x80000000u };
		// Comparing whole vectors also checks the order of the leaves and that none is asked
		// twice.
		EXPECT_EQ(asked, leaves) << r.what;
	}
}

TEST(ZoltArchiCpuId, ProbeRecordStartsEmpty)
{
	const CpuIdx86 probe;
	EXPECT_FALSE(probe._valid || probe._mmx || probe._3dnow || probe._sse || probe._sse2
	             || probe._sse3 || probe._cmpxchg16b);
	EXPECT_TRUE(probe.has_cpuid());

	CpuIdx86 run;
	canned = Canned { 0, 0, 0, 0 };
	run.collect_interesting_info(&fake_cpuid);
	// The record becomes valid once it has been collected, even when the processor reports no
	// feature at all.
	EXPECT_TRUE(run._valid);
}

TEST(ZoltArchiCpuId, ResetThenGenericFlagsLeavesEverythingFalse)
{
	canned = Canned { SSE3 | CX16, MMX | SSE | SSE2, 0x80000001u, NOW3D };
	CpuId cpu(&fake_cpuid);
	ASSERT_TRUE(cpu._vec_f32x4);
	// Set by hand because the fake never yields it; otherwise the reset would have nothing to
	// clear here.
	cpu._altivec = true;
	cpu.reset_features();
	cpu.build_generic_flags();
	const bool all [10] = { cpu._vec_f32x2, cpu._vec_f32x4, cpu._vec_f64x2, cpu._cmpxchg16b, cpu._altivec,
	                        cpu._mmx, cpu._3dnow, cpu._sse, cpu._sse2, cpu._sse3 };
	for (bool f : all)
	{
		EXPECT_FALSE(f);
	}

	// All other flags are still false from the reset, so vec_f32x4 can only come from this one.
	cpu._altivec = true;
	cpu.build_generic_flags();
	EXPECT_TRUE(cpu._vec_f32x4);  // AltiVec counts as four-float vectors too
}

TEST(ZoltArchiCpuId, ProcessRecordIsOneObjectWithThisProcessorsFlags)
{
	const CpuId& a = CpuId::use_instance();
	const CpuId& b = CpuId::use_instance();
	EXPECT_EQ(&a, &b);
	// Every x86-64 processor has SSE and SSE2.
	EXPECT_TRUE(a._sse);
	EXPECT_TRUE(a._sse2);
	EXPECT_TRUE(a._vec_f32x4);
	EXPECT_TRUE(a._vec_f64x2);
	// These three features differ between machines, so a fresh record is compared with the shared
	// one instead of with fixed values.
	const CpuId fresh;
	EXPECT_EQ(fresh._sse3, a._sse3);
	EXPECT_EQ(fresh._cmpxchg16b, a._cmpxchg16b);
	EXPECT_EQ(fresh._3dnow, a._3dnow);
}

}  // namespace
