// The pointer state of a GUI event. Positions are stored in view coordinates and read through
// proxies that convert them, on demand, into the coordinates of the frame now handling the event.
#pragma once

#include "zolt/kiva/Point.h"

namespace zolt
{
namespace kival
{

class Event;

class Mouse
{
public:
	class PointProxy
	{
	public:
		PointProxy(const Mouse& mouse, const kiva::Point& source, bool is_point_flag);

		operator kiva::Point() const;
		void invalidate() { dirty = true; }

		bool is_point;
		mutable bool dirty = true;
		mutable kiva::Point value;

	private:
		const Mouse& _mouse;
		const kiva::Point* _source_ptr;
	};

	explicit Mouse(const Event& event);
	Mouse(const Mouse& other) = delete;
	Mouse& operator=(const Mouse& other) = delete;
	virtual ~Mouse() = default;

	void invalidate();

	// View-space values, written by the view; invalidate the matching proxy after a write.
	kiva::Point location_view;
	kiva::Point previous_location_view;
	kiva::Point press_location_view;
	kiva::Point delta_view;
	kiva::Point wheel_delta_view;

	PointProxy location;
	PointProxy previous_location;
	PointProxy press_location;
	PointProxy delta;
	PointProxy wheel_delta;

	bool pressed = false;
	int button = 0;
	int click_count = 0;

private:
	friend class PointProxy;
	const Event& _event;
};

}  // namespace kival
}  // namespace zolt
