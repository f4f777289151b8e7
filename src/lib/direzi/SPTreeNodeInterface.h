#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/Rect.h"

#include <climits>

namespace direzi {

class WindowInterface;

// A node of a layout tree. Up messages go to the father (the window for a root); down messages
// go to the node's own handling. Nodes own nothing of each other.
class SPTreeNodeInterface : public MessageHandlerInterface {
public:
  SPTreeNodeInterface() = default;
  SPTreeNodeInterface(const SPTreeNodeInterface&) = delete;
  SPTreeNodeInterface& operator=(const SPTreeNodeInterface&) = delete;
  // A root lets its window forget it.
  ~SPTreeNodeInterface() override;

  int send_message(MessageInterface& msg) override;
  // Lays the node out at that position (window coordinates).
  virtual void refresh_coord(const Coord2D& pos) { _pos = pos; }
  // A hook that nothing calls.
  virtual void do_set_show_flag() {}
  // The node's handling of messages that are not up messages.
  virtual int do_send_message(MessageInterface&) { return 0; }

  const Coord2D& get_coord() const { return _pos; }
  const Rect& get_area() const { return _area; }
  void set_area(const Rect& area) { _area = area; }
  MessageHandlerInterface* get_father() const { return _father_ptr; }
  void set_father(MessageHandlerInterface* father_ptr) { _father_ptr = father_ptr; }
  void set_show_flag(bool flag) { _shown_flag = flag; }
  bool is_shown() const { return _shown_flag; }
  // Lays the children out again from the node's current position; a node not laid out yet
  // leaves them until its first refresh_coord (children placed off screen, at negative
  // coordinates, would otherwise be moved past the most negative one).
  void refresh_child_coord() {
    if (_pos != Coord2D(INT_MIN, INT_MIN)) refresh_coord(_pos);
  }
  // Sends an Invalidate of the node's area up.
  int invalidate_all();

private:
  friend class WindowInterface;

  Coord2D _pos = Coord2D(INT_MIN, INT_MIN);
  WindowInterface* _root_of_ptr = nullptr;  // the window whose root this node is
  MessageHandlerInterface* _father_ptr = nullptr;
  bool _shown_flag = false;
  Rect _area = Rect(-536870912, -536870912, 536870911, 536870911);
};

// Marker interfaces typing the roots a window accepts.
class BackgroundNodeInterface : public virtual SPTreeNodeInterface {};
class CtrlGroupNodeInterface : public virtual SPTreeNodeInterface {};

}  // namespace direzi
