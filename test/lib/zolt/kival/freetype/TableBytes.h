// Builders of small "kern" and "GSUB" tables for the table tests, and a glyph sequence over a
// vector as the typesetter keeps it.
#pragma once

#include "zolt/kival/Glyph.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{
namespace test
{

class Bytes
{
public:
	Bytes& u16(uint32_t v) { _b.push_back(uint8_t(v >> 8)); _b.push_back(uint8_t(v)); return *this; }
	Bytes& u32(uint32_t v) { u16(v >> 16); return u16(v & 0xFFFF); }
	Bytes& tag(const char* t_0) { for (int i = 0; i < 4; ++i) { _b.push_back(uint8_t(t_0 [i])); } return *this; }
	Bytes& append(const Bytes& o) { _b.insert(_b.end(), o._b.begin(), o._b.end()); return *this; }
	uint32_t size() const { return uint32_t(_b.size()); }
	std::vector<uint8_t> _b;
};

inline Bytes coverage1(std::initializer_list<uint16_t> glyphs)
{
	Bytes b;
	b.u16(1).u16(uint32_t(glyphs.size()));
	for (uint16_t g : glyphs) { b.u16(g); }
	return b;
}

// A subtable whose coverage table follows it directly: its header is the format, the coverage
// offset (filled in here) and then body.
inline Bytes subtable(uint16_t format, const Bytes& body, const Bytes& coverage)
{
	Bytes b;
	b.u16(format).u16(4 + body.size()).append(body).append(coverage);
	return b;
}

inline Bytes single1(std::initializer_list<uint16_t> glyphs, uint16_t delta)
{
	return subtable(1, Bytes().u16(delta), coverage1(glyphs));
}

class Lig
{
public:
	uint16_t _glyph;
	std::vector<uint16_t> _components;  // after the first one
};

// Ligature format 1 with one set per covered glyph.
inline Bytes ligature1(std::initializer_list<uint16_t> firsts, const std::vector<std::vector<Lig>>& sets)
{
	// header 6 + set offsets, then the sets, then coverage
	const uint32_t nbr_sets = uint32_t(sets.size());
	Bytes set_bytes;
	std::vector<uint32_t> set_offsets;
	uint32_t pos = 6 + 2 * nbr_sets;
	for (const auto& set : sets)
	{
		set_offsets.push_back(pos);
		Bytes s;
		s.u16(uint32_t(set.size()));
		uint32_t lig_pos = 2 + 2 * uint32_t(set.size());
		Bytes ligs;
		for (const Lig& l : set)
		{
			s.u16(lig_pos);
			Bytes one;
			one.u16(l._glyph).u16(uint32_t(l._components.size() + 1));
			for (uint16_t c : l._components) { one.u16(c); }
			lig_pos += one.size();
			ligs.append(one);
		}
		s.append(ligs);
		pos += s.size();
		set_bytes.append(s);
	}
	Bytes b;
	b.u16(1).u16(pos).u16(nbr_sets);
	for (uint32_t o : set_offsets) { b.u16(o); }
	b.append(set_bytes).append(coverage1(firsts));
	return b;
}

class LookupDef
{
public:
	uint16_t _type;
	std::vector<Bytes> _subtables;
};

class FeatureDef
{
public:
	const char* _tag_0;
	std::vector<uint16_t> _lookups;
};

// A GSUB table with one script whose default language system names the features given.
inline std::vector<uint8_t> make_gsub(const std::vector<FeatureDef>& features, const std::vector<LookupDef>& lookups,
                                      const std::vector<uint16_t>& lang_features)
{
	Bytes script;  // script list
	script.u16(1).tag("latn").u16(8);
	script.u16(4).u16(0);  // script table: default language system at 4, no others
	script.u16(0).u16(0xFFFF).u16(uint32_t(lang_features.size()));
	for (uint16_t f : lang_features) { script.u16(f); }

	Bytes feat;
	feat.u16(uint32_t(features.size()));
	uint32_t pos = 2 + 6 * uint32_t(features.size());
	Bytes feat_tables;
	for (const FeatureDef& f : features)
	{
		feat.tag(f._tag_0).u16(pos);
		Bytes t;
		t.u16(0).u16(uint32_t(f._lookups.size()));
		for (uint16_t l : f._lookups) { t.u16(l); }
		pos += t.size();
		feat_tables.append(t);
	}
	feat.append(feat_tables);

	Bytes look;
	look.u16(uint32_t(lookups.size()));
	pos = 2 + 2 * uint32_t(lookups.size());
	Bytes look_tables;
	for (const LookupDef& l : lookups)
	{
		look.u16(pos);
		Bytes t;
		const uint32_t nbr = uint32_t(l._subtables.size());
		t.u16(l._type).u16(0).u16(nbr);
		uint32_t sub_pos = 6 + 2 * nbr + 2;
		for (const Bytes& s : l._subtables) { t.u16(sub_pos); sub_pos += s.size(); }
		t.u16(0);  // mark filtering set
		for (const Bytes& s : l._subtables) { t.append(s); }
		pos += t.size();
		look_tables.append(t);
	}
	look.append(look_tables);

	Bytes all;
	const uint32_t script_off = 10;
	const uint32_t feat_off = script_off + script.size();
	const uint32_t look_off = feat_off + feat.size();
	all.u32(0x00010000).u16(script_off).u16(feat_off).u16(look_off).append(script).append(feat).append(look);
	return all._b;
}

class VectorGlyphs : public GlyphSequence
{
public:
	explicit VectorGlyphs(std::initializer_list<uint32_t> gids, bool rtl_flag = false)
	{
		for (uint32_t g : gids)
		{
			Glyph glyph;
			glyph._glyph_index = g;
			glyph._rtl_flag = rtl_flag;
			glyph._slot = uint32_t(_glyphs.size());
			_glyphs.push_back(glyph);
		}
		_range._first = 0;
		_range._last = uint32_t(_glyphs.size());
	}
	Glyph& get_glyph(uint32_t pos) override { return _glyphs.at(pos); }
	void erase_glyph(uint32_t pos, GlyphRange& range) override
	{
		_glyphs.erase(_glyphs.begin() + pos);
		--range._last;
	}
	std::vector<uint32_t> gids() const
	{
		std::vector<uint32_t> v;
		for (const Glyph& g : _glyphs) { v.push_back(g._glyph_index); }
		return v;
	}
	std::vector<Glyph> _glyphs;
	GlyphRange _range;
};

}  // namespace test
}  // namespace kival
}  // namespace zolt
