// The application's menu bar: the root of the menu tree, published to the system when it
// changed, and key equivalents offered to its items. Main thread.
#pragma once

#include "zolt/kival/Menu.h"
#include "zolt/util/SingletonBase.h"

namespace zolt
{
namespace kival
{

class MenuBar : public util::SingletonBase<MenuBar>
{
public:
	MenuContainer& use_root() { return _root; }
	MenuRoot& use_menu_root() { return _root; }

	// Rebuilds the system menu bar when the tree changed since the last publication.
	void update();
	// The item whose keystroke equals the key gets the command; true when there is one, whether
	// or not a handler acted.
	bool post(const Key& key);

private:
	MenuRoot _root;
	MenuEvent _event;
};

}  // namespace kival
}  // namespace zolt
