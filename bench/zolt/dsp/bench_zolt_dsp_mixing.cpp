// The block-mixing library's kernels on 16-byte-aligned blocks of 64, 256 and 1024 frames:
// every operation of the aligned table as zolt/Fpu/<kernel> (scalar) and zolt/Sse/<kernel>
// (vector), and in the same run the synthesizer library's kernels of the same name, where it
// has them, as dsp/Plain/<kernel> and dsp/Sse/<kernel>. The summary after the run gives the
// time ratios scalar / vector of both libraries.
//
// Denormals are flushed to zero for the whole run, so that repeated in-place scaling and
// mixing time the kernels and not the processor's denormal assists.

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/StereoLevel.h"
#include "zolt/archi/Vect128MemOpAlign.h"
#include "zolt/dsp/BasicMixingAlign.h"
#include "zolt/dsp/BasicMixingFpu.h"
#include "zolt/dsp/BasicMixingSse.h"
#include "zolt/dsp/BasicMixingSlotList.h"
#include "zolt/dsp/StereoLevel.h"

#include <benchmark/benchmark.h>

#include <xmmintrin.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>

namespace
{

typedef zolt::dsp::BasicMixingFpu ZFpu;
typedef zolt::dsp::BasicMixingSse<zolt::archi::Vect128MemOpAlign, zolt::archi::Vect128MemOpAlign> ZSse;

constexpr long MAX_SPL = 1024;
alignas(64) float bufs [8] [MAX_SPL * 4];

void init_buffers()
{
	for (int b = 0; b < 8; ++b)
	{
		for (long i = 0; i < MAX_SPL * 4; ++i)
		{
			bufs [b] [i] = 0.5f - 0.01f * float((i * (b + 3)) % 97);
		}
	}
}

// Arguments by parameter type: outputs from the first four buffers, inputs from the last
// four, the frame count, gains near 1 with ramps whose ends differ, channel counts 2.
class ArgGen
{
public:
	explicit ArgGen(long n) : _n(n) {}

	template <class T>
	T get()
	{
		if constexpr (std::is_same_v<T, float*>)
		{
			return bufs [(_nbr_dst++) % 4];
		}
		else if constexpr (std::is_same_v<T, const float*>)
		{
			return bufs [4 + (_nbr_src++) % 4];
		}
		else if constexpr (std::is_same_v<T, long>)
		{
			return _n;
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			static const float vals [4] = { 0.999f, 1.001f, 0.998f, 1.002f };
			return vals [(_nbr_flt++) % 4];
		}
		else if constexpr (std::is_same_v<T, int>)
		{
			return 2;
		}
		else if constexpr (std::is_same_v<T, const zolt::dsp::StereoLevel&>)
		{
			static const zolt::dsp::StereoLevel lvl [2] = { { 0.9f, 0.1f, 0.05f, 0.95f }, { 0.95f, 0.05f, 0.1f, 0.9f } };
			return lvl [(_nbr_lvl++) % 2];
		}
		else
		{
			static_assert(std::is_same_v<T, const dsp::StereoLevel&>);
			static const dsp::StereoLevel lvl [2] = { { 0.9f, 0.1f, 0.05f, 0.95f }, { 0.95f, 0.05f, 0.1f, 0.9f } };
			return lvl [(_nbr_lvl++) % 2];
		}
	}

private:
	long _n;
	int _nbr_dst = 0;
	int _nbr_src = 0;
	int _nbr_flt = 0;
	int _nbr_lvl = 0;
};

template <class... A>
void add_bench(const std::string& name, void (*fnc)(A...))
{
	benchmark::RegisterBenchmark(name.c_str(), [fnc](benchmark::State& state) {
		ArgGen gen(long(state.range(0)));
		const std::tuple<A...> args { gen.template get<A>()... };
		for (auto _ : state)
		{
			std::apply(fnc, args);
			benchmark::ClobberMemory();
		}
		state.SetItemsProcessed(state.iterations() * state.range(0));
	})->Arg(64)->Arg(256)->Arg(1024);
}

// The synthesizer library's kernel of the same name, where it has one.
#define ZW_DSP_PROBE(name, form, params) \
	template <class T> \
	void add_dsp_##name(const char* prefix) \
	{ \
		if constexpr (requires { &T::name; }) \
		{ \
			add_bench(std::string(prefix) + #name, &T::name); \
		} \
	}
ZOLT_DSP_MIXING_OPS(ZW_DSP_PROBE)
#undef ZW_DSP_PROBE

void register_all()
{
#define ZW_REG(name, form, params) \
	ZOLT_DSP_MIXING_IF_V(form, \
		add_bench("zolt/Fpu/" #name, &ZFpu::name); \
		add_bench("zolt/Sse/" #name, &ZSse::name); \
		add_dsp_##name<dsp::BasicMixing>("dsp/Plain/"); \
		add_dsp_##name<dsp::BasicMixingSseGccAlign>("dsp/Sse/"); \
	)
	ZOLT_DSP_MIXING_OPS(ZW_REG)
#undef ZW_REG
}

// Collects the processor time per iteration of every run (the machine may be shared) and
// prints the scalar / vector ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		ConsoleReporter::ReportRuns(runs);
		for (const Run& r : runs)
		{
			_times [r.benchmark_name()] = r.GetAdjustedCPUTime();
		}
	}

	void Finalize() override
	{
		ConsoleReporter::Finalize();
		zolt::dsp::BasicMixingAlign::setup();
		std::printf("\nthe aligned table holds the %s kernels\n",
			(zolt::dsp::BasicMixingAlign::copy_1_1_v == &ZSse::copy_1_1_v) ? "vector" : "scalar");
		std::printf("time ratio scalar / vector (higher: vector faster)\n");
		std::printf("  %-34s %10s %10s\n", "kernel/frames", "zolt", "dsp");
		for (const auto& [name, t] : _times)
		{
			if (name.rfind("zolt/Fpu/", 0) != 0)
			{
				continue;
			}
			const std::string key = name.substr(9);
			std::printf("  %-34s %10s %10s\n", key.c_str(),
				ratio(t, "zolt/Sse/" + key).c_str(), ratio("dsp/Plain/" + key, "dsp/Sse/" + key).c_str());
		}
	}

private:
	std::string ratio(double t, const std::string& vec) const
	{
		const auto it = _times.find(vec);
		if (it == _times.end() || it->second <= 0.0)
		{
			return "-";
		}
		char buf [32];
		std::snprintf(buf, sizeof(buf), "%.2f", t / it->second);
		return buf;
	}

	std::string ratio(const std::string& sca, const std::string& vec) const
	{
		const auto it = _times.find(sca);
		return (it == _times.end()) ? std::string("-") : ratio(it->second, vec);
	}

	std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv)
{
	_mm_setcsr(_mm_getcsr() | 0x8040);  // flush to zero, denormals are zero
	init_buffers();
	register_all();
	benchmark::Initialize(&argc, argv);
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	return 0;
}
