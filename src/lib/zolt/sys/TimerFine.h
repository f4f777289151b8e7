// Fine clock: seconds since system start.
#pragma once

#include "zolt/util/SingletonBase.h"

namespace zolt
{
namespace sys
{

class TimerFine
: public util::SingletonBase<TimerFine>
{
public:
	virtual ~TimerFine() {}

	double get() const;
};

}  // namespace sys
}  // namespace zolt
