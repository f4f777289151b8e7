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
	virtual ~TimerReliable() {}

	double get() const;
};

}  // namespace sys
}  // namespace zolt
