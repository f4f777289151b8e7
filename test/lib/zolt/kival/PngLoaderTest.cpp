/*
 * Checks the PNG decoder with files encoded on the spot, read both from memory and from disk.
 * Expected pictures are lists of 0xAARRGGBB words, top row first, and words() turns a decoded
 * bitmap into the same form for comparison. A refused file shows in two ways: read_png() returns
 * false with the bitmap at zero size, and the log holds a set number of decoding errors, none for
 * input that lacks a PNG signature. Tests that count per case clear the capture first, so that
 * counts do not add up.
 */
#include "PngFixtures.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/PngLoader.h"

#include "../util/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>

using namespace zolt::kival;
using zolt::kival::test::PngLayout;
using zolt::kival::test::encode_png;
using zolt::kival::test::encode_rgba;

namespace
{

// Searched for as part of a log line, so it has to match the loader's message. If the two drift
// apart, the checks for one entry fail, but those for none would still pass.
const char* const _decoding_error = "PngLoader::read_png(): decoding error.";

// Copies width × height words in one go, which relies on the rows lying one after another without
// padding.
std::vector<uint32_t> words(const Bitmap& bm)
{
	return std::vector<uint32_t>(bm.data(), bm.data() + bm.get_width() * bm.get_height());
}

// A 3 × 2 picture in a colour type other than 8-bit RGBA, and the same picture as 8-bit RGBA.
struct FormatCase
{
	const char* name;
	PngLayout layout;
	// Row by row, with as many words as the picture has pixels, since encode_rgba() indexes it
	// without a range check.
	std::vector<uint32_t> argb;
};

std::vector<FormatCase> format_cases()
{
	std::vector<FormatCase> cases;
	{
		FormatCase c { "palette without transparency", {}, {} };
		c.layout.width = 3;
		c.layout.height = 2;
		c.layout.colour_type = PNG_COLOR_TYPE_PALETTE;
		// Row bytes are indices into this list: 1 picks { 0, 128, 255 }, expected as 0xFF0080FF.
		// No transparency is written, so every expected alpha is FF.
		c.layout.palette = { { 255, 0, 0 }, { 0, 128, 255 }, { 10, 20, 30 } };
		c.layout.rows = { { 0, 1, 2 }, { 2, 2, 0 } };
		c.argb = { 0xFFFF0000u, 0xFF0080FFu, 0xFF0A141Eu, 0xFF0A141Eu, 0xFF0A141Eu, 0xFFFF0000u };
		cases.push_back(c);
	}
	{
		FormatCase c { "grey of 1 bit", {}, {} };
		c.layout.width = 3;
		c.layout.height = 2;
		c.layout.colour_type = PNG_COLOR_TYPE_GRAY;
		c.layout.bit_depth = 1;
		// Pixels are packed from the high bit down: 0xA0 is 10100000, so the first three bits are
		// the row and the other five are padding.
		c.layout.rows = { { 0xA0 }, { 0x40 } };  // 1 0 1 / 0 1 0
		c.argb = { 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u };
		cases.push_back(c);
	}
	{
		FormatCase c { "16-bit RGBA", {}, {} };
		c.layout.width = 3;
		c.layout.height = 2;
		c.layout.bit_depth = 16;
		const uint32_t px [] = { 0xFF102030u, 0x80FF8040u, 0x00FFFFFFu, 0xFF000000u, 0x40804020u, 0xFFFFFFFFu };
		for (int y = 0; y < 2; ++y)
		{
			std::vector<uint8_t> row;
			for (int x = 0; x < 3; ++x)
			{
				const uint32_t p = px [y * 3 + x];
				for (uint8_t v : { uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24) })
				{
					// A 16-bit sample is stored high byte first, so 0x10 becomes 0x107F. The low
					// byte is not zero, so a decoder that took the wrong half would show 7F.
					row.insert(row.end(), { v, uint8_t(0x7F) });  // low bytes stripped
				}
			}
			c.layout.rows.push_back(row);
		}
		c.argb.assign(std::begin(px), std::end(px));
		cases.push_back(c);
	}
	{
		FormatCase c { "grey with alpha", {}, {} };
		c.layout.width = 3;
		c.layout.height = 2;
		c.layout.colour_type = PNG_COLOR_TYPE_GRAY_ALPHA;
		// Bytes go in pairs of grey and alpha. The pair FF 00 must come back as 0x00FFFFFF: colour
		// survives zero alpha, so the channels are not premultiplied.
		c.layout.rows = { { 0x10, 0xFF, 0x80, 0x80, 0xFF, 0x00 }, { 0x00, 0x40, 0xC0, 0xFF, 0x20, 0x10 } };
		c.argb = { 0xFF101010u, 0x80808080u, 0x00FFFFFFu, 0x40000000u, 0xFFC0C0C0u, 0x10202020u };
		cases.push_back(c);
	}
	{
		FormatCase c { "interlaced RGBA", {}, {} };
		// Nine columns go one past the 8 × 8 tile of Adam7, so the passes also meet a partial
		// tile.
		c.argb.resize(9 * 7);
		for (size_t i = 0; i < c.argb.size(); ++i)
		{
			// The largest product, 62 × 0x030507 = 0xBB37B2, fits in 24 bits and leaves the alpha
			// at FF.
			c.argb [i] = 0xFF000000u | uint32_t(i * 0x030507u);
		}
		c.layout.width = -1;  // marks the ready-made file below
		cases.push_back(c);
	}
	return cases;
}

