#include "zolt/kiva/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zolt
{
namespace kiva
{
namespace
{

const float nan_f = std::numeric_limits<float>::quiet_NaN();

void expect_rect(const Rect& r, float x, float y, float w, float h, const char* what = "")
{
	EXPECT_EQ(r.origin.x, x) << what;
	EXPECT_EQ(r.origin.y, y) << what;
	EXPECT_EQ(r.size.width, w) << what;
	EXPECT_EQ(r.size.height, h) << what;
}

TEST(RectTest, ContainsAndEmpty)
{
	const Rect r(0, 0, 10, 10);
	EXPECT_TRUE(r.contains(Point(0, 0)));
	EXPECT_TRUE(r.contains(Point(9.99f, 9.99f)));
	EXPECT_FALSE(r.contains(Point(10, 5)));
	EXPECT_FALSE(r.contains(Point(5, 10)));
	EXPECT_FALSE(r.contains(Point(nan_f, 5)));
	EXPECT_FALSE(Rect(0, 0, 0, 10).contains(Point(0, 0)));
	EXPECT_TRUE(Rect(0, 0, 0, 5).is_empty());
	EXPECT_TRUE(Rect(0, 0, -1, 5).is_empty());
	EXPECT_FALSE(Rect(0, 0, nan_f, 5).is_empty());
	const Rect with_nan(0, 0, nan_f, 5);
	EXPECT_TRUE(with_nan != with_nan);
	EXPECT_FALSE(r != Rect(0, 0, 10, 10));
}

TEST(RectTest, IntersectionAndUnion)
{
	expect_rect(Rect(0, 0, 10, 10) & Rect(20, 20, 5, 5), 20, 20, -10, -10);
	EXPECT_FALSE(Rect(0, 0, 10, 10).is_intersecting(Rect(10, 0, 5, 5)));  // shared edge
	EXPECT_TRUE(Rect(0, 0, 10, 10).is_intersecting(Rect(9, 9, 5, 5)));
	expect_rect(Rect(0, 0, 10, 10) | Rect(20, 20, 5, 5), 0, 0, 25, 25);
	expect_rect(Rect::_union_stable | Rect(3, 4, 5, 6), 3, 4, 5, 6);
	expect_rect(Rect::_intersection_stable & Rect(3, 4, 5, 6), 3, 4, 5, 6);
	expect_rect(Rect(2, 2, 1, 1) | Rect::_zero, 0, 0, 3, 3);
	// NaN ties: the intersection keeps a's origin, the union b's.
	Rect a(nan_f, 0, 10, 10);
	const Rect b(1, 0, 10, 10);
	EXPECT_TRUE(std::isnan((a & b).origin.x));
	EXPECT_EQ((a | b).origin.x, 1);
	a &= b;
	EXPECT_TRUE(std::isnan(a.origin.x));
}

TEST(RectTest, IntegralRoundStandardize)
{
	const Rect r(0.2f, 0.7f, 1.5f, 1.1f);
	expect_rect(integral(r), 0, 0, 2, 2);
	Rect in_place = r;
	in_place.integral();
	expect_rect(in_place, 0, 0, 2, 2);
	Rect rounded = r;
	rounded.round();
	expect_rect(rounded, 0, 1, 2, 1);
	const Rect neg(10, 10, -4, -6);
	expect_rect(neg.standardize(), 6, 4, 4, 6);
	expect_rect(neg, 10, 10, -4, -6);
	Point p(-0.5f, 2.5f);
	p.nearest_integral();
	EXPECT_EQ(p.x, 0);
	EXPECT_EQ(p.y, 3);
	Point q(0.5f, -1.5f);
	q.nearest_integral();
	EXPECT_EQ(q.x, 1);
	EXPECT_EQ(q.y, -1);
}

TEST(RectTest, MarginsAndMoves)
{
	const Margin m(Rect(-2, -3, 10, 10));
	EXPECT_EQ(m.left, 2);
	EXPECT_EQ(m.top, 3);
	EXPECT_EQ(m.right, 8);
	EXPECT_EQ(m.bottom, 7);
	Rect r = Rect::_zero;
	r += m;
	expect_rect(r, -2, -3, 10, 10);
	expect_rect(Rect(1, 2, 3, 4) + Point(10, 20), 11, 22, 3, 4);
	expect_rect(Rect(1, 2, 3, 4) - Point(1, 2), 0, 0, 3, 4);
	EXPECT_TRUE(Margin(0, 0, 0, nan_f) != Margin(0, 0, 0, nan_f));
	EXPECT_FALSE(Margin::_zero != Margin());
	expect_rect(Rect::_infinity, -1e34f, -1e34f, 2e34f, 2e34f);
	EXPECT_EQ(Size::_infinity.width, std::numeric_limits<float>::max());
}

TEST(QuadTest, Classification)
{
	struct Case
	{
		Point _p[4];
		bool _parallel;
		bool _is_rect;
	};
	const Case cases[] = {
		{ { { 0, 0 }, { 10, 0.005f }, { 10, 5 }, { 0, 5 } }, true, true },   // 0.005 apart: below 0.01
		{ { { 0, 0 }, { 10, 0 }, { 12, 5 }, { 2, 5 } }, true, false },
		{ { { 0, 0 }, { 10, 0 }, { 10, 5 }, { -3, 5 } }, false, false },
		{ { { 0, 0 }, { 0, 5 }, { 10, 5 }, { 10, 0 } }, true, true },        // other corner order
		{ { { 0, 0 }, { 10, 0.02f }, { 10, 5.02f }, { 0, 5 } }, true, false },
	};
	for (const Case& c : cases)
	{
		const Quad q(c._p[0], c._p[1], c._p[2], c._p[3]);
		EXPECT_EQ(q.is_parallel(), c._parallel) << c._p[3].x << "," << c._p[1].y;
		EXPECT_EQ(q.is_rect(), c._is_rect) << c._p[3].x << "," << c._p[1].y;
	}
	const Quad skew(Point(0, 0), Point(10, 0), Point(10, 5), Point(-3, 5));
	Rect box;
	skew.get_bounding_box(box);
	expect_rect(box, -3, 0, 13, 5);
	skew.get_rect(box);
	expect_rect(box, 0, 0, 10, 5);
	const Quad from_box(Rect(1, 2, 3, 4));
	EXPECT_TRUE(from_box.is_rect());
	EXPECT_EQ(from_box.get_point(2).x, 4);
	EXPECT_EQ(from_box.get_point(3).y, 6);
}

TEST(PathTest, IntegralBoundingBoxKeepsOneUnitOfSlack)
{
	Path path;
	path.add_point(Point(0.5f, 1));
	path.add_point(Point(10.2f, 2));
	path.add_point(Point(3, 1.5f));
	expect_rect(path.get_integral_bounding_box(), -1, 0, 13, 3);
	path.add_point(Point(-1, 2));
	expect_rect(path.get_integral_bounding_box(), -2, 0, 14, 3);
	EXPECT_EQ(path.get_polygon().size(), 4u);
}

TEST(AffineTransformTest, Translations)
{
	AffineTransform fresh(false);
	Point p(0.4f, 0.4f);
	fresh.apply(p, true);
	EXPECT_EQ(p.x, 0.4f);
	EXPECT_EQ(p.y, 0.4f);

	AffineTransform fwd(false);
	fwd.translate(3, 4);
	Point q(0.4f, 0.4f);
	fwd.apply(q, true);
	EXPECT_EQ(q.x, 3);
	EXPECT_EQ(q.y, 4);
	Point back(3, 4);
	fwd.apply_inverse(back, false);
	EXPECT_EQ(back.x, 0);
	EXPECT_EQ(back.y, 0);

	AffineTransform inv(true);
	inv.translate(3, 4);
	EXPECT_EQ(inv.get_tx(), -3);
	EXPECT_EQ(inv.get_ty(), -4);
	Point o(0, 0);
	inv.apply(o, false);
	EXPECT_EQ(o.x, 3);
	EXPECT_EQ(o.y, 4);
	Point o2(0, 0);
	inv.apply_inverse(o2, false);
	EXPECT_EQ(o2.x, -3);
	EXPECT_EQ(o2.y, -4);

	float old_tx = 0;
	float old_ty = 0;
	inv.translate(old_tx, old_ty, 5, 5);
	EXPECT_EQ(inv.get_tx(), -8);
	inv.override_translate(old_tx, old_ty);
	EXPECT_EQ(inv.get_tx(), -3);
	EXPECT_EQ(inv.get_ty(), -4);

	// Sizes and box extents do not move; the rounding flag does nothing for them.
	Size s(2.4f, 3.6f);
	fwd.apply(s, true);
	EXPECT_EQ(s.width, 2.4f);
	EXPECT_EQ(s.height, 3.6f);
	Rect r(1.25f, 2.5f, 10.5f, 20.25f);
	fwd.apply(r, true);
	expect_rect(r, 4.25f, 6.5f, 10.5f, 20.25f);
	Rect r2(1, 2, 10, 20);
	inv.apply(r2, true);
	expect_rect(r2, 4, 6, 10, 20);
}

TEST(GeometryTest, PointAndSizeHelpers)
{
	const Point a(1.5f, -1.5f);
	const Point up = upper_integral(a);
	const Point lo = lower_integral(a);
	EXPECT_EQ(up.x, 2);
	EXPECT_EQ(up.y, -1);
	EXPECT_EQ(lo.x, 1);
	EXPECT_EQ(lo.y, -2);
	const Point sum = a + Size(1, 1);
	EXPECT_EQ(sum.x, 2.5f);
	const Size su = upper_integral(Size(0.1f, 2));
	EXPECT_EQ(su.width, 1);
	EXPECT_EQ(su.height, 2);
	const CGPoint cg = Point(1.5f, 2.5f).to_CGPoint();
	EXPECT_EQ(Point::from_CGPoint(cg).y, 2.5f);
	EXPECT_EQ(Rect::from_CGRect(CGRect { { 1, 2 }, { 3, 4 } }).size.height, 4);
}

}  // namespace
}  // namespace kiva
}  // namespace zolt
