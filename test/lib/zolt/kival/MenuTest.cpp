// The menu tree, its publication on the Carbon menu bar, chosen items and key equivalents.
#include "TestFrames.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "zolt/kival/FrameBin.h"
#include "zolt/kival/MenuBar.h"
#include "zolt/kival/MenuStdIdLink.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/carbon/MenuBarImpl.h"
#include "zolt/task/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zolt::kival;
using namespace zolt::kival::test;
namespace drv = platform::carbon;

namespace
{

// Letters count from 0, so 2 gives Command+C and 21 gives Command+V.
Key command_letter(int letter)
{
	return Key::Command + Key(KeyChar(letter));
}

// Notes every menu command it gets, and blocks it when asked.
class Receiver
{
public:
	explicit Receiver(std::vector<std::string>& log, const char* name_0) : _log(log), _name(name_0) {}
	// The flag is written on each call, so a receiver that doesn't block also sets it to false.
	void on(MenuEvent& e)
	{
		_log.push_back(_name + ":" + (e.item_ptr != nullptr ? e.item_ptr->get_title() : std::string("?")));
		e.blocked_flag = _block_flag;
	}
	void pre() { _log.push_back("pre"); }
	void post() { _log.push_back("post"); }
	// The delegate refers to this object, so a test takes it off any item that outlives the
	// receiver.
	zolt::util::Delegate make() { return zolt::util::Delegate::make<Receiver, MenuEvent, &Receiver::on>(*this); }

