/*
 * Loads pair kerning from a font's table into a map keyed by both glyph indices, then applies it
 * to runs of glyphs. Both constructors end in load, which walks the subtables and has read_pairs
 * scale and store the values. Afterwards the map is only read: measure and process_position look
 * up each neighbouring pair through find. The walk stops at the first subtable that does not fit,
 * and pairs stored before it stay in use.
 */
#include "zolt/kival/freetype/FontTableKern.h"

#include <algorithm>
#include <utility>

namespace zolt
{
namespace kival
{

FontTableKern::FontTableKern(FT_Face face, uint32_t units_per_em, float size)
: _units_per_em(units_per_em)
, _size(size)
{
	if (_table.open(face, make_tag('k', 'e', 'r', 'n')))
	{
		load();
	}
}

FontTableKern::FontTableKern(std::vector<uint8_t> data, uint32_t units_per_em, float size)
: _table(std::move(data))
, _units_per_em(units_per_em)
, _size(size)
{
	if (!_table.empty())
	{
		load();
	}
}

void FontTableKern::load()
{
	// The scale divides by this value, so zero leaves the map empty and no glyph is moved.
	if (_units_per_em == 0)
	{
		return;
	}
	const uint16_t word0 = _table.read_uint16();
	const bool v0_flag = (word0 == 0);
	uint32_t nbr_sub;
	if (v0_flag)
	{
		nbr_sub = _table.read_uint16();
	}
	else
	{
		_table.read_uint16();
		nbr_sub = _table.read_uint32();
	}
	// Bytes ahead of a subtable's own data: three 16-bit fields in version 0, or a 32-bit length
	// and two 16-bit fields otherwise.
	const int64_t header_len = v0_flag ? 6 : 8;
	for (uint32_t s = 0; s < nbr_sub && _table.is_ok() && _table.can_read(header_len); ++s)
	{
		const int64_t start = _table.tell();
		uint32_t len;
		uint16_t coverage;
		if (v0_flag)
		{
			_table.read_uint16();
			len = _table.read_uint16();
			coverage = _table.read_uint16();
		}
		else
		{
			len = _table.read_uint32();
			coverage = _table.read_uint16();
			_table.read_uint16();
		}
		const int64_t end = start + int64_t(len);
		if ((coverage & 0xFF00) != 0)
		{
			// Not horizontal format 0: skipped by its length, which must step past its header.
			if (int64_t(len) < header_len || end > _table.size())
			{
				break;
			}
			_table.seek(end);
			continue;
		}
		if (!read_pairs())
		{
			break;
		}
	}
}

// Reads the pairs of a format-0 subtable; false when they do not fit in the table, and then
// none of them is kept. The 16-bit length of version 0 is too small for many tables, so the
// next subtable follows the pairs rather than the length.
bool FontTableKern::read_pairs()
{
	const uint32_t nbr_pairs = _table.read_uint16();
	_table.seek_relative(6);
	if (!_table.is_ok() || !_table.can_read(uint64_t(nbr_pairs) * 6))
	{
		_table.fail();
		return false;
	}
	const float scale = _size / float(_units_per_em);
	for (uint32_t p = 0; p < nbr_pairs; ++p)
	{
		const uint32_t left = _table.read_uint16();
		const uint32_t right = _table.read_uint16();
		const int16_t value = int16_t(_table.read_uint16());
		// With 1000 units per em and size 20 the scale is 0.02, so a value of -100 is stored as -2
		// pixels. A pair met again replaces the earlier value.
		_pairs [(left << 16) | right] = float(value) * scale;
	}
	return true;
}

bool FontTableKern::find(const Glyph& left, const Glyph& right, float& value) const
{
	const uint32_t l = left._glyph_index;
	const uint32_t r = right._glyph_index;
	// Index 0 is the missing glyph, and an index above 16 bits would spill into the other half of
	// the key.
	if (l == 0 || r == 0 || l > 0xFFFF || r > 0xFFFF)
	{
		return false;
	}
	const auto it = _pairs.find((l << 16) | r);
	if (it == _pairs.end())
	{
		return false;
	}
	value = it->second;
	return true;
}

void FontTableKern::measure(TypescriptMeasure& measure, const std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const
{
	last = std::min<uint32_t>(last, uint32_t(glyphs.size()));
	for (uint32_t i = first + 1; i < last; ++i)
	{
		float k;
		if (find(glyphs [i - 1], glyphs [i], k))
		{
			measure._non_sep_advance += k;
		}
	}
}

void FontTableKern::process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const
{
	last = std::min<uint32_t>(last, uint32_t(glyphs.size()));
	float total = 0;
	for (uint32_t i = first + 1; i < last; ++i)
	{
		float k;
		if (find(glyphs [i - 1], glyphs [i], k))
		{
			total += k;
			glyphs [i]._advance += k;
			measure._non_sep_advance += k;
			measure._max_x += k;
		}
		// The shift adds up along the run: kerns of -2 and then -1 move the second glyph by -2 and
		// the third by -3.
		glyphs [i]._x += total;
	}
}

}  // namespace kival
}  // namespace zolt
