#pragma once

#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/ControlInterface.h"
#include "direzi/HighlightMixin.h"
#include "direzi/Picture.h"
#include "direzi/Rect.h"

#include <vector>

namespace direzi {

// What a side-click control steers (the interpolating knob).
class SideClickListenerInterface {
public:
  virtual ~SideClickListenerInterface() = default;

  // A single click in a zone: the zone's target value and the click relative to the control.
  virtual void start_side_click(double target_val, const Coord2D& pos) = 0;
  virtual void end_side_click() = 0;
  // A double click in a zone.
  virtual void instant_side_click(double target_val) = 0;
};

// Click zones laid around a knob, each with a target value: a click asks the listener to move
// toward the zone's value, a double click to jump there. The zones fade in and out as a frame
// animation (on a 0.03 s timer) and take clicks only while fully shown.
class SideClick : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin {
public:
  enum FadeState : int {
    FadeState_HIDDEN = 0,
    FadeState_FADING_IN = 1,
    FadeState_SHOWN = 2,
    FadeState_FADING_OUT = 3
  };

  class ButtonFrame {
  public:
    Picture _pic;
  };

  class SideClickBundle {
  public:
    Rect _zone;
    double _target_val = 0;
  };

  // The hit test: inside a zone, and only while active.
  class MultiZoneChecker : public BoundingBoxCustomChecker {
  public:
    bool check_point(const Coord2D& pos) override;
    void activate(bool flag) { _active_flag = flag; }
    bool is_active() const { return _active_flag; }
    void add_zone(const Rect& zone) { _zone_arr.push_back(zone); }

  private:
    bool _active_flag = false;
    std::vector<Rect> _zone_arr;
  };

  SideClick();
  // Clears the fade timer if it still runs, through the window, which must still exist.
  ~SideClick() override;

  void set_side_click_listener(SideClickListenerInterface& listener) { _listener_ptr = &listener; }
  void add_zone(const Rect& zone, double target_val);
  void set_nbr_button_frames(int nbr);
  // An index outside the frames changes nothing.
  void set_button_pic(int index, const Picture& pic);
  void set_button_pics(const std::vector<Picture>& pic_arr);
  void fade_in();
  void fade_out();

  int get_fade_state() const { return _fade_state; }
  float get_fade_pos() const { return _fade_pos; }
  int get_timer_id() const { return _timer_id; }
  bool is_zone_active() const { return _checker.is_active(); }

  int redraw(Redraw& msg) override;
  int mouse_click(MouseClick& msg) override;
  int notify(Notify& msg) override;
  int disconnecting(Disconnecting& msg) override;

private:
  void start_timer();
  void stop_timer();

  SideClickListenerInterface* _listener_ptr = nullptr;
  std::vector<ButtonFrame> _frame_arr;
  MultiZoneChecker _checker;
  std::vector<SideClickBundle> _zone_arr;
  float _fade_in_time = 0.15f;
  float _fade_out_time = 0.35f;
  int _fade_state = FadeState_HIDDEN;
  int _requested_state = FadeState_HIDDEN;
  double _fade_start;
  float _fade_pos = 0;
  int _timer_id = -1;
};

}  // namespace direzi
