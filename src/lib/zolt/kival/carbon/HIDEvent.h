// One keyboard event of the system: key down (4), repeat (5), up (6) or text (7).
#pragma once

#include "zolt/kival/Key.h"

#include <cstdint>
#include <string>

namespace zolt
{
namespace kival
{

class HIDEvent
{
public:
	virtual ~HIDEvent() = default;

	int32_t type = -1;
	Key key;
	std::string characters;
};

}  // namespace kival
}  // namespace zolt
