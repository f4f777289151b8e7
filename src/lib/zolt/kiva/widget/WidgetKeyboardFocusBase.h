// The base through which widgets chain keyboard focus.
#pragma once

namespace zolt
{
namespace kival
{
class Frame;
}

namespace kiva
{

class WidgetKeyboardFocusBase
{
public:
	virtual ~WidgetKeyboardFocusBase() = default;

	virtual kival::Frame& do_get_keyboard_focus_sensitive_frame() = 0;

	// The frame of next follows this widget's frame in the keyboard focus chain.
	void bind_next_keyboard_focus(WidgetKeyboardFocusBase& next);
};

}  // namespace kiva
}  // namespace zolt