	std::vector<std::string>& _log;
	std::string _name;
	bool _block_flag = false;
};

// Inserting before the end puts the item last. The container keeps the item; the caller gets only
// a reference to it.
MenuItem& append(MenuContainer& c, const char* title_0)
{
	MenuItem& item = c.insert_menu_item(c.end());
	item.set_title(title_0);
	return item;
}

// The installer's Edit menu on the menu bar's root, made once for the process.
MenuItem& edit_menu()
{
	MenuContainer& root = MenuBar::use_instance().use_root();
	// The root belongs to a singleton and keeps its items from one test to the next. Filling it
	// only when empty avoids a second Edit menu, and handlers bound by a test have to be taken off
	// again by that test.
	if (root.empty())
	{
		MenuItem& edit = append(root, "Edit");
		edit.set_identifier("edit");
		// The letters are 23 for X, 2 for C, 21 for V and 0 for A.
		const struct
		{
			const char* title_0;
			const char* id_0;
			MenuStdId std_id;
			int letter;
		} items[] = { { "Cut", "cut", MenuStdId_CUT, 23 }, { "Copy", "copy", MenuStdId_COPY, 2 },
		              { "Paste", "paste", MenuStdId_PASTE, 21 }, { "Select All", "select_all", MenuStdId_SELECT_ALL, 0 } };
		for (const auto& i : items)
		{
			MenuItem& item = append(edit, i.title_0);
			item.set_identifier(i.id_0);
			item.set_std_id(i.std_id);
			item.set_keystroke(command_letter(i.letter));
		}
	}
	// The cast relies on the first child of the root being the Edit item made above and not a
	// separator.
	return *static_cast<MenuItem*>(*root.begin());
}

TEST(MenuTreeTest, OnlyEffectiveChangesMarkTheTreeAndPublishingForgetsThem)
{
	// The tree is built and then synchronized once, so the cases below start from a state without
	// changes. State 1 marks an entry that is new since the last synchronize, 0 one that is
	// already known.
	MenuRoot root;
	MenuItem& menu = append(root, "File");
	MenuItem& item = append(menu, "Open");
	item.set_std_id(3);
	item.set_keystroke(command_letter(14));
	EXPECT_EQ(root.use_child_arr()[0]._state, 1);
	root.synchronize();
	EXPECT_EQ(root.use_child_arr()[0]._state, 0);
	// One call on the root also settles the entries of the menus below it.
	EXPECT_EQ(menu.use_child_arr()[0]._state, 0);
	struct Case
	{
		const char* what_0;
		std::function<void()> act;
		bool modified;
		uint32_t changes;
	};
	// The cases run in order on the same item. The first three set values it already has, and the
	// identifier may change without marking anything; only the last three have an effect.
	const Case cases[] = {
		{ "same title", [&] { item.set_title("Open"); }, false, 0 },
		{ "same keystroke", [&] { item.set_keystroke(command_letter(14)); }, false, 0 },
		{ "same std id", [&] { item.set_std_id(3); }, false, 0 },
		{ "identifier", [&] { item.set_identifier("open"); }, false, 0 },
		{ "new title", [&] { item.set_title("Open…"); }, true, MenuItem::Change_TITLE },
		{ "new keystroke", [&] { item.set_keystroke(Key::Shift + command_letter(14)); }, true, MenuItem::Change_KEYSTROKE },
		{ "new std id", [&] { item.set_std_id(4); }, true, MenuItem::Change_STD_ID },
	};
	for (const Case& c : cases)
	{
		c.act();
		// A change has to show on the item, on its menu and on the root, since the root is what
		// tells whether a new publication is needed.
		EXPECT_EQ(item.was_modified(), c.modified) << c.what_0;
		EXPECT_EQ(menu.was_modified(), c.modified) << c.what_0;
		EXPECT_EQ(root.was_modified(), c.modified) << c.what_0;
		EXPECT_EQ(item.get_change_mask(), c.changes) << c.what_0;
		// Clears the marks, so the next case sees only its own change.
		root.synchronize();
		EXPECT_FALSE(root.was_modified());
		EXPECT_EQ(item.get_change_mask(), 0u);
	}
	// Inserting before a position.
	append(root, "View");
	// The state travels with its entry: the new first item is at 1, while File, pushed from index
	// 0 to 1, keeps its 0.
	MenuItem& first = root.insert_menu_item(root.begin());
	EXPECT_EQ(*root.begin(), &first);
	EXPECT_EQ(root.size(), 3u);
	EXPECT_EQ(root.use_child_arr()[0]._state, 1);
	EXPECT_EQ(root.use_child_arr()[1]._state, 0);
}

// Copy sits in a menu of the root and is found. Deep lies one level further down, under More, and
// is found neither by its standard id nor by its keystroke.
TEST(MenuTreeTest, SearchesGoTwoLevelsDeep)
{
	MenuRoot root;
	MenuItem& menu = append(root, "Edit");
	MenuItem& copy = append(menu, "Copy");
	copy.set_std_id(MenuStdId_COPY);
	copy.set_keystroke(command_letter(2));
	MenuItem& sub = append(menu, "More");
	MenuItem& deep = append(sub, "Deep");
	deep.set_std_id(MenuStdId_PASTE);
	deep.set_keystroke(command_letter(21));
	EXPECT_EQ(root.find_item_recursive(MenuStdId_COPY), &copy);
	// A key event of the letter carries its code too.
	Key typed = command_letter(2);
	typed.code = KeyCode_C;
	EXPECT_EQ(root.find_item_recursive(typed), &copy);
	EXPECT_EQ(root.find_item_recursive(MenuStdId_PASTE), nullptr);
	EXPECT_EQ(root.find_item_recursive(command_letter(21)), nullptr);
	EXPECT_EQ(root.find_item_recursive(Key(KeyChar(2))), nullptr);  // no command
}

TEST(MenuBarTest, KeyEquivalentsCallTheStdIdHandlerThenTheItemsOwnUnlessBlocked)
{
	MenuItem& copy = *edit_menu().find_item(MenuStdId_COPY);
	ASSERT_EQ(copy.get_title(), "Copy");
	std::vector<std::string> log;
	Receiver std_handler(log, "std");
	Receiver own(log, "own");
	struct Case
	{
		bool std_bound;
		bool std_blocks;
		bool own_bound;
		std::vector<std::string> expected;
	};
	// Covers a handler on the standard id, a block by it, the item's own handler alone, and
	// neither. The standard handler runs first, and a block from it keeps the item's own from
	// running.
	const Case cases[] = {
		{ true, false, true, { "std:Copy", "own:Copy" } },
		{ true, true, true, { "std:Copy" } },
		{ false, false, true, { "own:Copy" } },
		{ false, false, false, {} },  // still taken
	};
	for (const Case& c : cases)
	{
		log.clear();
		// The item is shared by the whole process, so both handlers are removed before the case
		// binds the ones it needs.
		copy.unbind_std_id();
		copy.use_delegate().reset();
		if (c.std_bound)
		{
			copy.bind_std_id(std_handler.make());
		}
		std_handler._block_flag = c.std_blocks;
		if (c.own_bound)
		{
			copy.use_delegate() = own.make();
		}
		// True means that an item has this keystroke, not that a handler ran: the last case
		// returns true with an empty log.
		EXPECT_TRUE(MenuBar::use_instance().post(command_letter(2)));
		EXPECT_EQ(log, c.expected);
	}
	// The receivers are locals, and the item would otherwise keep delegates to them after the
	// test.
	copy.unbind_std_id();
	copy.use_delegate().reset();
	log.clear();
	// No item has letter 25, Z, and the next line shows that C without Command is not Copy's
	// shortcut. Neither is taken.
	EXPECT_FALSE(MenuBar::use_instance().post(command_letter(25)));
	EXPECT_FALSE(MenuBar::use_instance().post(Key(KeyChar(2))));
	EXPECT_TRUE(log.empty());
}

TEST(MenuStdIdLinkTest, TheLastBindingWinsAndAnyUnbindTakesTheHandlerOff)
{
	// Makes sure that the Paste item exists before it is searched for.
	edit_menu();
	MenuItem* paste = MenuBar::use_instance().use_root().find_item_recursive(MenuStdId_PASTE);
	ASSERT_NE(paste, nullptr);
	std::vector<std::string> log;
	Receiver a(log, "a");
	Receiver b(log, "b");
	{
		MenuStdIdLink first;
		MenuStdIdLink second;
		first.bind<Receiver, &Receiver::on>(a, MenuStdId_PASTE);
		// An item holds one handler for its standard id, so this binding replaces the first link's
		// and only b hears Command+V.
		second.bind<Receiver, &Receiver::on>(b, MenuStdId_PASTE);
		MenuBar::use_instance().post(command_letter(21));
		EXPECT_EQ(log, std::vector<std::string>({ "b:Paste" }));
		// The first link clears the item's handler without checking whose it is, so b's binding
		// goes too.
		first.unbind();
		EXPECT_FALSE(paste->use_std_id_delegate().is_set());
		EXPECT_EQ(second.get_std_id(), MenuStdId_PASTE);  // believes it is bound
		// Bound once more, so that the destructors at the end of the scope have a handler to
		// remove.
		second.bind<Receiver, &Receiver::on>(b, MenuStdId_PASTE);
	}
	EXPECT_FALSE(paste->use_std_id_delegate().is_set());  // the destructors unbound
	MenuStdIdLink unknown;
	// No item has the id 77, so nothing is bound and the link stays at no id.
	unknown.bind<Receiver, &Receiver::on>(a, 77);
	EXPECT_EQ(unknown.get_std_id(), MenuStdId_NONE);
}

// Publications through the Carbon layer; each test leaves an empty menu bar behind.
class MenuBarImplTest : public ::testing::Test
{
protected:
	// The root of a test is a local of its body and is gone by now. Publishing an empty one takes
	// down the menus made from it, and only then is the driver reset.
	~MenuBarImplTest() override
	{
		MenuRoot empty;
		MenuBarImpl::use_instance().update(empty);
		drv::reset_driver();
	}

