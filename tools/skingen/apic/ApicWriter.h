#pragma once
// Builds pictures and fonts of the toolkit's apic format in memory: the skin generator writes its
// files with it, and the tests build their resources with it: the four picture kinds and the mask,
// and fonts with their marker row.
// Colours are words 0xAARRGGBB; header words can be patched afterwards to make bad resources.

#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

typedef std::vector<unsigned char> Bytes;

// Kinds: type 0 opaque, 1 alpha, 2 mask; depth 8, 24 or 0 (mask).
// pixels: for depth 24 one word per pixel; depth 8 opaque one index per pixel; depth 8 alpha
// index and alpha per pixel (two entries); mask one coverage per pixel.
Bytes make_apic(int type, int depth, int width, int height, const std::vector<std::uint32_t>& pixels,
                const std::vector<std::uint32_t>& palette = {});

inline Bytes make_opaque24(int w, int h, const std::vector<std::uint32_t>& argb) { return make_apic(0, 24, w, h, argb); }
inline Bytes make_alpha24(int w, int h, const std::vector<std::uint32_t>& argb) { return make_apic(1, 24, w, h, argb); }
inline Bytes make_opaque8(int w, int h, const std::vector<std::uint32_t>& idx, const std::vector<std::uint32_t>& pal) {
  return make_apic(0, 8, w, h, idx, pal);
}
inline Bytes make_alpha8(int w, int h, const std::vector<std::uint32_t>& idx_alpha,
                         const std::vector<std::uint32_t>& pal) {
  return make_apic(1, 8, w, h, idx_alpha, pal);
}
inline Bytes make_mask(int w, int h, const std::vector<std::uint32_t>& cov) { return make_apic(2, 0, w, h, cov); }

// A picture of type 0 (opaque) or 1 (alpha) given as one word per pixel, in the smallest form
// that draws as its 24-bit form does: the 8-bit palette form when it holds at most 256 different
// words and, for an alpha picture, no alpha other than 0 and 255 (the two alpha kinds blend the
// alphas in between by different rules); else the 24-bit form. The palette holds the words
// themselves in the order they first appear, so each pixel reads back the very colour, alpha
// byte and all, it was given.
Bytes make_apic_smallest(int type, int width, int height, const std::vector<std::uint32_t>& argb);

// Header word i (0..8) set to a value.
void set_apic_word(Bytes& apic, int index, std::int32_t value);
std::int32_t get_apic_word(const Bytes& apic, int index);

// One glyph: its width and its rows of coverage (unicolour) or of palette index and
// transparency pairs (multicolour), top row first, line-height rows.
struct FontGlyph {
  int _width = 1;
  std::vector<std::uint32_t> _pixels;
};

// A font picture with one glyph per byte value from 0 to glyphs.size() - 1, glyph k taken from
// glyphs[k] (a glyph with no pixels is blank), and the marker row below.
Bytes make_unicolor_font(int line_height, const std::vector<FontGlyph>& glyphs);
// Multicolour: pixels are (index, transparency) pairs; the marker row uses palette indices 0
// and 1, so the palette needs at least two entries.
Bytes make_multicolor_font(int line_height, const std::vector<FontGlyph>& glyphs,
                           const std::vector<std::uint32_t>& palette);

// 128 blank glyphs one column wide, one per code below 128; a test fills in the codes it needs.
std::vector<FontGlyph> make_glyph_table();

void write_file(const std::string& path, const Bytes& bytes);

}  // namespace skingen
