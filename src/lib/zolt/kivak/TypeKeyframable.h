// One animatable property of a primitive or an aspect. The front side (the recording thread)
// only records atoms: assign, push, init, loop and stop. The video thread replays them, keeps
// the keyframe list in cells of the shared pool, advances the value from the Animator's tick and
// tells the owner of every change through its callbacks.
//
// Plain values travel as their bytes in the atom payload: value, then duration (double), then
// transition pointer. A value that owns resources (a string, styled text) travels as one heap
// object carried by the transaction: built once on the front side, moved into the keyframe on
// the video thread and destroyed there, also when its transaction is dropped unreplayed.
//
// Owner offers add_animatable(Animatable&) and remove_animatable(Animatable&).
#pragma once

#include "zolt/kivak/Animatable.h"
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/AnimatorListener.h"
#include "zolt/kivak/CellList.h"
#include "zolt/kivak/Transaction.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/kivak/Transitions.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace zolt
{
namespace kivak
{

// Each recording method stores a static procedure with this object as its target; on replay the
// procedure casts the target back and calls the matching do_ method. Derived classes supply the
// conversion and the interpolation. _state tells whether the property is registered with the
// Animator, so each insert and erase must change it too.
template <class Owner, class T, class Arg, class Store>
class TypeKeyframable : public AnimatorListener, public Animatable
{
	static_assert(std::is_same_v<T, Store>, "values are kept and drawn in the same type");

public:
	typedef void (Owner::*Callback)();

	// Times are absolute on the Animator's clock. Each frame starts at the time and value where
	// the one before it ends.
	struct KeyFrame
	{
		Store start_val;
		double start_time;
		Store end_val;
		double end_time;
		double duration;
		Transition transition;
	};

	// Chooses the transport: trivially copyable values go as raw bytes, others as a carried
	// object.
	static constexpr bool _plain_flag = std::is_trivially_copyable_v<Store>;
	// Payload bytes of a push: value image, duration, transition (plain values only).
	static constexpr unsigned long _push_len = sizeof(Store) + sizeof(double) + sizeof(Transition);

	TypeKeyframable(Owner& owner, Callback change_callback, Arg init_store, const T& init_cur)
	: TypeKeyframable(owner, change_callback, nullptr, init_store, init_cur)
	{
	}

	// The initial current value is passed in because do_convert is still pure virtual while this
	// constructor runs. No change callback is called here.
	TypeKeyframable(Owner& owner, Callback change_callback, Callback pre_change_callback, Arg init_store, const T& init_cur)
	: _owner(owner)
	, _change_callback(change_callback)
	, _pre_change_callback(pre_change_callback)
	, _front_val(init_store)
	, _prev_val(init_cur)
	, _cur_val(init_cur)
	, _last_val(init_store)
	{
		_owner.add_animatable(*this);
	}

	TypeKeyframable(const TypeKeyframable&) = delete;
	TypeKeyframable& operator=(const TypeKeyframable&) = delete;

	// Video thread. A property that still animates leaves the animator before it goes.
	~TypeKeyframable() override
	{
		// Otherwise the Animator would go on ticking a destroyed object.
		if (_state != State_IDLE)
		{
			Animator::use_instance().erase(*this);
			_state = State_IDLE;
		}
		_owner.remove_animatable(*this);
	}

	// Front side.
	void assign(Arg val)
	{
		// The stop drops the frames still pending, then a frame of zero duration is pushed. That
		// frame ends at its own start time, so the next tick takes the new value; init, by
		// contrast, applies its value during the replay itself.
		mt_stop();
		_front_val = val;
		record_push(val, _default_duration, _default_transition);
	}

	void push(Arg val, double duration, Transition transition)
	{
		// This is the value last asked for, which the video thread may reach much later.
		_front_val = val;
		record_push(val, duration, transition);
	}

	void init(Arg val)
	{
		_front_val = val;
		Transaction& t = TransactionMaster::use();
		if constexpr (_plain_flag)
		{
			t.push(&do_init_proc, target(), sizeof(Store), &val);
		}
		else
		{
			auto obj = std::make_unique<CarriedInit>();
			obj->_val = val;
			t.push_carried(&do_init_proc, target(), std::move(obj));
		}
	}

	void loop() { TransactionMaster::use().push(&do_loop_proc, target(), 0, nullptr); }

	void mt_stop() override { TransactionMaster::use().push(&do_stop_proc, target(), 0, nullptr); }

	const Store& get_front_val() const { return _front_val; }

	// Video side.
	void tick(double time) override
	{
		if (_key_frame_list.empty())
		{
			stabilize();
			return;
		}
		if (_loop_flag)
		{
			tick_loop(time);
		}
		else
		{
			tick_once(time);
		}
	}

	void vt_stop() override { do_stop(); }
	bool vt_is_animating() override { return _state != State_IDLE; }

	const T& get_cur_val() const { return _cur_val; }
	const T& get_prev_val() const { return _prev_val; }
	bool is_looping() const { return _loop_flag; }
	double get_total_duration() const { return _total_duration; }
	CellList<KeyFrame>& use_key_frame_list() { return _key_frame_list; }

	static void do_stop_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
	{
		from_target(target_ptr).do_stop();
	}

	static void do_push_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr)
	{
		TypeKeyframable& prop = from_target(target_ptr);
		if constexpr (_plain_flag)
		{
			if (len != _push_len)
			{
				return;
			}
			Store val;
			double duration;
			Transition transition;
			// The fields are packed, so they are copied out one by one. With a 4-byte value and
			// 8-byte pointers, the duration is at offset 4 and the transition at offset 12.
			std::memcpy(static_cast<void*>(&val), data_ptr, sizeof(Store));
			std::memcpy(&duration, data_ptr + sizeof(Store), sizeof(duration));
			std::memcpy(&transition, data_ptr + sizeof(Store) + sizeof(double), sizeof(transition));
			prop.do_push(std::move(val), duration, transition);
		}
		else
		{
			// The local pointer owns the object, so it is destroyed on return, after its value has
			// been moved into the keyframe.
			std::unique_ptr<CarriedPush> obj = Transaction::take_carried<CarriedPush>(len, data_ptr);
			if (obj != nullptr)
			{
				prop.do_push(std::move(obj->_val), obj->_duration, obj->_transition);
			}
		}
	}

	static void do_init_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr)
	{
		TypeKeyframable& prop = from_target(target_ptr);
		if constexpr (_plain_flag)
		{
			if (len != sizeof(Store))
			{
				return;
			}
			Store val;
			std::memcpy(static_cast<void*>(&val), data_ptr, sizeof(Store));
			prop.do_init(val);
		}
		else
		{
			std::unique_ptr<CarriedInit> obj = Transaction::take_carried<CarriedInit>(len, data_ptr);
			if (obj != nullptr)
			{
				prop.do_init(obj->_val);
			}
		}
	}

	static void do_loop_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
	{
		TypeKeyframable& prop = from_target(target_ptr);
		// Judged on the frames present at this moment, so loop must be recorded after the pushes
		// it is to repeat. With too few timed frames it turns looping off.
		prop._loop_flag = prop.can_loop();
		if (prop._loop_flag && prop._state == State_IDLE)
		{
			Animator::use_instance().insert(prop);
			prop._state = State_ANIMATING;
		}
	}

	void do_stop()
	{
		if (_state != State_IDLE)
		{
			// Brings the value up to the current time before the frames go, so a stopped animation
			// holds its present position instead of jumping to its end.
			tick(Animator::use_instance().get_time());
		}
		drop_key_frames();
		stabilize();
	}

	void do_init(Arg val)
	{
		if (_state != State_IDLE)
		{
			Animator::use_instance().erase(*this);
			_state = State_IDLE;
		}
		drop_key_frames();
		// Both callbacks run even when the value is unchanged. The pre-change one comes while the
		// old value is still readable, the other once the new one is in place.
		if (_pre_change_callback != nullptr)
		{
			(_owner.*_pre_change_callback)();
		}
		// Previous and current become equal, so an init shows no movement between them.
		do_convert(_prev_val, val);
		_last_val = val;
		do_convert(_cur_val, val);
		(_owner.*_change_callback)();
	}

	bool can_loop()
	{
		int nbr_frames = 0;
		int nbr_timed = 0;
		for (auto it = _key_frame_list.begin(); !(it == _key_frame_list.end()); ++it)
		{
			++nbr_frames;
			// A frame of zero duration does not count as timed: durations 0, 1, 1 can loop, but 0,
			// 1 cannot.
			nbr_timed += (it->end_time > it->start_time) ? 1 : 0;
		}
		return nbr_frames >= 2 && nbr_timed >= 2;
	}

protected:
	virtual void do_convert(T& dest, Arg src) = 0;
	virtual void do_interpolate(T& dest, Arg start, Arg end, float pos) = 0;

	Owner& use_owner() { return _owner; }

private:
	enum State
	{
		State_IDLE = 0,
		State_ANIMATING
	};

	struct CarriedPush : Transaction::Carried
	{
		Store _val {};
		double _duration = 0;
		Transition _transition = nullptr;
	};

	struct CarriedInit : Transaction::Carried
	{
		Store _val {};
	};

	typedef typename CellList<KeyFrame>::Iterator Iterator;

	void* target() { return static_cast<void*>(this); }
	// A base subobject may lie at another address than the whole object, so the pointer must have
	// been made from this same type, as target() does. It is a raw address: the property must
	// outlive the replay of its atoms.
	static TypeKeyframable& from_target(void* target_ptr) { return *static_cast<TypeKeyframable*>(target_ptr); }

	void record_push(Arg val, double duration, Transition transition)
	{
		Transaction& t = TransactionMaster::use();
		if constexpr (_plain_flag)
		{
			uint8_t buf [_push_len];
			std::memcpy(buf, &val, sizeof(Store));
			std::memcpy(buf + sizeof(Store), &duration, sizeof(duration));
			std::memcpy(buf + sizeof(Store) + sizeof(double), &transition, sizeof(transition));
			t.push(&do_push_proc, target(), _push_len, buf);
		}
		else
		{
			auto obj = std::make_unique<CarriedPush>();
			obj->_val = val;
			obj->_duration = duration;
			obj->_transition = transition;
			t.push_carried(&do_push_proc, target(), std::move(obj));
		}
	}

	void do_push(Store&& val, double duration, Transition transition)
	{
		KeyFrame kf { Store {}, 0.0, std::move(val), 0.0, duration, transition };
		// Must come before the push_back, since it reads the list's last frame as the predecessor.
		prepare(kf);
		_key_frame_list.push_back(std::move(kf));
		if (_state == State_IDLE)
		{
			Animator::use_instance().insert(*this);
			_state = State_ANIMATING;
		}
	}

	// end_val, duration and transition are set; the start comes from the list or the last value.
	void prepare(KeyFrame& kf)
	{
		// Frames pushed in one batch play one after another: at time 10, durations 1 and 2 give 10
		// to 11 and 11 to 13.
		if (_key_frame_list.empty())
		{
			kf.start_val = _last_val;
			kf.start_time = Animator::use_instance().get_time();
		}
		else
		{
			const KeyFrame& last = _key_frame_list.back();
			kf.start_val = last.end_val;
			kf.start_time = last.end_time;
		}
		kf.end_time = kf.start_time + kf.duration;
		_total_duration += kf.duration;
	}

	void interpolate(T& dest, const KeyFrame& kf, double time)
	{
		const double span = kf.end_time - kf.start_time;
		// The subtraction and division are done in double, so large clock times lose no precision
		// before the narrowing. A frame without length counts as finished, which avoids a division
		// by zero.
		const float pos = (span > 0) ? float((time - kf.start_time) / span) : 1.0f;
		do_interpolate(dest, kf.start_val, kf.end_val, kf.transition(pos));
	}

	// Both ends are included, so at a shared boundary a search from the front finds the earlier
	// frame, at position 1.
	static bool covers(const KeyFrame& kf, double time) { return kf.start_time <= time && time <= kf.end_time; }

	void tick_once(double time)
	{
		T val {};
		const KeyFrame& last = _key_frame_list.back();
		if (time >= last.end_time)
		{
			// Taken before the clear destroys the frame. The end value is used directly, without
			// calling the transition.
			val = std::move(_key_frame_list.back().end_val);
			_key_frame_list.clear();
		}
		else
		{
			Iterator it = _key_frame_list.begin();
			while (!(it == _key_frame_list.end()) && !covers(*it, time))
			{
				++it;
			}
			if (it == _key_frame_list.end())
			{
				val = std::move(_key_frame_list.back().end_val);
				_key_frame_list.clear();
			}
			else
			{
				interpolate(val, *it, time);
				// Frames before the covering one are finished and go; tick_loop keeps them, as it
				// needs them for the next round.
				_key_frame_list.erase(_key_frame_list.begin(), it);
			}
		}
		set_new_cur_val(val);
		if (_key_frame_list.empty())
		{
			// No further tick will bring the previous value up to the current one, so it is done
			// here before leaving the Animator.
			_prev_val = _cur_val;
			stabilize();
		}
	}

	void tick_loop(double time)
	{
		T val {};
		KeyFrame& first = _key_frame_list.front();
		const double d = time - first.start_time;
		if (d < 0)
		{
			val = first.start_val;
		}
		else
		{
			// Whole rounds elapsed. With a total of 3, a first start of 10 and a time of 17.5, d
			// is 7.5 and n is 2; all frames move by 6, so the first starts at 16 and the search
			// finds the frame at 1.5 into the round.
			const double n = (_total_duration > 0) ? std::floor(d / _total_duration) : 0.0;
			if (n > 0)
			{
				const double shift = n * _total_duration;
				for (Iterator it = _key_frame_list.begin(); !(it == _key_frame_list.end()); ++it)
				{
					it->start_time += shift;
					it->end_time += shift;
				}
			}
			Iterator it = _key_frame_list.begin();
			while (!(it == _key_frame_list.end()) && !covers(*it, time))
			{
				++it;
			}
			if (it == _key_frame_list.end())
			{
				// Reached when no frame covers the time, for instance through rounding in the
				// shifted times.
				val = _key_frame_list.back().end_val;
			}
			else
			{
				interpolate(val, *it, time);
			}
		}
		set_new_cur_val(val);
	}

	void set_new_cur_val(Arg val)
	{
		// Compared before _last_val is overwritten. The values below are updated even without a
		// change, so the previous value catches up with the current one, but the owner is called
		// only for a real change.
		const bool changed_flag = (_last_val != val);
		if (changed_flag && _pre_change_callback != nullptr)
		{
			(_owner.*_pre_change_callback)();
		}
		_prev_val = _cur_val;
		_last_val = val;
		do_convert(_cur_val, val);
		if (changed_flag)
		{
			(_owner.*_change_callback)();
		}
	}

	void stabilize()
	{
		// Makes repeated calls harmless: do_stop calls this although its tick may already have
		// left the Animator.
		if (_state != State_IDLE)
		{
			Animator::use_instance().erase(*this);
			_state = State_IDLE;
		}
	}

	void drop_key_frames()
	{
		_key_frame_list.clear();
		_loop_flag = false;
		_total_duration = 0;
	}

	Owner& _owner;
	Callback _change_callback;
	Callback _pre_change_callback;
	double _default_duration = 0.0;
	Transition _default_transition = &step;
	// Belongs to the recording thread once constructed; the values below belong to the video
	// thread.
	Store _front_val;
	T _prev_val;
	T _cur_val;
	// The last value before conversion: the start of the next keyframe when the list is empty, and
	// the reference for detecting changes.
	Store _last_val;
	State _state = State_IDLE;
	bool _loop_flag = false;
	CellList<KeyFrame> _key_frame_list;
	double _total_duration = 0;
};

}  // namespace kivak
}  // namespace zolt
