/*
 * Serialises pictures into a byte vector: nine little-endian header words, then the pixels, then
 * the palette. Everything ends in make_apic, which alone lays out those bytes. The font builders
 * go through make_font, which joins the glyphs side by side into one wide picture, and
 * make_apic_smallest first decides between palette and 24-bit form. The word accessors work on the
 * finished bytes, so they must use the same byte order as put32.
 */
#include "skingen/apic/ApicWriter.h"

#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace skingen {

namespace {

void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
}

Bytes make_font(int type, int depth, int line_height, const std::vector<FontGlyph>& glyphs,
                const std::vector<std::uint32_t>& palette, int per_pixel) {
  int width = 0;
  for (const FontGlyph& g : glyphs) {
    width += g._width;
  }
  const int height = line_height + 1;
  // The extra row for the markers is part of the height, so the picture is line_height + 1 rows
  // tall.
  std::vector<std::uint32_t> pix(std::size_t(width) * std::size_t(height) * std::size_t(per_pixel), 0);
  if (per_pixel == 2) {
    // Blank multicolour pixels are fully transparent.
    for (std::size_t i = 1; i < pix.size(); i += 2) {
      pix[i] = 255;
    }
  }
  int x0 = 0;
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    const FontGlyph& g = glyphs[k];
    for (int y = 0; y < line_height; ++y) {
      for (int x = 0; x < g._width; ++x) {
        for (int c = 0; c < per_pixel; ++c) {
          const std::size_t src = (std::size_t(y) * std::size_t(g._width) + std::size_t(x)) * std::size_t(per_pixel) + c;
          // A glyph with too few entries keeps the blank fill for the rest, which is how a glyph
          // without pixels becomes an empty column.
          if (src < g._pixels.size()) {
            pix[(std::size_t(y) * std::size_t(width) + std::size_t(x0 + x)) * std::size_t(per_pixel) + c] = g._pixels[src];
          }
        }
      }
    }
    // Marker row: adjacent glyphs alternate between 0 and 1.
    for (int x = 0; x < g._width; ++x) {
      // With widths 3 and 2, line height 10 and two entries per pixel, glyph 1 starts its markers
      // at (10 * 5 + 3) * 2 = 106.
      const std::size_t m = (std::size_t(line_height) * std::size_t(width) + std::size_t(x0 + x)) * std::size_t(per_pixel);
      // The value changes where the next glyph begins. A glyph of width 0 would leave no marker,
      // and its two neighbours, having equal parity, would run together.
      pix[m] = std::uint32_t(k & 1);
      if (per_pixel == 2) {
        pix[m + 1] = 255;
      }
    }
    x0 += g._width;
  }
  return make_apic(type, depth, width, height, pix, palette);
}

}  // namespace

Bytes make_apic(int type, int depth, int width, int height, const std::vector<std::uint32_t>& pixels,
                const std::vector<std::uint32_t>& palette) {
  const std::size_t nbr_pix = std::size_t(width) * std::size_t(height);
  const int bpp = depth == 24 ? 4 : (depth == 8 && type == 1 ? 2 : 1);
  Bytes b;
  put32(b, 1);
  put32(b, 36);
  put32(b, std::uint32_t(type));
  put32(b, std::uint32_t(depth));
  put32(b, std::uint32_t(width));
  put32(b, std::uint32_t(height));
  put32(b, std::uint32_t(palette.size()));
  put32(b, 36);
  // Byte offset of the palette, straight after the pixels without padding: a 3 x 2 alpha picture
  // of depth 8 has 12 pixel bytes, giving 48.
  put32(b, std::uint32_t(36 + nbr_pix * std::size_t(bpp)));
  if (depth == 24) {
    for (std::size_t i = 0; i < nbr_pix; ++i) {
      // Missing pixels become 0 and surplus ones are ignored, so the data always has the size the
      // header implies.
      put32(b, i < pixels.size() ? pixels[i] : 0);
    }
  } else {
    const std::size_t n = nbr_pix * std::size_t(bpp);
    for (std::size_t i = 0; i < n; ++i) {
      b.push_back(static_cast<unsigned char>(i < pixels.size() ? pixels[i] : 0));
    }
  }
  for (std::uint32_t c : palette) {
    put32(b, c);
  }
  return b;
}

Bytes make_apic_smallest(int type, int width, int height, const std::vector<std::uint32_t>& argb) {
  const std::size_t nbr_pix = std::size_t(width) * std::size_t(height);
  std::vector<std::uint32_t> palette;
  std::unordered_map<std::uint32_t, std::uint32_t> index_of;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(nbr_pix * (type == 1 ? 2 : 1));
  for (std::size_t i = 0; i < nbr_pix; ++i) {
    const std::uint32_t word = i < argb.size() ? argb[i] : 0;
    const std::uint32_t alpha = word >> 24;
    if (type == 1 && alpha != 0 && alpha != 255) {
      return make_apic(type, 24, width, height, argb);
    }
    // For a word seen before, emplace changes nothing and returns its first index; a new word gets
    // the slot that push_back fills next.
    const auto [it, added] = index_of.emplace(word, std::uint32_t(palette.size()));
    if (added) {
      // Reached at the 257th different word, so indices stay within 0 to 255 and fit one byte.
      if (palette.size() == 256) {
        return make_apic(type, 24, width, height, argb);
      }
      palette.push_back(word);
    }
    pixels.push_back(it->second);
    if (type == 1) {
      pixels.push_back(alpha);
    }
  }
  return make_apic(type, 8, width, height, pixels, palette);
}

void set_apic_word(Bytes& apic, int index, std::int32_t value) {
  // The index is not checked: all four bytes must already exist. Going through unsigned stores -1
  // as four bytes of 255.
  for (int i = 0; i < 4; ++i) {
    apic[std::size_t(index * 4 + i)] = static_cast<unsigned char>(std::uint32_t(value) >> (8 * i));
  }
}

std::int32_t get_apic_word(const Bytes& apic, int index) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    v |= std::uint32_t(apic[std::size_t(index * 4 + i)]) << (8 * i);
  }
  return std::int32_t(v);
}

Bytes make_unicolor_font(int line_height, const std::vector<FontGlyph>& glyphs) {
  return make_font(2, 0, line_height, glyphs, {}, 1);
}

Bytes make_multicolor_font(int line_height, const std::vector<FontGlyph>& glyphs,
                           const std::vector<std::uint32_t>& palette) {
  return make_font(1, 8, line_height, glyphs, palette, 2);
}

std::vector<FontGlyph> make_glyph_table() { return std::vector<FontGlyph>(128); }

void write_file(const std::string& path, const Bytes& bytes) {
  // A failed open leaves the stream in a failed state and write then does nothing, so the check
  // below also reports that case.
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!f) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace skingen
