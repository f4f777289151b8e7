/*
 * The first use_instance call reads the display layout; later calls return the same object.
 */
#include "zolt/kival/Screens.h"

#include "zolt/kival/carbon/ScreensImpl.h"

namespace zolt
{
namespace kival
{

Screens& Screens::use_instance()
{
	static Screens instance;
	return instance;
}

Screens::Screens()
: _layout(ScreensImpl::get_layout())
{
}

}  // namespace kival
}  // namespace zolt
