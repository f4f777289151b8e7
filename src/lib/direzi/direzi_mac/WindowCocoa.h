#pragma once

#include <map>

#include "direzi/Coord2D.h"
#include "direzi/CursorManager.h"
#include "direzi/WindowInterface.h"
#include "direzi/direzi_mac/CursorPlatformCG.h"
#include "platform/carbon/Multiprocessing.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "zolt/util/SingletonBase.h"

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

// The toolkit's window inside a host's Cocoa view: a plug-in view of a class made at run time
// ("PluginView_" and a GUID) asks for redraws of rectangles, which the window draws tile by tile
// through its 256 x 256 buffer; mouse and wheel events become toolkit messages, timers are
// repeating NSTimers, and the window owns the Cocoa back ends of the popup menu and of the
// line editor.
class WindowCocoa : public WindowInterface {
public:
  explicit WindowCocoa(Coord2D size);
  // An open window is closed first: no host view keeps a plug-in view whose window is gone.
  ~WindowCocoa() override;
  WindowCocoa(const WindowCocoa&) = delete;
  WindowCocoa& operator=(const WindowCocoa&) = delete;

  int send_message(MessageInterface& msg) override;
  int do_open(void* parent_ptr) override;
  // Takes the view out of its parent and lets it go; timers still running keep it alive and
  // keep passing their ticks to the window.
  void do_close() override;
  void resize() override;

  NSView* ns_view() const { return _view; }
  MPTaskID get_creating_task() const { return _task_id; }
  const CursorManager& use_cursor_manager() const { return _cursor_mgr; }

  void draw_rect(CGRect rect);
  void timer_fired(NSTimer* timer);
  void mouse_down(NSEvent* event);
  void right_mouse_down(NSEvent* event);
  void mouse_up(NSEvent* event);
  void right_mouse_up(NSEvent* event) { mouse_up(event); }
  void mouse_moved(NSEvent* event);
  void mouse_dragged(NSEvent* event) { mouse_moved(event); }
  void right_mouse_dragged(NSEvent* event) { mouse_moved(event); }
  void scroll_wheel(NSEvent* event);

  int invalidate(const Invalidate& msg) const;
  int set_timer(const SetTimer& msg);
  int clear_timer(const ClearTimer& msg);
  int mouse_capture(const MouseCapture& msg);
  int mouse_release(const MouseRelease& msg);
  int text_input_request(const TextInputRequest& msg);
  int text_input_stop(const TextInputStop& msg);
  int menu_request(const MenuRequest& msg);
  void prepare_mouse_message(Coord2D& pos, MessageHandlerInterface*& receiver_ptr);

  static CGPoint to_point(const Coord2D& pos);
  static Coord2D to_coord(const CGPoint& pt);
  CGPoint win_to_view(const CGPoint& pt) const;
  CGPoint win_to_screen_bl(const CGPoint& pt) const;
  CGPoint view_to_screen_bl(const CGPoint& pt) const;
  CGPoint screen_bl_to_view(const CGPoint& pt) const;
  static CGPoint screen_tl_to_bl(const CGPoint& pt);
  static CGPoint screen_bl_to_tl(const CGPoint& pt);

private:
  // The message position of an event (view coordinates), and the cursor manager told where
  // the mouse is.
  Coord2D read_position(NSEvent* event);

  CursorPlatformCG _cursor_platform;  // before the manager, which uses it to its end
  CursorManager _cursor_mgr{_cursor_platform};
  std::map<NSTimer*, int> _timer_map;
  NSView* _view = nullptr;
  MPTaskID _task_id;
  RenderingBufferCocoa* _rd_buf_ptr = nullptr;
  TextLineEditorCocoa* _tle_ptr = nullptr;
  MenuCocoa* _menu_ptr = nullptr;
};

// NSEvent modifier flags as the toolkit's alt-key bits: Control (1 << 18) bit 0, Shift
// (1 << 17) bit 1, Command (1 << 20) bit 2; the others, Option among them, are dropped.
int WindowCocoa_convert_modifiers(long flags);

// Generates the plug-in view class once per loaded bundle and makes its instances.
class DynObjcPluginView : public zolt::util::SingletonBase<DynObjcPluginView> {
public:
  static const char PREFIX[];

  DynObjcPluginView() { generate_class(); }
  ~DynObjcPluginView() override = default;

  void generate_class();
  Class get_class() const { return _class; }
  // initWithFrame:andWindow:, autoreleased.
  NSView* create_instance(CGRect frame, WindowCocoa* window_ptr) const;
  NSView* create_instance() const;

private:
  Class _class = nullptr;
};

}  // namespace direzi
