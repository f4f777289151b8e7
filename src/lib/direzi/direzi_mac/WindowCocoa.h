#pragma once

#include "direzi/direzi_mac/WindowCocoaFwd.h"

namespace direzi {

// The toolkit's window inside a host's Cocoa view: a plug-in view of a class made at run time
// ("PluginView_" and a GUID) asks for redraws of rectangles, which the window draws tile by tile
// through its 256 x 256 buffer; mouse and wheel events become toolkit messages, timers are
// repeating NSTimers, and the window owns the Cocoa back ends of the popup menu and of the
// line editor.
class WindowCocoa : public WindowInterface {
#include "direzi/direzi_mac/WindowCocoaBody.h"
};

// NSEvent modifier flags as the toolkit's alt-key bits: Control (1 << 18) bit 0, Shift
// (1 << 17) bit 1, Command (1 << 20) bit 2; the others, Option among them, are dropped.
int WindowCocoa_convert_modifiers(long flags);

}  // namespace direzi
