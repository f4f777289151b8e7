/*
 * Checks the key value type and the accessors that read Carbon events. The first tests build keys
 * by hand and cover the scan code table, equality, order, addition and the conversion to menu
 * shortcuts. The later ones make real event objects through one helper, build keys from them and
 * compare the plain fields. Letters count from 0 for A, and -1 stands for no code or no letter.
 * Two process-wide settings, the current modifiers and the ASCII layout, are changed on the way
 * and put back by the test that changes them.
 */
#include "zolt/kival/Key.h"

#include <gtest/gtest.h>

#include <set>

using namespace zolt::kival;

namespace
{

TEST(KeyTest, ScanCodeTableCoversNinetySixDistinctKeys)
{
	// The set drops duplicates, so a virtual key entered twice in a table of 96 would leave 95
	// here.
	std::set<uint16_t> seen(std::begin(Key_KeyMap::_scan_code_arr), std::end(Key_KeyMap::_scan_code_arr));
	EXPECT_EQ(KeyCode_NBR_ELT, 96);
	EXPECT_EQ(seen.size(), 96u);
	// The sums rely on runs of consecutive codes: KeyCode_F1 + 19 is F20, and KeyCode_1 + 9 is the
	// 0 key, because the digit row runs from 1 to 9 and then 0.
	const struct { int code; uint16_t vk; } cases [] =
	{
		{ KeyCode_RETURN, 0x24 }, { KeyCode_FORWARD_DELETE, 0x75 }, { KeyCode_KEYPAD_0 + 8, 0x5B },
		{ KeyCode_UP, 0x7E }, { KeyCode_F1 + 19, 0x5A }, { KeyCode_Q, 0x0C }, { KeyCode_A, 0x00 },
		{ KeyCode_L, 0x25 }, { KeyCode_C, 0x08 }, { KeyCode_SECTION, 0x0A }, { KeyCode_1 + 9, 0x1D },
		{ KeyCode_EQUALS, 0x18 }
	};
	Key_KeyMap& map = Key_KeyMap::use_instance();
	for (const auto& c : cases)
	{
		EXPECT_EQ(Key_KeyMap::_scan_code_arr [c.code], c.vk) << c.code;
		// The way back must give the same index. The A key has virtual key 0, so zero is a real
		// key and a failed search has to answer -1 instead.
		EXPECT_EQ(map.find(c.vk), c.code) << c.code;
	}
	EXPECT_EQ(map.find(0x7F), -1);
}

TEST(KeyTest, LetterKeyEqualsEventKeyCarryingBothCodeAndLetter)
{
	// The arguments are shift, alt and command, in that order. The key then gets both a code and a
	// letter, as one made from a keyboard event has.
	Key ev(true, false, true);
	ev.code = KeyCode_C;
	ev.ch = 2;
	// The right-hand key names only a letter, so the code on the left is not held against it. The
	// modifiers still have to agree, which is why the next check, without Shift, fails.
	EXPECT_TRUE(ev == Key::Shift + Key::Command + Key(KeyChar(2)));
	EXPECT_FALSE(ev == Key::Command + Key(KeyChar(2)));
	// A right-hand key with neither code nor letter matches only a bare modifier key.
	EXPECT_TRUE(Key(true, false, false) == Key::Shift);
	// Equal modifiers are not enough: the left key has a code and a letter, the right one has
	// neither.
	EXPECT_FALSE(ev == Key(true, false, true));
	EXPECT_TRUE(ev == Key::Shift + Key::Command + Key::from_code(KeyCode_C));
}

TEST(KeyTest, OrderComparesLettersThenCodesThenModifiers)
{
	const Key a(KeyChar(0));
	const Key b(KeyChar(1));
	EXPECT_TRUE(a < b);
	EXPECT_FALSE(b < a);
	EXPECT_TRUE(Key::from_code(3) < Key::from_code(4));
	EXPECT_TRUE(a < Key::Shift + a);
	EXPECT_TRUE(Key::Shift + a < Key::Command + Key::Shift + a);
	// A key is not less than itself, as ordered containers and sorting require of a strict order.
	EXPECT_FALSE(a < a);
}

TEST(KeyTest, SumTakesCodeOfFirstKeyThatHasOne)
{
	// Code and letter are taken together from one operand. Tab on the left has a code, so the sum
	// keeps letter -1 and the right-hand letter is dropped. With the operands swapped the letter
	// wins and the code stays -1.
	const Key s = Key::from_code(KeyCode_TAB) + Key(KeyChar(4));
	EXPECT_EQ(s.code, KeyCode_TAB);
	EXPECT_EQ(s.ch, -1);
	const Key t = Key(KeyChar(4)) + Key::from_code(KeyCode_TAB);
	EXPECT_EQ(t.code, -1);
	EXPECT_EQ(t.ch, 4);
	// Alt has neither code nor letter, so the sum takes them from the right-hand key and adds the
	// modifier.
	const Key u = Key::Alt + Key::from_code(KeyCode_TAB);
	EXPECT_TRUE(u.alt);
	EXPECT_EQ(u.code, KeyCode_TAB);
}

TEST(KeyTest, MenuCommandKeyAndGlyph)
{
	// Starts at 9, a value neither outcome uses, so the checks show that the call wrote it.
	unsigned char is_virtual = 9;
	unsigned short key = 0;
	Key letter(KeyChar(2));
	letter.code = KeyCode_C;
	// The letter goes before the code: letter 2 becomes 'A' + 2 = 'C' and the key is not virtual,
	// although a code is set too. F1 has no letter, so its virtual key 0x7A is used.
	ASSERT_TRUE(letter.to_menu_item_command_key(is_virtual, key));
	EXPECT_EQ(is_virtual, 0);
	EXPECT_EQ(key, 'C');
	ASSERT_TRUE(Key::from_code(KeyCode_F1).to_menu_item_command_key(is_virtual, key));
	EXPECT_EQ(is_virtual, 1);
	EXPECT_EQ(key, 0x7A);
	EXPECT_FALSE(Key::Command.to_menu_item_command_key(is_virtual, key));

	short glyph = 0;
	EXPECT_TRUE(Key::from_code(KeyCode_SPACE).to_menu_item_key_glyph(glyph));
	EXPECT_EQ(glyph, 9);
	EXPECT_FALSE(Key::from_code(KeyCode_RETURN).to_menu_item_key_glyph(glyph));
}

}  // namespace

