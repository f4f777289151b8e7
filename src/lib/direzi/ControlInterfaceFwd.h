/*
 * Supplies the ControlInterface revisions with complete types for the coordinates, pictures and
 * highlight state a control stores by value. Messages, groups and listeners are named there only
 * by reference or pointer, so forward declarations do, and code that reads them includes their own
 * headers.
 */
#pragma once

// What the revisions of ControlInterface (direzi/ControlInterface.h) include and name.

#include "direzi/BoundingBoxDefaultChecker.h"
#include "direzi/Coord2D.h"
#include "direzi/HighlightInfo.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/Picture.h"

#include <vector>

namespace direzi {

class ClearTimer;
class CtrlGroupItem;
class Disconnecting;
class EventListenerInterface;
class Invalidate;
class KeyPressed;
class MouseCapture;
class MouseCaptureLost;
class MouseClick;
class MouseDirectCapture;
class MouseDirectMove;
class MouseDirectRelease;
class MouseMove;
class MouseRelease;
class MouseWheelMove;
class Notify;
class Redraw;
class RedrawBegin;
class RedrawEnd;
class SetTimer;
class ShowObject;
class TextInputFinished;

}  // namespace direzi
