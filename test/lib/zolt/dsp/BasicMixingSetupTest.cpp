#include "zolt/archi/CpuId.h"
#include "zolt/archi/Vect128MemOpAlign.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"
#include "zolt/dsp/BasicMixingFpu.h"
#include "zolt/dsp/BasicMixingSse.h"
#include "zolt/zdbg/LogMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace zolt
{
namespace dsp
{

// Runs the aligned table's set-up again, as on a processor with the given features.
class BasicMixingAlignSeam
{
public:
	static void setup_as(const archi::CpuId& cpu)
	{
		BasicMixingAlign& table = BasicMixingAlign::use_instance();
		table._state.store(0);
		table.setup_internal(cpu);
	}
};

namespace test
{
namespace
{

typedef BasicMixingSse<archi::Vect128MemOpAlign, archi::Vect128MemOpAlign> Sse;

// Log lines through the manager's host-callback mode: "LEVEL|text|source", the source from its
// "src/" on (the build may name it from another folder).
std::vector<std::string> log_lines;

// "file, Mmm dd yyyy" with the compile date of the library's file as "file, DATE": a build that
// runs past midnight compiles the library and this test on different days.
std::string without_date(const std::string& file)
{
	const size_t pos = file.rfind(", ");
	if (pos == std::string::npos || file.size() - pos != 2 + 11)
	{
		return file;
	}
	const std::string d = file.substr(pos + 2);
	const auto digit = [](char c) { return c >= '0' && c <= '9'; };
	const bool shaped = std::isupper(static_cast<unsigned char>(d [0])) && std::islower(static_cast<unsigned char>(d [1]))
		&& std::islower(static_cast<unsigned char>(d [2])) && d [3] == ' ' && (d [4] == ' ' || digit(d [4])) && digit(d [5])
		&& d [6] == ' ' && digit(d [7]) && digit(d [8]) && digit(d [9]) && digit(d [10]);
	return shaped ? file.substr(0, pos) + ", DATE" : file;
}
int nbr_flushed = 0;  // lines written otherwise than into the cache

int capture_log(int cmd, void* data_ptr)
{
	if (cmd == zdbg::LogMgr::Command_LOG)
	{
		const auto& rec = *static_cast<const zdbg::LogMgr::PluginLogRecord*>(data_ptr);
		nbr_flushed += (rec._cache_flag == 1) ? 0 : 1;
		const std::string file(rec._file_0);
		const size_t src_pos = file.find("src/");
		log_lines.push_back(std::string(zdbg::LogMgr::get_level_text(zdbg::Debugger::Level(rec._level)))
			+ "|" + rec._msg_0 + "|" + without_date(file.substr(src_pos == std::string::npos ? 0 : src_pos)));
	}
	return 0;
}

void capture_logs()
{
	zdbg::LogMgr::create_as_plugin("test", &capture_log);
	log_lines.clear();
	nbr_flushed = 0;
}

// Slots equal to the kernels of their kinds: 'f' scalar, 'v' vector, '0' null, '?' other.
std::string slot_kinds_align()
{
	std::string kinds;
#define ZW_KIND(name, form, params) \
	kinds += (BasicMixingAlign::name == nullptr) ? '0' \
		: (BasicMixingAlign::name == &BasicMixingFpu::name) ? 'f' \
		: ZOLT_DSP_MIXING_IF_V(form, (BasicMixingAlign::name == &Sse::name) ? 'v' :) '?';
	ZOLT_DSP_MIXING_OPS(ZW_KIND)
#undef ZW_KIND
	return kinds;
}

std::string slot_kinds_unaligned()
{
	std::string kinds;
#define ZW_KIND(name, form, params) \
	kinds += (BasicMixing::name == nullptr) ? '0' : (BasicMixing::name == &BasicMixingFpu::name) ? 'f' : '?';
	ZOLT_DSP_MIXING_OPS(ZW_KIND)
#undef ZW_KIND
	return kinds;
}

// What the aligned slots hold with SSE: the vector kernel, save the strided operations.
std::string expected_kinds_sse()
{
	std::string kinds;
#define ZW_KIND_V(name) kinds += 'v';
#define ZW_KIND_S(name) kinds += 'f';
#define ZW_KIND(name, form, params) ZW_KIND_##form(name)
	ZOLT_DSP_MIXING_OPS(ZW_KIND)
#undef ZW_KIND
#undef ZW_KIND_V
#undef ZW_KIND_S
	return kinds;
}

TEST(ZoltDspBasicMixingSetup, NoSlotIsNullAndTheStridedSlotsStayScalar)
{
	BasicMixingAlign::setup();
	ASSERT_TRUE(BasicMixing::is_ready());
	ASSERT_TRUE(BasicMixingAlign::is_ready());
	EXPECT_EQ(slot_kinds_unaligned(), std::string(108, 'f'));
	ASSERT_TRUE(archi::CpuId::use_instance()._sse);  // the x86-64 baseline
	const std::string kinds = expected_kinds_sse();
	EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'f'), 5);
	EXPECT_EQ(slot_kinds_align(), kinds);
	EXPECT_EQ(BasicMixingAlign::copy_nip_mip, &BasicMixingFpu::copy_nip_mip);
	EXPECT_EQ(BasicMixingAlign::clear_nim, &BasicMixingFpu::clear_nim);
	EXPECT_EQ(BasicMixingAlign::scale_1_vlr, &Sse::scale_1_vlr);
}

// A second set-up (a second plug-in instance) leaves the slots as they are.
TEST(ZoltDspBasicMixingSetup, LaterSetUpsWriteNothing)
{
	BasicMixingAlign::setup();
	BasicMixingAlign::copy_1_1 = &BasicMixingFpu::copy_1_1;
	BasicMixing::mix_1_1 = &BasicMixingFpu::copy_1_1;
	BasicMixingAlign::setup();
	BasicMixing::setup();
	EXPECT_EQ(BasicMixingAlign::copy_1_1, &BasicMixingFpu::copy_1_1);
	EXPECT_EQ(BasicMixing::mix_1_1, &BasicMixingFpu::copy_1_1);
	BasicMixingAlign::copy_1_1 = &Sse::copy_1_1;
	BasicMixing::mix_1_1 = &BasicMixingFpu::mix_1_1;
}

archi::CpuId cpu_with(bool sse, bool altivec)
{
	archi::CpuId cpu;
	cpu.reset_features();
	cpu._sse = sse;
	cpu._altivec = altivec;
	cpu.build_generic_flags();
	return cpu;
}

TEST(ZoltDspBasicMixingSetup, EachFeatureAnswerChoosesItsKernels)
{
	BasicMixingAlign::setup();
	struct Answer
	{
		bool sse;
		bool altivec;
		const char* line;
		bool vector;
	};
	const Answer answers [] = {
		{ false, false, "setup_internal(): Using default instruction set for aligned data.", false },
		{ false, true,  "setup_internal(): Using Altivec instruction set for aligned data.", false },
		{ true,  false, "setup_internal(): Using SSE instruction set for aligned data.", true },
		{ true,  true,  "setup_internal(): Using SSE instruction set for aligned data.", true },
	};
	for (const Answer& a : answers)
	{
		capture_logs();
		BasicMixingAlignSeam::setup_as(cpu_with(a.sse, a.altivec));
		EXPECT_EQ(slot_kinds_align(), a.vector ? expected_kinds_sse() : std::string(108, 'f'));
		if (!a.vector)
		{
			// Without SSE every aligned slot is the unaligned one.
#define ZW_SAME(name, form, params) EXPECT_EQ(BasicMixingAlign::name, BasicMixing::name) << #name;
			ZOLT_DSP_MIXING_OPS(ZW_SAME)
#undef ZW_SAME
		}
		ASSERT_EQ(log_lines.size(), 2u);
		EXPECT_EQ(nbr_flushed, 0);
		EXPECT_EQ(log_lines [0], std::string("INFO|") + a.line + "|src/lib/zolt/dsp/BasicMixingAlign.cpp, DATE");
		EXPECT_EQ(log_lines [1], "INFO|setup_internal(): Mixing routines ready to use for aligned data."
			"|src/lib/zolt/dsp/BasicMixingAlign.cpp, DATE");
		EXPECT_TRUE(BasicMixingAlign::is_ready());
	}
	BasicMixingAlignSeam::setup_as(archi::CpuId::use_instance());
	EXPECT_EQ(slot_kinds_align(), expected_kinds_sse());
}

// In a fresh process (the death test's child runs this program again): the first set-up logs
// its four lines, the FPU line first; later calls write and log nothing.
int first_setup_in_child()
{
	capture_logs();
	BasicMixingAlign::setup();
	BasicMixingAlign::setup();
	BasicMixing::setup();
	const bool ready = BasicMixingAlign::is_ready() && BasicMixing::is_ready();
	const std::string file_u = "|src/lib/zolt/dsp/BasicMixing.cpp, DATE";
	const std::string file_a = "|src/lib/zolt/dsp/BasicMixingAlign.cpp, DATE";
	const std::vector<std::string> expected = {
		"INFO|setup_internal(): Using classic FPU instruction set." + file_u,
		"INFO|setup_internal(): Mixing routines ready to use." + file_u,
		"INFO|setup_internal(): Using SSE instruction set for aligned data." + file_a,
		"INFO|setup_internal(): Mixing routines ready to use for aligned data." + file_a,
	};
	for (const std::string& l : log_lines)
	{
		std::cerr << l << "\n";
	}
	return (ready && log_lines == expected && nbr_flushed == 0) ? 0 : 1;
}

TEST(ZoltDspBasicMixingSetup, FirstSetUpLogsFourLinesOnce)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(std::exit(first_setup_in_child()), ::testing::ExitedWithCode(0), "");
}

int is_ready_first_in_child()
{
	const bool before = BasicMixingAlign::scale_1_vlr == nullptr && BasicMixing::copy_1_1 == nullptr;
	const bool ready = BasicMixingAlign::is_ready();
	const bool filled = slot_kinds_unaligned() == std::string(108, 'f')
		&& slot_kinds_align() == expected_kinds_sse();
	return (before && ready && filled) ? 0 : 1;
}

TEST(ZoltDspBasicMixingSetup, IsReadyBeforeAnySetUpFillsTheTables)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(std::exit(is_ready_first_in_child()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace test
}  // namespace dsp
}  // namespace zolt
