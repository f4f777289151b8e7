/*
 * Tests how PNG pictures are decoded and loaded from memory, paths and resources, and how cursors
 * are made from them. The fixture supplies a temporary folder and six known pixels;
 * write_bgra_png() turns them into a real file, which is loaded again and compared or corrupted
 * first. The cursor tests read NSCursor's current cursor, which is shared state, so they depend on
 * what was set before.
 */
#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Cursor.h"
#include "zolt/kival/CursorManager.h"
#include "zolt/kival/ImageLoader.h"
#include "zolt/kival/PngLoader.h"
#include "zolt/kival/carbon/CursorImpl.h"
#include "zolt/kival/carbon/ImageLoaderImpl.h"

#include "platform/cocoa/NSCursor.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace zolt::kival;

namespace
{

// Bytes B, G, R, A per pixel (alpha first in little-endian words), top row first.
void write_bgra_png(const std::string& path, const std::vector<uint32_t>& px, int w, int h)
{
	// The braces zero all other fields, as libpng's simplified API requires; version must be set
	// before the image is written.
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	image.width = png_uint_32(w);
	image.height = png_uint_32(h);
	image.format = PNG_FORMAT_BGRA;
	// The stride w * 4 is positive, which means top row first. A failed ASSERT here leaves only
	// this helper, and the calling test goes on.
	ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, px.data(), w * 4, nullptr), 0) << path;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> read_all(const std::string& path)
{
	std::ifstream f(path, std::ios::binary);
	return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class ImageTest : public ::testing::Test
{
protected:
	// The slash at the end lets tests append a file name directly.
	ImageTest() : _dir(zolt::test::make_temp_dir("img") + "/") {}

	std::string _dir;
	// Covers opaque, partly transparent and clear pixels. Six of them fit both 3 by 2 and 2 by 3.
	const std::vector<uint32_t> _px { 0xFF102030u, 0x80FF8040u, 0x00FFFFFFu, 0xFF000000u, 0x40804020u, 0xFFFFFFFFu };
};

TEST_F(ImageTest, PngDecodesToAlphaFirstWordsTopRowFirst)
{
	const std::string path = _dir + "a.png";
	write_bgra_png(path, _px, 3, 2);
	Bitmap bm;
	ASSERT_TRUE(PngLoader::read_png(bm, path));
	ASSERT_EQ(bm.get_width(), 3);
	ASSERT_EQ(bm.get_height(), 2);
	// The alpha is straight here: the third pixel keeps its white although its alpha is 0.
	EXPECT_EQ(std::vector<uint32_t>(bm.data(), bm.data() + 6), _px);

	const std::vector<unsigned char> bytes = read_all(path);
	Bitmap pm;
	// The last argument asks for premultiplied pixels. For the first one 0x10 becomes 16 × 255 =
	// 4080, and 4080 >> 8 = 15, or 0x0F.
	ASSERT_TRUE(ImageLoaderImpl::use_instance().load_from_memory(pm, bytes.data(), bytes.size(), true));
	EXPECT_EQ(pm.data() [0], 0xFF0F1F2Fu);  // opaque channels lose one step: (c × 255) >> 8
	EXPECT_EQ(pm.data() [1], 0x807F4020u);  // (c × 128) >> 8 of 0xFF, 0x80, 0x40
	EXPECT_EQ(pm.data() [2], 0x00000000u);
}

TEST_F(ImageTest, UnreadableDataIsRefused)
{
	// The comma operator writes the file first and then yields its path to read_all().
	const std::vector<unsigned char> good = read_all((write_bgra_png(_dir + "g.png", _px, 3, 2), _dir + "g.png"));
	const struct { const char* name; std::vector<unsigned char> bytes; } cases [] =
	{
		{ "empty", {} },
		{ "not a png", { 'h', 'e', 'l', 'l', 'o' } },
		{ "truncated", std::vector<unsigned char>(good.begin(), good.begin() + long(good.size() / 2)) },
		{ "signature only", std::vector<unsigned char>(good.begin(), good.begin() + 8) }
	};
	for (const auto& c : cases)
	{
		Bitmap bm;
		EXPECT_FALSE(PngLoader::read_png(bm, c.bytes.data(), c.bytes.size())) << c.name;
		// A refused picture leaves the bitmap without a size, whichever check turned it down.
		EXPECT_EQ(bm.get_width(), 0) << c.name;
		EXPECT_FALSE(ImageLoaderImpl::use_instance().load_from_memory(bm, c.bytes.data(), c.bytes.size(), false)) << c.name;
	}
	Bitmap bm;
	EXPECT_FALSE(ImageLoaderImpl::use_instance().load_from_path(bm, _dir + "missing.png", false));
}

TEST_F(ImageTest, OversizedHeaderIsRefusedBeforeAllocating)
{
	std::vector<unsigned char> bytes = read_all((write_bgra_png(_dir + "h.png", _px, 3, 2), _dir + "h.png"));
	// Width in the header chunk: 2,000,000 pixels (the CRC no longer matches either).
	bytes [16] = 0x00;
	// The width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type, so it
	// starts at byte 16. It is big-endian: 0x001E8480 is 2,000,000.
	bytes [17] = 0x1E;
	bytes [18] = 0x84;
	bytes [19] = 0x80;
	Bitmap bm;
	EXPECT_FALSE(PngLoader::read_png(bm, bytes.data(), bytes.size()));
}

TEST_F(ImageTest, CursorsAreLoadedOncePerNameAndHotSpotAndFailuresRetried)
{
	// A name that is no bundle resource is tried as a path.
	CursorManager& mgr = CursorManager::use_instance();
	const std::string name = _dir + "zolt.test.cursor.png";
	// The file does not exist yet. This failure must not be cached, or the same request after the
	// file is written would return null again.
	EXPECT_EQ(mgr.get(name, zolt::kiva::Point(3, 4)), nullptr);
	write_bgra_png(name, _px, 3, 2);
	Cursor* const a = mgr.get(name, zolt::kiva::Point(3, 4));
	ASSERT_NE(a, nullptr);
	// The same file with another hot spot is another cache entry, hence a different cursor.
	Cursor* const b = mgr.get(name, zolt::kiva::Point(7, 2));
	ASSERT_NE(b, nullptr);
	EXPECT_NE(a, b);
	std::remove(name.c_str());
	EXPECT_EQ(mgr.get(name, zolt::kiva::Point(3, 4)), a);  // cached: the file is gone
	b->set();
	ASSERT_NE(NSCursor::zw_current(), nullptr);
	EXPECT_EQ(NSCursor::zw_current()->hotSpot().x, 7);
	EXPECT_EQ(NSCursor::zw_current()->image()->zw_width(), 3);
	// Also clears the current cursor, which was the one set through b.
	mgr.release_all();
	EXPECT_EQ(NSCursor::zw_current(), nullptr);
}

}  // namespace

