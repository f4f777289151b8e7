/*
 * Checks the mix-ins that give a primitive opacity, blend mode, size, colour and hinting. A
 * property set in a test gets its current value only when frame replays the queued change and
 * ticks at the given time, so checks of current values follow a frame call. Invalidations are
 * counted by the root container, drawing calls are logged by a recording context. The root belongs
 * to the fixture and outlives the boxes on a test's stack, so tests that push a box clear the root
 * before they end.
 */
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/BlendModable.h"
#include "zolt/kivak/BorderScalable.h"
#include "zolt/kivak/Colorizable.h"
#include "zolt/kivak/Hintable.h"
#include "zolt/kivak/Opacifiable.h"
#include "zolt/kivak/PrimitiveContainer.h"
#include "zolt/kivak/Sizable.h"
#include "zolt/kivak/TransactionMaster.h"

#include "../kival/RecordingContext.h"
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace zolt::kivak;
using zolt::kiva::Margin;
using zolt::kiva::Rect;
using zolt::kivak::test::frame;

namespace
{

struct Root : PrimitiveContainer
{
	int _nbr_inv = 0;
	void invalidate(const Rect&, const Margin&) override { ++_nbr_inv; }
};

struct Box : Opacifiable, BlendModable, Sizable
{
};

// Alpha is logged and passed on to the base; the blend calls are only logged. The log keeps the
// order of calls, which the guard tests compare.
struct Spy : zolt::kival::test::RecordingContext
{
	std::vector<std::string> _log;
	void set_alpha(float a) override
	{
		_log.push_back("alpha " + std::to_string(a));
		RecordingContext::set_alpha(a);
	}
	void set_blend_mode_normal() override { _log.push_back("normal"); }
	void set_blend_mode_multiply() override { _log.push_back("multiply"); }
	void set_blend_mode_screen() override { _log.push_back("screen"); }
};

class Aspects : public zolt::kivak::test::SceneTest
{
protected:
	Root _root;
};

}  // namespace

TEST_F(Aspects, OpacityAtOrBelowOneStepIsInvisible)
{
	Box b;
	_root.push_back(b);
	const float step = Opacifiable::_min_visibility_step;
	EXPECT_EQ(step, 1.f / 255.f);
	struct Case
	{
		float opacity;
		bool visible;
	};
	// The bound is strict: an opacity of exactly 1/255 is invisible, the next float above it is
	// visible.
	const Case cases [] = { { 1.f, true }, { std::nextafter(step, 1.f), true }, { step, false }, { 0.f, false } };
	for (const Case& c : cases)
	{
		b.opacity.assign(c.opacity);
		frame(0.0);
		EXPECT_EQ(b.is_visible(), c.visible) << c.opacity;
	}
	_root.do_clear(true);
}

TEST_F(Aspects, FadeOutInvalidatesEachFrameThenNothing)
{
	Box b;
	_root.push_back(b);
	b.size = zolt::kiva::Size(10, 10);
	frame(0.0);
	_root._nbr_inv = 0;
	b.opacity.push(0.f, 1.0, [](float x) { return x; });
	// The opacity goes 0.75, 0.5, 0.25, 0. The last step invalidates too, because the box was
	// still visible before it and has to vanish from the screen.
	for (double t : { 0.25, 0.5, 0.75, 1.0 })
	{
		frame(t);
	}
	EXPECT_EQ(_root._nbr_inv, 4);
	EXPECT_FALSE(b.is_visible());
	_root._nbr_inv = 0;
	// 0.002 is below 1/255, about 0.0039, so the box stays invisible and neither this change nor
	// the new size invalidates anything.
	b.opacity.assign(0.002f);
	frame(1.1);
	b.size = zolt::kiva::Size(20, 20);
	frame(1.2);
	EXPECT_EQ(_root._nbr_inv, 0);
	b.opacity.assign(1.f);
	frame(1.3);
	EXPECT_EQ(_root._nbr_inv, 1);
	_root.do_clear(true);
}

TEST_F(Aspects, BlendModeAroundADisplay)
{
	struct Case
	{
		int mode;
		std::vector<std::string> log;
	};
	const Case cases [] = {
		{ 0, { "normal" } },
		{ 1, { "multiply", "normal" } },
		{ 2, { "screen", "normal" } },
		{ 3, { "normal" } },
		{ 7, { "normal" } },
	};
	for (const Case& c : cases)
	{
		Box b;
		b.blend_mode.assign(BlendMode(c.mode));
		frame(0.0);
		Spy spy;
		GraphicContext gc(spy);
		{
			// The guard has to go out of scope before the log is read, since going back to normal
			// after multiply or screen is part of what is compared.
			BlendModable::Auto a(b, gc);
		}
		EXPECT_EQ(spy._log, c.log) << c.mode;
	}
}

TEST_F(Aspects, OpacityGuardSetsAlphaAndRestoresOne)
{
	Box b;
	b.opacity.assign(0.5f);
	frame(0.0);
	Spy spy;
	GraphicContext gc(spy);
	{
		Opacifiable::Auto a(b, gc);
		ASSERT_EQ(spy._log.size(), 1u);
		EXPECT_EQ(spy._log [0], "alpha 0.500000");
	}
	EXPECT_EQ(spy._log.back(), "alpha 1.000000");
}

TEST_F(Aspects, NegativeWidthGivesAStandardBox)
{
	Box b;
	_root.push_back(b);
	// At time 1 the width is -10; the bounding box turns this into an origin of -10 and a width of
	// 10.
	b.size.width.push(-10.f, 1.0, [](float x) { return x; });
	b.size.height.assign(5.f);
	frame(0.0);
	frame(1.0);
	const Rect box = b.get_bounding_box();
	EXPECT_EQ(box.origin.x, -10.f);
	EXPECT_EQ(box.size.width, 10.f);
	EXPECT_EQ(box.size.height, 5.f);
	_root.do_clear(true);
}

TEST_F(Aspects, InitialAtomsPerAspect)
{
	struct Plain : Primitive
	{
	};
	struct H : Hintable
	{
	};
	struct S : BorderScalable
	{
	};
	struct C : Colorizable
	{
	};
	struct O : Opacifiable
	{
	};
	TransactionMaster::use().clear();
	Plain p;
	const size_t base = zolt::kivak::test::list_atoms().size();
	EXPECT_EQ(base, 4u);
	struct Case
	{
		const char* name;
		size_t extra;
	};
	// Counts the atoms while the object is still alive, so that only those queued by its
	// construction are seen. The clear before it removes what the previous object left.
	auto measure = [](auto make) {
		TransactionMaster::use().clear();
		auto obj = make();
		const size_t n = zolt::kivak::test::list_atoms().size();
		return n;
	};
	EXPECT_EQ(measure([] { return std::make_unique<H>(); }), base);
	EXPECT_EQ(measure([] { return std::make_unique<S>(); }), base + 1);
	EXPECT_EQ(measure([] { return std::make_unique<C>(); }), base);
	EXPECT_EQ(measure([] { return std::make_unique<O>(); }), base + 1);
	// The measured objects are destroyed by now; atoms still queued for them must not be replayed
	// by the frame below.
	TransactionMaster::use().clear();

	H h;
	S s;
	frame(0.0);
	EXPECT_FALSE(h.hinted_flag.get_cur_val());
	EXPECT_TRUE(s.scale_border_flag.get_cur_val());
	h.hinted_flag = true;
	frame(0.1);
	EXPECT_TRUE(h.hinted_flag.get_cur_val());
}
