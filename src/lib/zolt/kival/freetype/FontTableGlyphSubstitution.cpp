/*
 * Parses a font's GSUB table at construction and later applies its single and ligature
 * substitutions to ranges of glyphs. Loading reads the lookups first and then follows scripts to
 * features, which stamp their tag on the lookups they list. process_substitution walks the lookups
 * in table order, and a subtable acts on a glyph only when its coverage finds it; the coverage
 * index then selects the replacement. Code that follows an offset saves the read position and
 * restores it, and clears the failure flag where one damaged part must not stop the rest.
 */
#include "zolt/kival/freetype/FontTableGlyphSubstitution.h"

#include "zolt/zdbg/Log.h"

#include <memory>
#include <utility>

namespace zolt
{
namespace kival
{

bool FontTableGlyphSubstitution::CoverageFormat1::process(uint16_t& coverage_index, uint32_t glyph_index) const
{
	// Coverage keys are 16 bits wide. Without this test the cast would turn 0x10005 into 5 and
	// match another glyph.
	if (glyph_index > 0xFFFF)
	{
		return false;
	}
	const auto it = _map.find(uint16_t(glyph_index));
	if (it == _map.end())
	{
		return false;
	}
	coverage_index = it->second;
	return true;
}

bool FontTableGlyphSubstitution::CoverageFormat2::process(uint16_t& coverage_index, uint32_t glyph_index) const
{
	if (glyph_index > 0xFFFF)
	{
		return false;
	}
	// Ranges are keyed by their first glyph, so the one just before the upper bound is the only
	// one that can hold the glyph. For a range 20 to 30 with start index 5, glyph 23 gets index 8.
	auto it = _map.upper_bound(uint16_t(glyph_index));
	if (it == _map.begin())
	{
		return false;
	}
	--it;
	if (glyph_index > it->second._end)
	{
		return false;
	}
	coverage_index = uint16_t(it->second._start_index + (glyph_index - it->first));
	return true;
}

void FontTableGlyphSubstitution::STLookUpSingleFormat1::process(GlyphSequence& glyphs, GlyphRange& /*range*/, uint16_t /*coverage_index*/, uint32_t pos) const
{
	Glyph& g = glyphs.get_glyph(pos);
	// The sum wraps at 16 bits, which lets an unsigned delta express a negative step: glyph 40
	// with delta 0xFFFF becomes 39.
	g._glyph_index = (g._glyph_index + _delta) & 0xFFFFu;
}

void FontTableGlyphSubstitution::STLookUpSingleFormat2::process(GlyphSequence& glyphs, GlyphRange& /*range*/, uint16_t coverage_index, uint32_t pos) const
{
	if (coverage_index < _substitutes.size())
	{
		glyphs.get_glyph(pos)._glyph_index = _substitutes [coverage_index];
	}
}

// Tries the ligatures of the set in font order and applies the first whose components all match,
// so an earlier entry takes precedence over a later one. The glyph at pos becomes the ligature and
// the component glyphs are erased.
void FontTableGlyphSubstitution::STLookUpLigatureFormat1::process(GlyphSequence& glyphs, GlyphRange& range, uint16_t coverage_index, uint32_t pos) const
{
	if (coverage_index >= _sets.size())
	{
		return;
	}
	const bool rtl_flag = glyphs.get_glyph(pos)._rtl_flag;
	for (const Ligature& lig : _sets [coverage_index])
	{
		const uint64_t n = lig._components.size();
		// The components lie after pos, or before it in right-to-left runs, and must stay inside
		// the range, whose end is exclusive. For a range 0 to 4 and pos 2, one following component
		// fits and two do not; right to left, two fit at positions 1 and 0.
		const bool fit_flag = rtl_flag ? (uint64_t(pos) >= uint64_t(range._first) + n)
		                               : (uint64_t(pos) + n < uint64_t(range._last));
		if (!fit_flag)
		{
			continue;
		}
		bool match_flag = true;
		for (uint32_t j = 0; j < n && match_flag; ++j)
		{
			const uint32_t other = rtl_flag ? pos - 1 - j : pos + 1 + j;
			match_flag = ((glyphs.get_glyph(other)._glyph_index & 0xFFFFu) == lig._components [j]);
		}
		if (!match_flag)
		{
			continue;
		}
		glyphs.get_glyph(pos)._glyph_index = lig._glyph;
		for (uint32_t j = 0; j < n; ++j)
		{
			// Left to right, each removal moves the next component to pos + 1. Right to left, the
			// glyphs at lower positions do not move, so the index has to step down.
			glyphs.erase_glyph(rtl_flag ? pos - 1 - j : pos + 1, range);
		}
		return;
	}
}

FontTableGlyphSubstitution::FontTableGlyphSubstitution(FT_Face face)
{
	if (_table.open(face, make_tag('G', 'S', 'U', 'B')))
	{
		load();
	}
}

FontTableGlyphSubstitution::FontTableGlyphSubstitution(std::vector<uint8_t> data)
: _table(std::move(data))
{
	if (!_table.empty())
	{
		load();
	}
}

void FontTableGlyphSubstitution::load()
{
	// Skips the table version; the three list offsets follow it, counted from the start of the
	// table.
	_table.read_uint32();
	_script_list = _table.read_uint16();
	_feature_list = _table.read_uint16();
	_lookup_list = _table.read_uint16();
	if (!_table.is_ok())
	{
		return;
	}
	// The lookups must exist before the scripts are read, because tag_feature_lookups writes into
	// them.
	read_lookup_list();
	read_script_list();
}

void FontTableGlyphSubstitution::read_lookup_list()
{
	_table.save();
	_table.seek(_lookup_list);
	const uint32_t nbr_lookups = _table.read_uint16();
	if (!_table.is_ok() || !_table.can_read(uint64_t(nbr_lookups) * 2))
	{
		_table.restore();
		_table.clear_failure();
		return;
	}
	for (uint32_t l = 0; l < nbr_lookups; ++l)
	{
		// Each lookup gets an object even when its data turns out unreadable, so that the indices
		// in the feature list still point to the right one.
		_lookups.emplace_back(new LookUp);
	}
	for (uint32_t l = 0; l < nbr_lookups; ++l)
	{
		LookUp& lookup = *_lookups [l];
		const uint16_t offset = _table.read_uint16();
		_table.save();
		_table.seek(int64_t(_lookup_list) + offset);
		// Subtable offsets count from the start of their lookup, not from the lookup list.
		const int64_t lookup_start = _table.tell();
		const uint16_t type = _table.read_uint16();
		_table.read_uint16();
		const uint32_t nbr_sub = _table.read_uint16();
		if (_table.is_ok() && _table.can_read(uint64_t(nbr_sub) * 2))
		{
			for (uint32_t s = 0; s < nbr_sub; ++s)
			{
				const uint16_t sub_offset = _table.read_uint16();
				_table.save();
				_table.seek(lookup_start + sub_offset);
				std::unique_ptr<STLookUp> sub_aptr(_table.is_ok() ? read_subtable(type) : nullptr);
				if (!_table.is_ok())
				{
					sub_aptr.reset();  // a subtable that does not fit in the table is dropped
					_table.clear_failure();
				}
				// A null is stored for a subtable that is damaged or not supported, and
				// process_substitution passes over it.
				lookup._subtables.emplace_back(sub_aptr.release());
				_table.restore();
			}
			_table.read_uint16();  // mark filtering set
		}
		// The read just above can run off the end of the table, and a flag left set would make the
		// next lookup look damaged.
		_table.clear_failure();
		_table.restore();
	}
	_table.restore();
	_table.clear_failure();
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_subtable(uint16_t type)
{
	switch (type)
	{
	case 1:
		return read_single();
	case 3:
	{
		const uint16_t format = _table.read_uint16();
		_table.read_uint16();
		ZOLT_LOG_WARNING("Alternate Substitution Format %1% not implemented", format);
		return nullptr;
	}
	case 4:
		return read_ligature();
	case 8:
	{
		const uint16_t format = _table.read_uint16();
		_table.read_uint16();
		ZOLT_LOG_WARNING("Reverse Chaining Contextual Single Substitution Format %1% not implemented", format);
		return nullptr;
	}
	default:
		return nullptr;
	}
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_single()
{
	const int64_t start = _table.tell();
	const uint16_t format = _table.read_uint16();
	const uint16_t cov_offset = _table.read_uint16();
	if (!_table.is_ok())
	{
		return nullptr;
	}
	if (format == 1)
	{
		Coverage* const cov_ptr = read_coverage(start + cov_offset);
		// read_coverage puts the position back, so this reads the field right after the coverage
		// offset.
		const uint16_t delta = _table.read_uint16();
		return (cov_ptr == nullptr) ? nullptr : new STLookUpSingleFormat1(cov_ptr, delta);
	}
	if (format == 2)
	{
		std::unique_ptr<STLookUpSingleFormat2> st_aptr;
		Coverage* const cov_ptr = read_coverage(start + cov_offset);
		if (cov_ptr == nullptr)
		{
			return nullptr;
		}
		st_aptr = std::make_unique<STLookUpSingleFormat2>(cov_ptr);
		const uint32_t count = _table.read_uint16();
		if (!_table.is_ok() || !_table.can_read(uint64_t(count) * 2))
		{
			_table.fail();
			return nullptr;
		}
		st_aptr->_substitutes.reserve(count);
		for (uint32_t i = 0; i < count; ++i)
		{
			st_aptr->_substitutes.push_back(_table.read_uint16());
		}
		return st_aptr.release();
	}
	ZOLT_LOG_WARNING("Single Substitution Format %1% not implemented", format);
	return nullptr;
}

// Offsets nest: sets count from the subtable and ligatures from their set. Any failure drops the
// whole subtable, since restore() leaves the flag set, the loops stop on it and the final test
// returns null.
FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_ligature()
{
	const int64_t start = _table.tell();
	const uint16_t format = _table.read_uint16();
	const uint16_t cov_offset = _table.read_uint16();
	if (!_table.is_ok())
	{
		return nullptr;
	}
	if (format != 1)
	{
		ZOLT_LOG_WARNING("Ligature Substitution Format %1% not implemented", format);
		return nullptr;
	}
	Coverage* const cov_ptr = read_coverage(start + cov_offset);
	if (cov_ptr == nullptr)
	{
		return nullptr;
	}
	auto st_aptr = std::make_unique<STLookUpLigatureFormat1>(cov_ptr);
	const uint32_t nbr_sets = _table.read_uint16();
	if (!_table.is_ok() || !_table.can_read(uint64_t(nbr_sets) * 2))
	{
		_table.fail();
		return nullptr;
	}
	st_aptr->_sets.resize(nbr_sets);
	for (uint32_t s = 0; s < nbr_sets && _table.is_ok(); ++s)
	{
		const uint16_t set_offset = _table.read_uint16();
		_table.save();
		_table.seek(start + set_offset);
		const int64_t set_start = _table.tell();
		const uint32_t nbr_ligs = _table.read_uint16();
		if (_table.is_ok() && _table.can_read(uint64_t(nbr_ligs) * 2))
		{
			for (uint32_t l = 0; l < nbr_ligs && _table.is_ok(); ++l)
			{
				const uint16_t lig_offset = _table.read_uint16();
				_table.save();
				_table.seek(set_start + lig_offset);
				STLookUpLigatureFormat1::Ligature lig;
				lig._glyph = _table.read_uint16();
				const uint32_t nbr_comp = _table.read_uint16();
				// The count includes the first glyph, which the coverage already matched, so a
				// three-glyph ligature stores two components. Zero is refused before the
				// subtraction, which would wrap.
				if (nbr_comp == 0 || !_table.can_read(uint64_t(nbr_comp - 1) * 2))
				{
					_table.fail();
				}
				else
				{
					for (uint32_t c = 1; c < nbr_comp; ++c)
					{
						lig._components.push_back(_table.read_uint16());
					}
					st_aptr->_sets [s].push_back(std::move(lig));
				}
				_table.restore();
			}
		}
		else
		{
			_table.fail();
		}
		_table.restore();
	}
	return _table.is_ok() ? st_aptr.release() : nullptr;
}

// Reads a coverage at an absolute position and leaves the caller's position unchanged. An unknown
// format gives null without setting the failure flag, so callers have to test the pointer. The
// object returned is handed over to the caller.
FontTableGlyphSubstitution::Coverage* FontTableGlyphSubstitution::read_coverage(int64_t pos)
{
	_table.save();
	_table.seek(pos);
	const uint16_t format = _table.read_uint16();
	const uint32_t count = _table.read_uint16();
	Coverage* result_ptr = nullptr;
	if (format == 1 && _table.is_ok() && _table.can_read(uint64_t(count) * 2))
	{
		auto cov_aptr = std::make_unique<CoverageFormat1>();
		for (uint32_t i = 0; i < count; ++i)
		{
			cov_aptr->_map [_table.read_uint16()] = uint16_t(i);
		}
		result_ptr = cov_aptr.release();
	}
	else if (format == 2 && _table.is_ok() && _table.can_read(uint64_t(count) * 6))
	{
		auto cov_aptr = std::make_unique<CoverageFormat2>();
		for (uint32_t i = 0; i < count; ++i)
		{
			const uint16_t start = _table.read_uint16();
			CoverageFormat2::Range r;
			r._end = _table.read_uint16();
			r._start_index = _table.read_uint16();
			cov_aptr->_map [start] = r;
		}
		result_ptr = cov_aptr.release();
	}
	else if ((format == 1 || format == 2) && _table.is_ok())
	{
		_table.fail();  // its array runs past the table
	}
	_table.restore();
	return result_ptr;
}

void FontTableGlyphSubstitution::read_script_list()
{
	_table.seek(_feature_list);
	const uint32_t nbr_features = _table.read_uint16();
	if (!_table.is_ok())
	{
		return;
	}
	_table.seek(_script_list);
	const uint32_t nbr_scripts = _table.read_uint16();
	if (!_table.is_ok() || !_table.can_read(uint64_t(nbr_scripts) * 6))
	{
		return;
	}
	for (uint32_t s = 0; s < nbr_scripts; ++s)
	{
		_table.read_uint32();
		const uint16_t script_offset = _table.read_uint16();
		_table.save();
		_table.seek(int64_t(_script_list) + script_offset);
		const int64_t script_start = _table.tell();
		// Only the script's default language system is followed. Its offset is 0 when the script
		// has none.
		const uint16_t lang_offset = _table.read_uint16();
		_table.save();
		if (lang_offset != 0 && _table.is_ok())
		{
			_table.seek(script_start + lang_offset);
			// Skips the lookup order and the required feature index, which come before the feature
			// count.
			_table.read_uint16();
			_table.read_uint16();
			const uint32_t nbr_idx = _table.read_uint16();
			if (_table.is_ok() && _table.can_read(uint64_t(nbr_idx) * 2))
			{
				for (uint32_t i = 0; i < nbr_idx; ++i)
				{
					tag_feature_lookups(_table.read_uint16(), nbr_features);
				}
			}
		}
		_table.clear_failure();
		// One restore for each save above; the second returns to the next script record.
		_table.restore();
		_table.restore();
	}
}

void FontTableGlyphSubstitution::tag_feature_lookups(uint32_t feature_index, uint32_t nbr_features)
{
	if (feature_index >= nbr_features)
	{
		return;
	}
	_table.save();
	// The list is a 16-bit count followed by 6-byte records of tag and offset, so record 3 starts
	// 20 bytes in.
	_table.seek(int64_t(_feature_list) + 2 + 6 * int64_t(feature_index));
	const uint32_t tag = _table.read_uint32();
	const uint16_t offset = _table.read_uint16();
	_table.seek(int64_t(_feature_list) + offset);
	_table.read_uint16();
	const uint32_t nbr_lookups = _table.read_uint16();
	if (_table.is_ok() && _table.can_read(uint64_t(nbr_lookups) * 2))
	{
		for (uint32_t i = 0; i < nbr_lookups; ++i)
		{
			const uint16_t index = _table.read_uint16();
			if (index < _lookups.size())
			{
				// A lookup holds a single tag: when several features list it, the one read last
				// stays.
				_lookups [index]->_tag = tag;
			}
		}
	}
	// The caller is in the middle of its own index list, so both the flag and the position must be
	// as it left them.
	_table.clear_failure();
	_table.restore();
}

void FontTableGlyphSubstitution::process_substitution(GlyphSequence& glyphs, GlyphRange& range) const
{
	if (range._first >= range._last)
	{
		return;
	}
	// The first glyph decides the direction for the whole range, so a range should hold glyphs of
	// one direction.
	const bool rtl_flag = glyphs.get_glyph(range._first)._rtl_flag;
	for (const mem::SharedPtr<LookUp>& lookup_sptr : _lookups)
	{
		const uint32_t tag = lookup_sptr->_tag;
		// The first four tags are the positional forms of joining scripts such as Arabic, the last
		// the standard ligatures. Lookups with another tag are not applied.
		if (tag != make_tag('i', 'n', 'i', 't') && tag != make_tag('m', 'e', 'd', 'i')
		    && tag != make_tag('f', 'i', 'n', 'a') && tag != make_tag('i', 's', 'o', 'l')
		    && tag != make_tag('l', 'i', 'g', 'a'))
		{
			continue;
		}
		for (const mem::SharedPtr<STLookUp>& st_sptr : lookup_sptr->_subtables)
		{
			if (!st_sptr)
			{
				continue;
			}
			const auto visit = [&] (uint32_t pos) {
				const Glyph& g = glyphs.get_glyph(pos);
				uint16_t index = 0;
				// The glyph itself must ask for the feature, so an initial form, for example, is
				// applied only to glyphs marked for it.
				if (g.has_feature(tag) && st_sptr->use_coverage().process(index, g._glyph_index))
				{
					st_sptr->process(glyphs, range, index, pos);
				}
			};
			if (!rtl_flag)
			{
				// The limit is read again after each visit, because a ligature passes the range to
				// erase_glyph and may shorten it.
				for (uint32_t pos = range._first; pos < range._last; ++pos)
				{
					visit(pos);
				}
			}
			else
			{
				// The counter is signed so that a range starting at 0 can end the loop at -1; an
				// unsigned one would wrap.
				for (int64_t pos = int64_t(range._last) - 1; pos >= int64_t(range._first); --pos)
				{
					// Erasing can leave the next position past the end. If a ligature at 4 takes
					// two glyphs and the end drops from 5 to 3, position 3 is passed over.
					if (pos < int64_t(range._last))
					{
						visit(uint32_t(pos));
					}
				}
			}
		}
	}
}

}  // namespace kival
}  // namespace zolt
