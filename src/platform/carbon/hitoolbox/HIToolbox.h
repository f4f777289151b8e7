// HIToolbox windows, views and drags on the offscreen window server, with the Event Manager's
// targets, handlers and posted events.
//
// An event sent to a control goes to its handlers, newest first, then up its superviews to its
// window and on to the application; eventNotHandledErr passes it on. Posted events wait in the
// main queue until zolt_dispatch_posted_events() sends them, each to the control or window of
// its direct object (else to the application). Windows are content-only (structure and content
// rectangles are the same), in global coordinates (top left of the main display, y downward),
// each backed by a window of the offscreen server that holds its pixels. A granted close
// (kEventWindowClose not handled) disposes of the window.
#pragma once

#include "platform/carbon/ApplicationEventLoop.h"
#include "platform/carbon/HIToolboxEvents.h"
#include "platform/carbon/MacErrors.h"
#include "platform/carbon/QuickdrawTypes.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/FourCharCode.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long ItemCount;
typedef struct OpaqueEventTargetRef* EventTargetRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaqueEventQueueRef* EventQueueRef;
typedef struct OpaqueWindowPtr* WindowRef;
typedef struct OpaqueControlRef* ControlRef;
typedef ControlRef HIViewRef;
typedef HIViewRef HIObjectRef;
typedef struct OpaqueDragRef* DragRef;
typedef struct OpaqueMenuRef* MenuRef;
typedef UInt32 DragItemRef;
typedef OSType FlavorType;
typedef SInt16 ControlPartCode;
typedef UInt32 WindowClass;
typedef UInt32 WindowAttributes;
typedef UInt16 WindowRegionCode;
typedef OSType PropertyCreator;
typedef OSType PropertyTag;
typedef UInt16 EventMouseButton;
typedef UInt16 EventMouseWheelAxis;
typedef SInt16 EventPriority;
typedef CGPoint HIPoint;
typedef CGRect HIRect;
typedef CGSize HISize;

typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent, void* inUserData);
typedef EventHandlerProcPtr EventHandlerUPP;

struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};
typedef struct EventTypeSpec EventTypeSpec;

struct HICommandExtended {
  UInt32 attributes;
  UInt32 commandID;
  union {
    ControlRef control;
    WindowRef window;
    struct {
      MenuRef menuRef;
      UInt16 menuItemIndex;
    } menu;
  } source;
};
typedef struct HICommandExtended HICommandExtended;
enum { kHICommandFromMenu = 1, kHICommandFromControl = 2 };

enum {
  kEventClassMouse = fcc("mous"),
  kEventClassControl = fcc("cntl"),
  kEventClassTextInput = fcc("text"),
  kEventClassWindow = fcc("wind"),
  kEventClassCommand = fcc("cmds"),
  kEventClassApplication = fcc("appl"),
};

enum {
  kEventMouseDown = 1,
  kEventMouseUp = 2,
  kEventMouseMoved = 5,
  kEventMouseDragged = 6,
  kEventMouseWheelMoved = 10,
  kEventControlSetFocusPart = 7,
  kEventControlDragEnter = 18,
  kEventControlDragWithin = 19,
  kEventControlDragLeave = 20,
  kEventControlDragReceive = 21,
  kEventControlTrackingAreaEntered = 23,
  kEventControlTrackingAreaExited = 24,
  kEventControlBoundsChanged = 154,
  kEventTextInputUnicodeForKeyEvent = 2,
  kEventWindowBoundsChanged = 27,
  kEventWindowClose = 72,
  kEventCommandProcess = 1,
  kEventAppActivated = 1,
  kEventAppDeactivated = 2,
};

enum {
  kEventParamDirectObject = fcc("----"),
  kEventParamMouseLocation = fcc("mloc"),
  kEventParamWindowMouseLocation = fcc("wmou"),
  kEventParamMouseButton = fcc("mbtn"),
  kEventParamClickCount = fcc("ccnt"),
  kEventParamMouseWheelAxis = fcc("mwax"),
  kEventParamMouseWheelDelta = fcc("mwdl"),
  kEventParamTextInputSendText = fcc("tstx"),
  kEventParamTextInputSendKeyboardEvent = fcc("tske"),
  kEventParamControlPart = fcc("cprt"),
  kEventParamDragRef = fcc("drag"),
  kEventParamControlWouldAcceptDrop = fcc("cldg"),
  typeHIPoint = fcc("hipt"),
  typeMouseButton = fcc("mbtn"),
  typeMouseWheelAxis = fcc("mwax"),
  typeSInt32 = fcc("long"),
  typeUTF8Text = fcc("utf8"),
  typeControlRef = fcc("ctrl"),
  typeWindowRef = fcc("wind"),
  typeControlPartCode = fcc("cprt"),
  typeDragRef = fcc("drag"),
  typeBoolean = fcc("bool"),
  typeHICommand = fcc("hcmd"),
};