namespace
{

TEST(CursorImplTest, SetBeforeCreateDoesNothingAndTheCursorShowsTheBitmapAtItsHotSpot)
{
	zolt::kival::CursorImpl impl;
	// An earlier test may have left a cursor set, so the check compares with this value instead of
	// null.
	NSCursor* const before = NSCursor::zw_current();
	impl.set();
	EXPECT_EQ(NSCursor::zw_current(), before);
	EXPECT_EQ(impl.get_cursor(), nullptr);

	// Premultiplied, alpha first: opaque red, half-transparent green, clear.
	zolt::kival::Bitmap bm;
	bm.resize(3, 1);
	const uint32_t px[] = { 0xFFFF0000u, 0x80008000u, 0x00000000u };
	std::copy(std::begin(px), std::end(px), bm.data());
	impl.create(bm, zolt::kiva::Point(1, 0));
	ASSERT_NE(impl.get_cursor(), nullptr);
	NSImage* const image = impl.get_cursor()->image();
	ASSERT_NE(image, nullptr);
	ASSERT_EQ(image->zw_width(), 3);
	ASSERT_EQ(image->zw_height(), 1);
	// The stand-in's images are opaque: the colours arrive, the alpha byte does not.
	std::vector<uint32_t> colours;
	for (const uint32_t p : image->zw_pixels())
	{
		colours.push_back(p & 0x00FFFFFFu);
	}
	EXPECT_EQ(colours, std::vector<uint32_t>({ 0xFF0000u, 0x008000u, 0u }));
	EXPECT_EQ(impl.get_cursor()->hotSpot().x, 1);
	impl.set();
	EXPECT_EQ(NSCursor::zw_current(), impl.get_cursor());
	// A second picture replaces the first cursor.
	impl.create(bm, zolt::kiva::Point(2, 0));
	// Fetched anew from impl, because the cursor returned before the second create() has been
	// replaced.
	EXPECT_EQ(impl.get_cursor()->hotSpot().x, 2);
}

}  // namespace

namespace
{

// A plain name is a file of the resources folder; a name with slashes reaches its subfolders.
TEST_F(ImageTest, ResourcesAreFilesOfTheResourcesFolderAndItsSubfolders)
{
	namespace fs = std::filesystem;
	const std::string res = ImageLoaderImpl::use_instance().get_resources_path();
	ASSERT_FALSE(res.empty());
	const fs::path sub = fs::path(res) / "zolt_test_image_resources";
	// True only if the folder was missing. It is created before its subfolder because creating the
	// subfolder would make it as well, and the clean-up could not tell that the test had added it.
	const bool made_res = fs::create_directories(res);
	fs::create_directories(sub);
	const std::string plain = "zolt_test_image_resource.png";
	write_bgra_png(res + plain, _px, 3, 2);
	// The swapped size, 2 by 3, tells this file from the plain one.
	write_bgra_png((sub / "nested.png").string(), _px, 2, 3);
	Bitmap a;
	Bitmap b;
	Bitmap c;
	// The results are kept and checked after the clean-up, so the files are gone before any check
	// reports.
	const bool plain_ok = ImageLoaderImpl::use_instance().load_from_resource(a, plain, false);
	const bool nested_ok = ImageLoaderImpl::use_instance().load_from_resource(b, "zolt_test_image_resources/nested.png", false);
	const bool missing_ok = ImageLoaderImpl::use_instance().load_from_resource(c, "zolt_test_image_resources/none.png", false);
	fs::remove(res + plain);
	fs::remove_all(sub);
	if (made_res)
	{
		// Removes the folder only if this test made it; fs::remove() takes a folder only when it
		// is empty.
		fs::remove(res);
	}
	EXPECT_TRUE(plain_ok);
	EXPECT_EQ(a.get_width(), 3);
	EXPECT_TRUE(nested_ok);
	EXPECT_EQ(b.get_width(), 2);
	EXPECT_EQ(b.get_height(), 3);
	EXPECT_FALSE(missing_ok);
}

}  // namespace
