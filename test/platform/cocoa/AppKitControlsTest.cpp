// Timers, popup menus, text views and Mac OS Roman strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/NSMenu.h"
#include "platform/cocoa/NSTextView.h"
#include "platform/cocoa/NSTimer.h"
#include "platform/cocoa/WindowServer.h"

namespace {

using platform::cocoa::msg_send;

std::vector<id> fired_with;  // the argument of each "tick:" or "act:"
int nbr_target_deallocs = 0;

void tick(id, SEL, id arg) { fired_with.push_back(arg); }

// Takes the place of NSObject's dealloc without calling it, so it has to free the object itself.
id target_dealloc(id self, SEL) {
  ++nbr_target_deallocs;
  return object_dispose(self);
}

// Registers the class once per process, since a class name can be taken only once, and later calls
// return the same class. Both actions lead to tick(), so timers and menu items record into the
// same list.
Class target_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSObject::zw_class(), "ZwTickTarget", 0);
    class_addMethod(c, sel_registerName("tick:"), reinterpret_cast<IMP>(tick), "v@:@");
    class_addMethod(c, sel_registerName("act:"), reinterpret_cast<IMP>(tick), "v@:@");
    class_addMethod(c, sel_registerName("dealloc"), reinterpret_cast<IMP>(target_dealloc), "v@:");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

// Gives each test an autorelease pool, cleared records and one target that the fixture owns. A
// test that gives up that reference itself must set target to null, or TearDown would release the
// object a second time.
class AppKitControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    pool = NSAutoreleasePool::alloc()->init();
    platform::cocoa::clear_stand_in();
    fired_with.clear();
    nbr_target_deallocs = 0;
    target = class_createInstance(target_class(), 0);
  }
  void TearDown() override {
    if (target != nullptr) msg_send<void>(target, "release");
    pool->drain();
  }
  // The main run loop at the given time.
  static int pump(double t) { return zolt_event_loop_pump(t); }

  NSAutoreleasePool* pool = nullptr;
  id target = nullptr;
};

// With an interval of 0.25 counted from the first pump that sees the timer, at 0.01, it is due at
// 0.26 and then about 0.51. So the pump at 0.2 fires nothing, and those at 0.27 and 0.53 fire once
// each.
TEST_F(AppKitControlsTest, TimersFireFromThePumpedRunLoopAndHoldTheirTarget) {
  const double t0 = 1000;
  pump(t0);
  NSTimer* t = NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(0.25, target,
                                                                                       sel_registerName("tick:"), nullptr, YES);
  ASSERT_NE(t, nullptr);
  msg_send<void>(target, "release");  // the timer keeps it
  pump(t0 + 0.01);                    // first seen
  pump(t0 + 0.2);
  EXPECT_TRUE(fired_with.empty());
  pump(t0 + 0.27);
  pump(t0 + 0.53);
  ASSERT_EQ(fired_with.size(), 2u);
  // The action gets the timer itself as its argument.
  EXPECT_EQ(fired_with[0], t);
  EXPECT_EQ(nbr_target_deallocs, 0);
  // Invalidating drops the timer's hold on the target. That was the last reference, so the dealloc
  // count goes to 1 at once and not at some later pump.
  t->invalidate();
  EXPECT_FALSE(t->isValid());
  EXPECT_EQ(nbr_target_deallocs, 1);
  pump(t0 + 2);
  EXPECT_EQ(fired_with.size(), 2u);
  // The fixture's reference was released above and the object is gone, so TearDown must find
  // nothing to release.
  target = nullptr;
}

TEST_F(AppKitControlsTest, ANonPositiveIntervalIsATenthOfAMillisecondAndOneShotsEnd) {
  NSTimer* t = NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(-1, target,
                                                                                       sel_registerName("tick:"), nullptr, NO);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->timeInterval(), NSTimer::MIN_INTERVAL);
  // A reference of the test's own, so that the timer can still be asked after it has fired and the
  // run loop has let go of it.
  t->retain();
  // The first pump only sees the timer. The second comes 0.0002 s later, past the interval of
  // 0.0001 s, and fires it; the third finds a one-shot that has ended.
  pump(2000);
  pump(2000.0002);
  pump(2001);
  EXPECT_EQ(fired_with.size(), 1u);
  EXPECT_FALSE(t->isValid());
  t->release();
  // Without a target no timer is made at all, even with a good interval.
  EXPECT_EQ(NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(1, nullptr, sel_registerName("tick:"),
                                                                                     nullptr, YES),
            nullptr);
}

// Appends an item whose action is "act:" and returns it without ownership: the menu retains what
// it is given, so after the release here the pointer is good for as long as the menu holds the
// item.
NSMenuItem* add_item(NSMenu* menu, const char* title, id target, NSInteger tag) {
  NSMenuItem* item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(
      NSString::stringWithCString_encoding(title, NSMacOSRomanStringEncoding), sel_registerName("act:"),
      NSString::zw_make(""));
  item->setTarget(target);
  item->setTag(tag);
  menu->addItem(item);
  item->release();
  return item;
}

