// A key of a keyboard event: three modifiers, the key's code in the library's own numbering
// (KeyCode, or -1) and, for letter keys, the letter (KeyChar, or -1).
#pragma once

#include "zolt/util/SingletonBase.h"

#include <cstdint>
#include <map>

typedef struct OpaqueEventRef* EventRef;

namespace zolt
{
namespace kival
{

enum KeyCode
{
	KeyCode_RETURN = 0,
	KeyCode_ESCAPE,
	KeyCode_TAB,
	KeyCode_SPACE,
	KeyCode_DELETE,
	KeyCode_FORWARD_DELETE,
	KeyCode_KEYPAD_PLUS,
	KeyCode_KEYPAD_MINUS,
	KeyCode_KEYPAD_MULTIPLY,
	KeyCode_KEYPAD_DIVIDE,
	KeyCode_KEYPAD_DECIMAL,
	KeyCode_KEYPAD_0, // .. KeyCode_KEYPAD_0 + 9
	KeyCode_PAGE_UP = 21,
	KeyCode_PAGE_DOWN,
	KeyCode_HOME,
	KeyCode_END,
	KeyCode_LEFT,
	KeyCode_RIGHT,
	KeyCode_DOWN,
	KeyCode_UP,
	KeyCode_F1, // .. KeyCode_F1 + 19 (F20)
	KeyCode_Q = 49,
	KeyCode_W,
	KeyCode_E,
	KeyCode_R,
	KeyCode_T,
	KeyCode_Y,
	KeyCode_U,
	KeyCode_I,
	KeyCode_O,
	KeyCode_P,
	KeyCode_LEFT_BRACKET,
	KeyCode_RIGHT_BRACKET,
	KeyCode_A,
	KeyCode_S,
	KeyCode_D,
	KeyCode_F,
	KeyCode_G,
	KeyCode_H,
	KeyCode_J,
	KeyCode_K,
	KeyCode_L,
	KeyCode_SEMICOLON,
	KeyCode_QUOTE,
	KeyCode_BACKSLASH,
	KeyCode_Z,
	KeyCode_X,
	KeyCode_C,
	KeyCode_V,
	KeyCode_B,
	KeyCode_N,
	KeyCode_M,
	KeyCode_COMMA,
	KeyCode_PERIOD,
	KeyCode_SLASH,
	KeyCode_SECTION,
	KeyCode_1, // .. 9 then 0: KeyCode_1 + 9 is the 0 key
	KeyCode_MINUS = 94,
	KeyCode_EQUALS,

	KeyCode_NBR_ELT
};

enum KeyChar
{
	KeyChar_A = 0,
	KeyChar_Z = 25
};

class Key
{
public:
	Key() = default;
	Key(bool shift_flag, bool alt_flag, bool command_flag);
	explicit Key(KeyChar ch_);
	// From a Carbon keyboard event: its modifiers, and for key events its code and letter.
	explicit Key(EventRef event_ref);
	Key(const Key& other) = default;
	Key& operator=(const Key& other) = default;
	virtual ~Key() = default;

	static const Key None;
	static const Key Shift;
	static const Key Alt;
	static const Key Command;

	// A key with this code and no modifier.
	static Key from_code(int code_);

	int get_key_code() const { return code; }
	bool has_shift_modifier() const { return shift; }
	bool has_alt_modifier() const { return alt; }
	bool has_command_modifier() const { return command; }

	bool operator==(const Key& other) const;
	bool operator!=(const Key& other) const { return !(*this == other); }
	bool operator<(const Key& other) const;

	// A letter gives (0, 'A' + letter); a code gives (1, its virtual key code).
	bool to_menu_item_command_key(unsigned char& is_virtual, unsigned short& key) const;
	// Only the space key has a glyph.
	bool to_menu_item_key_glyph(short& glyph) const;

	bool shift = false;
	bool alt = false;
	bool command = false;
	int code = -1;
	int ch = -1;

private:
	bool same_modifiers(const Key& other) const;
};

Key operator+(const Key& a, const Key& b);

// Platform virtual key codes to KeyCode.
class Key_KeyMap : public util::SingletonBase<Key_KeyMap>
{
public:
	Key_KeyMap();

	// KeyCode or -1.
	int find(uint16_t scan_code) const;

	static const uint16_t _scan_code_arr [KeyCode_NBR_ELT];

private:
	std::map<uint16_t, int> _map;
};

}  // namespace kival
}  // namespace zolt
