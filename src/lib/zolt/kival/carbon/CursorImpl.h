// The platform cursor behind Cursor: an NSCursor made from a premultiplied bitmap.
#pragma once

#include "zolt/kiva/Point.h"

class NSCursor;

namespace zolt
{
namespace kival
{

class Bitmap;

class CursorImpl
{
public:
	CursorImpl();
	CursorImpl(const CursorImpl& other) = delete;
	CursorImpl& operator=(const CursorImpl& other) = delete;
	virtual ~CursorImpl();

	void create(const Bitmap& bitmap, const kiva::Point& hot_spot);
	void set();

	NSCursor* get_cursor() const { return _cursor_ptr; }

private:
	NSCursor* _cursor_ptr = nullptr;
};

}  // namespace kival
}  // namespace zolt
