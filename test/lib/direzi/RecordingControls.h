/*
 * Test doubles for direzi listeners and controls whose handlers append a line, made of the
 * object's name and the call, to a Log they hold by reference. Objects sharing one Log leave a
 * single sequence, so a test can compare the order of calls across them. Public flags, factors and
 * hooks set what the handlers answer and what else happens during a call.
 */
#pragma once
// Controls and listeners for the toolkit tests that write what happens to them into one log.

#include "direzi/ControlInterface.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/Messages.h"

#include <functional>
#include <string>
#include <vector>

namespace direzi_test {

typedef std::vector<std::string> Log;

class LogListener : public direzi::DefaultEventListener {
public:
  // The log is kept by reference and has to outlive the listener.
  LogListener(Log& log, std::string name) : _log(log), _name(std::move(name)) {}

  bool can_num_val_be_changed(int) override {
    _log.push_back(_name + ".can");
    return _can_flag;
  }
  bool reserve_num_val(int) override {
    _log.push_back(_name + ".reserve");
    return _reserve_flag;
  }
  double change_num_val_user(double v, int p) override {
    // The value is logged as it arrived, before the factor. std::to_string writes six decimals, so
    // 0.5 with parameter 2 logs "0.500000 2", and a factor of 2 returns 1.0.
    _log.push_back(_name + ".user " + std::to_string(v) + " " + std::to_string(p));
    return v * _user_factor;
  }
  double change_num_val_auto(double v, int) override {
    _log.push_back(_name + ".auto");
    return v;
  }
  double change_num_val(double v, int) override {
    _log.push_back(_name + ".change " + std::to_string(v));
    // Runs after the entry is logged, so whatever the hook logs comes after this change.
    if (_on_change) {
      _on_change();
    }
    return v;
  }
  void activate() override { _log.push_back(_name + ".activate"); }
  void send_custom_event(long id, void*) override { _log.push_back(_name + ".event " + std::to_string(id)); }
  void spy_message_pre(const direzi::MessageInterface&) override { _log.push_back(_name + ".pre"); }
  void spy_message_post(const direzi::MessageInterface&) override { _log.push_back(_name + ".post"); }

  Log& _log;
  std::string _name;
  bool _can_flag = true;
  bool _reserve_flag = true;
  double _user_factor = 1.0;
  std::function<void()> _on_change;
};

// A control of a given size whose handlers log their calls and answer a set value.
class LogControl : public direzi::ControlInterface {
public:
  LogControl(Log& log, std::string name, direzi::Coord2D pos = direzi::Coord2D(0, 0),
             direzi::Coord2D size = direzi::Coord2D(10, 10))
      : direzi::ControlInterface(pos, nullptr, 0.0, size), _log(log), _name(std::move(name)) {}

  int redraw(direzi::Redraw& msg) override {
    const direzi::Rect& d = msg.get_dest_rect();
    // The corner _x1, _y1 is logged without the size, so redraws that differ only in extent look
    // alike in the log.
    _log.push_back(_name + ".redraw " + std::to_string(d._x1) + "," + std::to_string(d._y1));
    return 0;
  }
  int mouse_click(direzi::MouseClick&) override {
    _log.push_back(_name + ".click");
    // The hook runs before the answer is read, so it can set _click_answer for this very click.
    if (_on_click) {
      _on_click();
    }
    return _click_answer;
  }
  int mouse_capture_lost(direzi::MouseCaptureLost&) override {
    _log.push_back(_name + ".lost");
    return 0;
  }
  int mouse_direct_move(direzi::MouseDirectMove& msg) override {
    _log.push_back(_name + ".direct " + std::to_string(msg.get_pos()._x) + "," + std::to_string(msg.get_pos()._y));
    return 0;
  }
  int notify(direzi::Notify& msg) override {
    _log.push_back(_name + ".notify " + std::to_string(msg.get_id()));
    return 0;
  }
  void stop_user_action() override { _log.push_back(_name + ".stop"); }

  Log& _log;
  std::string _name;
  int _click_answer = 0;
  std::function<void()> _on_click;
};

}  // namespace direzi_test
