// Levels of log entries.
#pragma once

#include <cstdint>

namespace zolt
{
namespace zdbg
{

class Debugger
{
public:
	enum Level : int32_t
	{
		Level_NONE = 0,
		Level_PANIC,
		Level_ERROR,
		Level_WARNING,
		Level_INFO,
		Level_DEBUG,
		Level_ASSERT,

		Level_NBR_ELT
	};

	Debugger() = delete;
};

}  // namespace zdbg
}  // namespace zolt