	static drv::MenuItemRecord item(const drv::MenuRecord& m, size_t i) { return m.items.at(i); }
};

TEST_F(MenuBarImplTest, TheBarShowsTheTreeWithItsShortcutsSeparatorsAndSubmenus)
{
	// Each entry stands for one rule: a Command shortcut, one with Shift, one without Command, one
	// by virtual key, a disabled and marked item, a closing separator, a separator before Quit,
	// and a submenu.
	MenuRoot root;
	MenuItem& edit = append(root, "Edit");
	append(edit, "Cut").set_keystroke(command_letter(23));
	append(edit, "Shifted").set_keystroke(Key::Shift + command_letter(2));
	append(edit, "Plain").set_keystroke(Key::Shift + Key(KeyChar(21)));
	append(edit, "Space").set_keystroke(Key::Alt + Key::Command + Key::from_code(KeyCode_SPACE));
	MenuItem& off = append(edit, "Off");
	off.set_enabled(false);
	off.set_marked(true);
	edit.insert_menu_separator(edit.end());  // last: shown
	MenuItem& file = append(root, "File");
	append(file, "Open");
	file.insert_menu_separator(file.end());  // before Quit: left out
	append(file, "Quit").set_quit(true);
	MenuItem& recent = append(file, "Recent");
	append(recent, "a.wav");
	MenuBarImpl::use_instance().update(root);

	const drv::MenuBarRecord bar = drv::menu_bar();
	ASSERT_EQ(bar.menus.size(), 2u);
	ASSERT_EQ(bar.hierarchical.size(), 1u);
	const drv::MenuRecord& e = bar.menus[0];
	const drv::MenuRecord& f = bar.menus[1];
	EXPECT_EQ(e.title, "Edit");
	EXPECT_EQ(f.title, "File");
	// Menus are numbered from 1 in the order they are met, with a submenu taking its number after
	// the menu that holds it: Edit 1, File 2, Recent 3.
	EXPECT_EQ(e.id, 1);
	EXPECT_EQ(f.id, 2);
	EXPECT_EQ(bar.hierarchical[0].id, 3);
	EXPECT_EQ(e.attributes, 4u);
	struct Expect
	{
		const char* title_0;
		uint32_t attributes;
		bool has_key;
		bool virtual_key;
		uint16_t key;
		uint8_t modifiers;
		int16_t glyph;
		bool enabled;
		bool marked;
	};
	// Command is implied in the modifiers: 0 is Command alone, 1 adds Shift, 2 adds Option and 8
	// means no Command. Plain is Shift without Command, so 1 + 8 = 9. Space has no letter and goes
	// out as virtual key 0x31 with glyph 9.
	const Expect expected[] = {
		{ "Cut", 0x100, true, false, 'X', 0, 0, true, false },
		{ "Shifted", 0x100, true, false, 'C', 1, 0, true, false },
		{ "Plain", 0x100, true, false, 'V', 9, 0, true, false },
		{ "Space", 0x100, true, true, 0x31, 2, 9, true, false },
		{ "Off", 0x100, false, false, 0, 0, 0, false, true },
		{ "", 0x140, false, false, 0, 0, 0, true, false },
	};
	ASSERT_EQ(e.items.size(), std::size(expected));
	for (size_t i = 0; i < std::size(expected); ++i)
	{
		const drv::MenuItemRecord r = item(e, i);
		const Expect& x = expected[i];
		EXPECT_EQ(r.title, x.title_0) << i;
		EXPECT_EQ(r.attributes, x.attributes) << i;
		// The items all share one command id, and the separator has 0. The command therefore can't
		// tell which item was chosen.
		EXPECT_EQ(r.command, x.attributes == 0x140 ? 0u : MenuBarImpl::_command_id_kival) << i;
		EXPECT_EQ(r.has_command_key, x.has_key) << i;
		EXPECT_EQ(r.virtual_key, x.virtual_key) << i;
		EXPECT_EQ(r.key, x.key) << i;
		EXPECT_EQ(r.modifiers, x.modifiers) << i;
		EXPECT_EQ(r.glyph, x.glyph) << i;
		EXPECT_EQ(r.enabled, x.enabled) << i;
		EXPECT_EQ(r.marked, x.marked) << i;
	}
	ASSERT_EQ(f.items.size(), 2u);  // Open, Recent: no separator, no Quit
	EXPECT_EQ(item(f, 0).title, "Open");
	EXPECT_EQ(item(f, 1).title, "Recent");
	// The parent item names its submenu by number, the 3 of the entry in the hierarchical list.
	EXPECT_EQ(item(f, 1).submenu, 3);
	ASSERT_EQ(bar.hierarchical[0].items.size(), 1u);
	EXPECT_EQ(bar.hierarchical[0].items[0].title, "a.wav");
	// Without a preferences item the application's entry is disabled.
	EXPECT_FALSE(bar.application.items.at(0).enabled);
}

TEST_F(MenuBarImplTest, APreferencesItemEnablesTheApplicationsEntryWithItsProperties)
{
	MenuRoot root;
	MenuItem& app = append(root, "Installer");
	MenuItem& prefs = append(app, "Settings");
	prefs.set_preferences(true);
	prefs.set_marked(true);
	prefs.set_keystroke(command_letter(11));  // Command+L
	append(app, "About");
	MenuBarImpl::use_instance().update(root);
	const drv::MenuBarRecord bar = drv::menu_bar();
	ASSERT_EQ(bar.menus.size(), 1u);
	ASSERT_EQ(bar.menus[0].items.size(), 1u);  // the preferences item is not in the menu
	// The properties of the item are carried over to the entry of the application menu, while its
	// place in the Installer menu stays empty. Command alone again gives modifiers 0.
	const drv::MenuItemRecord p = bar.application.items.at(0);
	EXPECT_EQ(p.command, uint32_t(kHICommandPreferences));
	EXPECT_TRUE(p.enabled);
	EXPECT_TRUE(p.marked);
	EXPECT_EQ(p.key, 'L');
	EXPECT_EQ(p.modifiers, 0);

	std::vector<std::string> log;
	Receiver r(log, "r");
	// Bound after the publication and still called, so a new handler needs no update of the menu
	// bar.
	prefs.use_delegate() = r.make();
	// The handler has run, yet the result says not handled, so the system can go on with the
	// command.
	EXPECT_EQ(drv::send_command(kHICommandPreferences), eventNotHandledErr);
	EXPECT_EQ(log, std::vector<std::string>({ "r:Settings" }));
	// Ignored while the GUI loop processes an event, as every other item.
	log.clear();
	// Puts the loop into the state of processing an event. The matching post call has to follow,
	// or later commands would be ignored too.
	zolt::task::RunLoopGui::use_instance().notify_pre_gui_event();
	drv::send_command(kHICommandPreferences);
	zolt::task::RunLoopGui::use_instance().notify_post_gui_event();
	EXPECT_TRUE(log.empty());
}

TEST_F(MenuBarImplTest, ARebuildDisposesTheMenusItReplacesAndNumbersThemAfresh)
{
	MenuRoot root;
	MenuItem& a = append(root, "A");
	append(append(a, "Sub"), "Leaf");
	append(root, "B");
	// Counts the live menus that don't belong to the published tree. The checks below then need
	// only the menus of this tree, whatever else the driver holds.
	const int others = drv::live_menus() - int(MenuBarImpl::use_instance().use_menu_arr().size());
	for (int round = 0; round < 3; ++round)
	{
		MenuBarImpl::use_instance().update(root);
		const drv::MenuBarRecord bar = drv::menu_bar();
		ASSERT_EQ(bar.menus.size(), 2u);
		EXPECT_EQ(bar.menus[0].id, 1);
		// Sub is numbered before B, because a menu's submenus are done before the next menu of the
		// root: A 1, Sub 2, B 3.
		EXPECT_EQ(bar.hierarchical.at(0).id, 2);
		EXPECT_EQ(bar.menus[1].id, 3);
		// Leaf has no menu of its own, so three menus are live. If the old ones were kept, the
		// second round would show six.
		EXPECT_EQ(drv::live_menus(), others + 3);
		EXPECT_EQ(MenuBarImpl::use_instance().use_menu_arr().size(), 3u);
	}
}

TEST_F(MenuBarImplTest, MenuBarUpdatePublishesOnlyAChangedTree)
{
	MenuItem& edit = edit_menu();
	MenuBar& bar = MenuBar::use_instance();
	bar.update();
	// A rebuild disposes the menus and makes new ones, so the same reference later on shows that
	// no rebuild took place.
	const MenuRef first = drv::menu_bar().menus.at(0).ref;
	EXPECT_FALSE(bar.use_root().was_modified());
	bar.update();
	EXPECT_EQ(drv::menu_bar().menus.at(0).ref, first);  // not rebuilt
	edit.set_title("Edit");  // the same
	bar.update();
	EXPECT_EQ(drv::menu_bar().menus.at(0).ref, first);
	EXPECT_EQ(drv::menu_bar().menus.at(0).items.size(), 4u);
}

TEST_F(MenuBarImplTest, AChosenItemRunsBetweenTheRootsSignalsAndTheGuiLoopsNotifications)
{
	MenuRoot root;
	std::vector<std::string> log;
	Receiver sig(log, "sig");
	// These two belong to the root, not to an item, and frame whatever the chosen item runs.
	root._pre_delegate = zolt::util::Delegate::make<Receiver, &Receiver::pre>(sig);
	root._post_delegate = zolt::util::Delegate::make<Receiver, &Receiver::post>(sig);
	MenuItem& edit = append(root, "Edit");
	MenuItem& copy = append(edit, "Copy");
	copy.set_std_id(MenuStdId_COPY);
	Receiver std_handler(log, "std");
	Receiver own(log, "own");
	copy.bind_std_id(std_handler.make());
	copy.use_delegate() = own.make();
	MenuBarImpl::use_instance().update(root);
	const MenuRef menu = drv::menu_bar().menus.at(0).ref;

	struct Case
	{
		bool block;
		bool processing;
		std::vector<std::string> expected;
	};
	// A block by the standard handler skips the item's own one but not the closing signal. While
	// the loop is already processing an event, the choice has no effect at all, not even the two
	// signals.
	const Case cases[] = {
		{ false, false, { "pre", "std:Copy", "own:Copy", "post" } },
		{ true, false, { "pre", "std:Copy", "post" } },
		{ false, true, {} },
	};
	zolt::task::RunLoopGui& loop = zolt::task::RunLoopGui::use_instance();
	for (const Case& c : cases)
	{
		log.clear();
		std_handler._block_flag = c.block;
		if (c.processing)
		{
			loop.notify_pre_gui_event();
		}
		EXPECT_EQ(drv::choose_menu_item(menu, 1), eventNotHandledErr);  // the system sees it too
		if (c.processing)
		{
			loop.notify_post_gui_event();
		}
		EXPECT_EQ(log, c.expected);
		// The choice marks the loop as busy while it runs, and the mark has to be gone again
		// afterwards, in the blocked case too.
		EXPECT_FALSE(loop.is_processing_event());
	}
	// An item of this command without the item property is ignored.
	MenuRef stray = nullptr;
	// Made directly through Carbon, outside the published tree, so the test has to dispose it
	// itself.
	ASSERT_EQ(CreateNewMenu(500, 0, &stray), noErr);
	AppendMenuItemTextWithCFString(stray, CFSTR("x"), 0, MenuBarImpl::_command_id_kival, nullptr);
	log.clear();
	EXPECT_EQ(drv::choose_menu_item(stray, 1), eventNotHandledErr);
	EXPECT_TRUE(log.empty());
	DisposeMenu(stray);
}

// Key equivalents typed into a window whose view may hold a focused frame.
class MenuKeyTest : public MenuBarImplTest
{
protected:
	// The window is set up and shown before the view is attached to it, and the posted events are
	// then worked off so the frame enters a settled view. The frame's bindings are made before
	// done() and its insertion.
	MenuKeyTest()
	: _window(Window::create_no_decoration_window("keys"))
	{
		_window->set_bounds(zolt::kiva::Size(200, 100));
		_window->show();
		_view = std::make_unique<View>(*_window);
		zolt_dispatch_posted_events();
		_main.pump();
		_frame = std::make_unique<LogFrame>("field", _log, 0, 0, 100, 100);
		_frame->bind_key(0);
		_frame->bind_catch_focus();
		_frame->done();
		_view->use_root_frame().insert_top(*_frame);
	}
	// The frame leaves its parent while the view still exists, and the bin is emptied before the
	// members are destroyed.
	~MenuKeyTest() override
	{
		_frame->remove_from_parents();
		FrameBin::use_instance().recycle();
	}

