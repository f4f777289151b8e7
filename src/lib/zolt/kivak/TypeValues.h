// The typed properties owners declare: scalar wrappers over TypeKeyframable that give it the
// conversion and interpolation of their type, and compounds of float wrappers whose whole-value
// operations address every component in member order with the same duration and transition.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kivak/TypeKeyframable.h"

#include <string>

namespace zolt
{
namespace kivak
{

// Values with nothing between them: the end once the transition output reaches 1, otherwise
// (a NaN too) the start.
template <class Owner, class T, class Arg>
class TypeDiscrete : public TypeKeyframable<Owner, T, Arg, T>
{
public:
	typedef TypeKeyframable<Owner, T, Arg, T> Inherited;
	typedef typename Inherited::Callback Callback;

	// T {} value-initialises both starting values: false for a bool, 0 for an int, an empty
	// std::string.
	TypeDiscrete(Owner& owner, Callback change_callback) : Inherited(owner, change_callback, T {}, T {}) {}
	~TypeDiscrete() override = default;

protected:
	void do_convert(T& dest, Arg src) override { dest = src; }
	void do_interpolate(T& dest, Arg start, Arg end, float pos) override { dest = (pos >= 1.0f) ? end : start; }
};

template <class Owner>
class TypeBool : public TypeDiscrete<Owner, bool, bool>
{
public:
	using TypeDiscrete<Owner, bool, bool>::TypeDiscrete;

	TypeBool& operator=(bool val)
	{
		// assign comes from a base that depends on Owner. Without this-> the name would be looked
		// up before that base is known, and the template would not compile.
		this->assign(val);
		return *this;
	}
};

template <class Owner>
class TypeInt : public TypeDiscrete<Owner, int, int>
{
public:
	using TypeDiscrete<Owner, int, int>::TypeDiscrete;
};

// Starts from Default, where TypeDiscrete would start from E {}, the value 0, which need not be
// one of the enumerators. It derives from TypeKeyframable directly and so brings its own
// conversion and step.
template <class Owner, class E, E Default>
class TypeEnum : public TypeKeyframable<Owner, E, E, E>
{
public:
	typedef TypeKeyframable<Owner, E, E, E> Inherited;
	typedef typename Inherited::Callback Callback;

	TypeEnum(Owner& owner, Callback change_callback) : Inherited(owner, change_callback, Default, Default) {}

protected:
	void do_convert(E& dest, E src) override { dest = src; }
	// Same step as in TypeDiscrete: at pos 0.99 dest is still start, at 1.0 it is end, so no value
	// between two enumerators appears.
	void do_interpolate(E& dest, E start, E end, float pos) override { dest = (pos >= 1.0f) ? end : start; }
};

template <class Owner>
class TypeString : public TypeDiscrete<Owner, std::string, const std::string&>
{
public:
	using TypeDiscrete<Owner, std::string, const std::string&>::TypeDiscrete;
};

template <class Owner>
class TypeScripture : public TypeDiscrete<Owner, kival::Scripture, const kival::Scripture&>
{
public:
	using TypeDiscrete<Owner, kival::Scripture, const kival::Scripture&>::TypeDiscrete;
};

template <class Owner>
class TypeFloat : public TypeKeyframable<Owner, float, float, float>
{
public:
	typedef TypeKeyframable<Owner, float, float, float> Inherited;
	typedef typename Inherited::Callback Callback;

	TypeFloat(Owner& owner, Callback change_callback) : Inherited(owner, change_callback, 0.0f, 0.0f) {}
	TypeFloat(Owner& owner, Callback change_callback, Callback pre_change_callback)
	: Inherited(owner, change_callback, pre_change_callback, 0.0f, 0.0f)
	{
	}

protected:
	void do_convert(float& dest, float src) override { dest = src; }
	// Linear and not clamped: from 10 to 20, pos 0.25 gives 12.5 and pos 1.2 gives 22, so a
	// transition that overshoots carries the value past its end. A NaN pos gives NaN here, unlike
	// the discrete types.
	void do_interpolate(float& dest, float start, float end, float pos) override { dest = start + (end - start) * pos; }
};

// x and y are complete properties that share an owner and callbacks. The point stores nothing
// itself, so one component can be changed or animated without the other.
template <class Owner>
class TypePoint
{
public:
	typedef typename TypeFloat<Owner>::Callback Callback;

	TypePoint(Owner& owner, Callback change_callback) : x(owner, change_callback), y(owner, change_callback) {}
	TypePoint(Owner& owner, Callback change_callback, Callback pre_change_callback)
	: x(owner, change_callback, pre_change_callback)
	, y(owner, change_callback, pre_change_callback)
	{
	}
	virtual ~TypePoint() = default;

	TypePoint& operator=(const kiva::Point& pt)
	{
		x.assign(pt.x);
		y.assign(pt.y);
		return *this;
	}

	// Put together from both components at each call; the returned point is a copy that does not
	// follow later changes.
	virtual kiva::Point get_cur_value() const { return kiva::Point(x.get_cur_val(), y.get_cur_val()); }

	TypeFloat<Owner> x;
	TypeFloat<Owner> y;
};

// Has a whole-value assignment but no whole-value getter: readers take width and height
// separately.
template <class Owner>
class TypeSize
{
public:
	typedef typename TypeFloat<Owner>::Callback Callback;

	TypeSize(Owner& owner, Callback change_callback) : width(owner, change_callback), height(owner, change_callback) {}
	virtual ~TypeSize() = default;

	TypeSize& operator=(const kiva::Size& sz)
	{
		width.assign(sz.width);
		height.assign(sz.height);
		return *this;
	}

	TypeFloat<Owner> width;
	TypeFloat<Owner> height;
};

// One callback reaches four floats through origin and size. A whole rectangle is written in two
// steps, each through the operator= of its part.
template <class Owner>
class TypeRect
{
public:
	typedef typename TypeFloat<Owner>::Callback Callback;

	TypeRect(Owner& owner, Callback change_callback) : origin(owner, change_callback), size(owner, change_callback) {}
	virtual ~TypeRect() = default;

	TypePoint<Owner> origin;
	TypeSize<Owner> size;
};

template <class Owner>
class TypeColor
{
public:
	typedef typename TypeFloat<Owner>::Callback Callback;

	TypeColor(Owner& owner, Callback change_callback)
	: a(owner, change_callback)
	, r(owner, change_callback)
	, g(owner, change_callback)
	, b(owner, change_callback)
	{
	}
	virtual ~TypeColor() = default;

	TypeColor& operator=(const kival::Color& c)
	{
		a.assign(c.a);
		r.assign(c.r);
		g.assign(c.g);
		b.assign(c.b);
		return *this;
	}

	// Each channel is interpolated on its own as a float: between a 1, r 0 and a 0, r 1, a
	// transition output of 0.5 gives a 0.5, r 0.5. Returns *this, so calls can be chained.
	TypeColor& push(const kival::Color& c, double duration, Transition transition)
	{
		a.push(c.a, duration, transition);
		r.push(c.r, duration, transition);
		g.push(c.g, duration, transition);
		b.push(c.b, duration, transition);
		return *this;
	}

	kival::Color get_cur_value() const
	{
		// Color takes alpha first. All four arguments have the same type, so the compiler would
		// not notice a swapped pair.
		return kival::Color(a.get_cur_val(), r.get_cur_val(), g.get_cur_val(), b.get_cur_val());
	}

	TypeFloat<Owner> a;
	TypeFloat<Owner> r;
	TypeFloat<Owner> g;
	TypeFloat<Owner> b;
};

}  // namespace kivak
}  // namespace zolt
