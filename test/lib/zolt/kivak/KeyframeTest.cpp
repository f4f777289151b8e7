/*
 * Follows animated properties from an assignment to the owner's callback. Assigning or pushing
 * queues atoms in a transaction; receiving it turns them into keyframes, and a tick of the
 * animator computes the current value and notifies the owner if it changed. The tests use frame to
 * run through this at a chosen time, or take_atoms to take the queued atoms out and look at their
 * bytes. The order of times matters, since a keyframe starts at the animator's time on receipt, or
 * at the end of the keyframe queued before it.
 */
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/kivak/TypeBitmap.h"
#include "zolt/kivak/TypeValues.h"

#include "../util/LogCapture.h"
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace zolt::kivak;
using zolt::kivak::test::Atom;
using zolt::kivak::test::frame;
using zolt::kivak::test::take_atoms;

namespace
{

// A value type that counts its live copies.
struct Tracked
{
	// A moved-from object still runs its destructor, so the move constructor counts up too;
	// assignments create no object and leave the count alone.
	static inline int _live = 0;
	int _v = 0;
	Tracked() { ++_live; }
	explicit Tracked(int v) : _v(v) { ++_live; }
	Tracked(const Tracked& o) : _v(o._v) { ++_live; }
	Tracked(Tracked&& o) noexcept : _v(o._v) { ++_live; }
	Tracked& operator=(const Tracked&) = default;
	Tracked& operator=(Tracked&&) = default;
	~Tracked() { --_live; }
	bool operator!=(const Tracked& o) const { return _v != o._v; }
};

// Takes the place of a primitive as the owner of one property of each kind, and records what the
// callbacks see. The vectors are declared before the properties, so they are built first and
// destroyed last, and are alive whenever a property calls add_animatable or remove_animatable.
struct TestOwner
{
	std::vector<Animatable*> _anims;
	void add_animatable(Animatable& a) { _anims.push_back(&a); }
	void remove_animatable(Animatable& a) { _anims.erase(std::find(_anims.begin(), _anims.end(), &a)); }

	std::vector<float> _f_seen;
	int _nbr_pre = 0;
	float _pre_seen = -1;
	std::vector<bool> _b_seen;
	std::vector<int> _i_seen;
	int _nbr_other = 0;

	void f_changed() { _f_seen.push_back(f.get_cur_val()); }
	// Hooked to pt, not to f: it runs before a component of the point changes and notes the x in
	// force at that moment.
	void f_pre() { ++_nbr_pre; _pre_seen = pt.x.get_cur_val(); }
	void b_changed() { _b_seen.push_back(flag.get_cur_val()); }
	void i_changed() { _i_seen.push_back(n.get_cur_val()); }
	void other_changed() { ++_nbr_other; }

	TypeFloat<TestOwner> f { *this, &TestOwner::f_changed };
	TypeBool<TestOwner> flag { *this, &TestOwner::b_changed };
	TypeInt<TestOwner> n { *this, &TestOwner::i_changed };
	TypePoint<TestOwner> pt { *this, &TestOwner::other_changed, &TestOwner::f_pre };
	TypeColor<TestOwner> color { *this, &TestOwner::other_changed };
	TypeString<TestOwner> text { *this, &TestOwner::other_changed };
	TypeDiscrete<TestOwner, Tracked, const Tracked&> tracked { *this, &TestOwner::other_changed };
	TypeBitmap<TestOwner> pic { *this, &TestOwner::other_changed };
};

class Keyframes : public test::SceneTest
{
protected:
	std::unique_ptr<TestOwner> _o = std::make_unique<TestOwner>();
};

float g_transition_out = 0;
// Ignores the elapsed fraction and returns what the test has set. A Transition is a bare function
// pointer without state, so the value has to come from a global.
float fixed_transition(float)
{
	return g_transition_out;
}

}  // namespace

TEST(Transitions, ValuesAtTheEdges)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		Transition tr;
		float x;
		float expected;
	};
	// step stays at 0 until x reaches 1, inverse_step leaves 0 as soon as x is above 0, and NaN
	// gives 0 in both. The easing is 3x² - 2x³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
	const Case cases [] = {
		{ &step, 0.999f, 0.f }, { &step, 1.f, 1.f }, { &step, nan, 0.f }, { &step, 0.f, 0.f },
		{ &inverse_step, 0.f, 0.f }, { &inverse_step, 0.001f, 1.f }, { &inverse_step, nan, 0.f },
		{ &ease_in_ease_out, 0.25f, 0.15625f }, { &ease_in_ease_out, 0.f, 0.f }, { &ease_in_ease_out, 0.5f, 0.5f },
		{ &ease_in_ease_out, 1.f, 1.f },
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.tr(c.x), c.expected) << c.x;
	}
}