TEST(PngLoader, EveryColourTypeGivesTheChannelsOfTheSamePictureInRgba8)
{
	zolt::test::LogCapture log;
	for (FormatCase& c : format_cases())
	{
		// The marker width of -1 selects 9 × 7, which has to agree with the 63 words made in
		// format_cases().
		const int w = c.layout.width > 0 ? c.layout.width : 9;
		const int h = c.layout.width > 0 ? c.layout.height : 7;
		const std::vector<uint8_t> file = c.layout.width > 0 ? encode_png(c.layout) : encode_rgba(w, h, c.argb, true);
		ASSERT_FALSE(file.empty()) << c.name;
		const std::vector<uint8_t> reference = encode_rgba(w, h, c.argb);
		Bitmap a;
		Bitmap b;
		ASSERT_TRUE(PngLoader::read_png(a, file.data(), file.size())) << c.name;
		ASSERT_TRUE(PngLoader::read_png(b, reference.data(), reference.size())) << c.name;
		EXPECT_EQ(a.get_width(), (unsigned long)w) << c.name;
		EXPECT_EQ(a.get_height(), (unsigned long)h) << c.name;
		EXPECT_EQ(words(a), words(b)) << c.name;
		// Compared with the source words as well, because two decodes that were wrong in the same
		// way would still equal each other.
		EXPECT_EQ(words(b), c.argb) << c.name;
	}
	EXPECT_EQ(log.count_containing(_decoding_error), 0);
}

