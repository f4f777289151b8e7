/*
 * Links two widgets for keyboard focus by asking each for its sensitive frame and binding those
 * frames.
 */
#include "zolt/kiva/widget/WidgetKeyboardFocusBase.h"

#include "zolt/kival/Frame.h"

namespace zolt
{
namespace kiva
{

void WidgetKeyboardFocusBase::bind_next_keyboard_focus(WidgetKeyboardFocusBase& next)
{
	do_get_keyboard_focus_sensitive_frame().bind_next_keyboard_focus(next.do_get_keyboard_focus_sensitive_frame());
}

}  // namespace kiva
}  // namespace zolt
