// Compares what a window context drew with a stored PNG under golden/, or writes that PNG
// when ZOLT_KIVAL_GOLDEN_WRITE is set; any channel may differ by at most the tolerance.
#pragma once

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/opengl/OpenGLContext.h"

#include "platform/cocoa/WindowServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zolt::kival::test
{

// Compares 0xRRGGBB pixels, rows top down, with the PNG at path, or writes them there when the
// environment variable write_var is set.
inline void check_golden_pixels(const std::vector<uint32_t>& rgb, int width, int height, const std::string& path,
                                const char* write_var, int tolerance)
{
	std::string err;
	if (std::getenv(write_var) != nullptr)
	{
		ASSERT_TRUE(platform::cocoa::write_png(path, rgb, width, height, err)) << err;
		return;
	}
	std::vector<uint32_t> ref;
	int w = 0;
	int h = 0;
	ASSERT_TRUE(platform::cocoa::read_png(path, ref, w, h, err)) << err << "; write it with " << write_var << "=1";
	ASSERT_EQ(w, width);
	ASSERT_EQ(h, height);
	int worst = 0;
	for (size_t i = 0; i < rgb.size(); ++i)
	{
		for (int shift : { 0, 8, 16 })
		{
			const int d = std::abs(int((rgb [i] >> shift) & 0xFF) - int((ref [i] >> shift) & 0xFF));
			worst = std::max(worst, d);
		}
	}
	EXPECT_LE(worst, tolerance) << path;
}

#if defined(ZOLT_KIVAL_GOLDEN_DIR)
inline void check_golden(OpenGLContext& gc, int width, int height, const std::string& name, int tolerance)
{
	Bitmap out;
	gc.read(out);
	ASSERT_EQ(out.get_width(), (unsigned long)width);
	std::vector<uint32_t> rgb(size_t(width) * size_t(height));
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			rgb [size_t(y) * size_t(width) + size_t(x)] = out((unsigned long)x, (unsigned long)(height - 1 - y)) & 0xFFFFFFu;
		}
	}
	check_golden_pixels(rgb, width, height, std::string(ZOLT_KIVAL_GOLDEN_DIR) + "/" + name, "ZOLT_KIVAL_GOLDEN_WRITE", tolerance);
}

#endif

}  // namespace zolt::kival::test
