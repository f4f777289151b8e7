#include "direzi/WindowInterface.h"

#include "direzi/BlitMemo.h"
#include "direzi/ControlInterface.h"
#include "direzi/Messages.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/SPTreeNodeInterface.h"
#include "direzi/TextLineEditorInterface.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace direzi {

WindowInterface::WindowInterface(const Coord2D& size) : _size(size), _max_size(size) {}

int WindowInterface::send_message(MessageInterface&) { return -1; }

int WindowInterface::do_open(void*) { return -1; }

int WindowInterface::open(void* parent_ptr) {
  const int ret = do_open(parent_ptr);
  if (ret == 0) {
    ShowObject show(MessageDown::BROADCAST, true);
    if (_bkg_root_ptr != nullptr) {
      _bkg_root_ptr->send_message(show);
    }
    if (_ctrl_root_ptr != nullptr) {
      _ctrl_root_ptr->send_message(show);
    }
  }
  return ret;
}

void WindowInterface::close() {
  Disconnecting disc;
  ShowObject hide(MessageDown::BROADCAST, false);
  if (_ctrl_root_ptr != nullptr) {
    _ctrl_root_ptr->send_message(disc);
  }
  if (_bkg_root_ptr != nullptr) {
    _bkg_root_ptr->send_message(disc);
  }
  if (_ctrl_root_ptr != nullptr) {
    _ctrl_root_ptr->send_message(hide);
  }
  if (_bkg_root_ptr != nullptr) {
    _bkg_root_ptr->send_message(hide);
  }
  do_close();
}

void WindowInterface::split_redraw(const Rect& rect) {
  auto to_roots = [this](MessageInterface& msg) {
    if (_bkg_root_ptr != nullptr) {
      _bkg_root_ptr->send_message(msg);
    }
    if (_ctrl_root_ptr != nullptr) {
      _ctrl_root_ptr->send_message(msg);
    }
  };
  RedrawBegin begin(rect);
  to_roots(begin);
  if (_rend_buf_ptr != nullptr) {
    if (BlitMemo* memo_ptr = _rend_buf_ptr->use_blit_memo()) {
      memo_ptr->begin_pass();
    }
    const int tw = _rend_buf_ptr->get_size()._x;
    const int th = _rend_buf_ptr->get_size()._y;
    if (tw > 0 && th > 0) {
      // A rectangle of more than one tile that the buffer can stand for as a whole, on the
      // window's own pixels: the background is drawn over all of it at once (a picture's rows
      // whole, not cut at each tile, and its tree walked once), then the controls tile by tile
      // over it. A tile's drawing stays inside the tile, and the background's items blit their
      // pictures at whole-pixel places, each pixel the same whatever the tile: the pixels are
      // those of the tiles drawn with both trees in turn.
      const std::int64_t rw = std::int64_t{rect._x2} - rect._x1;
      const std::int64_t rh = std::int64_t{rect._y2} - rect._y1;
      bool bkg_drawn = false;
      if (_bkg_root_ptr != nullptr && (rw > tw || rh > th) && rw <= INT_MAX && rh <= INT_MAX) {
        const Coord2D pos{rect._x1, rect._y1};
        const Coord2D size{int(rw), int(rh)};
        if (_rend_buf_ptr->begin_tile(pos, size)) {
          Redraw redraw(*_rend_buf_ptr, rect);
          _bkg_root_ptr->send_message(redraw);
          _rend_buf_ptr->blit(pos, size);
          bkg_drawn = true;
        }
      }
      // 64-bit steps: a tile never wraps around at the far edge of the coordinates.
      for (long long x = rect._x1; x < rect._x2; x += tw) {
        for (long long y = rect._y1; y < rect._y2; y += th) {
          const Rect tile(int(x), int(y), int(std::min<long long>(x + tw, rect._x2)),
                          int(std::min<long long>(y + th, rect._y2)));
          const Coord2D pos{int(x), int(y)};
          const Coord2D size(tile._x2 - int(x), tile._y2 - int(y));
          // A tile of the rectangle, on the window's pixels as the whole was, has its background.
          const bool on_window = _rend_buf_ptr->begin_tile(pos, size);
          Redraw redraw(*_rend_buf_ptr, tile);
          if (bkg_drawn && on_window) {
            if (_ctrl_root_ptr != nullptr) {
              _ctrl_root_ptr->send_message(redraw);
            }
          } else {
            to_roots(redraw);
          }
          _rend_buf_ptr->blit(pos, size);
        }
      }
    }
  }
  RedrawEnd end(rect);
  to_roots(end);
}