enum { kEventMouseButtonPrimary = 1, kEventMouseButtonSecondary = 2, kEventMouseButtonTertiary = 3 };
enum { kEventMouseWheelAxisX = 0, kEventMouseWheelAxisY = 1 };
enum { kControlFocusNoPart = 0, kControlFocusNextPart = -1 };
enum { kEventPriorityLow = 0, kEventPriorityStandard = 1, kEventPriorityHigh = 2 };
enum { kWindowStructureRgn = 32, kWindowContentRgn = 33 };
enum { kDocumentWindowClass = 6, kSimpleWindowClass = 18 };
enum {
  kWindowCloseBoxAttribute = 1u << 0,
  kWindowHorizontalZoomAttribute = 1u << 1,
  kWindowVerticalZoomAttribute = 1u << 2,
  kWindowFullZoomAttribute = kWindowHorizontalZoomAttribute | kWindowVerticalZoomAttribute,
  kWindowCollapseBoxAttribute = 1u << 3,
  kWindowResizableAttribute = 1u << 4,
  kWindowNoTitleBarAttribute = 1u << 9,
  kWindowCompositingAttribute = 1u << 19,
  kWindowStandardHandlerAttribute = 1u << 25,
  kWindowLiveResizeAttribute = 1u << 28,
};
enum { errUnknownControl = -30584, controlPropertyNotFoundErr = -5603, errWindowPropertyNotFound = -5604 };
enum { badDragRefErr = -1850, badDragItemErr = -1851, badDragFlavorErr = -1852 };

// Event Manager.
EventTargetRef GetApplicationEventTarget(void);
EventTargetRef GetWindowEventTarget(WindowRef inWindow);
EventTargetRef GetControlEventTarget(ControlRef inControl);
OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef);
OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget);
EventQueueRef GetMainEventQueue(void);
// The queue keeps its own reference: the caller may release the event.
OSStatus PostEventToQueue(EventQueueRef inQueue, EventRef inEvent, EventPriority inPriority);
// Sends the posted events, higher priorities first, in posting order; events posted meanwhile
// wait for the next call. Answers the number sent.
int zolt_dispatch_posted_events(void);

// HIView.
OSStatus HIObjectCreate(CFStringRef inClassID, EventRef inConstructData, HIObjectRef* outObject);
OSStatus HIViewAddSubview(HIViewRef inParent, HIViewRef inNewChild);
OSStatus HIViewGetFrame(HIViewRef inView, HIRect* outRect);
// A changed frame sends kEventControlBoundsChanged to the view.
OSStatus HIViewSetFrame(HIViewRef inView, const HIRect* inRect);
OSStatus HIViewGetBounds(HIViewRef inView, HIRect* outRect);
OSStatus HIViewSetVisible(HIViewRef inView, Boolean inVisible);
Boolean HIViewIsVisible(HIViewRef inView);
WindowRef HIViewGetWindow(HIViewRef inView);
HIViewRef HIViewGetRoot(WindowRef inWindow);
HIViewRef HIViewGetSuperview(HIViewRef inView);
HIViewRef HIViewGetFirstSubview(HIViewRef inView);
HIViewRef HIViewGetNextView(HIViewRef inView);
// kHIViewWindowContentID: the window's content view, the root's one subview.
struct HIViewID {
  OSType signature;
  SInt32 id;
};
typedef struct HIViewID HIViewID;
extern const HIViewID kHIViewWindowContentID;
OSStatus HIViewFindByID(HIViewRef inStartView, HIViewID inID, HIViewRef* outView);
// The deepest visible view under the event's 'wmou' point (window coordinates), front first.
OSStatus HIViewGetViewForMouseEvent(HIViewRef inView, EventRef inEvent, HIViewRef* outView);
// From inSourceView (null: the window) to inDestView (null: the window).
OSStatus HIViewConvertPoint(HIPoint* ioPoint, HIViewRef inSourceView, HIViewRef inDestView);
OSStatus HIViewNewTrackingArea(HIViewRef inView, void* inShape, UInt64 inID, void** outRef);
OSStatus SetControlProperty(ControlRef control, PropertyCreator creator, PropertyTag tag, ByteCount size,
                            const void* data);
