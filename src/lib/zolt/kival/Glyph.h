// One shaped glyph of a text, the half-open glyph ranges the font tables work on, the measure
// that collects advances and ink bounds, and the glyph access that substitution needs.
#pragma once

#include <cstdint>

namespace zolt
{
namespace kival
{

class Glyph
{
public:
	virtual ~Glyph() = default;

	// Tells whether an OpenType feature (four letters, big-endian) applies to this glyph.
	bool has_feature(uint32_t tag) const;

	uint32_t _glyph_index = 0;           // 0: the font has no glyph for the character
	uint32_t _slot = 0;
	uint32_t _char_index = 0xFFFFFFFFu;  // all bits set: no character
	bool _rtl_flag = false;
	bool _separator_flag = false;
	bool _reserved_flag = false;
	bool _word_start_flag = false;
	bool _word_end_flag = false;
	bool _image_flag = false;
	float _advance = 0;
	float _x = 0;
	float _y = 0;
};

class GlyphRange
{
public:
	uint32_t _first = 0;
	uint32_t _last = 0;
};

class TypescriptMeasure
{
public:
	virtual ~TypescriptMeasure() = default;

	float _non_sep_advance = 0;
	float _sep_advance = 0;
	float _min_x = 100000.0f;
	float _min_y = 100000.0f;
	float _max_x = -100000.0f;
	float _max_y = -100000.0f;
};

// The glyph sequence that substitution rewrites (the typesetter's).
class GlyphSequence
{
public:
	virtual ~GlyphSequence() = default;

	virtual Glyph& get_glyph(uint32_t pos) = 0;
	// Removes the glyph at pos; range._last goes down by one.
	virtual void erase_glyph(uint32_t pos, GlyphRange& range) = 0;
};

constexpr uint32_t make_tag(char a, char b, char c, char d)
{
	return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

}  // namespace kival
}  // namespace zolt
