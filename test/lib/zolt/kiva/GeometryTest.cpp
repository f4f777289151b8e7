#include "zolt/kiva/AffineTransform.h"
#include "zolt/kiva/Margin.h"
#include "zolt/kiva/Path.h"
#include "zolt/kiva/Point.h"
#include "zolt/kiva/Quad.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zolt::kiva;

namespace
{

const float NaN = std::numeric_limits<float>::quiet_NaN();

void expect_rect(const Rect& r, float x, float y, float w, float h)
{
	EXPECT_FLOAT_EQ(r.origin.x, x);
	EXPECT_FLOAT_EQ(r.origin.y, y);
	EXPECT_FLOAT_EQ(r.size.width, w);
	EXPECT_FLOAT_EQ(r.size.height, h);
}

// A transform with a chosen linear part, to reach the scale, quarter-turn and general forms.
class LinearTransform : public AffineTransform
{
public:
	LinearTransform(bool inverted_flag, float xx, float xy, float yx, float yy, bool diagonal, bool antidiagonal)
	: AffineTransform(inverted_flag)
	{
		_identity = false;
		_translation_hint = false;
		_diagonal = diagonal;
		_antidiagonal = antidiagonal;
		_xx = xx;
		_xy = xy;
		_yx = yx;
		_yy = yy;
	}
};

}  // namespace

TEST(KivaPoint, NearestIntegralRoundsHalvesUp)
{
	struct Case { float in; float out; };
	const Case cases [] = { { -0.5f, 0 }, { 0.5f, 1 }, { -1.5f, -1 }, { 2.5f, 3 }, { 2.4999f, 2 }, { -2.6f, -3 } };
	for (const Case& c : cases)
	{
		Point p(c.in, c.in);
		p.nearest_integral();
		EXPECT_EQ(p.x, c.out) << c.in;
		Size s(c.in, c.in);
		s.nearest_integral();
		EXPECT_EQ(s.height, c.out) << c.in;
	}
	Point p(-0.5f, 2.5f);
	p.nearest_integral();
	EXPECT_EQ(p.x, 0.0f);
	EXPECT_EQ(p.y, 3.0f);
}

TEST(KivaPoint, IntegralHelpersAndArithmetic)
{
	const Point up = upper_integral(Point(0.2f, -0.7f));
	EXPECT_EQ(up.x, 1.0f);
	EXPECT_EQ(up.y, 0.0f);
	const Point low = lower_integral(Point(0.2f, -0.7f));
	EXPECT_EQ(low.x, 0.0f);
	EXPECT_EQ(low.y, -1.0f);
	const Size su = upper_integral(Size(1.1f, -1.1f));
	EXPECT_EQ(su.width, 2.0f);
	EXPECT_EQ(su.height, -1.0f);
	const Point q = Point(1, 2) + Size(3, 4) - Point(0.5f, 0.5f);
	EXPECT_EQ(q.x, 3.5f);
	EXPECT_EQ(q.y, 5.5f);
}

TEST(KivaPoint, CoreGraphicsConversionsCopyTheValues)
{
	Point p;
	p.from_CGPoint(CGPoint { 1.25, -3.5 });
	EXPECT_EQ(p.to_CGPoint().x, 1.25);
	EXPECT_EQ(p.to_CGPoint().y, -3.5);
	Rect r;
	r.from_CGRect(CGRect { { 1, 2 }, { 3, 4 } });
	expect_rect(r, 1, 2, 3, 4);
	EXPECT_EQ(r.size.to_CGSize().height, 4.0);
}

TEST(KivaRect, ConstantsAreTheNearestFloats)
{
	expect_rect(Rect::_zero, 0, 0, 0, 0);
	expect_rect(Rect::_infinity, -1e34f, -1e34f, 2e34f, 2e34f);
	EXPECT_EQ(Size::_infinity.width, std::numeric_limits<float>::max());
	EXPECT_EQ(Rect::_union_stable.size.width, -2e34f);
	const Rect def;
	EXPECT_FALSE(def != Rect::_zero);
}

TEST(KivaRect, ContainsTakesLeftAndTopEdgesOnly)
{
	const Rect r(0, 0, 10, 10);
	struct Case { Point p; bool inside; };
	const Case cases [] = {
		{ Point(0, 0), true }, { Point(9.99f, 9.99f), true }, { Point(10, 5), false },
		{ Point(5, 10), false }, { Point(-0.01f, 5), false }, { Point(NaN, 5), false },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
	}
	EXPECT_FALSE(Rect(0, 0, 0, 10).contains(Point(0, 0)));
	EXPECT_FALSE(Rect(NaN, 0, 10, 10).contains(Point(1, 1)));
}

