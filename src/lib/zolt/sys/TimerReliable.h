// Reliable clock: seconds since system start.
#pragma once

#include "zolt/util/SingletonBase.h"

namespace zolt
{
namespace sys
{

class TimerReliable
: public util::SingletonBase<TimerReliable>
{
public:
	// Deleted at exit just before the GUI clock's rank.
	static constexpr int _singleton_rank = 25;

	virtual ~TimerReliable() {}

	double get() const;
};

}  // namespace sys
}  // namespace zolt