TEST(PngLoader, BadSignatureIsFalseAndSilentCutFileIsLoggedAndLeavesTheBitmapEmpty)
{
	zolt::test::LogCapture log;
	const std::vector<uint32_t> px { 0xFF102030u, 0x80FF8040u, 0x00FFFFFFu, 0xFF000000u };
	const std::vector<uint8_t> good = encode_rgba(2, 2, px);
	// The number is the count of decoding errors expected. Nine letters are longer than the 8-byte
	// signature, so that case fails on content, not length. Twenty bytes end after the width in
	// the header chunk. Dropping the last 20 removes the 12-byte end chunk, the data chunk's CRC
	// and its last four data bytes.
	const struct { const char* name; std::vector<uint8_t> bytes; int logged; } cases [] =
	{
		{ "empty", {}, 0 },
		{ "not a PNG", { 'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!' }, 0 },
		{ "signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), 1 },
		{ "cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), 1 },
		{ "cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 20), 1 },
	};
	for (const auto& c : cases)
	{
		zolt::test::LogCapture::clear();
		Bitmap bm;
		// Given a size beforehand, so that zero afterwards shows that read_png() emptied the
		// bitmap.
		bm.resize(4, 4);
		EXPECT_FALSE(PngLoader::read_png(bm, c.bytes.data(), c.bytes.size())) << c.name;
		EXPECT_EQ(bm.get_width(), 0ul) << c.name;
		EXPECT_EQ(bm.get_height(), 0ul) << c.name;
		EXPECT_EQ(log.count_containing(_decoding_error), c.logged) << c.name;
	}
}

TEST(PngLoader, FilesAreReadLikeMemory)
{
	zolt::test::LogCapture log;
	const std::string dir = zolt::test::make_temp_dir("png");
	const std::vector<uint32_t> px { 0xFF102030u, 0x80FF8040u, 0x00FFFFFFu, 0xFF000000u };
	const std::vector<uint8_t> good = encode_rgba(2, 2, px);
	const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
		// The stream is a temporary that closes at the end of this statement, so the bytes are on
		// disk before the path is returned.
		std::ofstream(dir + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
		return dir + "/" + name;
	};
	Bitmap bm;
	ASSERT_TRUE(PngLoader::read_png(bm, write("good.png", good)));
	EXPECT_EQ(words(bm), px);
	EXPECT_FALSE(PngLoader::read_png(bm, dir + "/missing.png"));
	// Five bytes are fewer than the signature has, which must count as a bad signature and stay
	// silent.
	EXPECT_FALSE(PngLoader::read_png(bm, write("short.png", std::vector<uint8_t>(good.begin(), good.begin() + 5))));
	EXPECT_FALSE(PngLoader::read_png(bm, write("text.png", std::vector<uint8_t>(20, 'x'))));
	// Checked before the cut file is read, so that the single entry counted at the end can only
	// come from that file.
	EXPECT_EQ(log.count_containing(_decoding_error), 0);
	EXPECT_FALSE(PngLoader::read_png(bm, write("cut.png", std::vector<uint8_t>(good.begin(), good.end() - 20))));
	EXPECT_EQ(bm.get_width(), 0ul);
	EXPECT_EQ(log.count_containing(_decoding_error), 1);
}

TEST(PngLoader, PicturesBeyondTheLimitsAreRefusedBeforeAllocating)
{
	zolt::test::LogCapture log;
	// Valid headers (libpng checks the CRC): 16385 × 1 exceeds the side limit, 10000 × 10000
	// (400 MB decoded) the size limit.
	for (const auto& wh : { std::pair<int, int>(PngLoader::_max_side + 1, 1), std::pair<int, int>(10000, 10000) })
	{
		PngLayout s;
		s.width = wh.first;
		// Encoded one row high, so that a huge picture never has to be built; the wanted height is
		// patched in afterwards.
		s.height = 1;
		s.colour_type = PNG_COLOR_TYPE_GRAY;
		s.bit_depth = 1;
		// One bit per pixel, rounded up to whole bytes: 16385 pixels take 2049 bytes.
		s.rows.assign(1, std::vector<uint8_t>(size_t(wh.first + 7) / 8, 0));
		std::vector<uint8_t> file = encode_png(s);
		ASSERT_FALSE(file.empty());
		// The height in the header, and the header's CRC made again.
		const uint32_t h = uint32_t(wh.second);
		// The height is a big-endian word at offset 20, after the signature (8), chunk length (4),
		// chunk type (4) and width (4).
		file [20] = uint8_t(h >> 24);
		file [21] = uint8_t(h >> 16);
		file [22] = uint8_t(h >> 8);
		file [23] = uint8_t(h);
		// A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset
		// 12, which puts the CRC itself at offset 29.
		const uint32_t crc = uint32_t(crc32(0, file.data() + 12, 17));
		file [29] = uint8_t(crc >> 24);
		file [30] = uint8_t(crc >> 16);
		file [31] = uint8_t(crc >> 8);
		file [32] = uint8_t(crc);
		zolt::test::LogCapture::clear();
		Bitmap bm;
		EXPECT_FALSE(PngLoader::read_png(bm, file.data(), file.size())) << wh.first << " x " << wh.second;
		EXPECT_EQ(bm.get_width(), 0ul);
		EXPECT_EQ(log.count_containing(_decoding_error), 1);
	}
}

}  // namespace
