// The application's platform side: the clipboard, and keyboard activity handed to the
// application as HID events with the text each key typed.
#include "platform/carbon/ApplicationEventLoop.h"
#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "platform/cocoa/AppKit.h"
#include "platform/cocoa/Foundation.h"
#include "platform/carbon/hitoolbox/Pasteboard.h"
#include "zolt/kival/Application.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/carbon/ApplicationImpl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace zolt::kival;

namespace
{

Data::Bytes bytes(const std::string& s)
{
	return Data::Bytes(s.begin(), s.end());
}

TEST(ApplicationImplTest, TheClipboardHoldsOneItemOfTwoFlavoursAndGivesBackItsText)
{
	struct Case
	{
		Data data;
		unsigned long clipboard_items;
		unsigned long flavors;  // of the first item
		std::string text;       // read back; empty: no "text/plain" entry
	};
	Data both;
	both.items.push_back({ { "application/octet-stream", bytes("\x01\x02") }, { "text/plain", bytes("hello") } });
	both.items.push_back({ { "text/plain", bytes("second, never written") } });
	Data binary_only;
	binary_only.items.push_back({ { "application/octet-stream", bytes("bin") } });
	const Case cases[] = { { both, 1, 2, "hello" }, { binary_only, 1, 1, "" }, { Data(), 0, 0, "" } };
	PasteboardRef clipboard = nullptr;
	ASSERT_EQ(PasteboardCreate(kPasteboardClipboard, &clipboard), noErr);
	for (const Case& c : cases)
	{
		Application::use_instance().set_pasteboard(c.data);
		unsigned long count = 99;
		PasteboardGetItemCount(clipboard, &count);
		ASSERT_EQ(count, c.clipboard_items);
		Data back;
		Application::use_instance().get_pasteboard(back);
		ASSERT_EQ(back.items.size(), c.clipboard_items);
		if (count == 0)
		{
			continue;
		}
		PasteboardItemID id = nullptr;
		PasteboardGetItemIdentifier(clipboard, 1, &id);
		CFArrayRef flavors = nullptr;
		PasteboardCopyItemFlavors(clipboard, id, &flavors);
		EXPECT_EQ(CFArrayGetCount(flavors), CFIndex(c.flavors));
		CFRelease(flavors);
		const Data::Item& item = back.items.front();
		EXPECT_EQ(item.count("application/octet-stream"), 0u);  // never read back
		if (c.text.empty())
		{
			EXPECT_TRUE(item.empty());
		}
		else
		{
			ASSERT_EQ(item.count("text/plain"), 1u);
			EXPECT_EQ(item.at("text/plain"), bytes(c.text));
		}
	}
}

class HidRecorder
{
public:
	void on(Application::Event& evt) { _events.push_back(evt); }
	std::vector<Application::Event> _events;
};

std::vector<int32_t> types(const Application::Event& evt)
{
	std::vector<int32_t> out;
	for (const HIDEvent& h : evt.hid_event_arr)
	{
		out.push_back(h.type);
	}
	return out;
}

TEST(ApplicationImplTest, KeysTravelWithTheTextTheyType)
{
	ApplicationImpl::use_instance();
	std::unique_ptr<Window> window(Window::create_no_decoration_window("keys"));
	window->show();
	WindowRef w = window->get_system_window();
	HidRecorder rec;
	Application& app = Application::use_instance();
	app._signal_delegate = zolt::util::Delegate::make<HidRecorder, Application::Event, &HidRecorder::on>(rec);
	platform::carbon::press_key(w, 0x00, 0, "a");  // down, text, up
	platform::carbon::press_key(w, 0x0B, shiftKey, "B");
	platform::carbon::type_text(w, "c");            // the last key-up travels with it
	app._signal_delegate.reset();
	ASSERT_EQ(rec._events.size(), 3u);
	EXPECT_EQ(types(rec._events[0]), std::vector<int32_t>({ 4, 7 }));
	EXPECT_EQ(rec._events[0].hid_event_arr[1].characters, "a");
	// The first key's release was dropped by the second key down.
	EXPECT_EQ(types(rec._events[1]), std::vector<int32_t>({ 4, 7 }));
	EXPECT_TRUE(rec._events[1].hid_event_arr[0].key.shift);
	EXPECT_EQ(types(rec._events[2]), std::vector<int32_t>({ 6, 7 }));
	EXPECT_TRUE(ApplicationImpl::use_instance().use_pending_hid_arr().empty());
}

TEST(ApplicationImplTest, AMenuOrControlCommandWithANameIsTheApplications)
{
	ApplicationImpl::use_instance();
	MenuRef menu = nullptr;
	ASSERT_EQ(CreateNewMenu(600, 0, &menu), noErr);
	AppendMenuItemTextWithCFString(menu, CFSTR("named"), 0, fcc("abcd"), nullptr);
	AppendMenuItemTextWithCFString(menu, CFSTR("unnamed"), 0, fcc("abcd"), nullptr);
	const char name[] = "open";
	SetMenuItemProperty(menu, 1, fcc("ZoWe"), fcc("cstr"), sizeof(name) - 1, name);
	EXPECT_EQ(platform::carbon::choose_menu_item(menu, 1), noErr);
	EXPECT_EQ(platform::carbon::choose_menu_item(menu, 2), eventNotHandledErr);
	DisposeMenu(menu);
}

// No handler of the application takes the application menu's Quit: the standard handler ends
// the event loop (the quit, before the loop, makes it return at once).
TEST(ApplicationImplTest, TheApplicationMenusQuitEndsTheEventLoop)
{
	ApplicationImpl::use_instance();
	const platform::carbon::MenuBarRecord bar = platform::carbon::menu_bar();
	MenuItemIndex quit = 0;
	for (size_t i = 0; i < bar.application.items.size(); ++i)
	{
		quit = bar.application.items[i].command == kHICommandQuit ? MenuItemIndex(i + 1) : quit;
	}
	ASSERT_NE(quit, 0);
	EXPECT_EQ(platform::carbon::choose_menu_item(bar.application.ref, quit), noErr);
	// A loop the Quit did not end is ended after 5 s, and fails the case.
	std::atomic<bool> returned_flag { false };
	std::atomic<bool> guard_flag { false };
	std::thread guard([&] {
		for (int i = 0; i < 500 && !returned_flag.load(); ++i)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		if (!returned_flag.load())
		{
			guard_flag.store(true);
			QuitApplicationEventLoop();
		}
	});
	RunApplicationEventLoop();
	returned_flag.store(true);
	guard.join();
	EXPECT_FALSE(guard_flag.load());
}

TEST(ApplicationImplTest, ThePlatformLayerLoadsCocoaFirst)
{
	ApplicationImpl::use_instance();
	EXPECT_TRUE(platform::cocoa::is_application_loaded());
}

// Objects the main thread autoreleases outside any inner pool go to the process's pool.
TEST(ApplicationImplTest, TheMainThreadHasAPoolUnderItsInnerOnes)
{
	ApplicationImpl::use_instance();
	NSAutoreleasePool* const process_pool = NSAutoreleasePool::zw_current();
	ASSERT_NE(process_pool, nullptr);
	NSAutoreleasePool* const inner = NSAutoreleasePool::alloc()->init();
	EXPECT_EQ(NSAutoreleasePool::zw_current(), inner);
	inner->release();
	EXPECT_EQ(NSAutoreleasePool::zw_current(), process_pool);
}

}  // namespace
