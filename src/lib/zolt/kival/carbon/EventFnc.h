// Reads parameters of Carbon events into the library's types, and the keyboard layout's
// character of a key code.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <cstdint>

typedef struct OpaqueEventRef* EventRef;

namespace zolt
{
namespace kival
{

class EventFnc : public util::SingletonBase<EventFnc>
{
public:
	// The event's 'kmod' parameter; false when it has none.
	bool get_key_modifiers(EventRef event_ref, uint32_t& modifiers) const;
	// The event's 'kcod' parameter; false when it has none.
	bool get_key_code(EventRef event_ref, uint32_t& key_code) const;
	// The character the key makes on the current ASCII-capable layout without modifiers; 0 for
	// none.
	char get_ascii_for_scan_code(unsigned int scan_code) const;
};

}  // namespace kival
}  // namespace zolt