TEST(KivaRect, IsEmptyAndNanExtents)
{
	EXPECT_TRUE(Rect(0, 0, 0, 5).is_empty());
	EXPECT_TRUE(Rect(0, 0, -1, 5).is_empty());
	EXPECT_FALSE(Rect(0, 0, NaN, 5).is_empty());
	EXPECT_FALSE(Rect(0, 0, 1, 1).is_empty());
}

TEST(KivaRect, InequalityTreatsNanAsDifferent)
{
	const Rect r(1, 2, 3, 4);
	EXPECT_FALSE(r != Rect(1, 2, 3, 4));
	EXPECT_TRUE(r != Rect(1, 2, 3, 5));
	const Rect n(1, 2, NaN, 4);
	EXPECT_TRUE(n != n);
	EXPECT_FALSE(Margin(1, 2, 3, 4) != Margin(1, 2, 3, 4));
	EXPECT_TRUE(Margin(1, 2, 3, 4) != Margin(1, 2, 3, 0));
	EXPECT_TRUE(Margin(NaN, 0, 0, 0) != Margin(NaN, 0, 0, 0));
}

TEST(KivaRect, IntersectionIsNotClamped)
{
	const Rect r = Rect(0, 0, 10, 10) & Rect(20, 20, 5, 5);
	expect_rect(r, 20, 20, -10, -10);
	EXPECT_TRUE(r.is_empty());
	EXPECT_FALSE(Rect(0, 0, 10, 10).is_intersecting(Rect(10, 0, 10, 10)));
	EXPECT_TRUE(Rect(0, 0, 10, 10).is_intersecting(Rect(9, 9, 10, 10)));
	Rect a(0, 0, 10, 10);
	a &= Rect(5, 2, 10, 4);
	expect_rect(a, 5, 2, 5, 4);
}

TEST(KivaRect, UnionTakesInEveryBox)
{
	expect_rect(Rect(0, 0, 10, 10) | Rect(20, 20, 5, 5), 0, 0, 25, 25);
	// An empty box at the origin still pulls the union to (0, 0).
	expect_rect(Rect(5, 5, 1, 1) | Rect::_zero, 0, 0, 6, 6);
	Rect u = Rect::_union_stable;
	u |= Rect(3, 4, 5, 6);
	expect_rect(u, 3, 4, 5, 6);
	Rect i = Rect::_intersection_stable;
	i &= Rect(3, 4, 5, 6);
	expect_rect(i, 3, 4, 5, 6);
}

TEST(KivaRect, NanTiesFollowTheSideRules)
{
	// Intersection: origin from a on a NaN, far corner from b.
	const Rect a(NaN, 0, 10, 10);
	const Rect b(2, 0, 4, 10);
	const Rect ab = a & b;
	EXPECT_TRUE(std::isnan(ab.origin.x));
	const Rect ba = b & a;
	EXPECT_EQ(ba.origin.x, 2.0f);
	EXPECT_TRUE(std::isnan(ba.size.width));  // far x from a (NaN) minus 2
	// Union: origin from b on a NaN, far corner from a.
	const Rect ua = a | b;
	EXPECT_EQ(ua.origin.x, 2.0f);
	EXPECT_TRUE(std::isnan(ua.size.width));
	const Rect ub = b | a;
	EXPECT_TRUE(std::isnan(ub.origin.x));
}

TEST(KivaRect, IntegralGrowsAndRoundSnapsEdges)
{
	const Rect r(0.2f, 0.7f, 1.5f, 1.1f);
	expect_rect(integral(r), 0, 0, 2, 2);
	Rect in_place = r;
	in_place.integral();
	expect_rect(in_place, 0, 0, 2, 2);
	Rect rounded = r;
	rounded.round();
	expect_rect(rounded, 0, 1, 2, 1);
	Rect halves(-0.5f, 0.5f, 1.0f, 1.0f);
	halves.round();
	expect_rect(halves, 0, 1, 1, 1);
}

