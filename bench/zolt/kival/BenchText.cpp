// Text speed of the installer: 1,000 characters of DejaVu Sans 12 with kerning pairs and
// ligatures typeset by our Typesetter (glyph mapping, substitution, positions; then lines of
// 400 pixels), beside the same text shaped by HarfBuzz in the same run; and a glyph-mask cache
// hit, the lookup every drawn glyph makes once its mask exists.
#include "../../../test/lib/zolt/kival/DejaVuFiles.h"
#include "../../../test/lib/zolt/kival/opengl/GlWindow.h"

#include "zolt/kival/Font.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kival/Typesetter.h"
#include "zolt/kival/freetype/FTLibrary.h"

#include <benchmark/benchmark.h>
#include <hb.h>
#include <hb-ot.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zolt::kival;

namespace
{

// Words with kerning pairs (AV, To, Wa, y.) and the f-ligatures, cut to 1,000 characters.
std::string make_text()
{
	const std::string words = "AVATAR Today Wave office affluent fifty flow Yawn, yes. Tiffany waffles ";
	std::string text;
	while (text.size() < 1000)
	{
		text += words;
	}
	text.resize(1000);
	return text;
}

Font& sans() { return FontManager::use_instance().get_font("DejaVuSans", 12); }

// Fonts come from the benchmark's own bundle, opened on this thread.
void use_fonts()
{
	static bool done_flag = false;
	if (done_flag)
	{
		return;
	}
	done_flag = true;
	if (!test::have_fonts())
	{
		std::fprintf(stderr, "DejaVu fonts missing from %s (fonts-dejavu-core)\n", test::dejavu_dir.c_str());
		std::exit(1);
	}
	test::make_bundle_resources();
	FontManager::use_instance().register_user_input_thread();
	FTLibrary::use_instance().register_user_input_thread();
}

void fill(Scripture& text, const std::string& utf8)
{
	text.begin_edit();
	text.push_state_font(sans());
	text.insert(0, utf8);
	text.end_edit();
}

// Glyph mapping, substitution and positions of the whole text: what HarfBuzz's shaping does.
void BM_TypesetterShape(benchmark::State& state)
{
	use_fonts();
	Scripture text;
	fill(text, make_text());
	size_t glyphs = 0;
	for (auto _ : state)
	{
		Typesetter ts(text);
		glyphs = ts.use_glyphs().size();
		benchmark::DoNotOptimize(glyphs);
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
	state.counters ["glyphs"] = double(glyphs);
}
BENCHMARK(BM_TypesetterShape);

// The same, then every line of 400 pixels broken and laid out.
void BM_TypesetterShapeAndLines(benchmark::State& state)
{
	use_fonts();
	Scripture text;
	fill(text, make_text());
	size_t lines = 0;
	for (auto _ : state)
	{
		Typesetter ts(text);
		lines = 0;
		for (uint32_t p = 0; p < 1000;)
		{
			uint32_t brk = p;
			float height = 0;
			ts.suggest_line_break(brk, height, p, 400);
			ts.layout_line(Scripture::Range { p, brk }, 400, false, nullptr);
			p = std::max(brk, p + 1);
			++lines;
		}
		benchmark::DoNotOptimize(lines);
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
	state.counters ["lines"] = double(lines);
}
BENCHMARK(BM_TypesetterShapeAndLines);

// HarfBuzz with kerning and ligatures on the same face at the same size.
void BM_HarfBuzzShape(benchmark::State& state)
{
	hb_blob_t* blob = hb_blob_create_from_file(test::sans_path.c_str());
	hb_face_t* face = hb_face_create(blob, 0);
	hb_font_t* font = hb_font_create(face);
	hb_font_set_scale(font, 12 * 64, 12 * 64);
	hb_ot_font_set_funcs(font);
	hb_buffer_t* buf = hb_buffer_create();
	hb_feature_t features [2];
	hb_feature_from_string("kern", -1, &features [0]);
	hb_feature_from_string("liga", -1, &features [1]);
	const std::string text = make_text();
	unsigned int glyphs = 0;
	for (auto _ : state)
	{
		hb_buffer_clear_contents(buf);
		hb_buffer_add_utf8(buf, text.c_str(), int(text.size()), 0, int(text.size()));
		hb_buffer_guess_segment_properties(buf);
		hb_shape(font, buf, features, 2);
		glyphs = hb_buffer_get_length(buf);
		benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(buf, nullptr));
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
	state.counters ["glyphs"] = double(glyphs);
	hb_buffer_destroy(buf);
	hb_font_destroy(font);
	hb_face_destroy(face);
	hb_blob_destroy(blob);
}
BENCHMARK(BM_HarfBuzzShape);

// 64 glyph masks made once on a Mesa context, then looked up again and again.
void BM_GlyphMaskCacheHit(benchmark::State& state)
{
	use_fonts();
	test::GlWindow win(64, 64);
	Font& font = sans();
	Font::Glyphs& glyphs = font.get_glyphs(win.gc());
	std::vector<uint32_t> gids;
	for (uint32_t c = 'A'; c < 'A' + 64; ++c)
	{
		gids.push_back(font.get_gid(c));
	}
	zolt::kiva::Point offset;
	for (uint32_t gid : gids)
	{
		glyphs.get_glyph_mask(offset, gid);
	}
	size_t i = 0;
	for (auto _ : state)
	{
		const Image& image = glyphs.get_glyph_mask(offset, gids [i]);
		benchmark::DoNotOptimize(&image);
		benchmark::DoNotOptimize(offset);
		i = (i + 1) & 63;
	}
	state.SetItemsProcessed(int64_t(state.iterations()));
	font.release(win.engine());
}
BENCHMARK(BM_GlyphMaskCacheHit);

}  // namespace

BENCHMARK_MAIN();
