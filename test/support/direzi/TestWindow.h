/*
 * Handles a message by trying the known types in turn with dynamic_cast, calling the matching
 * base-class function and keeping ids, zones and delays in public arrays for the test to read. In
 * the other direction the test plays the platform: tick notifies the component registered for a
 * timer, and click delivers a button event. Statuses and refusals are public fields, set before
 * the call they should affect.
 */
#pragma once
// A window back end for toolkit tests: it carries out the up messages that reach the window as
// a platform back end would, recording what it was asked, with a 256 x 256 pixel buffer.

#include "direzi/Menu.h"
#include "direzi/Messages.h"
#include "direzi/TextLineEditorInterface.h"
#include "direzi/SPTreeNodeInterface.h"
#include "direzi/WindowInterface.h"
#include "support/direzi/PixelBuffer.h"

#include <vector>

namespace zolt_test {

class TestWindow : public direzi::WindowInterface {
public:
  struct TimerRec {
    int _id;
    float _delay;
  };

  explicit TestWindow(direzi::Coord2D size = direzi::Coord2D(600, 300), direzi::Coord2D tile = direzi::Coord2D(256, 256))
      : direzi::WindowInterface(size), _buffer(tile) {
    // The base is constructed before _buffer, so the buffer is attached here in the body.
    set_rd_buf(&_buffer);
  }

  // Returns 0 for a message carried out, -1 for one that is refused or of no known type, and
  // otherwise the status of the function it was passed to.
  int send_message(direzi::MessageInterface& msg) override {
    direzi::MessageInterface* m = &msg;
    if (auto* p = dynamic_cast<direzi::Invalidate*>(m)) {
      _invalid_arr.push_back(p->get_zone());
      return 0;
    }
    if (auto* p = dynamic_cast<direzi::MouseCapture*>(m)) {
      capture_mouse(p->get_target(), p->get_tracking_type(), nullptr);
      return 0;
    }
    if (dynamic_cast<direzi::MouseRelease*>(m) != nullptr) {
      // A release with nobody capturing still answers 0, but release_mouse is not called.
      if (get_mouse_capturer() != nullptr) {
        release_mouse();
      }
      return 0;
    }
    if (auto* p = dynamic_cast<direzi::MouseDirectCapture*>(m)) {
      capture_direct_mouse(p->get_target());
      return 0;
    }
    if (auto* p = dynamic_cast<direzi::MouseDirectRelease*>(m)) {
      release_direct_mouse(p->get_target());
      return 0;
    }
    if (auto* p = dynamic_cast<direzi::SetTimer*>(m)) {
      // A refused timer is neither registered nor recorded, so _timer_arr lists accepted timers
      // only.
      if (_refuse_timers_flag) {
        return -1;
      }
      set_timer(p->get_id(), p->get_target());
      _timer_arr.push_back({p->get_id(), p->get_delay()});
      return 0;
    }
    if (auto* p = dynamic_cast<direzi::ClearTimer*>(m)) {
      // Recorded before the result is known, so an id that clear_timer rejects is listed too.
      _cleared_arr.push_back(p->get_id());
      return clear_timer(p->get_id());
    }
    if (auto* p = dynamic_cast<direzi::TextInputRequest*>(m)) {
      direzi::TextLineEditorInterface* ed = use_text_line_editor();
      if (ed == nullptr) {
        return -1;
      }
      // A new request ends a running edit as cancelled before the next one begins.
      if (ed->is_running()) {
        ed->validate(false);
        ed->stop();
      }
      return ed->begin(*p);
    }
    if (auto* p = dynamic_cast<direzi::TextInputStop*>(m)) {
      direzi::TextLineEditorInterface* ed = use_text_line_editor();
      if (ed == nullptr || !ed->is_running()) {
        return -1;
      }
      ed->validate(p->is_validated());
      return ed->stop();
    }
    if (auto* p = dynamic_cast<direzi::MenuRequest*>(m)) {
      direzi::Menu* menu = use_menu();
      if (menu == nullptr) {
        return -1;
      }
      // The menu begins and stops within this one message; if begin fails, its status is returned
      // and stop is skipped.
      const int ret = menu->begin(*p);
      return ret != 0 ? ret : menu->stop();
    }
    return -1;
  }

  int do_open(void* parent_ptr) override {
    _parent_ptr = parent_ptr;
    return _open_status;
  }
  void do_close() override { ++_nbr_close; }

  // The window's protocol for a tick of a timer.
  void tick(int id, double time_stamp) {
    // An id without a component is ignored.
    if (direzi::MessageHandlerInterface* h = get_component_with_timer_id(id)) {
      direzi::Notify msg(id, time_stamp);
      h->send_message(msg);
    }
  }
  // The window's protocol for a button event at a window position.
  int click(direzi::Coord2D pos, direzi::MouseMessage::MouseState state,
            direzi::MouseMessage::AltKeys keys = direzi::MouseMessage::AltKeys_NONE,
            direzi::MouseMessage::MouseState dbl = direzi::MouseMessage::MouseState_RELEASED) {
    direzi::MouseClick msg(direzi::Rect(pos, pos), pos, state, keys, dbl);
    // A capturer takes the event wherever pos lies; without one it goes to the root group, and
    // without a root the answer is -1.
    if (get_mouse_capturer() != nullptr) {
      return get_mouse_capturer()->send_message(msg);
    }
    return get_ctrl_group_root() != nullptr ? get_ctrl_group_root()->send_message(msg) : -1;
  }

  PixelBuffer _buffer;
  std::vector<direzi::Rect> _invalid_arr;
  std::vector<TimerRec> _timer_arr;
  std::vector<int> _cleared_arr;
  bool _refuse_timers_flag = false;
  int _open_status = 0;
  void* _parent_ptr = nullptr;
  int _nbr_close = 0;
};

}  // namespace zolt_test
