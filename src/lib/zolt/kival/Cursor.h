// One platform cursor made from a bitmap and a hot spot.
#pragma once

#include "zolt/kiva/Point.h"

#include <memory>

namespace zolt
{
namespace kival
{

class Bitmap;
class CursorImpl;

class Cursor
{
public:
	Cursor(const Bitmap& bitmap, const kiva::Point& hot_spot);
	Cursor(const Cursor& other) = delete;
	Cursor& operator=(const Cursor& other) = delete;
	virtual ~Cursor();

	void set();

private:
	std::unique_ptr<CursorImpl> _impl_ptr;
};

}  // namespace kival
}  // namespace zolt