TEST_F(Keyframes, AssignmentsRecordStopThenPushPerComponent)
{
	take_atoms();
	_o->flag = true;
	std::vector<Atom> a = take_atoms();
	ASSERT_EQ(a.size(), 2u);
	EXPECT_EQ(a [0].proc, &TypeBool<TestOwner>::do_stop_proc);
	EXPECT_TRUE(a [0].payload.empty());
	EXPECT_EQ(a [1].proc, &TypeBool<TestOwner>::do_push_proc);
	// The payload is packed without padding: the value, the duration, the transition. The double
	// thus starts at offset 1 and has to be read with memcpy.
	ASSERT_EQ(a [1].payload.size(), 1 + sizeof(double) + sizeof(Transition));
	EXPECT_EQ(a [1].payload [0], 1);
	double d = -1;
	Transition tr = nullptr;
	std::memcpy(&d, a [1].payload.data() + 1, sizeof(d));
	std::memcpy(&tr, a [1].payload.data() + 1 + sizeof(d), sizeof(tr));
	EXPECT_EQ(d, 0.0);
	EXPECT_EQ(tr, &step);
	// The front value changes with the assignment itself, before any atom is replayed.
	EXPECT_TRUE(_o->flag.get_front_val());

	_o->pt = zolt::kiva::Point(1, 2);
	a = take_atoms();
	ASSERT_EQ(a.size(), 4u);
	const void* x = &_o->pt.x;
	const void* y = &_o->pt.y;
	EXPECT_EQ(a [0].target, x);
	EXPECT_EQ(a [1].target, x);
	EXPECT_EQ(a [2].target, y);
	EXPECT_EQ(a [3].target, y);
	EXPECT_EQ(a [1].payload.size(), 4 + sizeof(double) + sizeof(Transition));

	_o->color = zolt::kival::Color(0.1f, 0.2f, 0.3f, 0.4f);
	a = take_atoms();
	ASSERT_EQ(a.size(), 8u);
	// The components are queued alpha first, each with its own stop and push.
	const void* comps [4] = { &_o->color.a, &_o->color.r, &_o->color.g, &_o->color.b };
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(a [2 * k].target, comps [k]);
		EXPECT_EQ(a [2 * k].proc, &TypeFloat<TestOwner>::do_stop_proc);
		EXPECT_EQ(a [2 * k + 1].target, comps [k]);
	}

	// A push with a duration queues no stop, so it lines up behind a running animation where an
	// assignment would cut it off.
	_o->color.push(zolt::kival::Color(1.f, 1.f, 1.f, 1.f), 0.5, &ease_in_ease_out);
	a = take_atoms();
	ASSERT_EQ(a.size(), 4u);
	for (const Atom& at : a)
	{
		EXPECT_EQ(at.proc, &TypeFloat<TestOwner>::do_push_proc);
	}
}

TEST_F(Keyframes, FloatInterpolatesWithoutClamping)
{
	_o->f.push(10.f, 1.0, &fixed_transition);
	frame(0.0);
	g_transition_out = 0.5f;
	frame(0.5);
	EXPECT_EQ(_o->f.get_cur_val(), 5.f);
	// An output of 1.25 overshoots to 12.5. At the end time the value is exactly 10 although the
	// transition still returns 1.25, so the end does not depend on the transition.
	g_transition_out = 1.25f;
	frame(0.6);
	EXPECT_EQ(_o->f.get_cur_val(), 12.5f);
	frame(1.0);
	EXPECT_EQ(_o->f.get_cur_val(), 10.f);
	EXPECT_FALSE(_o->f.vt_is_animating());
	EXPECT_EQ(_o->f.get_prev_val(), 10.f);
}

TEST_F(Keyframes, StepAndInverseStepOverTwoSeconds)
{
	struct Case
	{
		Transition tr;
		std::vector<std::pair<double, float>> ticks;
	};
	const Case cases [] = {
		{ &step, { { 0.0, 0.f }, { 1.0, 0.f }, { 1.999, 0.f }, { 2.0, 10.f } } },
		{ &inverse_step, { { 0.0, 0.f }, { 0.001, 10.f }, { 1.0, 10.f }, { 2.0, 10.f } } },
	};
	for (const Case& c : cases)
	{
		_o->f.init(0.f);
		frame(0.0);
		_o->f.push(10.f, 2.0, c.tr);
		// Received while the animator stands at 0, so the keyframe runs from 0 to 2 and the ticks
		// below drive it without further transactions.
		TransactionMaster::use_instance().send();
		TransactionMaster::use_instance().receive();
		for (const auto& [t, v] : c.ticks)
		{
			Animator::use_instance().tick(t);
			EXPECT_EQ(_o->f.get_cur_val(), v) << t;
		}
		EXPECT_FALSE(_o->f.vt_is_animating());
		Animator::use_instance().tick(0.0);
	}
}