#include "platform/carbon/HIToolboxEvents.h"
#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "zolt/kival/carbon/EventFnc.h"

namespace
{

// A null pointer leaves that parameter out of the event, which lets a test reach the fallback for
// a missing one. The caller owns the result and has to release it.
EventRef make_key_event(UInt32 kind, const UInt32* modifiers, const UInt32* key_code)
{
	EventRef e = nullptr;
	CreateEvent(nullptr, kEventClassKeyboard, kind, 0, 0, &e);
	if (modifiers != nullptr)
	{
		SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof(UInt32), modifiers);
	}
	if (key_code != nullptr)
	{
		SetEventParameter(e, kEventParamKeyCode, typeUInt32, sizeof(UInt32), key_code);
	}
	return e;
}

TEST(KeyTest, KeyFromCarbonKeyboardEvents)
{
	const UInt32 shift_cmd = shiftKey | cmdKey;
	const UInt32 alt = optionKey;
	const UInt32 none = 0;
	const UInt32 vk_c = 0x08;
	const UInt32 vk_f5 = 0x60;
	const UInt32 vk_1 = 0x12;
	const UInt32 vk_unknown = 0x7F;
	// The current modifiers count only in the row without a modifiers parameter. A modifiers
	// change ignores the key code it carries, and a digit has a code but no letter.
	const struct { const char* name; UInt32 kind; const UInt32* mods; const UInt32* vk; UInt32 current; bool shift, alt, command; int code; int ch; } cases [] =
	{
		{ "letter with shift+cmd", kEventRawKeyDown, &shift_cmd, &vk_c, 0, true, false, true, KeyCode_C, 2 },
		{ "function key", kEventRawKeyUp, &alt, &vk_f5, 0, false, true, false, KeyCode_F1 + 4, -1 },
		{ "digit", kEventRawKeyRepeat, &none, &vk_1, 0, false, false, false, KeyCode_1, -1 },
		{ "modifiers changed", kEventRawKeyModifiersChanged, &shift_cmd, &vk_c, 0, true, false, true, -1, -1 },
		{ "no modifiers parameter", kEventRawKeyDown, nullptr, &vk_c, optionKey, false, true, false, KeyCode_C, 2 },
		{ "no key code", kEventRawKeyDown, &none, nullptr, 0, false, false, false, -1, -1 },
		{ "unknown key", kEventRawKeyDown, &none, &vk_unknown, 0, false, false, false, -1, -1 }
	};
	for (const auto& c : cases)
	{
		// Set before the key is built, because its constructor asks for the current modifiers when
		// the event has none.
		zolt_set_current_key_modifiers(c.current);
		EventRef e = make_key_event(c.kind, c.mods, c.vk);
		const Key k(e);
		ReleaseEvent(e);
		EXPECT_EQ(k.shift, c.shift) << c.name;
		EXPECT_EQ(k.alt, c.alt) << c.name;
		EXPECT_EQ(k.command, c.command) << c.name;
		EXPECT_EQ(k.code, c.code) << c.name;
		EXPECT_EQ(k.ch, c.ch) << c.name;
	}
	zolt_set_current_key_modifiers(0);
}

