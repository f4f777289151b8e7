// A whole SFNT table in memory with a big-endian read position. Every read is checked against
// the table: a read past either end gives 0 and sets the failure flag, which the table readers
// test to drop what they were reading.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

namespace zolt
{
namespace kival
{

class FontTable
{
public:
	FontTable() = default;
	explicit FontTable(std::vector<uint8_t> data);
	virtual ~FontTable() = default;

	// Loads the table of that tag from the face; false when it is missing or empty.
	bool open(FT_Face face, uint32_t tag);

	uint16_t read_uint16();
	uint32_t read_uint32();
	void seek(int64_t pos);
	void seek_relative(int64_t delta);
	int32_t tell() const { return _pos; }
	void save();
	void restore();

	int64_t size() const { return int64_t(_data.size()); }
	bool empty() const { return _data.empty(); }
	// True when nbr_bytes more bytes can be read from the position.
	bool can_read(uint64_t nbr_bytes) const;
	bool is_ok() const { return _ok_flag; }
	void clear_failure() { _ok_flag = true; }
	void fail() { _ok_flag = false; }

private:
	FT_Face _face = nullptr;
	std::vector<uint8_t> _data;
	int32_t _pos = 0;
	std::vector<int32_t> _pos_stack;
	bool _ok_flag = true;
};

}  // namespace kival
}  // namespace zolt