TEST_F(Keyframes, PushWhileRunningStartsAtTheQueuedEnd)
{
	_o->f.push(10.f, 1.0, [](float x) { return x; });
	frame(0.0);
	frame(0.5);
	EXPECT_EQ(_o->f.get_cur_val(), 5.f);
	// Pushed at 0.5, but it waits for the first keyframe to end at 1.0 and starts from that one's
	// end value: 7.5 at 0.75 is still the first, 15 at 1.5 is half way from 10 to 20.
	_o->f.push(20.f, 1.0, [](float x) { return x; });
	frame(0.75);
	EXPECT_EQ(_o->f.get_cur_val(), 7.5f);
	frame(1.5);
	EXPECT_EQ(_o->f.get_cur_val(), 15.f);
	frame(2.0);
	EXPECT_EQ(_o->f.get_cur_val(), 20.f);
	EXPECT_FALSE(_o->f.vt_is_animating());
}

TEST_F(Keyframes, StopMidAnimationKeepsTheEasedValue)
{
	_o->f.push(1.f, 1.0, &ease_in_ease_out);
	frame(0.0);
	frame(0.25);
	EXPECT_EQ(_o->f.get_cur_val(), 0.15625f);
	_o->f.mt_stop();
	frame(0.5);
	EXPECT_EQ(_o->f.get_cur_val(), 0.15625f);
	EXPECT_FALSE(_o->f.vt_is_animating());
	EXPECT_TRUE(_o->f.use_key_frame_list().empty());
	// Starts at 0.5 from the stopped value, so at 1.0 it is half way between 0.15625 and 1.
	_o->f.push(1.f, 1.0, [](float x) { return x; });
	frame(1.0);
	EXPECT_FLOAT_EQ(_o->f.get_cur_val(), 0.15625f + (1.f - 0.15625f) * 0.5f);
}

TEST_F(Keyframes, SameValueIsNotNotifiedAndTwoAssignmentsAreInOrder)
{
	_o->f.assign(0.f);
	frame(0.1);
	EXPECT_TRUE(_o->_f_seen.empty());
	EXPECT_FALSE(_o->f.vt_is_animating());
	_o->f.assign(3.f);
	_o->f.assign(4.f);
	frame(0.2);
	// Two assignments within one frame are not merged: the callback runs for 3 and then for 4.
	EXPECT_EQ(_o->_f_seen, std::vector<float>({ 3.f, 4.f }));
	EXPECT_FALSE(_o->f.vt_is_animating());
}

TEST_F(Keyframes, LoopRules)
{
	const auto linear = [](float x) { return x; };
	// Two timed keyframes loop with a period of their total duration.
	_o->f.push(1.f, 0.5, linear);
	_o->f.push(0.f, 0.5, linear);
	_o->f.loop();
	frame(0.0);
	EXPECT_TRUE(_o->f.is_looping());
	frame(0.25);
	const float at_quarter = _o->f.get_cur_val();
	EXPECT_EQ(at_quarter, 0.5f);
	frame(1.25);
	EXPECT_EQ(_o->f.get_cur_val(), at_quarter);
	// The list is moved on by whole periods of 1 second, which puts its front at 100.0; 0.75 into
	// the period is the middle of the falling keyframe.
	frame(100.75);
	EXPECT_EQ(_o->f.get_cur_val(), 0.5f);
	EXPECT_EQ(_o->f.use_key_frame_list().front().start_time, 100.0);
	EXPECT_TRUE(_o->f.vt_is_animating());
	// Before its first keyframe a loop shows the first start value.
	Animator::use_instance().tick(99.0);
	EXPECT_EQ(_o->f.get_cur_val(), 0.f);
	_o->f.mt_stop();
	frame(101.0);
	EXPECT_FALSE(_o->f.vt_is_animating());

	// Too few timed keyframes, or a loop before the pushes: played once.
	struct Case
	{
		const char* name;
		std::vector<double> durations;
		bool loop_first;
	};
	// A loop needs two keyframes of more than zero duration already queued when it is replayed;
	// otherwise the request is dropped and the keyframes play once.
	const Case cases [] = {
		{ "one keyframe", { 0.5 }, false },
		{ "one of zero duration", { 0.5, 0.0 }, false },
		{ "loop before pushes", { 0.5, 0.5 }, true },
	};
	for (const Case& c : cases)
	{
		// Moves the time first, since the pushes start from the animator's time on receipt; 202.0
		// is then past the end of every case.
		Animator::use_instance().tick(200.0);
		if (c.loop_first)
		{
			_o->f.loop();
		}
		float v = 2.f;
		for (double d : c.durations)
		{
			_o->f.push(v, d, linear);
			v += 1.f;
		}
		if (!c.loop_first)
		{
			_o->f.loop();
		}
		frame(200.0);
		EXPECT_FALSE(_o->f.is_looping()) << c.name;
		frame(202.0);
		EXPECT_FALSE(_o->f.vt_is_animating()) << c.name;
	}
}