TEST(KivaRect, StandardizeMakesAPositiveCopy)
{
	const Rect r(10, 10, -4, -6);
	expect_rect(r.standardize(), 6, 4, 4, 6);
	expect_rect(r, 10, 10, -4, -6);
	const Rect n = Rect(10, 10, NaN, -6).standardize();
	EXPECT_EQ(n.origin.x, 10.0f);
	EXPECT_TRUE(std::isnan(n.size.width));
	EXPECT_EQ(n.origin.y, 4.0f);
}

TEST(KivaRect, MovesAndMargins)
{
	Rect r(1, 2, 3, 4);
	r += Point(1, 1);
	expect_rect(r, 2, 3, 3, 4);
	expect_rect(r - Point(2, 3), 0, 0, 3, 4);
	expect_rect(r + Point(-2, 0), 0, 3, 3, 4);
	EXPECT_EQ(r.get_right(), 5.0f);
	EXPECT_EQ(r.get_bottom(), 7.0f);

	const Margin m(Rect(-2, -3, 10, 10));
	EXPECT_EQ(m.left, 2.0f);
	EXPECT_EQ(m.top, 3.0f);
	EXPECT_EQ(m.right, 8.0f);
	EXPECT_EQ(m.bottom, 7.0f);
	Rect z = Rect::_zero;
	z += m;
	expect_rect(z, -2, -3, 10, 10);
	Rect shrink(0, 0, 10, 10);
	shrink += Margin(-1, -2, -3, -4);
	expect_rect(shrink, 1, 2, 6, 4);
}

TEST(KivaQuad, ClassificationWithTheHundredthTolerance)
{
	struct Case { Point p [4]; bool parallel; bool is_rect; };
	const Case cases [] = {
		{ { { 0, 0 }, { 10, 0.005f }, { 10, 5 }, { 0, 5 } }, true, true },
		{ { { 0, 0 }, { 10, 0.02f }, { 10, 5.02f }, { 0, 5 } }, true, false },
		{ { { 0, 0 }, { 10, 0 }, { 12, 5 }, { 2, 5 } }, true, false },
		{ { { 0, 0 }, { 10, 0 }, { 10, 5 }, { -3, 5 } }, false, false },
		{ { { 0, 0 }, { 0, 5 }, { 10, 5 }, { 10, 0 } }, true, true },   // anticlockwise
		{ { { 0, 0 }, { 10, 0 }, { 10, 5 }, { 0.011f, 5 } }, false, false },
	};
	for (const Case& c : cases)
	{
		const Quad q(c.p [0], c.p [1], c.p [2], c.p [3]);
		EXPECT_EQ(q.is_parallel(), c.parallel) << c.p [1].y << " " << c.p [3].x;
		EXPECT_EQ(q.is_rect(), c.is_rect) << c.p [1].y << " " << c.p [3].x;
	}
}

TEST(KivaQuad, BoxesFromCornersAndFromARect)
{
	const Quad q(Point(0, 0), Point(10, 0), Point(10, 5), Point(-3, 5));
	Rect r;
	q.get_bounding_box(r);
	expect_rect(r, -3, 0, 13, 5);
	q.get_rect(r);
	expect_rect(r, 0, 0, 10, 5);

	const Quad b(Rect(1, 2, 3, 4));
	EXPECT_TRUE(b.is_rect());
	EXPECT_TRUE(b.is_parallel());
	EXPECT_EQ(b.get_point(1).x, 4.0f);
	EXPECT_EQ(b.get_point(2).y, 6.0f);
	EXPECT_EQ(b.get_point(3).x, 1.0f);
	b.get_bounding_box(r);
	expect_rect(r, 1, 2, 3, 4);
	Quad c = b;
	c = q;
	EXPECT_FALSE(c.is_rect());
}

TEST(KivaPath, IntegralBoxKeepsOneUnitOfSlack)
{
	Path p;
	p.add_point(Point(0.5f, 1));
	p.add_point(Point(10.2f, 2));
	p.add_point(Point(3, 1.5f));
	expect_rect(p.get_integral_bounding_box(), -1, 0, 13, 3);
	EXPECT_EQ(p.get_polygon().size(), 3u);
	p.add_point(Point(-4, 1));
	expect_rect(p.get_integral_bounding_box(), -5, 0, 17, 3);
}

TEST(KivaTransform, FreshTransformChangesNothing)
{
	for (bool inv : { false, true })
	{
		const AffineTransform t(inv);
		Point p(0.4f, 0.4f);
		t.apply(p, true);
		EXPECT_EQ(p.x, 0.4f);
		t.apply_inverse(p, true);
		EXPECT_EQ(p.y, 0.4f);
		EXPECT_TRUE(t.is_translation_hint());
	}
}

