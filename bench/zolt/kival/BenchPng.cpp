// Decoding speed of the installer's PNG reader: a 512 × 512 picture, 8-bit RGBA and 8-bit RGB
// with alpha filled in, from memory. MB/s counts the decoded pixels (4 bytes each).
#include "zolt/kival/Bitmap.h"
#include "zolt/kival/PngLoader.h"

// The PNG writer of the tests.
#include "../../../test/lib/zolt/kival/PngFixtures.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <vector>

namespace
{

// A picture with gradients and some noise, so that the filters and the compressor have work.
std::vector<uint8_t> make_png(int colour_type)
{
	const int w = 512;
	const int h = 512;
	const int channels = colour_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
	std::vector<std::vector<uint8_t>> rows(h, std::vector<uint8_t>(size_t(w * channels)));
	uint32_t seed = 12345;
	for (int y = 0; y < h; ++y)
	{
		for (int x = 0; x < w; ++x)
		{
			seed = seed * 1664525u + 1013904223u;
			uint8_t* p = rows [size_t(y)].data() + x * channels;
			p [0] = uint8_t(x / 2);
			p [1] = uint8_t(y / 2);
			p [2] = uint8_t((x + y) / 4 + (seed >> 29));
			if (channels == 4)
			{
				p [3] = uint8_t(255 - (x ^ y) / 8);
			}
		}
	}
	zolt::kival::test::PngLayout layout;
	layout.width = w;
	layout.height = h;
	layout.colour_type = colour_type;
	layout.rows = rows;
	return zolt::kival::test::encode_png(layout);
}

void decode(benchmark::State& state, int colour_type)
{
	const std::vector<uint8_t> file = make_png(colour_type);
	zolt::kival::Bitmap bm;
	for (auto _ : state)
	{
		const bool ok = zolt::kival::PngLoader::read_png(bm, file.data(), file.size());
		benchmark::DoNotOptimize(ok);
		benchmark::DoNotOptimize(bm.data());
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
	state.counters ["file_bytes"] = double(file.size());
}

void BM_PngDecode512Rgba(benchmark::State& state) { decode(state, PNG_COLOR_TYPE_RGB_ALPHA); }
void BM_PngDecode512Rgb(benchmark::State& state) { decode(state, PNG_COLOR_TYPE_RGB); }

}  // namespace

BENCHMARK(BM_PngDecode512Rgba)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecode512Rgb)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