	// The focus request takes effect only when the loop is pumped. The log is cleared afterwards,
	// so that what the change of focus wrote is not mistaken for a key.
	void focus_frame()
	{
		_view->give_keyboard_focus(*_frame);
		_main.pump();
		ASSERT_EQ(_view->get_keyboard_focus_frame_ptr(), _frame.get());
		_log.clear();
	}

	// Members are destroyed in reverse order: the frame goes before the log it writes to, the view
	// before its window, and the main loop last.
	MainLoopFixture _main;
	std::unique_ptr<Window> _window;
	std::unique_ptr<View> _view;
	Log _log;
	std::unique_ptr<LogFrame> _frame;
};

TEST_F(MenuKeyTest, APlainLetterShortcutGivesWayToAFocusedFrame)
{
	MenuRoot root;
	MenuItem& tools = append(root, "Tools");
	MenuItem& plain = append(tools, "Plain");
	plain.set_keystroke(Key(KeyChar(0)));  // A, without Command
	MenuItem& cmd = append(tools, "Commanded");
	cmd.set_keystroke(command_letter(1));  // Command+B
	std::vector<std::string> menu_log;
	Receiver r(menu_log, "menu");
	plain.use_delegate() = r.make();
	cmd.use_delegate() = r.make();
	MenuBarImpl::use_instance().update(root);
	WindowRef w = _window->get_system_window();
	struct Case
	{
		bool focused;
		uint32_t key_code;
		uint32_t modifiers;
		std::vector<std::string> menu;
		bool frame_sees_key;
	};
	// A shortcut without Command would make its letter impossible to type, so a focused frame gets
	// that key first. With Command the shortcut wins even over a focused frame.
	const Case cases[] = {
		{ true, 0x00, 0, {}, true },                       // A goes to the field
		{ false, 0x00, 0, { "menu:Plain" }, false },       // no focus frame: the shortcut
		{ true, 0x0B, cmdKey, { "menu:Commanded" }, false },  // Command+B: the shortcut
		{ true, 0x0B, 0, {}, true },                       // B matches nothing
	};
	for (const Case& c : cases)
	{
		if (c.focused)
		{
			focus_frame();
		}
		else
		{
			_view->release_keyboard_focus(*_frame);
		}
		// Cleared again, because giving up the focus may also write to the log.
		_log.clear();
		menu_log.clear();
		drv::press_key(w, c.key_code, c.modifiers);
		EXPECT_EQ(menu_log, c.menu) << c.key_code;
		// Any entry counts as the key having reached the frame; which one doesn't matter here.
		EXPECT_EQ(!_log.empty(), c.frame_sees_key) << c.key_code;
	}
}

}  // namespace

