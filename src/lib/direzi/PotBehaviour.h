#pragma once

#include "direzi/Coord2D.h"

#include <cstdint>
#include <vector>

namespace direzi {

class ControlInterface;
class MouseClick;

// The motion engine of the pots. A drag accumulates mouse movement into a target value (snapped
// to notches) that the value follows on a 0.03 s timer with a one-pole law; an attraction (a
// click beside the pot) moves the value at a speed that eases toward a commanded speed. The
// behaviour holds its pot's mouse capture and timer while a gesture lasts; every message goes
// out through the pot. Nothing here allocates.
class PotBehaviour {
public:
  enum Mode : std::uint32_t {
    Mode_IDLE = 0,
    Mode_DRAGGING = 1,
    Mode_ATTRACTING = 2
  };

  static constexpr float TIMER_PERIOD = 0.03f;
  // The priority of the changes while the button is down, and of the steps by which the value
  // settles on the timer after the release.
  static constexpr int PRIORITY_USER = 200;
  static constexpr int PRIORITY_SETTLING = 50;

  explicit PotBehaviour(ControlInterface& ctrl) : _ctrl_ptr(&ctrl) {}
  PotBehaviour(const PotBehaviour&) = delete;
  PotBehaviour& operator=(const PotBehaviour&) = delete;
  virtual ~PotBehaviour() { stop(); }

  void set_notch_list(const std::vector<double>& notch_arr) { _notch_arr_ptr = &notch_arr; }
  void remove_notch_list() { _notch_arr_ptr = nullptr; }
  const std::vector<double>* use_notch_list() const { return _notch_arr_ptr; }
  void set_notch_hardness(double hardness) { _hardness = hardness; }
  void attract_set_uniform_mvt() { _uniform_flag = true; }
  bool is_attract_mvt_uniform() const { return _uniform_flag && _mode == Mode_ATTRACTING; }
  Mode get_mode() const { return _mode; }
  bool is_moving() const { return _moving_flag; }
  int get_timer_id() const { return _timer_id; }
  double get_final_val() const;
  void set_mouse_release_pos(const Coord2D& pos) {
    _release_pos = pos;
    _release_pos_flag = true;
  }
  void mouse_capture_lost() { _captured_flag = false; }

  // 0, or the status of the message that failed (the behaviour is then idle).
  int start_dragging(double val);
  int start_attracting(double val);
  int start_attracting_with_target_val(double cur_val, double target_val);

  // primary: movement along the value axis (upward for a knob); secondary: across it; scale:
  // pixels for the whole range; rate: factor of the secondary axis.
  void drag_record_mouse_move(int primary, int secondary, int scale, double rate);
  void drag_move_target_val(double delta);
  void drag_set_target_val(double val);
  void find_nearest_notch(double val, double cur);

  // One follow step; answers whether the value moved.
  bool drag(double& val, double time);
  bool attract(double& val, double time, double speed);

  void stop_mouse_capture();
  void stop();

  // A pot's timer tick: the value follows (dragging) or is attracted at the commanded speed
  // (0 once released) and goes to the pot as a user change, priority 200 while the button is
  // down or the attraction uniform, 50 while settling; once nothing moves after the release,
  // the pot's gesture ends and its settling hold is released. A refused change ends it too.
  void pot_notify(double time, bool button_down, bool released, float cmd_speed);
  // A pot's button event before its own press handling: a release lets the value settle on the
  // timer, its hold passed from priority 200 to the settling priority 50 in the same step; a
  // double click resets the pot (priority 1); true when a new gesture may start (the pot's
  // previous one has been stopped).
  bool pot_click(const MouseClick& msg, bool& button_down, bool& released);
  // The pot's button (or the side-click control driving it) goes up: the hold passes from the
  // user priority to the settling one, the capture ends, released becomes true.
  void pot_release(bool& released);
  // A pot's move while dragging: recorded, followed, and sent as a user change.
  void pot_drag_move(int primary, int secondary, int scale, double rate);

  // For tests and for the pots' drawing.
  double get_target() const { return _target; }
  double get_raw_target() const { return _raw_target; }
  std::uint32_t get_axis() const { return _axis; }
  double get_attract_speed() const { return _attract_speed; }

private:
  int start_capture_and_timer(int tracking_type, int& id);
  void update_raw_target(double d);
  void update_target();

  double _prev_dist = 0;
  double _raw_target = 0;
  double _target = 0;
  double _hardness = 3.0;
  std::uint32_t _axis = 0;
  float _mvt_primary = 0;
  float _mvt_secondary = 0;
  std::int64_t _fine_travel = 0;
  bool _first_move_flag = false;
  int _prev_a = 0;
  int _prev_b = 0;
  double _attract_speed = 0;
  bool _uniform_flag = false;
  double _last_time = 0;
  const std::vector<double>* _notch_arr_ptr = nullptr;
  ControlInterface* _ctrl_ptr;
  Coord2D _release_pos;
  bool _release_pos_flag = false;
  int _timer_id = -1;
  Mode _mode = Mode_IDLE;
  bool _captured_flag = false;
  bool _moving_flag = false;
  bool _range_flag = false;
  double _range_low = 0;
  double _range_high = 1.0;
};

}  // namespace direzi
