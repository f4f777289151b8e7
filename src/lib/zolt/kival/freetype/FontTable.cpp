/*
 * Loads one font table into a byte vector and reads big-endian integers from it at a checked
 * position. Failure is sticky: reads and seeks only ever set the flag, and it stays set until
 * clear_failure() or open(). save() and restore() stack positions but leave the flag alone, so a
 * caller can jump away, come back and still see that something failed.
 */
#include "zolt/kival/freetype/FontTable.h"

#include FT_TRUETYPE_TABLES_H

#include <utility>

namespace zolt
{
namespace kival
{

FontTable::FontTable(std::vector<uint8_t> data)
: _data(std::move(data))
{
}

bool FontTable::open(FT_Face face, uint32_t tag)
{
	_face = face;
	_data.clear();
	_pos = 0;
	_pos_stack.clear();
	_ok_flag = true;
	if (face == nullptr)
	{
		return false;
	}
	FT_ULong len = 0;
	// A zero length asks FreeType for the table's size only. The upper limit keeps each position
	// within int32_t.
	if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &len) != 0 || len == 0 || len > 0x7FFFFFFFu)
	{
		return false;
	}
	_data.resize(len);
	if (FT_Load_Sfnt_Table(face, tag, 0, _data.data(), &len) != 0 || len != _data.size())
	{
		_data.clear();
		return false;
	}
	return true;
}

bool FontTable::can_read(uint64_t nbr_bytes) const
{
	// Subtracting instead of adding avoids overflow. With 10 bytes and position 8, 2 bytes can be
	// read and 3 cannot.
	return _pos >= 0 && uint64_t(_pos) <= _data.size() && nbr_bytes <= _data.size() - uint64_t(_pos);
}

uint16_t FontTable::read_uint16()
{
	if (!can_read(2))
	{
		_ok_flag = false;
		return 0;
	}
	const uint16_t v = uint16_t((_data [_pos] << 8) | _data [_pos + 1]);
	_pos += 2;
	return v;
}

uint32_t FontTable::read_uint32()
{
	// Two statements, because the order of two calls within one expression is not fixed.
	const uint32_t hi = read_uint16();
	const uint32_t lo = read_uint16();
	return (hi << 16) | lo;
}

void FontTable::seek(int64_t pos)
{
	if (pos < 0 || pos > size())
	{
		_ok_flag = false;
		// A bad target lands at the end, where the next read fails as well.
		pos = size();
	}
	_pos = int32_t(pos);
}

void FontTable::seek_relative(int64_t delta)
{
	seek(int64_t(_pos) + delta);
}

void FontTable::save()
{
	_pos_stack.push_back(_pos);
}

void FontTable::restore()
{
	if (_pos_stack.empty())
	{
		_ok_flag = false;
		return;
	}
	_pos = _pos_stack.back();
	_pos_stack.pop_back();
}

}  // namespace kival
}  // namespace zolt
