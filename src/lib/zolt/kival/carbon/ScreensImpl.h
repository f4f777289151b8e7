// The displays as the system reports them.
#pragma once

#include "zolt/kiva/Rect.h"

#include <vector>

namespace zolt
{
namespace kival
{

class ScreensImpl
{
public:
	// One rectangle per active display, in the system's order, in global coordinates.
	static std::vector<kiva::Rect> get_layout();
	// The part of the main display where windows may go: below the menu bar, in global
	// coordinates.
	static kiva::Rect get_main_screen_without_decorations();
};

}  // namespace kival
}  // namespace zolt
