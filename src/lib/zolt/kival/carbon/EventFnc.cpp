#include "zolt/kival/carbon/EventFnc.h"

#include "platform/carbon/HIToolboxEvents.h"
#include "platform/corefoundation/CFString.h"

#include <vector>

namespace zolt
{
namespace kival
{

bool EventFnc::get_key_modifiers(EventRef event_ref, uint32_t& modifiers) const
{
	UInt32 m = 0;
	if (GetEventParameter(event_ref, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(m), nullptr, &m) != noErr)
	{
		return false;
	}
	modifiers = m;
	return true;
}

bool EventFnc::get_key_code(EventRef event_ref, uint32_t& key_code) const
{
	UInt32 k = 0;
	if (GetEventParameter(event_ref, kEventParamKeyCode, typeUInt32, nullptr, sizeof(k), nullptr, &k) != noErr)
	{
		return false;
	}
	key_code = k;
	return true;
}

char EventFnc::get_ascii_for_scan_code(unsigned int scan_code) const
{
	TISInputSourceRef source = TISCopyCurrentASCIICapableKeyboardInputSource();
	if (source == nullptr)
	{
		return 0;
	}
	const void* layout_ptr = TISGetInputSourceProperty(source, kTISPropertyUnicodeKeyLayoutData);
	if (layout_ptr == nullptr)
	{
		return 0;
	}
	UInt32 dead_key_state = 0;
	UniChar buf [32] = {};
	UniCharCount len = 0;
	if (UCKeyTranslate(static_cast<const UCKeyboardLayout*>(layout_ptr), UInt16(scan_code), kUCKeyActionDisplay, 0,
	                   LMGetKbdType(), kUCKeyTranslateNoDeadKeysMask, &dead_key_state, 32, &len, buf) != noErr)
	{
		return 0;
	}
	CFStringRef str = CFStringCreateWithCharacters(nullptr, buf, CFIndex(len));
	if (str == nullptr)
	{
		return 0;
	}
	std::vector<char> utf8(6 * size_t(len) + 1, 0);
	CFStringGetCString(str, utf8.data(), CFIndex(utf8.size()), kCFStringEncodingUTF8);
	CFRelease(str);
	return utf8 [0];
}

}  // namespace kival
}  // namespace zolt