TEST_F(AppKitControlsTest, PopupsAreAnsweredFromTheQueueAndRecordWhatTheyShowed) {
  NSMenu* menu = NSMenu::alloc()->initWithTitle(NSString::zw_make("popup"));
  add_item(menu, "Sine", target, 7)->setState(NSOnState);
  menu->addItem(NSMenuItem::separatorItem());
  add_item(menu, "Off", target, 8)->setEnabled(NO);
  NSMenu* sub = NSMenu::alloc()->initWithTitle(NSString::zw_make("popup"));
  NSMenuItem* saw = add_item(sub, "Saw", target, 9);
  NSMenuItem* holder = add_item(menu, "More", nullptr, 0);
  // The holder only opens its sub-menu. Without an action or a target, choosing it alone has
  // nothing to send.
  holder->setAction(nullptr);
  holder->setSubmenu(sub);
  // The holder keeps the sub-menu from here on, and through it the "Saw" item that is compared
  // below.
  sub->release();
  NSEvent* ev =
      NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
          NSRightMouseDown, NSMakePoint(4, 5), 0x10F701, 0, 3, nullptr, 1, 1, 0);

  // An answer is a path of titles from the top menu down, and each popup takes the next one in the
  // queue. Three answers for four popups leave the last run without one.
  platform::cocoa::push_menu_answer({{"More", "Saw"}, nullptr});
  platform::cocoa::push_menu_answer({{"Off"}, nullptr});
  platform::cocoa::push_menu_answer({{"More"}, nullptr});
  for (int i = 0; i < 4; ++i) NSMenu::popUpContextMenu_withEvent_forView(menu, ev, nullptr);
  // Of the four runs only the first reaches an enabled item with an action, and that action gets
  // the chosen item as its argument.
  ASSERT_EQ(fired_with.size(), 1u);
  EXPECT_EQ(fired_with[0], saw);

  const auto runs = platform::cocoa::take_menu_runs();
  ASSERT_EQ(runs.size(), 4u);
  // The record holds the menu as it was shown: Sine, the separator, Off and More make four
  // entries, and Saw is nested under More instead of being counted here.
  const auto& items = runs[0].items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].title, "Sine");
  EXPECT_EQ(items[0].state, NSOnState);
  EXPECT_EQ(items[0].tag, 7);
  EXPECT_TRUE(items[1].separator);
  EXPECT_FALSE(items[2].enabled);
  ASSERT_TRUE(items[3].has_submenu);
  EXPECT_EQ(items[3].submenu[0].title, "Saw");
  EXPECT_EQ(runs[0].event_type, NSRightMouseDown);
  EXPECT_EQ(runs[0].modifier_flags, 0x10F701u);
  EXPECT_EQ(runs[0].location.y, 5);
  EXPECT_TRUE(runs[0].sent_flag);
  EXPECT_TRUE(runs[1].chosen.empty());  // disabled
  EXPECT_TRUE(runs[2].chosen.empty());  // a sub-menu holder
  EXPECT_FALSE(runs[3].answered_flag);  // nothing queued: dismissed
  menu->release();
}

TEST_F(AppKitControlsTest, MacRomanStrings) {
  const char roman[] = {'c', 'a', 'f', char(0x8E), 0};  // é
  NSString* s = NSString::stringWithCString_encoding(roman, NSMacOSRomanStringEncoding);
  ASSERT_NE(s, nullptr);
  // The one Roman byte 0x8E turns into two bytes of UTF-8, yet the length below stays 4 because it
  // counts characters and not bytes.
  EXPECT_EQ(s->zw_text(), "caf\xC3\xA9");
  EXPECT_EQ(s->length(), 4u);
  char buf[8];
  ASSERT_TRUE(s->getCString_maxLength_encoding(buf, sizeof(buf), NSMacOSRomanStringEncoding));
  EXPECT_STREQ(buf, roman);
  EXPECT_FALSE(s->getCString_maxLength_encoding(buf, 4, NSMacOSRomanStringEncoding));  // no room for the zero
  // Four characters and the terminating zero fill exactly 5 bytes.
  EXPECT_TRUE(s->getCString_maxLength_encoding(buf, 5, NSMacOSRomanStringEncoding));
  // This character has no place in Mac OS Roman, so both conversions refuse the string instead of
  // putting a substitute in it.
  NSString* han = NSString::zw_make("\xE4\xB8\xAD");
  EXPECT_FALSE(han->getCString_maxLength_encoding(buf, sizeof(buf), NSMacOSRomanStringEncoding));
  EXPECT_EQ(han->cStringUsingEncoding(NSMacOSRomanStringEncoding), nullptr);
  // 0x8E lies above the 7-bit range of ASCII, so the same bytes make no string under that
  // encoding.
  EXPECT_EQ(NSString::stringWithCString_encoding(roman, NSASCIIStringEncoding), nullptr);
}

