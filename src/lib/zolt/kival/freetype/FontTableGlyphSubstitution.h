// Contextual forms and ligatures from a font's "GSUB" table: single substitutions (formats 1
// and 2) and ligatures (format 1) of the lookups tagged "init", "medi", "fina", "isol" or
// "liga" by the default language systems. Every offset, count and index read from the table is
// checked against it; a subtable that does not fit is dropped.
#pragma once

#include "zolt/kival/Glyph.h"
#include "zolt/kival/freetype/FontTable.h"
#include "zolt/mem/SharedPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zolt
{
namespace kival
{

class FontTableGlyphSubstitution
{
public:
	class Coverage
	{
	public:
		virtual ~Coverage() = default;
		virtual bool process(uint16_t& coverage_index, uint32_t glyph_index) const = 0;
	};

	class CoverageFormat1 : public Coverage
	{
	public:
		bool process(uint16_t& coverage_index, uint32_t glyph_index) const override;
		std::map<uint16_t, uint16_t> _map;
	};

	class CoverageFormat2 : public Coverage
	{
	public:
		class Range
		{
		public:
			uint16_t _end = 0;
			uint16_t _start_index = 0;
		};
		bool process(uint16_t& coverage_index, uint32_t glyph_index) const override;
		std::map<uint16_t, Range> _map;
	};

	class STLookUp
	{
	public:
		explicit STLookUp(Coverage* coverage_ptr) : _coverage_ptr(coverage_ptr) {}
		virtual ~STLookUp() { delete _coverage_ptr; }
		virtual void process(GlyphSequence& glyphs, GlyphRange& range, uint16_t coverage_index, uint32_t pos) const = 0;
		const Coverage& use_coverage() const { return *_coverage_ptr; }

		STLookUp(const STLookUp&) = delete;
		STLookUp& operator=(const STLookUp&) = delete;

	private:
		Coverage* _coverage_ptr;
	};

	class STLookUpSingleFormat1 : public STLookUp
	{
	public:
		STLookUpSingleFormat1(Coverage* coverage_ptr, uint16_t delta) : STLookUp(coverage_ptr), _delta(delta) {}
		void process(GlyphSequence& glyphs, GlyphRange& range, uint16_t coverage_index, uint32_t pos) const override;
		uint16_t _delta;
	};

	class STLookUpSingleFormat2 : public STLookUp
	{
	public:
		using STLookUp::STLookUp;
		void process(GlyphSequence& glyphs, GlyphRange& range, uint16_t coverage_index, uint32_t pos) const override;
		std::vector<uint16_t> _substitutes;
	};

	class STLookUpLigatureFormat1 : public STLookUp
	{
	public:
		class Ligature
		{
		public:
			uint16_t _glyph = 0;
			std::vector<uint16_t> _components;  // after the first one
		};
		using STLookUp::STLookUp;
		void process(GlyphSequence& glyphs, GlyphRange& range, uint16_t coverage_index, uint32_t pos) const override;
		std::vector<std::vector<Ligature>> _sets;
	};

	class LookUp
	{
	public:
		virtual ~LookUp() = default;
		uint32_t _tag = 0;
		std::vector<mem::SharedPtr<STLookUp>> _subtables;  // null: not supported
	};

	explicit FontTableGlyphSubstitution(FT_Face face);
	// Reads the table from its bytes.
	explicit FontTableGlyphSubstitution(std::vector<uint8_t> data);
	virtual ~FontTableGlyphSubstitution() = default;

	void process_substitution(GlyphSequence& glyphs, GlyphRange& range) const;

	const std::vector<mem::SharedPtr<LookUp>>& use_lookups() const { return _lookups; }

private:
	void load();
	void read_lookup_list();
	void read_script_list();
	void tag_feature_lookups(uint32_t feature_index, uint32_t nbr_features);
	STLookUp* read_subtable(uint16_t type);
	STLookUp* read_single();
	STLookUp* read_ligature();
	Coverage* read_coverage(int64_t pos);

	FontTable _table;
	uint16_t _script_list = 0;
	uint16_t _feature_list = 0;
	uint16_t _lookup_list = 0;
	std::vector<mem::SharedPtr<LookUp>> _lookups;
};

}  // namespace kival
}  // namespace zolt
