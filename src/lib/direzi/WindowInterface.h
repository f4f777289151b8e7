#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MapNodeSpares.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/MouseCapture.h"
#include "direzi/Rect.h"

#include <map>
#include <set>

namespace direzi {

class BackgroundNodeInterface;
class ControlInterface;
class CtrlGroupNodeInterface;
class Menu;
class RenderingBufferInterface;
class SPTreeNodeInterface;
class TextLineEditorInterface;

// The portable half of a plug-in window: the roots of the background and control trees, the
// size, the rendering buffer, the timer registry, the mouse capture, the controls that follow
// the mouse directly, and the text-line editor and menu back ends. The tiled redraw, the
// broadcasts that open and close the trees and the capture bookkeeping are done here; a
// platform back end carries out the up messages (send_message), creates and gives up the
// platform view (do_open, do_close) and turns platform events into down messages.
//
// The window owns none of the roots, the buffer, the editor or the menu. Either side may go
// first: a window deleted before its trees leaves its roots without a father (their controls'
// up messages are then refused), a root deleted first is forgotten by the window.
class WindowInterface : public MessageHandlerInterface {
public:
  typedef std::map<int, MessageHandlerInterface*> TimerList;

  explicit WindowInterface(const Coord2D& size = Coord2D(0, 0));
  WindowInterface(const WindowInterface&) = delete;
  WindowInterface& operator=(const WindowInterface&) = delete;
  ~WindowInterface() override;

  // The platform's modal file, directory and message panels set it just before they run and
  // clear it just after. Nothing in the toolkit reads it.
  static void set_mode_modal(bool flag) { _modal_flag = flag; }
  static bool is_mode_modal() { return _modal_flag; }

  // A back end overrides these three; without one the window carries out nothing (-1) and
  // cannot open (-1).
  int send_message(MessageInterface& msg) override;
  virtual int do_open(void* parent_ptr);
  virtual void do_close() {}
  // Called by set_size after storing the size.
  virtual void resize() {}

  // do_open, then the trees are shown (background first). Returns do_open's status.
  int open(void* parent_ptr);
  // Disconnects and hides the trees (control tree first), then do_close.
  void close();
  // The whole drawing: the rectangle cut into tiles of the buffer's size, columns left to
  // right, each column top to bottom; each tile drawn by both trees and shown. Where the
  // rectangle takes more than one tile and the buffer can stand for the window's own pixels
  // over all of it, the background tree draws it whole first, and the tiles take the control
  // tree alone: the same pixels.
  void split_redraw(const Rect& rect);

  void set_background_root(BackgroundNodeInterface& root);
  void set_ctrl_group_root(CtrlGroupNodeInterface& root);
  BackgroundNodeInterface* get_background_root() const { return _bkg_root_ptr; }
  CtrlGroupNodeInterface* get_ctrl_group_root() const { return _ctrl_root_ptr; }

  void set_resize_flag(bool flag) { _resize_flag = flag; }
  bool can_resize() const { return _resize_flag; }
  void set_size(const Coord2D& size);
  const Coord2D& get_size() const { return _size; }
  void set_max_size(const Coord2D& size) { _max_size = size; }
  const Coord2D& get_max_size() const { return _max_size; }
  void set_rd_buf(RenderingBufferInterface* rend_buf_ptr) { _rend_buf_ptr = rend_buf_ptr; }
  RenderingBufferInterface* get_rd_buf() const { return _rend_buf_ptr; }

  // A handler already holding the capture keeps it unchanged; otherwise the previous capturer
  // is released (and told) first. The origin is kept for endless drags only.
  void capture_mouse(MessageHandlerInterface& handler, MouseCapture::TrackingType type, const Coord2D* org_ptr);
  void release_mouse();
  MessageHandlerInterface* get_mouse_capturer() const { return _capturer_ptr; }
  MouseCapture::TrackingType get_capture_type() const { return _capture_type; }
  const Coord2D& get_org_mouse_pos() const { return _org_mouse_pos; }

  void capture_direct_mouse(ControlInterface& ctrl) { _direct_set.insert(&ctrl); }
  void release_direct_mouse(ControlInterface& ctrl) { _direct_set.erase(&ctrl); }
  // Every direct follower gets the position relative to its own.
  void mouse_direct_move(const Coord2D& pos);

  // Registers the id's handler, replacing an earlier one. Once as many timers were registered
  // at once before, this allocates nothing: the entries of cleared timers are reused.
  void set_timer(int id, MessageHandlerInterface& handler);
  // 0, or -1 when the id is not registered.
  int clear_timer(int id);
  MessageHandlerInterface* get_component_with_timer_id(int id) const;
  const TimerList& get_timer_list() const { return _timer_list; }

  void set_text_line_editor(TextLineEditorInterface* editor_ptr) { _editor_ptr = editor_ptr; }
  TextLineEditorInterface* use_text_line_editor() const { return _editor_ptr; }
  void set_menu(Menu* menu_ptr) { _menu_ptr = menu_ptr; }
  Menu* use_menu() const { return _menu_ptr; }
  // The editor's answer straight to the handler that asked, when the control tree is set.
  void text_line_editor_finished();
  // A root being deleted: the window no longer reaches it.
  void forget_root(SPTreeNodeInterface& node);

private:
  // Makes the node a root of this window in the slot, after detaching the slot's old root.
  void attach_root(SPTreeNodeInterface*& slot, SPTreeNodeInterface& node);
  void detach_root(SPTreeNodeInterface*& slot);

  static inline bool _modal_flag = false;

  bool _resize_flag = false;
  Coord2D _size;
  Coord2D _max_size;
  RenderingBufferInterface* _rend_buf_ptr = nullptr;
  BackgroundNodeInterface* _bkg_root_ptr = nullptr;
  CtrlGroupNodeInterface* _ctrl_root_ptr = nullptr;
  // The same roots as tree nodes, the form they are known by while they are being deleted.
  SPTreeNodeInterface* _bkg_node_ptr = nullptr;
  SPTreeNodeInterface* _ctrl_node_ptr = nullptr;
  TimerList _timer_list;
  MapNodeSpares<TimerList> _timer_spares;
  MessageHandlerInterface* _capturer_ptr = nullptr;
  MouseCapture::TrackingType _capture_type = MouseCapture::TrackingType_NORMAL;
  Coord2D _org_mouse_pos;
  TextLineEditorInterface* _editor_ptr = nullptr;
  Menu* _menu_ptr = nullptr;
  std::set<ControlInterface*> _direct_set;
};

}  // namespace direzi
