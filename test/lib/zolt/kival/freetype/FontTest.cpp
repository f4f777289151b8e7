/*
 * Checks font lookup, per-thread font caching, measuring, kerning and glyph masks against real
 * DejaVu files and hand-made bitmaps. The fixture tests go through the process-wide FontManager,
 * so fonts and scanned names carry over from one test to the next, while the plain tests build
 * their own FontResources, bitmaps or FreeType library. Messages are counted through LogCapture,
 * which empties its shared list when constructed. Work for the second thread is passed as a lambda
 * and joined before its results are compared.
 */
#include "LogCapture.h"
#include "../DejaVuBundle.h"

#include "zolt/kival/Font.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/freetype/FTLibrary.h"
#include "zolt/kival/freetype/FontResources.h"
#include "zolt/kival/freetype/FontTableGlyphSubstitution.h"
#include "zolt/kival/freetype/FontTableKern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace zolt::kival;
using namespace zolt::kival::test;
namespace fs = std::filesystem;

namespace
{

class TempDir
{
public:
	// The process id in the name keeps test programs that run at the same time out of each other's
	// directory.
	TempDir() : _path(fs::temp_directory_path() / ("fonts_test_" + std::to_string(::getpid()))) { fs::create_directories(_path); }
	// The error_code overload is used because an exception leaving a destructor would end the
	// program.
	~TempDir() { std::error_code ec; fs::remove_all(_path, ec); }
	fs::path _path;
};

// The main thread draws text as the user-input thread; a second thread registers as the video
// thread while it lives (registering again keeps the video handle, so its fonts stay valid).
class FontManagerTest : public DejaVuTest
{
protected:
	template <class F>
	static void on_video_thread(F fnc)
	{
		// Registration comes first because fnc asks for fonts by the identity of the thread it
		// runs on.
		std::thread t([&] {
			FontManager::use_instance().register_video_thread();
			FTLibrary::use_instance().register_video_thread();
			fnc();
		});
		// Joining here keeps the caller's locals alive while fnc uses them by reference, and makes
		// what it wrote visible to the caller.
		t.join();
	}
};

}  // namespace

TEST(FontResourcesTest, NamesMapToTheLaterFileAndUnknownNamesToTheDefault)
{
	REQUIRE_DEJAVU();
	TempDir tmp;
	const fs::path copy = tmp._path / "copy.ttf";
	const fs::path junk = tmp._path / "junk.ttf";
	fs::copy_file(sans_path, copy);
	// The temporary stream closes at the end of the statement, so the bytes are on disk before the
	// scan. The text begins with a real OpenType signature, so a check of the first four bytes
	// alone would accept it.
	std::ofstream(junk) << "OTTO but not a font";
	LogCapture log;
	// Four files give two names: the copy has the same face name as sans_path and comes later, so
	// it wins, and the junk file adds none.
	FontResources res({ sans_path, mono_path, junk.string(), copy.string() });
	ASSERT_EQ(res.use_map().size(), 2u);
	EXPECT_EQ(res.get("DejaVuSans")._path, copy.string());
	EXPECT_EQ(res.get("DejaVuSansMono")._path, mono_path);
	// Neither the duplicate name nor the junk file is worth a message.
	EXPECT_TRUE(log.lines().empty());

	// Without "ArialUnicodeMS" the first face by name stands in, logged once per name.
	EXPECT_EQ(res.get("DejaVuSnas")._path, copy.string());
	EXPECT_EQ(res.get("DejaVuSnas")._path, copy.string());
	EXPECT_EQ(res.get("Other")._path, copy.string());
	// Three lookups of two unknown names give two lines; the repeated name adds none.
	ASSERT_EQ(log.lines().size(), 2u);
	EXPECT_EQ(log.lines() [0].first, 3);
	EXPECT_NE(log.lines() [0].second.find("DejaVuSnas"), std::string::npos);

	// With no usable face there is no default either, and get() still returns an entry, with an
	// empty path.
	FontResources none({ junk.string() });
	EXPECT_TRUE(none.get("DejaVuSans")._path.empty());
}

