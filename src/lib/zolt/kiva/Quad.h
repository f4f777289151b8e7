// Four corners in the order they were given, with two flags: a parallelogram, and among those an
// axis-aligned box. A quad made from a box runs top-left, top-right, bottom-right, bottom-left.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Rect.h"

namespace zolt
{
namespace kival
{
class Image;
}

namespace kiva
{

class Quad
{
public:
	Quad(const Point& p0, const Point& p1, const Point& p2, const Point& p3);
	// Both flags set, without a test.
	explicit Quad(const Rect& r);
	// (0, 0) to the image's width and height, as a box; built by the image code (zolt_kival).
	explicit Quad(const kival::Image& image);
	Quad(const Quad& other) = default;
	Quad& operator=(const Quad& other) = default;
	virtual ~Quad() = default;

	// Stores the corners and classifies them again.
	void set(const Point& p0, const Point& p1, const Point& p2, const Point& p3);

	bool is_rect() const { return _is_rect; }
	bool is_parallel() const { return _parallel; }
	const Point& get_point(int index) const { return _pt_arr [index]; }

	// The box spanned by the first three corners only; meant for axis-aligned quads.
	void get_rect(Rect& r) const;
	void get_bounding_box(Rect& r) const;

private:
	Point _pt_arr [4];
	bool _is_rect = false;
	bool _parallel = false;
};

}  // namespace kiva
}  // namespace zolt
