/*
 * Gathers the headers and forward declarations that both the class body and its revisions need.
 */
#pragma once

// What the revisions of WindowCocoa (direzi/direzi_mac/WindowCocoa.h) include and name.

#include <map>

#include "direzi/Coord2D.h"
#include "direzi/CursorManager.h"
#include "direzi/MessageCategories.h"
#include "direzi/WindowInterface.h"
#include "direzi/direzi_mac/CursorPlatformCG.h"
#include "platform/carbon/Multiprocessing.h"
#include "platform/cocoa/Foundation.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "direzi/direzi_mac/DynObjcPluginView.h"

// Names declared here without a definition serve only for pointers and references. A source file
// that calls into one of these types must include its real header, as rev2's WindowCocoa.cpp does
// with NSView.h.
class NSEvent;
class NSTimer;
class NSView;
typedef struct objc_class* Class;

namespace direzi {

class ClearTimer;
class Invalidate;
class MenuCocoa;
class MenuRequest;
class MessageHandlerInterface;
class MouseCapture;
class MouseRelease;
class RenderingBufferCocoa;
class SetTimer;
class TextInputRequest;
class TextInputStop;
class TextLineEditorCocoa;

}  // namespace direzi
