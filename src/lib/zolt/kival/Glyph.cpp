/*
 * A glyph's two word flags select exactly one of init, medi, fina and isol, while liga applies to
 * every glyph and unknown tags to none.
 */
#include "zolt/kival/Glyph.h"

namespace zolt
{
namespace kival
{

bool Glyph::has_feature(uint32_t tag) const
{
	const bool s = _word_start_flag;
	const bool e = _word_end_flag;
	switch (tag)
	{
	case make_tag('i', 'n', 'i', 't'): return s && !e;
	case make_tag('m', 'e', 'd', 'i'): return !s && !e;
	case make_tag('f', 'i', 'n', 'a'): return e && !s;
	case make_tag('i', 's', 'o', 'l'): return s && e;
	case make_tag('l', 'i', 'g', 'a'): return true;
	default: return false;
	}
}

}  // namespace kival
}  // namespace zolt