TEST(KivaTransform, TranslationsBothWays)
{
	struct Case { bool inverted; float tx; float ty; };
	for (const Case& c : { Case { false, 3, 4 }, Case { true, -3, -4 } })
	{
		AffineTransform t(c.inverted);
		t.translate(3, 4);
		Point zero(0, 0);
		t.apply(zero, false);
		EXPECT_EQ(zero.x, 3.0f);
		EXPECT_EQ(zero.y, 4.0f);
		Point back(0, 0);
		t.apply_inverse(back, false);
		EXPECT_EQ(back.x, -3.0f);
		EXPECT_EQ(back.y, -4.0f);
		Point rounded(0.4f, 0.4f);
		t.apply(rounded, true);
		EXPECT_EQ(rounded.x, 3.0f);
		EXPECT_EQ(rounded.y, 4.0f);

		Size s(2.4f, 3.6f);
		t.apply(s, true);
		EXPECT_EQ(s.width, 2.4f);
		t.apply_inverse(s, true);
		EXPECT_EQ(s.height, 3.6f);

		Rect r(1.25f, 1.5f, 2.5f, 3.5f);
		t.apply(r, true);
		expect_rect(r, 4.25f, 5.5f, 2.5f, 3.5f);
	}
	AffineTransform inv(true);
	inv.translate(3, 4);
	Point out(5, 5);
	inv.apply_backward(out, false);
	EXPECT_EQ(out.x, 8.0f);  // tx is -3
}

TEST(KivaTransform, SavedTranslationIsRestoredExactly)
{
	AffineTransform t(false);
	t.translate(0.1f, 0.2f);
	float old_tx = 0;
	float old_ty = 0;
	t.translate(old_tx, old_ty, 5, 5);
	EXPECT_EQ(old_tx, 0.1f);
	EXPECT_EQ(old_ty, 0.2f);
	t.override_translate(old_tx, old_ty);
	Point p(0, 0);
	t.apply(p, false);
	EXPECT_EQ(p.x, 0.1f);
	EXPECT_EQ(p.y, 0.2f);
}

TEST(KivaTransform, LinearForms)
{
	// Scale by (2, 4), a quarter turn with scale, and a general matrix with its inverse.
	const LinearTransform diag(false, 2, 0, 0, 4, true, false);
	Point p(1, 1);
	diag.apply(p, false);
	EXPECT_EQ(p.x, 2.0f);
	EXPECT_EQ(p.y, 4.0f);
	diag.apply_inverse(p, false);
	EXPECT_EQ(p.x, 1.0f);
	EXPECT_EQ(p.y, 1.0f);
	Size s(1, 1);
	diag.apply(s, false);
	EXPECT_EQ(s.height, 4.0f);

	const LinearTransform anti(false, 0, 2, 3, 0, false, true);
	Point a(1, 10);
	anti.apply(a, false);
	EXPECT_EQ(a.x, 20.0f);
	EXPECT_EQ(a.y, 3.0f);
	anti.apply_inverse(a, false);
	EXPECT_EQ(a.x, 1.0f);
	EXPECT_EQ(a.y, 10.0f);

	const LinearTransform gen(false, 1, 2, 3, 4, false, false);
	Point g(1, 1);
	gen.apply(g, false);
	EXPECT_EQ(g.x, 3.0f);
	EXPECT_EQ(g.y, 7.0f);
	gen.apply_inverse(g, false);
	EXPECT_FLOAT_EQ(g.x, 1.0f);
	EXPECT_FLOAT_EQ(g.y, 1.0f);

	// The inverted form swaps the directions; a box goes to the box of its turned corners.
	const LinearTransform gen_inv(true, 1, 2, 3, 4, false, false);
	Point h(3, 7);
	gen_inv.apply(h, false);
	EXPECT_FLOAT_EQ(h.x, 1.0f);
	EXPECT_FLOAT_EQ(h.y, 1.0f);
	Rect r(0, 0, 1, 1);
	anti.apply(r, false);
	expect_rect(r, 0, 0, 2, 3);

	// A singular matrix gives non-finite values without a check.
	const LinearTransform sing(false, 1, 1, 1, 1, false, false);
	Point z(1, 0);
	sing.apply_inverse(z, false);
	EXPECT_FALSE(std::isfinite(z.x));
}