TEST_F(Keyframes, NanNotifiesEveryTick)
{
	// NaN differs from itself, so each tick looks like a change and notifies.
	_o->f.push(std::numeric_limits<float>::quiet_NaN(), 1.0, [](float x) { return x; });
	frame(0.0);
	_o->_f_seen.clear();
	frame(0.25);
	frame(0.5);
	frame(0.75);
	EXPECT_EQ(_o->_f_seen.size(), 3u);
}

TEST_F(Keyframes, InitDropsTheAnimationAndAlwaysNotifies)
{
	_o->f.push(10.f, 1.0, [](float x) { return x; });
	frame(0.0);
	frame(0.5);
	_o->f.init(5.f);
	_o->_f_seen.clear();
	frame(0.6);
	EXPECT_EQ(_o->f.get_cur_val(), 5.f);
	EXPECT_EQ(_o->f.get_prev_val(), 5.f);
	EXPECT_FALSE(_o->f.vt_is_animating());
	// An assignment of the same value would stay silent, but init notifies again, hence two
	// entries of 5.
	_o->f.init(5.f);
	frame(0.7);
	EXPECT_EQ(_o->_f_seen, std::vector<float>({ 5.f, 5.f }));
}

TEST_F(Keyframes, PreChangeCallbackSeesTheOldValue)
{
	_o->pt = zolt::kiva::Point(3, 4);
	frame(0.1);
	EXPECT_EQ(_o->_nbr_pre, 2);
	// The callback runs once for x and once for y. It reads x, so the second run, before y
	// changes, already sees 3.
	EXPECT_EQ(_o->_pre_seen, 3.f);
	EXPECT_EQ(_o->pt.get_cur_value().x, 3.f);
	EXPECT_EQ(_o->pt.get_cur_value().y, 4.f);
	EXPECT_EQ(_o->pt.x.get_front_val(), 3.f);
}

TEST_F(Keyframes, DiscreteValuesJumpAtTheEnd)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		float out;
		int expected;
	};
	// An int is not interpolated: it keeps the old value until the transition returns 1, so 0.99
	// and NaN both leave it at 0.
	const Case cases [] = { { 0.f, 0 }, { 0.99f, 0 }, { nan, 0 }, { 1.f, 10 } };
	for (const Case& c : cases)
	{
		_o->n.init(0);
		frame(0.0);
		g_transition_out = c.out;
		_o->n.push(10, 1.0, &fixed_transition);
		frame(0.0);
		frame(0.5);
		EXPECT_EQ(_o->n.get_cur_val(), c.expected) << c.out;
		_o->n.mt_stop();
		frame(0.0);
	}
}

TEST_F(Keyframes, ColourReadsBackAlphaFirst)
{
	// The constructor takes alpha first, so 0.1 is the alpha and 0.4 the blue.
	_o->color = zolt::kival::Color(0.1f, 0.2f, 0.3f, 0.4f);
	frame(0.1);
	const zolt::kival::Color c = _o->color.get_cur_value();
	EXPECT_EQ(c.a, 0.1f);
	EXPECT_EQ(c.r, 0.2f);
	EXPECT_EQ(c.g, 0.3f);
	EXPECT_EQ(c.b, 0.4f);
}

