// Events passed down a bundle tree to the handlers registered for their exact type.
#pragma once

namespace zolt
{
namespace kiva
{

class EventBase
{
public:
	virtual ~EventBase() = default;

	bool is_blocked() const { return _blocked; }
	// A handler stops the event here: no later handler of its bundle and no child sees it.
	void block() { _blocked = true; }

private:
	bool _blocked = false;
};

class EventBundleView : public EventBase
{
public:
	enum Type
	{
		Type_LAYOUT_CHANGED = 0
	};

	explicit EventBundleView(Type type) : _type(type) {}
	~EventBundleView() override = default;

	Type get_type() const { return _type; }

private:
	Type _type;
};

}  // namespace kiva
}  // namespace zolt
