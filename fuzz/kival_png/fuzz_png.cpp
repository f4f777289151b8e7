// Random bytes through the PNG reader: a decoded bitmap has the size it reports, a refused one
// is empty.
#include "zolt/kival/Bitmap.h"
#include "zolt/kival/PngLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	zolt::kival::Bitmap bm;
	const bool ok = zolt::kival::PngLoader::read_png(bm, data, size);
	if (!ok && (bm.get_width() != 0 || bm.get_height() != 0))
	{
		std::abort();
	}
	uint32_t sum = 0;
	for (unsigned long i = 0; i < bm.get_width() * bm.get_height(); ++i)
	{
		sum += bm [i];
	}
	return int(sum & 0);
}