TEST_F(FontManagerTest, OneFontPerThreadNameAndSize)
{
	FontManager& mgr = FontManager::use_instance();
	Font& f12 = mgr.get_font("DejaVuSans", 12);
	// Addresses are compared because identity is the point: the same name and size must return the
	// same object, not an equal one.
	EXPECT_EQ(&mgr.get_font("DejaVuSans", 12), &f12);
	EXPECT_NE(&mgr.get_font("DejaVuSans", 13), &f12);
	EXPECT_NE(&mgr.get_font("DejaVuSansMono", 12), &f12);
	EXPECT_EQ(&mgr.get_font_for_thread(f12), &f12);
	EXPECT_EQ(f12.get_name(), "DejaVuSans");
	EXPECT_FLOAT_EQ(f12.get_size(), 12);
	EXPECT_FALSE(f12.is_empty());
	EXPECT_NE(f12.get_gid('A'), 0u);
	// Glyph 0 is the font's missing glyph, here for a private-use code point that the face does
	// not map.
	EXPECT_EQ(f12.get_gid(0x10FFFD), 0u);

	// Ascent and descent of a 12-point face at 72 dpi are a few pixels; the leading is the line
	// height less both, which the hinted whole-pixel metrics of this face make slightly negative.
	EXPECT_GT(f12.get_ascent(), 9);
	EXPECT_LT(f12.get_ascent(), 14);
	EXPECT_GT(f12.get_descent(), 1);
	EXPECT_LT(f12.get_descent(), 5);
	EXPECT_GE(f12.get_leading(), -2);
	EXPECT_LT(f12.get_leading(), 3);

	Font* video_ptr = nullptr;
	Font* video_converted_ptr = nullptr;
	on_video_thread([&] {
		video_ptr = &mgr.get_font("DejaVuSans", 12);
		video_converted_ptr = &mgr.get_font_for_thread(f12);
	});
	EXPECT_NE(video_ptr, &f12);
	// Converting the main thread's font and asking by name and size must end at the same
	// video-thread font.
	EXPECT_EQ(video_converted_ptr, video_ptr);
	EXPECT_NE(video_ptr->get_thread_id(), f12.get_thread_id());
}

TEST_F(FontManagerTest, UnknownNamesAndOtherThreads)
{
	LogCapture log;
	FontManager& mgr = FontManager::use_instance();
	// The name differs from the default's only in the case of its last letter. The font keeps the
	// name asked for, although its glyphs come from the fallback face.
	Font& misspelt = mgr.get_font("ArialUnicodeMs", 12);
	EXPECT_EQ(misspelt.get_name(), "ArialUnicodeMs");
	EXPECT_FALSE(misspelt.is_empty());
	EXPECT_NE(misspelt.get_gid('A'), 0u);
	// Another size means another font, yet the unknown name is not logged again.
	mgr.get_font("ArialUnicodeMs", 14);
	EXPECT_EQ(log.count("ArialUnicodeMs"), 1);

	// A file spoilt after the scan: its name falls back to the default font too.
	FontResources::use_instance();
	const fs::path res = fs::canonical("/proc/self/exe").parent_path() / "Contents" / "Resources";
	const fs::path spoilt = res.parent_path() / ("spoilt_" + std::to_string(::getpid()));
	std::ofstream(spoilt) << "no longer a font";
	// Renaming swaps the directory entry in one step. If the entry is a symbolic link, the link is
	// replaced and its target stays untouched, which writing through the name would not ensure.
	fs::rename(spoilt, res / "c_bold.ttf");
	Font& bold = mgr.get_font("DejaVuSans-Bold", 12);
	EXPECT_FALSE(bold.is_empty());
	EXPECT_NE(bold.get_gid('A'), 0u);
	mgr.get_font("DejaVuSans-Bold", 10);
	EXPECT_EQ(log.count("DejaVuSans-Bold"), 1);

	// A thread with neither registration (started while the video thread lives, so that its id
	// is not the video thread's): an empty font, logged.
	Font* other_ptr = nullptr;
	on_video_thread([&] {
		std::thread t([&] { other_ptr = &mgr.get_font("DejaVuSans", 12); });
		t.join();
	});
	ASSERT_NE(other_ptr, nullptr);
	EXPECT_TRUE(other_ptr->is_empty());
	EXPECT_EQ(other_ptr->get_gid('A'), 0u);
	EXPECT_GE(log.count("empty font"), 1);
	// Two default glyphs measured with the empty font must add no advance.
	std::vector<Glyph> g(2);
	TypescriptMeasure m;
	other_ptr->measure(m, g, 0, 2);
	EXPECT_EQ(m._non_sep_advance, 0);
}

