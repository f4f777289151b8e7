/*
 * Builds keys from Carbon events, letters or codes, compares and combines them, and translates
 * them for menu items. One table indexed by KeyCode serves both ways: Key_KeyMap inverts it to
 * turn an event's scan code into a code, and the menu export reads it directly. A key whose code
 * and ch are both -1 is modifiers only.
 */
#include "zolt/kival/Key.h"

#include "zolt/kival/carbon/EventFnc.h"

#include "platform/carbon/HIToolboxEvents.h"

namespace zolt
{
namespace kival
{

// Entry i belongs to the KeyCode of value i, so the order must follow the enum exactly.
const uint16_t Key_KeyMap::_scan_code_arr [KeyCode_NBR_ELT] =
{
	0x24, 0x35, 0x30, 0x31, 0x33,
	0x75,
	0x45, 0x4E, 0x43, 0x4B, 0x41,
	0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5B, 0x5C,
	0x74, 0x79, 0x73, 0x77,
	0x7B, 0x7C, 0x7D, 0x7E,
	0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64, 0x65, 0x6D,
	0x67, 0x6F, 0x69, 0x6B, 0x71, 0x6A, 0x40, 0x4F, 0x50, 0x5A,
	0x0C, 0x0D, 0x0E, 0x0F, 0x11, 0x10, 0x20, 0x22, 0x1F, 0x23,
	0x21, 0x1E,
	0x00, 0x01, 0x02, 0x03, 0x05, 0x04, 0x26, 0x28, 0x25,
	0x29, 0x27, 0x2A,
	0x06, 0x07, 0x08, 0x09, 0x0B, 0x2D, 0x2E,
	0x2B, 0x2F, 0x2C,
	0x0A,
	0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19, 0x1D,
	0x1B, 0x18
};

const Key Key::None;
const Key Key::Shift(true, false, false);
const Key Key::Alt(false, true, false);
const Key Key::Command(false, false, true);

Key::Key(bool shift_flag, bool alt_flag, bool command_flag)
: shift(shift_flag), alt(alt_flag), command(command_flag)
{
}

Key::Key(KeyChar ch_)
: ch(ch_)
{
}

Key::Key(EventRef event_ref)
{
	const EventFnc& fnc = EventFnc::use_instance();
	uint32_t modifiers = 0;
	if (!fnc.get_key_modifiers(event_ref, modifiers))
	{
		modifiers = GetCurrentKeyModifiers();
	}
	shift = (modifiers & shiftKey) != 0;
	alt = (modifiers & optionKey) != 0;
	command = (modifiers & cmdKey) != 0;
	// Code and ch stay -1 for a modifier change: with shift alone held, the result equals
	// Key::Shift.
	if (GetEventKind(event_ref) == kEventRawKeyModifiersChanged)
	{
		return;
	}
	uint32_t scan_code = 0;
	if (!fnc.get_key_code(event_ref, scan_code))
	{
		return;
	}
	// The range is tested before the cast, which would cut 0x10024 to 0x24 and find a different
	// key.
	code = scan_code <= 0xFFFF ? Key_KeyMap::use_instance().find(uint16_t(scan_code)) : -1;
	const char c = fnc.get_ascii_for_scan_code(scan_code);
	// Both cases give the same number ('c' and 'C' give 2); any other character leaves ch at -1.
	if (c >= 'a' && c <= 'z')
	{
		ch = c - 'a';
	}
	else if (c >= 'A' && c <= 'Z')
	{
		ch = c - 'A';
	}
}

Key Key::from_code(int code_)
{
	Key k;
	k.code = code_;
	return k;
}

bool Key::same_modifiers(const Key& other) const
{
	return shift == other.shift && alt == other.alt && command == other.command;
}

// The right-hand key picks what is compared: its letter if it has one, else its code. A pressed
// key with letter and code thus matches a key made from the letter alone.
bool Key::operator==(const Key& other) const
{
	if (other.ch != -1)
	{
		return same_modifiers(other) && ch == other.ch;
	}
	if (other.code != -1)
	{
		return same_modifiers(other) && code == other.code;
	}
	return same_modifiers(other) && ch == -1 && code == -1;
}

bool Key::operator<(const Key& other) const
{
	if (other.ch != -1 && ch != other.ch)
	{
		return ch < other.ch;
	}
	if (code != other.code)
	{
		return code < other.code;
	}
	if (shift != other.shift)
	{
		return !shift;
	}
	if (alt != other.alt)
	{
		return !alt;
	}
	if (command != other.command)
	{
		return !command;
	}
	return false;
}

// Modifiers are joined; letter and code come from a if it has either, else from b. Key::Command +
// Key(KeyChar_Z) keeps command and takes ch 25, which the menu export turns into 'Z'.
Key operator+(const Key& a, const Key& b)
{
	Key r;
	r.shift = a.shift || b.shift;
	r.alt = a.alt || b.alt;
	r.command = a.command || b.command;
	if (a.code != -1)
	{
		r.code = a.code;
		r.ch = a.ch;
	}
	else if (a.ch != -1)
	{
		r.ch = a.ch;
	}
	else
	{
		r.code = b.code;
		r.ch = b.ch;
	}
	return r;
}

bool Key::to_menu_item_command_key(unsigned char& is_virtual, unsigned short& key) const
{
	if (ch != -1)
	{
		is_virtual = 0;
		key = static_cast<unsigned short>('A' + ch);
		return true;
	}
	if (code >= 0 && code < KeyCode_NBR_ELT)
	{
		is_virtual = 1;
		key = Key_KeyMap::_scan_code_arr [code];
		return true;
	}
	return false;
}

bool Key::to_menu_item_key_glyph(short& glyph) const
{
	if (code == KeyCode_SPACE)
	{
		glyph = 9;
		return true;
	}
	return false;
}

Key_KeyMap::Key_KeyMap()
{
	for (int i = 0; i < KeyCode_NBR_ELT; ++i)
	{
		_map [_scan_code_arr [i]] = i;
	}
}

int Key_KeyMap::find(uint16_t scan_code) const
{
	const auto it = _map.find(scan_code);
	return it == _map.end() ? -1 : it->second;
}

}  // namespace kival
}  // namespace zolt
