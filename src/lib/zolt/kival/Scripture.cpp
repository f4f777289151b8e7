/*
 * Stores styled text as parallel arrays with one entry per character: code point, font, style, two
 * colours and image. insert fills the new entries from the current state values, and erase cuts
 * the same range from each array. end_edit then derives two more arrays, line breaks and
 * directions, from the characters. The get_next methods scan these arrays to split the text into
 * clusters, runs and lines, so end_edit has to follow an edit before runs or breaks are asked for.
 */
#include "zolt/kival/Scripture.h"

#include "zolt/kival/Font.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/freetype/FontResources.h"
#include "zolt/txt/unicode/CharData.h"
#include "zolt/txt/utf8/Codec8.h"

#include <algorithm>

namespace zolt
{
namespace kival
{

namespace uni = txt::unicode;

const Color Scripture::_default_color(1.f, 0.f, 0.f, 0.f);

namespace
{

Font& default_font()
{
	return FontManager::use_instance().get_font(FontResources::_default_font_0, 12.f);
}

template <class T>
void insert_n(std::vector<T>& arr, uint32_t pos, size_t n, const T& val)
{
	arr.insert(arr.begin() + pos, n, val);
}

// The smallest j > pos below n for which same(j) is false, else n (pos below n).
template <class F>
uint32_t first_change_after(uint32_t pos, uint32_t n, F same)
{
	uint32_t j = pos + 1;
	while (j < n && same(j))
	{
		++j;
	}
	return j;
}

}  // namespace

// Line breaks and directions are left out because they are derived from the characters; the state
// for later insertions does not count either.
bool Scripture::operator==(const Scripture& other) const
{
	return _char_arr == other._char_arr && _font_arr == other._font_arr && _style_arr == other._style_arr
	    && _color_arr == other._color_arr && _second_color_arr == other._second_color_arr && _image_arr == other._image_arr;
}

void Scripture::end_edit()
{
	update_line_break();
	update_direction();
}

// Each character gets the first state font that has a glyph for it, glyph 0 meaning none. With
// fonts A and B, a character missing from A but present in B gets B; one missing from both gets A.
// An empty state list means the default font. Each array grows by n entries at the same position,
// which keeps them parallel.
void Scripture::insert(uint32_t pos, const std::u32string& text)
{
	// A position past the end appends.
	pos = std::min(pos, size());
	const size_t n = text.size();
	_char_arr.insert(_char_arr.begin() + pos, text.begin(), text.end());
	std::vector<Font*> fonts(n, nullptr);
	for (size_t k = 0; k < n; ++k)
	{
		if (_state_font_arr.empty())
		{
			fonts[k] = &default_font();
			continue;
		}
		fonts[k] = _state_font_arr.front();
		for (Font* font_ptr : _state_font_arr)
		{
			if (font_ptr->get_gid(uint32_t(text[k])) != 0)
			{
				fonts[k] = font_ptr;
				break;
			}
		}
	}
	_font_arr.insert(_font_arr.begin() + pos, fonts.begin(), fonts.end());
	insert_n(_image_arr, pos, n, static_cast<Image*>(nullptr));
	insert_n(_style_arr, pos, n, uint8_t(_state_style));
	insert_n(_color_arr, pos, n, _state_color);
	insert_n(_second_color_arr, pos, n, _state_second_color);
}

void Scripture::insert(uint32_t pos, const std::string& utf8)
{
	std::u32string text;
	decode_utf8(text, utf8);
	insert(pos, text);
}

void Scripture::decode_utf8(std::u32string& out, const std::string& utf8)
{
	out.clear();
	const char* ptr = utf8.c_str();
	const char* const end_ptr = ptr + utf8.size();
	while (ptr < end_ptr && *ptr != '\0')
	{
		int len = 0;
		// The length is checked against the bytes left before any follow byte is read. An "a"
		// followed by the first two bytes of a three-byte sequence has 3 > 2 here, and the result
		// is just "a".
		if (txt::utf8::Codec8::get_char_seq_len_utf(len, *ptr) != 0 || len <= 0 || len > end_ptr - ptr)
		{
			break;
		}
		// Follow bytes are checked here so that a bad sequence ends the text quietly.
		bool valid_flag = true;
		for (int k = 1; k < len && valid_flag; ++k)
		{
			valid_flag = txt::utf8::Codec8::is_valid_utf8_follow_byte(ptr[k]);
		}
		long c = 0;
		if (!valid_flag || txt::utf8::Codec8::decode_char(c, ptr, len) != 0)
		{
			break;
		}
		out.push_back(char32_t(c));
		ptr += len;
	}
}

void Scripture::erase(uint32_t first, uint32_t last)
{
	// The range is half open and clamped: with five characters, erase(3, 9) removes those at 3 and
	// 4.
	last = std::min(last, size());
	if (first >= last)
	{
		return;
	}
	auto cut = [first, last](auto& arr) { arr.erase(arr.begin() + first, arr.begin() + last); };
	cut(_char_arr);
	cut(_font_arr);
	cut(_style_arr);
	cut(_color_arr);
	cut(_second_color_arr);
	cut(_image_arr);
}

Font& Scripture::get_main_state_font() const
{
	return _state_font_arr.empty() ? default_font() : *_state_font_arr.front();
}

void Scripture::convert_fonts()
{
	FontManager& mgr = FontManager::use_instance();
	Font* from_ptr = nullptr;
	Font* to_ptr = nullptr;
	for (Font*& font_ptr : _font_arr)
	{
		if (font_ptr == nullptr)
		{
			continue;
		}
		// Neighbours with the same font share one lookup: the fonts A, A, B, A take three.
		if (font_ptr != from_ptr)
		{
			from_ptr = font_ptr;
			to_ptr = &mgr.get_font_for_thread(*font_ptr);
		}
		font_ptr = to_ptr;
	}
}

// Positions past the end are allowed here and in the getters below, which then answer with 0, null
// or the default colour.
int32_t Scripture::get_char(uint32_t pos) const
{
	return pos < size() ? _char_arr[pos] : 0;
}

uint8_t Scripture::get_direction(uint32_t pos) const
{
	return pos < _direction_arr.size() ? _direction_arr[pos] : 0;
}

Font* Scripture::get_font(uint32_t pos) const
{
	return pos < size() ? _font_arr[pos] : nullptr;
}

uint8_t Scripture::get_char_style(uint32_t pos) const
{
	return pos < size() ? _style_arr[pos] : 0;
}

Image* Scripture::get_image(uint32_t pos) const
{
	return pos < size() ? _image_arr[pos] : nullptr;
}

const Color& Scripture::get_color(uint32_t pos) const
{
	return pos < size() ? _color_arr[pos] : _default_color;
}

const Color& Scripture::get_second_color(uint32_t pos) const
{
	return pos < size() ? _second_color_arr[pos] : _default_color;
}

uint32_t Scripture::get_next_explicit_break(uint32_t pos) const
{
	return find_break_after(pos, true);
}

uint32_t Scripture::get_next_possible_line_break(uint32_t pos) const
{
	return find_break_after(pos, false);
}

// The entry at index j - 1 tells whether a break follows that character, so the result j is where
// the next line starts. If index 2 of five characters is REQUIRED, a search from 0 gives 3.
// Without a match the end is returned.
uint32_t Scripture::find_break_after(uint32_t pos, bool required_flag) const
{
	const uint32_t n = size();
	if (pos + 1 > n)
	{
		// At or past the end the result is pos + 1, not size() as in the cluster, font and run
		// searches: from 5 in a text of five it is 6.
		return pos + 1;
	}
	for (uint32_t j = pos + 1; j <= n; ++j)
	{
		if (j - 1 < _line_break_arr.size())
		{
			const LineBreak brk = _line_break_arr[j - 1];
			if (required_flag ? brk == LineBreak_REQUIRED : brk != LineBreak_NONE)
			{
				return j;
			}
		}
	}
	return n;
}

// Both ends of the text count as boundaries, which also keeps the lookup of the two neighbours
// within the array.
bool Scripture::is_cluster_boundary(uint32_t pos) const
{
	return pos == 0 || pos >= size() || uni::CharData::is_grapheme_cluster_boundary(_char_arr[pos - 1], _char_arr[pos]);
}

uint32_t Scripture::get_next_cluster_boundary(uint32_t pos) const
{
	const uint32_t n = size();
	if (pos >= n)
	{
		return n;
	}
	return first_change_after(pos, n, [this](uint32_t j) { return !is_cluster_boundary(j); });
}

uint32_t Scripture::get_previous_cluster_boundary(uint32_t pos) const
{
	if (pos == 0)
	{
		return 0;
	}
	// Starts at least one character back, so a boundary at pos itself is not returned. A pos far
	// past the end gives size().
	uint32_t j = std::min(pos - 1, size());
	while (j > 0 && !is_cluster_boundary(j))
	{
		--j;
	}
	return j;
}

uint32_t Scripture::get_next_font(uint32_t pos) const
{
	const uint32_t n = size();
	if (pos >= n)
	{
		return n;
	}
	return first_change_after(pos, n, [this, pos](uint32_t j) { return _font_arr[j] == _font_arr[pos]; });
}

uint32_t Scripture::get_next_run(uint32_t pos) const
{
	const uint32_t n = size();
	if (pos >= n)
	{
		return n;
	}
	const uint32_t dir_end = first_change_after(pos, n, [this, pos](uint32_t j) { return get_direction(j) == get_direction(pos); });
	// A run ends at the nearest of three changes: if the font changes at 6, the direction at 4 and
	// a required break ends at 8, the run from 0 ends at 4.
	return std::min({ get_next_font(pos), dir_end, get_next_explicit_break(pos) });
}

std::string Scripture::get_utf8_str() const
{
	std::string result;
	for (const int32_t c : _char_arr)
	{
		char buf[8] = {};
		int len = 0;
		// A character that cannot be encoded is left out, so the string may hold fewer characters
		// than the text.
		if (txt::utf8::Codec8::encode_char(buf, long(c), len) == 0 && len > 0)
		{
			result.append(buf, size_t(len));
		}
	}
	return result;
}

void Scripture::update_line_break()
{
	const long n = long(size());
	_line_break_arr.resize(size_t(n), LineBreak_ALLOWED);
	if (n == 0)
	{
		return;
	}
	std::vector<uni::LineBreakProp> cls_arr(static_cast<size_t>(n));
	for (long i = 0; i < n; ++i)
	{
		uni::LineBreakProp cls = uni::CharData::get_line_break_prop(_char_arr[size_t(i)]);
		// The search below gets no AI, XX or CB: the first two are treated as AL, the last as B2.
		if (cls == uni::LineBreakProp_AI || cls == uni::LineBreakProp_XX)
		{
			cls = uni::LineBreakProp_AL;
		}
		else if (cls == uni::LineBreakProp_CB)
		{
			cls = uni::LineBreakProp_B2;
		}
		cls_arr[size_t(i)] = cls;
	}
	std::vector<uni::LineBreakAction> action_arr(size_t(n), uni::LineBreakAction_DIRECT);
	long done = 0;
	// One call may cover only part of the text, so the search resumes where it stopped. Advancing
	// by at least one character makes the loop end even if a call returns 0.
	while (done < n)
	{
		const long step = uni::CharData::find_line_breaks(&action_arr[size_t(done)], &cls_arr[size_t(done)], n - done,
		                                                  &uni::CharData::find_complex_line_breaks_default);
		done += std::max(step, 1L);
	}
	for (long i = 0; i < n; ++i)
	{
		LineBreak brk = LineBreak_ALLOWED;
		switch (action_arr[size_t(i)])
		{
		case uni::LineBreakAction_COMBINING_PROHIBITED:
		case uni::LineBreakAction_PROHIBITED:
			brk = LineBreak_NONE;
			break;
		case uni::LineBreakAction_EXPLICIT:
			brk = LineBreak_REQUIRED;
			break;
		// The remaining actions, DIRECT among them, keep the ALLOWED set above.
		default:
			break;
		}
		_line_break_arr[size_t(i)] = brk;
	}
}

// Works in two passes. The first gives 0 (left to right) or 1 (right to left) to characters whose
// class decides it alone; the second settles the others from their neighbours and the paragraph
// direction. There are no nested levels: a direction is just 0 or 1.
void Scripture::update_direction()
{
	const size_t n = _char_arr.size();
	_direction_arr.resize(n, 0);
	std::vector<uni::BidiClass> cls_arr(n);
	for (size_t i = 0; i < n; ++i)
	{
		const uni::BidiClass cls = uni::CharData::get_bidi_class(_char_arr[i]);
		cls_arr[i] = cls;
		switch (cls)
		{
		case uni::BidiClass_L:
		case uni::BidiClass_LRE:
		case uni::BidiClass_LRO:
		case uni::BidiClass_EN:
		case uni::BidiClass_ES:
		case uni::BidiClass_ET:
			_direction_arr[i] = 0;
			break;
		case uni::BidiClass_R:
		case uni::BidiClass_AL:
		case uni::BidiClass_RLE:
		case uni::BidiClass_RLO:
		case uni::BidiClass_AN:
			_direction_arr[i] = 1;
			break;
		default:
			break;
		}
	}
	bool para_set = false;
	uint8_t para_dir = 0;
	for (size_t i = 0; i < n; ++i)
	{
		// The paragraph takes the direction of the first L, R or AL found from its start, and 0 if
		// there is none. Digits do not decide it.
		if (!para_set)
		{
			para_dir = 0;
			for (size_t j = i; j < n; ++j)
			{
				if (cls_arr[j] == uni::BidiClass_L)
				{
					break;
				}
				if (cls_arr[j] == uni::BidiClass_R || cls_arr[j] == uni::BidiClass_AL)
				{
					para_dir = 1;
					break;
				}
			}
			para_set = true;
		}
		uint8_t& dir = _direction_arr[i];
		switch (cls_arr[i])
		{
		case uni::BidiClass_PDF:
			dir = para_dir;
			break;
		case uni::BidiClass_CS:
		case uni::BidiClass_NSM:
			// The loop runs left to right, so the entry before this one is already final.
			dir = (i == 0) ? para_dir : _direction_arr[i - 1];
			break;
		case uni::BidiClass_BN:
		case uni::BidiClass_WS:
		case uni::BidiClass_ON:
			if (i == 0 || i + 1 >= n)
			{
				dir = para_dir;
			}
			else
			{
				// Between equal neighbours the character joins them, otherwise it follows the
				// paragraph. A space between an R and an L letter, in a paragraph that began with
				// R, sees 1 and 0 and becomes 1.
				dir = (_direction_arr[i + 1] == _direction_arr[i - 1]) ? _direction_arr[i - 1] : para_dir;
			}
			break;
		case uni::BidiClass_B:
		case uni::BidiClass_S:
			dir = para_dir;
			// The separator still belongs to the paragraph it ends; the next character starts a
			// new search for the direction.
			para_set = false;
			break;
		default:
			break;
		}
	}
}

}  // namespace kival
}  // namespace zolt
