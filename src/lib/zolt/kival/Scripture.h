// Styled text: Unicode characters in logical order, each with its font, style and colours, and
// the line-break and direction facts that layout needs (valid after end_edit). Characters are
// inserted with the current insertion state: a font fallback stack, a style and two colours.
#pragma once

#include "zolt/kival/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

class Font;
class Image;

class Scripture
{
public:
	enum LineBreak : int32_t
	{
		LineBreak_ALLOWED = 0,
		LineBreak_NONE = 1,
		LineBreak_REQUIRED = 2
	};

	class Range
	{
	public:
		uint32_t _first = 0;
		uint32_t _last = 0;
	};

	Scripture() = default;
	Scripture(const Scripture& other) = default;
	virtual ~Scripture() = default;
	Scripture& operator=(const Scripture& other) = default;

	bool operator==(const Scripture& other) const;
	bool operator!=(const Scripture& other) const { return !(*this == other); }

	void begin_edit() {}
	void end_edit();

	// Positions beyond the size insert at the end.
	void insert(uint32_t pos, const std::u32string& text);
	// Stops at the first zero byte or the first sequence that does not decode.
	void insert(uint32_t pos, const std::string& utf8);
	// The characters up to the first zero byte or the first sequence that does not decode.
	static void decode_utf8(std::u32string& out, const std::string& utf8);
	// Positions are clamped to the size.
	void erase(uint32_t first, uint32_t last);
	void clear() { erase(0, size()); }

	void push_state_font(Font& font) { _state_font_arr.push_back(&font); }
	void clear_state_font() { _state_font_arr.clear(); }
	void set_state_color(const Color& color) { _state_color = color; }
	Font& get_main_state_font() const;
	void convert_fonts();

	uint32_t size() const { return uint32_t(_char_arr.size()); }
	// Beyond the size: 0 and left-to-right.
	int32_t get_char(uint32_t pos) const;
	uint8_t get_direction(uint32_t pos) const;
	Font* get_font(uint32_t pos) const;
	uint8_t get_char_style(uint32_t pos) const;
	Image* get_image(uint32_t pos) const;
	const Color& get_color(uint32_t pos) const;
	const Color& get_second_color(uint32_t pos) const;

	uint32_t get_next_explicit_break(uint32_t pos) const;
	uint32_t get_next_possible_line_break(uint32_t pos) const;
	uint32_t get_next_cluster_boundary(uint32_t pos) const;
	uint32_t get_previous_cluster_boundary(uint32_t pos) const;
	uint32_t get_next_font(uint32_t pos) const;
	uint32_t get_next_run(uint32_t pos) const;

	std::string get_utf8_str() const;

	static const Color _default_color;

private:
	void update_line_break();
	void update_direction();
	bool is_cluster_boundary(uint32_t pos) const;
	// The smallest j > pos after whose character j - 1 a break is required (or allowed).
	uint32_t find_break_after(uint32_t pos, bool required_flag) const;

	std::vector<int32_t> _char_arr;
	std::vector<Font*> _font_arr;
	std::vector<uint8_t> _style_arr;
	std::vector<Color> _color_arr;
	std::vector<Color> _second_color_arr;
	std::vector<Image*> _image_arr;
	std::vector<uint8_t> _direction_arr;
	std::vector<LineBreak> _line_break_arr;
	std::vector<Font*> _state_font_arr;
	uint32_t _state_style = 0;
	Color _state_color = Color(1.f, 0.f, 0.f, 0.f);
	Color _state_second_color = Color(0.f, 0.f, 0.f, 0.f);
};

}  // namespace kival
}  // namespace zolt