namespace
{

// The types used below are 4 for a key going down, 5 for a repeat, 6 for a release and 7 for typed
// characters. Characters travel in an entry of their own, with an empty key.
HIDEvent hid(int32_t type, const Key& key, const std::string& characters = std::string())
{
	HIDEvent h;
	h.type = type;
	h.key = key;
	h.characters = characters;
	return h;
}

TEST(PostponedKeysTest, KeyDownsAreOfferedToTheMenuBarFirstAndABlockDropsTheRest)
{
	MainLoopFixture main;
	MenuItem& copy = *edit_menu().find_item(MenuStdId_COPY);
	std::vector<std::string> menu_log;
	Receiver r(menu_log, "menu");
	copy.use_delegate() = r.make();
	View view;
	Log log;
	LogFrame field("field", log, 0, 0, 50, 50);
	field.bind_key(0);
	field.bind_key_release(0);
	field.bind_chars(0);
	field.bind_catch_focus();
	bool block_flag = false;
	// Captures the flag by reference, so each case can switch the blocking on or off without
	// binding the frame again.
	field._on_key = [&block_flag](Event& e) {
		if (block_flag)
		{
			e.block();
		}
	};
	field.done();
	view.use_root_frame().insert_top(field);
	// Takes effect only after the pump, and without it the keys below would have no frame to go
	// to.
	view.give_keyboard_focus(field);
	main.pump();
	ASSERT_EQ(view.get_keyboard_focus_frame_ptr(), &field);
	const Key a(KeyChar(0));
	struct Case
	{
		const char* what_0;
		std::vector<HIDEvent> hids;
		bool block_key;
		Log frame;
		std::vector<std::string> menu;
	};
	// A key taken by the menu bar also swallows the characters after it: Command+C runs Copy and
	// its "c" never reaches the field. A block by the frame does the same, so only key0 is logged
	// and "a" is dropped. A release is not offered to the menu bar and doesn't stop the entries
	// behind it.
	const Case cases[] = {
		{ "menu key", { hid(4, command_letter(2)), hid(7, Key(), "c") }, false, {}, { "menu:Copy" } },
		{ "plain key", { hid(4, a), hid(7, Key(), "a") }, false, { "field:key0", "field:chars:a" }, {} },
		{ "blocked key", { hid(4, a), hid(7, Key(), "a") }, true, { "field:key0" }, {} },
		// A repeat has no handler here; the unknown kind is skipped.
		{ "release, other kinds", { hid(6, a), hid(-1, a), hid(5, a), hid(7, Key(), "b") }, false,
		  { "field:key_release0", "field:chars:b" }, {} },
	};
	for (const Case& c : cases)
	{
		log.clear();
		menu_log.clear();
		block_flag = c.block_key;
		zolt::task::Event* evt_ptr = zolt::task::Event::get("test: postponed keys");
		// The kind of request goes in first and its data second, and the view reads them in that
		// order.
		evt_ptr->push(View::Postponed_HID_EVENT_ARR);
		evt_ptr->push(c.hids);
		view.use_postponed_observer().send(*evt_ptr);
		// Sending only queues the request; the keys are handled during the pump, so the logs can't
		// be checked earlier.
		main.pump();
		EXPECT_EQ(log, c.frame) << c.what_0;
		EXPECT_EQ(menu_log, c.menu) << c.what_0;
		// The view reuses one event object, and characters left in it would turn up in the next
		// event.
		EXPECT_TRUE(view.use_event().characters.empty()) << c.what_0;
	}
	// A request without its list is dropped.
	log.clear();
	zolt::task::Event* evt_ptr = zolt::task::Event::get("test: postponed keys without a list");
	evt_ptr->push(View::Postponed_HID_EVENT_ARR);
	// A number where the list should be: the request is recognised by its kind, but without a list
	// no key is handled.
	evt_ptr->push(int32_t(4));
	view.use_postponed_observer().send(*evt_ptr);
	main.pump();
	EXPECT_TRUE(log.empty());
	// Copy belongs to the shared menu bar and outlives the receiver of this test.
	copy.use_delegate().reset();
	// Taken out before the locals go, since the field is destroyed before the view that would
	// still hold it.
	field.remove_from_parents();
	FrameBin::use_instance().recycle();
}

}  // namespace

namespace
{

TEST_F(MenuBarImplTest, MenuIdentifiersStayInSixteenBits)
{
	MenuRoot root;
	// One more than the largest signed 16-bit number. Numbering starts at 1, so 32767 menus get an
	// id and the last one would need 32768.
	const int too_many = 32768;
	for (int i = 0; i < too_many; ++i)
	{
		root.insert_menu_item(root.end());
	}
	MenuBarImpl::use_instance().update(root);
	const drv::MenuBarRecord bar = drv::menu_bar();
	ASSERT_EQ(bar.menus.size(), size_t(too_many - 1));  // the last one is left out, logged
	EXPECT_EQ(bar.menus.front().id, 1);
	EXPECT_EQ(bar.menus.back().id, 32767);
}

}  // namespace
