// A block of text wrapped to a width and cut at a height, drawn from its top-left corner, with
// selection and caret drawing; an edit or a size change makes the next query lay it out again.
#pragma once

#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kival/Typesetter.h"

#include <memory>

namespace zolt
{
namespace kival
{

class GraphicContextInterface;

class AreaString
{
public:
	AreaString();
	virtual ~AreaString() = default;

	void begin_edit() { _editing_flag = true; }
	Scripture& use_scripture() { return _text; }
	void end_edit();
	// Extents below 0 or not a number become 0.
	void set_bounds(const kiva::Size& size);

	void update() const;
	const kiva::Rect& get_image_bounds() const;
	bool is_truncated() const { update(); return _truncated_flag; }
	const Typesetter& use_typesetter() const { return *_typesetter_aptr; }
	// Returns the truncated flag.
	bool draw_text(GraphicContextInterface& gc) const;
	void draw_selection(GraphicContextInterface& gc, uint32_t pos_a, uint32_t pos_b, const Color& color) const;
	void draw_caret(GraphicContextInterface& gc, uint32_t pos_a, uint32_t pos_b, const Color& color) const;

	AreaString(const AreaString&) = delete;
	AreaString& operator=(const AreaString&) = delete;

private:
	float _width = 0;
	float _height = 0;
	bool _grow_flag = false;
	Scripture _text;
	bool _editing_flag = false;
	std::unique_ptr<Typesetter> _typesetter_aptr;
	mutable bool _stale_flag = true;
	mutable bool _truncated_flag = false;
	mutable kiva::Rect _image_bounds;
};

}  // namespace kival
}  // namespace zolt