OSStatus GetControlProperty(ControlRef control, PropertyCreator creator, PropertyTag tag, ByteCount bufferSize,
                            ByteCount* actualSize, void* data);
// The former focus gets kEventControlSetFocusPart with part 0, the new one with inPart.
OSStatus SetKeyboardFocus(WindowRef inWindow, ControlRef inControl, ControlPartCode inPart);
OSStatus GetKeyboardFocus(WindowRef inWindow, ControlRef* outControl);
OSStatus SetAutomaticControlDragTrackingEnabledForWindow(WindowRef inWindow, Boolean inTracks);
OSStatus SetControlDragTrackingEnabled(ControlRef inControl, Boolean inTracks);

// Windows.
OSStatus CreateNewWindow(WindowClass inWindowClass, WindowAttributes inAttributes, const Rect* inContentBounds,
                         WindowRef* outWindow);
void DisposeWindow(WindowRef inWindow);
void ShowWindow(WindowRef inWindow);
void HideWindow(WindowRef inWindow);
Boolean IsWindowVisible(WindowRef inWindow);
OSStatus GetWindowBounds(WindowRef inWindow, WindowRegionCode inRegionCode, Rect* outRect);
// A changed rectangle sends kEventWindowBoundsChanged to the window.
OSStatus SetWindowBounds(WindowRef inWindow, WindowRegionCode inRegionCode, const Rect* inRect);
OSStatus ChangeWindowAttributes(WindowRef inWindow, WindowAttributes inSetThese, WindowAttributes inClearThese);
OSStatus GetWindowAttributes(WindowRef inWindow, WindowAttributes* outAttributes);
OSStatus GetWindowClass(WindowRef inWindow, WindowClass* outClass);
OSStatus SetWindowTitleWithCFString(WindowRef inWindow, CFStringRef inString);
OSStatus SetWindowProperty(WindowRef inWindow, PropertyCreator creator, PropertyTag tag, ByteCount size,
                           const void* data);
OSStatus GetWindowProperty(WindowRef inWindow, PropertyCreator creator, PropertyTag tag, ByteCount bufferSize,
                           ByteCount* actualSize, void* data);
// The windows, most recently made first, then the next of a window; null at the end.
WindowRef GetWindowList(void);
WindowRef GetNextWindow(WindowRef inWindow);
OSStatus GetControlPropertySize(ControlRef control, PropertyCreator creator, PropertyTag tag, ByteCount* outSize);
// The visible window shown last.
WindowRef ActiveNonFloatingWindow(void);
typedef UInt32 HICoordinateSpace;
enum { kHICoordSpaceScreenPixel = 2 };
// The menu bar's strip at the top of the main display, 22 pixels.
short GetMBarHeight(void);
// Where windows may go on a display: the main display below the menu bar, in screen pixels;
// paramErr for another display or space, or while zolt_set_positioning_bounds_failing holds.
OSStatus HIWindowGetAvailablePositioningBounds(CGDirectDisplayID inDisplay, HICoordinateSpace inSpace,
                                               HIRect* outAvailableRect);
// Makes HIWindowGetAvailablePositioningBounds fail (tests of the fallback).
void zolt_set_positioning_bounds_failing(bool failing);
// The cursor (Core Graphics'), global coordinates from the top left of the main display. Mouse
// moves posted with CGEventPost reach the front window under them as kEventMouseMoved.
void GetGlobalMouse(Point* globalMouse);

// Drags.
OSStatus CountDragItems(DragRef theDrag, UInt16* numItems);
OSStatus GetDragItemReferenceNumber(DragRef theDrag, UInt16 index, DragItemRef* theItemRef);
OSStatus CountDragItemFlavors(DragRef theDrag, DragItemRef theItemRef, UInt16* numFlavors);
OSStatus GetFlavorType(DragRef theDrag, DragItemRef theItemRef, UInt16 index, FlavorType* theType);
OSStatus GetFlavorDataSize(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, Size* dataSize);
// Copies at most *dataSize bytes from dataOffset; *dataSize becomes the number copied.
OSStatus GetFlavorData(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, void* dataPtr, Size* dataSize,
                       UInt32 dataOffset);
OSStatus GetDragMouse(DragRef theDrag, Point* mouse, Point* globalPinnedMouse);

#ifdef __cplusplus
}
#endif