TEST_F(AppKitControlsTest, TextViewsEditTheirLineAndDrawIt) {
  NSWindow* w = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 100, 40), 0, 2, NO);
  NSTextView* tv = static_cast<NSTextView*>(NSTextView::alloc()->initWithFrame(NSMakeRect(10, 10, 60, 20)));
  w->contentView()->addSubview(tv);
  // The content view retains its subview, so tv stays valid until the window goes.
  tv->release();
  tv->setString(NSString::zw_make("-12.0"));
  // With the whole text selected, the first typed character replaces "-12.0" instead of being
  // added to it.
  tv->setSelectedRange(NSMakeRange(0, tv->string()->length()));
  ASSERT_TRUE(w->makeFirstResponder(tv));
  // Typing gives "12.6", Delete leaves "12." and "5" makes "12.5" with the caret at 4. Two steps
  // left put it at 2, before the point, which the forward delete removes. The é then goes in
  // between "12" and "5", and the caret ends at 3, as é counts as one character.
  platform::cocoa::type_text(*w, "12.6");
  platform::cocoa::press_key(*w, kVK_Delete);
  platform::cocoa::type_text(*w, "5");
  platform::cocoa::press_key(*w, kVK_LeftArrow);
  platform::cocoa::press_key(*w, kVK_LeftArrow);
  platform::cocoa::press_key(*w, kVK_ForwardDelete);
  platform::cocoa::type_text(*w, "\xC3\xA9");  // é
  EXPECT_EQ(tv->string()->zw_text(), "12\xC3\xA9" "5");
  EXPECT_EQ(tv->selectedRange().location, 3u);
  // The view took every key, so none was passed on to the window as unhandled.
  EXPECT_EQ(w->zw_nbr_unhandled_keys(), 0);
  // A white field (the window's top-left is the field's (10, 10)) with the text drawn in it.
  EXPECT_EQ(w->zw_pixel(11, 11), 0xFFFFFFu);
  // One pixel left of the field, where the window's own background must still show.
  EXPECT_EQ(w->zw_pixel(9, 11), NSWindow::BACKGROUND);
  w->release();
}

// The text is drawn as glyphs of the system's face, not as a block per character: each figure
// has ink of its own ("8" more than "1", "1" more than "."), a figure's ink is not a filled
// cell (an "8" holds white inside its ink's bounds), and two figures' ink is the sum of theirs.
TEST_F(AppKitControlsTest, TextViewsDrawTheirTextAsGlyphs) {
  NSWindow* w = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 100, 40), 0, 2, NO);
  NSTextView* tv = static_cast<NSTextView*>(NSTextView::alloc()->initWithFrame(NSMakeRect(10, 10, 60, 20)));
  w->contentView()->addSubview(tv);
  tv->release();
  // Sums up the dark pixels of one drawn text. The bounds start inside out, so the first dark
  // pixel sets all four, and a text without ink leaves the second scan with nothing to loop over.
  struct Ink {
    double sum = 0;
    int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
    bool white_inside = false;
  };
  const auto ink_of = [&](const char* text) {
    tv->setString(NSString::zw_make(text));
    // The pixels are read right after this, so the new text has to be drawn now.
    w->display();
    Ink ink;
    for (int y = 10; y < 30; ++y) {
      for (int x = 10; x < 70; ++x) {
        // Darkness from the lowest colour byte: 0xFF gives 0 and 0x00 gives 1. Only pixels more
        // than half dark count, 0x7F (0.502) but not 0x80 (0.498), so faint glyph edges do not
        // widen the bounds.
        const double a = 1.0 - double(w->zw_pixel(x, y) & 0xFF) / 255.0;
        if (a <= 0.5) continue;
        ink.sum += a;
        ink.x1 = std::min(ink.x1, x), ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x), ink.y2 = std::max(ink.y2, y);
      }
    }
    // A second pass, since the bounds are known only once the first has seen the whole field. A
    // nearly white pixel within them shows that the ink is not a solid block.
    for (int y = ink.y1; y <= ink.y2; ++y) {
      for (int x = ink.x1; x <= ink.x2; ++x) ink.white_inside |= (w->zw_pixel(x, y) & 0xFF) > 0xF0;
    }
    return ink;
  };
  // Each call replaces the text and redraws the same field, so the results must be kept by value.
  const Ink eight = ink_of("8"), one = ink_of("1"), dot = ink_of("."), both = ink_of("81");
  EXPECT_GT(dot.sum, 0);
  EXPECT_GT(one.sum, 1.5 * dot.sum);
  EXPECT_GT(eight.sum, 1.2 * one.sum);
  EXPECT_TRUE(eight.white_inside);
  EXPECT_NEAR(both.sum, eight.sum + one.sum, 0.1 * (eight.sum + one.sum));
  // A difference above 5 means that the ink spans at least seven rows.
  EXPECT_GT(eight.y2 - eight.y1, 5) << "a figure as tall as the face";
  w->release();
}

}  // namespace
