// Editable styled text laid out in (0, 0) to its size, with a caret and a selection drawn in
// their colours. Its box is the text's image bounds united with its size. No opacity or blend.
#pragma once

#include "zolt/kival/AreaString.h"
#include "zolt/kivak/Sizable.h"

namespace zolt
{
namespace kivak
{

class TextField : public Sizable
{
public:
	TextField();
	~TextField() override = default;

	void display(GraphicContext& gc) override;

	TypeScripture<TextField> text;
	TypeInt<TextField> caret_pos;
	TypeInt<TextField> selection_pos;
	TypeColor<TextField> caret_color;
	TypeColor<TextField> selection_color;

protected:
	void do_size_changed() override;

private:
	void scripture_changed();
	void caret_position_changed() { invalidate_all(); }
	void caret_color_changed() { invalidate_all(); }
	void selection_color_changed() { invalidate_all(); }
	void copy_text();
	void update_bbox();

	kival::AreaString _area_string;
};

}  // namespace kivak
}  // namespace zolt
