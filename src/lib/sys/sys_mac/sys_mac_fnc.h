#pragma once

#include "platform/carbon/Files.h"
#include "platform/carbon/QuickdrawTypes.h"
#include "platform/corefoundation/CFBundle.h"

#include <string>

namespace sys {
namespace sys_mac_fnc {

// Centres rect on ref; a rectangle whose top-left corner is (0, 0) ends centred on ref.
void center_rect(Rect& rect, const Rect& ref);
// Loads the framework of that name from the Frameworks folder; the caller releases the bundle.
// -50 for a null out-pointer, the folder lookup's error, or -4960 for any later failure.
OSStatus LoadFrameworkBundle(CFStringRef framework_name, CFBundleRef* bundle_ptr);
// One 16-bit unit per byte. At most 255 bytes are taken: a longer string is cut at 255.
HFSUniStr255 string_to_HFSUniStr255(const std::string& str);

}  // namespace sys_mac_fnc
}  // namespace sys