TEST_F(FontManagerTest, KerningAndSubstitutionTablesOfDejaVu)
{
	Font& sans = FontManager::use_instance().get_font("DejaVuSans", 20);
	Font& mono = FontManager::use_instance().get_font("DejaVuSansMono", 20);
	// Measures a run and also positions it, checking that both give the same advance. The bytes
	// are taken as code points, so only ASCII text is meaningful.
	const auto measure_text = [] (Font& font, const char* text_0) {
		std::vector<Glyph> glyphs;
		for (const char* c_ptr = text_0; *c_ptr != '\0'; ++c_ptr)
		{
			Glyph g;
			g._glyph_index = font.get_gid(uint8_t(*c_ptr));
			glyphs.push_back(g);
		}
		TypescriptMeasure m;
		font.measure(m, glyphs, 0, uint32_t(glyphs.size()));
		TypescriptMeasure p;
		font.process_position(p, glyphs, 0, uint32_t(glyphs.size()));
		EXPECT_FLOAT_EQ(p._non_sep_advance, m._non_sep_advance) << text_0;
		return m._non_sep_advance;
	};
	// "AV" is kerned tighter than its letters apart; the monospaced face has no kerning.
	EXPECT_LT(measure_text(sans, "AV"), measure_text(sans, "A") + measure_text(sans, "V") - 0.5f);
	EXPECT_FLOAT_EQ(measure_text(mono, "AV"), measure_text(mono, "A") + measure_text(mono, "V"));
	EXPECT_FLOAT_EQ(measure_text(mono, "A"), measure_text(mono, "W"));
}

// The bitmap borrows buffer_ptr, which must outlive its use. The sign of pitch gives the row order
// and its size the bytes per row.
static FT_Bitmap make_bitmap(unsigned rows, unsigned width, int pitch, uint8_t* buffer_ptr, unsigned char mode)
{
	FT_Bitmap b {};
	b.rows = rows;
	b.width = width;
	b.pitch = pitch;
	b.buffer = buffer_ptr;
	b.pixel_mode = mode;
	return b;
}

TEST(FontMaskTest, BitmapsBlitWithCoverageMaximumAndPitch)
{
	// 1-bit rows of 10 pixels stored with a pitch of 4 bytes: 0b1010000000, 0b0111111111.
	uint8_t mono_bytes[] = { 0xA0, 0x00, 0xEE, 0xEE, 0x7F, 0xC0, 0xEE, 0xEE };
	// The 0xEE bytes are padding; stepping by the two bytes that hold pixels instead of by pitch
	// would draw them as a second row.
	const FT_Bitmap mono = make_bitmap(2, 10, 4, mono_bytes, FT_PIXEL_MODE_MONO);
	std::vector<uint32_t> px(12 * 3, 0);
	Font::blit_bitmap(px.data(), 12, 12, 3, mono, 1, 1);
	for (uint32_t p : px) { EXPECT_TRUE(p == 0 || p == 0xFFFFFFFFu); }
	// Placed at (1, 1), bitmap row 0 starts at index 12 + 1. Its bits 1, 0, 1, 0 give the next
	// four checks, and row 1 starts at 24 + 1 with a clear bit.
	EXPECT_EQ(px [12 + 1], 0xFFFFFFFFu);
	EXPECT_EQ(px [12 + 2], 0u);
	EXPECT_EQ(px [12 + 3], 0xFFFFFFFFu);
	EXPECT_EQ(px [12 + 4], 0u);
	EXPECT_EQ(px [24 + 1], 0u);
	for (int x = 2; x <= 10; ++x) { EXPECT_EQ(px [24 + x], 0xFFFFFFFFu) << x; }

	// 8-bit grey over existing coverage keeps the maximum, never the sum.
	uint8_t grey_bytes[] = { 100, 200, 0, 0 };
	const FT_Bitmap grey = make_bitmap(1, 2, 4, grey_bytes, FT_PIXEL_MODE_GRAY);
	std::vector<uint32_t> g(4, 0x96969696u);  // 150
	Font::blit_bitmap(g.data(), 4, 4, 1, grey, 0, 0);
	// The larger of 150 and 100 stays 150 (0x96); the larger of 150 and 200 is 200 (0xC8).
	EXPECT_EQ(g [0], 0x96969696u);
	EXPECT_EQ(g [1], 0xC8C8C8C8u);
	Font::blit_bitmap(g.data(), 4, 4, 1, grey, 0, 0);
	EXPECT_EQ(g [1], 0xC8C8C8C8u);

	// A negative pitch stores the rows bottom-up: the buffer starts with the lowest row.
	uint8_t up_bytes[] = { 30, 0, 0, 0, 10, 0, 0, 0 };
	const FT_Bitmap up = make_bitmap(2, 1, -4, up_bytes, FT_PIXEL_MODE_GRAY);
	std::vector<uint32_t> col(2, 0);
	Font::blit_bitmap(col.data(), 1, 1, 2, up, 0, 0);
	// The top row is the second one stored, 10 (0x0A), and the bottom row the first, 30 (0x1E).
	EXPECT_EQ(col, (std::vector<uint32_t> { 0x0A0A0A0Au, 0x1E1E1E1Eu }));

	// What does not fit entirely is dropped.
	std::vector<uint32_t> small(4, 0);
	// The two-pixel bitmap is too wide, then starts left of the target, then lies below its single
	// row. Even the pixels that would fit are left out.
	Font::blit_bitmap(small.data(), 1, 4, 1, grey, 0, 0);
	Font::blit_bitmap(small.data(), 4, 4, 1, grey, -1, 0);
	Font::blit_bitmap(small.data(), 4, 4, 1, grey, 0, 1);
	EXPECT_EQ(small, std::vector<uint32_t>(4, 0));
}

