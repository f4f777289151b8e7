// The layout of the displays, one rectangle each in global coordinates, read once.
#pragma once

#include "zolt/kiva/Rect.h"

#include <vector>

namespace zolt
{
namespace kival
{

class Screens
{
public:
	static Screens& use_instance();

	virtual ~Screens() = default;
	const std::vector<kiva::Rect>& get_layout() const { return _layout; }

private:
	Screens();

	std::vector<kiva::Rect> _layout;
};

}  // namespace kival
}  // namespace zolt
