/*
 * Hands the bitmap and hot spot to a CursorImpl; the destructor stands here because unique_ptr
 * needs the complete type.
 */
#include "zolt/kival/Cursor.h"

#include "zolt/kival/carbon/CursorImpl.h"

namespace zolt
{
namespace kival
{

Cursor::Cursor(const Bitmap& bitmap, const kiva::Point& hot_spot)
: _impl_ptr(new CursorImpl)
{
	_impl_ptr->create(bitmap, hot_spot);
}

Cursor::~Cursor() = default;

void Cursor::set()
{
	_impl_ptr->set();
}

}  // namespace kival
}  // namespace zolt
