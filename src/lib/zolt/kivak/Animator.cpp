/*
 * Forwards clock ticks to the active listeners in two walks: the first calls them, the second
 * drops the entries whose mark is cleared.
 */
#include "zolt/kivak/Animator.h"

namespace zolt
{
namespace kivak
{

void Animator::init()
{
	kival::Clock::use_instance().add(*this, _clock_stage);
}

void Animator::restore()
{
	kival::Clock::use_instance().remove(*this);
}

void Animator::init(double time)
{
	_initialised_flag = true;
	_time = time;
}

void Animator::tick(double time)
{
	_time = time;
	// Entries added meanwhile sort anywhere; std::map keeps the walk valid.
	for (auto it = _listener_map.begin(); it != _listener_map.end(); ++it)
	{
		// The mark is read before the listener is touched, so one erased earlier in this walk is
		// not called.
		if (it->second)
		{
			it->first->tick(time);
		}
	}
	for (auto it = _listener_map.begin(); it != _listener_map.end();)
	{
		if (!it->second)
		{
			it = _listener_map.erase(it);
		}
		else
		{
			++it;
		}
	}
}

void Animator::insert(AnimatorListener& listener)
{
	_listener_map [&listener] = true;
}

void Animator::erase(AnimatorListener& listener)
{
	// Erasing an unknown listener adds an inactive entry, which the next sweep removes.
	_listener_map [&listener] = false;
}

bool Animator::is_active(AnimatorListener& listener) const
{
	const auto it = _listener_map.find(&listener);
	return it != _listener_map.end() && it->second;
}

}  // namespace kivak
}  // namespace zolt
