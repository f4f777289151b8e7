// Focus hand-over record of a GUI event: state 1 while the focus is being given to `frame`.
#pragma once

namespace zolt
{
namespace kival
{

class Event;
class Frame;

class KeyboardCatchFocus
{
public:
	explicit KeyboardCatchFocus(const Event& event) : _event(event) {}
	KeyboardCatchFocus(const KeyboardCatchFocus& other) = delete;
	KeyboardCatchFocus& operator=(const KeyboardCatchFocus& other) = delete;
	virtual ~KeyboardCatchFocus() = default;

	void reset()
	{
		state = 0;
		frame = nullptr;
	}

	int state = 0;
	Frame* frame = nullptr;

private:
	[[maybe_unused]] const Event& _event;
};

}  // namespace kival
}  // namespace zolt