WindowInterface::~WindowInterface() {
  detach_root(_ctrl_node_ptr);
  detach_root(_bkg_node_ptr);
}

void WindowInterface::set_background_root(BackgroundNodeInterface& root) {
  attach_root(_bkg_node_ptr, root);
  _bkg_root_ptr = &root;
}

void WindowInterface::set_ctrl_group_root(CtrlGroupNodeInterface& root) {
  attach_root(_ctrl_node_ptr, root);
  _ctrl_root_ptr = &root;
}

void WindowInterface::attach_root(SPTreeNodeInterface*& slot, SPTreeNodeInterface& node) {
  if (slot != &node) detach_root(slot);
  slot = &node;
  node._root_of_ptr = this;
  node.set_father(this);
}

void WindowInterface::detach_root(SPTreeNodeInterface*& slot) {
  SPTreeNodeInterface* node = slot;
  slot = nullptr;
  if (node == nullptr || node == _bkg_node_ptr || node == _ctrl_node_ptr) return;  // still a root here
  if (node->_root_of_ptr == this) node->_root_of_ptr = nullptr;
  if (node->get_father() == this) node->set_father(nullptr);
}

void WindowInterface::forget_root(SPTreeNodeInterface& node) {
  if (_bkg_node_ptr == &node) {
    _bkg_node_ptr = nullptr;
    _bkg_root_ptr = nullptr;
  }
  if (_ctrl_node_ptr == &node) {
    _ctrl_node_ptr = nullptr;
    _ctrl_root_ptr = nullptr;
  }
}

void WindowInterface::set_size(const Coord2D& size) {
  _size = size;
  resize();
}

void WindowInterface::capture_mouse(MessageHandlerInterface& handler, MouseCapture::TrackingType type,
                                    const Coord2D* org_ptr) {
  if (_capturer_ptr == &handler) {
    return;
  }
  release_mouse();
  _capturer_ptr = &handler;
  _capture_type = type;
  _org_mouse_pos = (type == MouseCapture::TrackingType_ENDLESS && org_ptr != nullptr) ? *org_ptr : Coord2D(0, 0);
}

void WindowInterface::release_mouse() {
  if (_capturer_ptr == nullptr) {
    return;
  }
  MessageHandlerInterface* old_ptr = _capturer_ptr;
  _capturer_ptr = nullptr;
  MouseCaptureLost lost(Rect(0, 0, 0, 0));
  old_ptr->send_message(lost);
}

void WindowInterface::mouse_direct_move(const Coord2D& pos) {
  // A control may release its direct capture from inside its move: walk a copy, skipping the
  // controls that left in the meantime.
  const std::vector<ControlInterface*> followers(_direct_set.begin(), _direct_set.end());
  for (ControlInterface* ctrl_ptr : followers) {
    if (_direct_set.count(ctrl_ptr) == 0) {
      continue;
    }
    const Coord2D q = pos - ctrl_ptr->get_coord();
    MouseDirectMove msg(Rect(q, q), q);
    ctrl_ptr->send_message(msg);
  }
}

void WindowInterface::set_timer(int id, MessageHandlerInterface& handler) {
  _timer_spares.try_emplace(_timer_list, id, &handler).first->second = &handler;
}

int WindowInterface::clear_timer(int id) { return _timer_spares.erase(_timer_list, id) > 0 ? 0 : -1; }

MessageHandlerInterface* WindowInterface::get_component_with_timer_id(int id) const {
  const auto it = _timer_list.find(id);
  return it == _timer_list.end() ? nullptr : it->second;
}

void WindowInterface::text_line_editor_finished() {
  if (_ctrl_root_ptr == nullptr || _editor_ptr == nullptr || _editor_ptr->get_target() == nullptr) {
    return;
  }
  TextInputFinished msg(_editor_ptr->get_text(), _editor_ptr->is_validated());
  _editor_ptr->get_target()->send_message(msg);
}

}  // namespace direzi
