// A one-line label in one font and colour, drawn with its baseline at the drawing origin; it
// lays itself out at its first query or drawing.
#pragma once

#include "zolt/kiva/Rect.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kival/Typesetter.h"

#include <memory>
#include <string>

namespace zolt
{
namespace kival
{

class GraphicContextInterface;

class LabelString
{
public:
	LabelString(const std::string& font_name, float font_size, const std::string& utf8, const Color& color);
	virtual ~LabelString() = default;

	// Decodes until the first zero byte or the first sequence that does not decode.
	static void to_ustr(std::u32string& out, const std::string& utf8);

	void update() const;
	const kiva::Rect& get_typographic_bounds() const;
	const kiva::Rect& get_image_bounds() const;
	void draw(GraphicContextInterface& gc) const;

	LabelString(const LabelString&) = delete;
	LabelString& operator=(const LabelString&) = delete;

private:
	Scripture _text;
	std::unique_ptr<Typesetter> _typesetter_aptr;
	mutable bool _stale_flag = true;
	mutable kiva::Rect _typographic_bounds;
	mutable kiva::Rect _image_bounds;
};

}  // namespace kival
}  // namespace zolt