TEST_F(FontManagerTest, RenderedGlyphMasks)
{
	Font& font = FontManager::use_instance().get_font("DejaVuSans", 24);
	const uint32_t gid = font.get_gid('O');
	std::vector<uint32_t> once(40 * 40, 0);
	font.render_glyph(once.data(), 40, 40, 40, gid, zolt::kiva::Point(5, 30));
	uint32_t nbr_full = 0, nbr_partial = 0;
	for (uint32_t p : once)
	{
		// Coverage is repeated in the bytes of the pixel, so the lowest and the highest must
		// agree.
		EXPECT_EQ(p & 0xFF, p >> 24);
		// Full pixels come from the inside of the stroke, partial ones from its smoothed edge.
		nbr_full += (p == 0xFFFFFFFFu) ? 1 : 0;
		nbr_partial += (p != 0 && p != 0xFFFFFFFFu) ? 1 : 0;
	}
	EXPECT_GT(nbr_full, 20u);
	EXPECT_GT(nbr_partial, 10u);
	std::vector<uint32_t> twice = once;
	font.render_glyph(twice.data(), 40, 40, 40, gid, zolt::kiva::Point(5, 30));
	// Keeping the maximum makes a second drawing in the same place change nothing; adding would
	// darken the edges.
	EXPECT_EQ(twice, once);
	std::vector<uint32_t> none(40 * 40, 0);
	// Glyph 0 draws nothing, and a glyph too wide for a 10-pixel target is dropped whole.
	font.render_glyph(none.data(), 40, 40, 40, 0, zolt::kiva::Point(5, 30));
	font.render_glyph(none.data(), 10, 40, 40, gid, zolt::kiva::Point(5, 30));
	EXPECT_EQ(none, std::vector<uint32_t>(40 * 40, 0));
}

TEST(FontTableOpenTest, TablesLoadedThroughFreeType)
{
	REQUIRE_DEJAVU();
	FT_Library lib = nullptr;
	ASSERT_EQ(FT_Init_FreeType(&lib), 0);
	struct Case { std::string path; bool kern_flag; bool gsub_flag; };
	for (const Case& c : { Case { sans_path, true, true }, Case { mono_path, false, true } })
	{
		FT_Face face = nullptr;
		ASSERT_EQ(FT_New_Face(lib, c.path.c_str(), 0, &face), 0) << c.path;
		FontTable missing;
		EXPECT_FALSE(missing.open(face, make_tag('z', 'z', 'z', 'z')));
		EXPECT_TRUE(missing.empty());
		const FontTableKern kern(face, face->units_per_EM, 12);
		EXPECT_EQ(!kern.use_pairs().empty(), c.kern_flag) << c.path;
		const FontTableGlyphSubstitution gsub(face);
		EXPECT_EQ(!gsub.use_lookups().empty(), c.gsub_flag) << c.path;
		// The table objects are destroyed after this, at the end of the iteration, so their
		// destructors must not use the face.
		FT_Done_Face(face);
	}
	FT_Done_FreeType(lib);
}