TEST_F(Keyframes, ClassValuesTravelAsOneObjectAndAreReleasedWhenDropped)
{
	_o->text.assign("hello");
	frame(0.1);
	EXPECT_EQ(_o->text.get_cur_val(), "hello");

	// Per property: front, previous, current and last value are alive.
	const int live = Tracked::_live;
	_o->tracked.assign(Tracked(7));
	EXPECT_EQ(Tracked::_live, live + 1);  // the one object in the transaction
	TransactionMaster::use_instance().send();
	zolt::test::LogCapture log;
	// The transaction was sent but not received. Starting the master again drops it, which must
	// destroy the object inside: the count falls back and the property keeps its 0.
	TransactionMaster::use_instance().init(0.2);
	EXPECT_EQ(log.count_containing("kivak Transaction dropped"), 1);
	EXPECT_EQ(Tracked::_live, live);
	EXPECT_EQ(_o->tracked.get_cur_val()._v, 0);

	_o->tracked.push(Tracked(9), 0.0, &step);
	frame(0.3);
	EXPECT_EQ(_o->tracked.get_cur_val()._v, 9);
	EXPECT_EQ(Tracked::_live, live);
}

TEST_F(Keyframes, PropertyDestroyedWhileAnimatingLeavesTheAnimator)
{
	_o->f.push(10.f, 1.0, &step);
	frame(0.0);
	EXPECT_TRUE(_o->f.vt_is_animating());
	_o.reset();
	// Would tick freed memory if the property were still registered.
	Animator::use_instance().tick(0.5);
	Animator::use_instance().tick(0.6);
}

TEST_F(Keyframes, PictureIsCopiedAtSignal)
{
	uint32_t pixels [2] = { 0xFF102030u, 0x80405060u };
	_o->pic.width = 2;
	_o->pic.height = 1;
	_o->pic.data = pixels;
	_o->pic.signal();
	// Overwrites the source after the signal; the queued payload must still hold the first pixel
	// as it was.
	pixels [0] = 0;
	std::vector<Atom> a = take_atoms();
	ASSERT_EQ(a.size(), 1u);
	// 4 bytes of width, 4 of height and two pixels of 4 bytes.
	EXPECT_EQ(a [0].payload.size(), 16u);
	_o->_nbr_other = 0;
	// take_atoms has emptied the queue, so the procedure is called by hand with the bytes it would
	// have received.
	TypeBitmap<TestOwner>::do_signal_proc(&_o->pic, 16, a [0].payload.data());
	ASSERT_EQ(_o->pic.bitmap.get_width(), 2u);
	EXPECT_EQ(_o->pic.bitmap [0], 0xFF102030u);
	EXPECT_EQ(_o->pic.bitmap [1], 0x80405060u);
	EXPECT_EQ(_o->_nbr_other, 1);

	_o->pic.width = 0;
	_o->pic.signal();
	a = take_atoms();
	ASSERT_EQ(a.size(), 1u);
	// An empty picture sends the two sizes alone and still notifies the owner.
	EXPECT_EQ(a [0].payload.size(), 8u);
	TypeBitmap<TestOwner>::do_signal_proc(&_o->pic, 8, a [0].payload.data());
	EXPECT_EQ(_o->pic.bitmap.get_width(), 0u);
	EXPECT_EQ(_o->_nbr_other, 2);
}

TEST_F(Keyframes, PicturePayloadsThatLieAboutTheirSizeAreRefused)
{
	zolt::test::LogCapture log;
	struct Case
	{
		uint32_t w;
		uint32_t h;
		unsigned long len;
	};
	// A 2 x 2 picture needs 8 + 16 = 24 bytes, so 20 and 28 are refused. The third case has a byte
	// count that overflows 64 bits, and the last is too short to hold both sizes.
	const Case cases [] = { { 2, 2, 8 + 4 * 3 }, { 2, 2, 8 + 4 * 5 }, { 0xFFFFFFFFu, 0xFFFFFFFFu, 8 }, { 1, 1, 4 } };
	std::vector<uint8_t> buf(64, 0);
	_o->_nbr_other = 0;
	for (const Case& c : cases)
	{
		std::memcpy(buf.data(), &c.w, 4);
		std::memcpy(buf.data() + 4, &c.h, 4);
		TypeBitmap<TestOwner>::do_signal_proc(&_o->pic, c.len, buf.data());
	}
	EXPECT_EQ(_o->_nbr_other, 0);
	EXPECT_EQ(log.count_containing("does not match its size"), 4);

	_o->pic.width = 20000;
	_o->pic.height = 1;
	_o->pic.signal();
	// A width of 20000 is refused by signal itself, so nothing reaches the queue.
	EXPECT_TRUE(take_atoms().empty());
	EXPECT_EQ(log.count_containing("past the limits"), 1);
}