// The accessors of single parameters, present or missing.
TEST(EventFncTest, ParametersOfTheEventOrTheirDefaults)
{
	const zolt::kival::EventFnc& fnc = zolt::kival::EventFnc::use_instance();
	const UInt32 cmd = cmdKey | shiftKey;
	const UInt32 shift = shiftKey;
	EventRef with_cmd = make_key_event(kEventRawKeyDown, &cmd, nullptr);
	EventRef with_shift = make_key_event(kEventRawKeyDown, &shift, nullptr);
	EventRef bare = make_key_event(kEventRawKeyDown, nullptr, nullptr);
	EXPECT_TRUE(fnc.has_key_modifiers_command(with_cmd));
	EXPECT_FALSE(fnc.has_key_modifiers_command(with_shift));
	EXPECT_FALSE(fnc.has_key_modifiers_command(bare));

	EXPECT_EQ(fnc.get_control_part_code(bare), -1);
	EXPECT_EQ(fnc.get_drag_ref(bare), nullptr);
	// This part code is 0, so a part that is present but empty differs from a missing one, which
	// gives -1.
	const ControlPartCode no_part = kControlFocusNoPart;
	SetEventParameter(bare, kEventParamControlPart, typeControlPartCode, sizeof(no_part), &no_part);
	EXPECT_EQ(fnc.get_control_part_code(bare), 0);
	DragRef drag = reinterpret_cast<DragRef>(&with_cmd);  // only carried, never read
	SetEventParameter(bare, kEventParamDragRef, typeDragRef, sizeof(drag), &drag);
	EXPECT_EQ(fnc.get_drag_ref(bare), drag);

	// A text-input event made by a modifiers change, by a key, or with no raw event.
	EventRef modifiers_changed = make_key_event(kEventRawKeyModifiersChanged, &shift, nullptr);
	const struct { EventRef raw; bool expected; } cases [] = { { modifiers_changed, true }, { with_shift, false }, { nullptr, false } };
	for (const auto& c : cases)
	{
		EventRef text = nullptr;
		CreateEvent(nullptr, kEventClassTextInput, kEventTextInputUnicodeForKeyEvent, 0, 0, &text);
		if (c.raw != nullptr)
		{
			SetEventParameter(text, kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof(c.raw), &c.raw);
		}
		EXPECT_EQ(fnc.text_input_event_is_modifiers_changed(text), c.expected) << c.expected;
		ReleaseEvent(text);
	}
	// Released only now, since the text events above carry some of these as their raw event.
	for (EventRef e : { with_cmd, with_shift, bare, modifiers_changed })
	{
		ReleaseEvent(e);
	}
}

// Without an ASCII-capable keyboard layout a key has no character: letter keys keep their
// code and lose their letter.
TEST(KeyTest, NoAsciiLayoutGivesNoCharacter)
{
	const UInt32 none = 0;
	const UInt32 vk_c = 0x08;
	const struct { bool available; char ascii; int ch; } cases [] = { { true, 'c', 2 }, { false, 0, -1 } };
	for (const auto& c : cases)
	{
		zolt_set_ascii_keyboard_available(c.available);
		// The character and the key are both read while the layout setting is in force; it is
		// restored before the checks.
		const char ascii = zolt::kival::EventFnc::use_instance().get_ascii_for_scan_code(vk_c);
		EventRef e = make_key_event(kEventRawKeyDown, &none, &vk_c);
		const Key k(e);
		ReleaseEvent(e);
		zolt_set_ascii_keyboard_available(true);
		EXPECT_EQ(ascii, c.ascii) << c.available;
		EXPECT_EQ(k.code, KeyCode_C) << c.available;
		EXPECT_EQ(k.ch, c.ch) << c.available;
	}
}

}  // namespace
