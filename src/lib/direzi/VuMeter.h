#pragma once

#include "direzi/ControlInterface.h"

namespace direzi {

// What both meters share: while shown (and with the built-in timer selected) a repeating
// timer, each tick asking the listeners with custom event 0 to set the value.
class VuMeterTimer {
public:
  explicit VuMeterTimer(ControlInterface& ctrl) : _ctrl(ctrl) {}
  void start(float period);
  void stop();
  bool is_running() const { return _timer_id >= 0; }
  int get_timer_id() const { return _timer_id; }
  bool is_built_in() const { return _built_in_flag; }
  // Starts while shown with the built-in timer selected, stops otherwise.
  void show(bool shown, float period);
  void select_built_in(bool flag, bool shown, float period);
  // A tick: the listeners are asked for the value.
  void tick() { _ctrl.send_custom_event(0, nullptr); }

private:
  ControlInterface& _ctrl;
  int _timer_id = -1;
  bool _built_in_flag = true;
};

// The meters' common part: a graduation drawn first (flag bit 0), the refresh period and the
// tick rule of VuMeterTimer; each tick asks the listeners with custom event 0 for the value.
class VuMeterBase : public ControlInterface {
public:
  explicit VuMeterBase(float refresh_time) : _refresh_time(refresh_time) {}
  ~VuMeterBase() override { _timer.stop(); }

  void set_graduation_pic(const Picture& pic) {
    _graduation_pic = pic;
    _flags |= 1;
  }
  void remove_graduation_pic() { _flags &= ~1; }
  void select_built_in_timer(bool flag) { _timer.select_built_in(flag, is_shown(), _refresh_time); }
  void activate_vu() { _timer.start(_refresh_time); }
  void deactivate_vu() { _timer.stop(); }
  int get_timer_id() const { return _timer.get_timer_id(); }

  void do_activate(bool) override { invalidate_all(); }
  int notify(Notify&) override {
    _timer.tick();
    return 0;
  }
  int show_object(ShowObject& msg) override;

protected:
  Picture _graduation_pic;
  int _flags = 0;
  float _refresh_time;
  VuMeterTimer _timer{*this};
};

// A light whose opacity follows the level: log16 (1 + 15 v), v clamped to 0..1.
class VuMeterLed : public VuMeterBase {
public:
  VuMeterLed() : VuMeterBase(-1) {}

  void set_led_pic(const Picture& pic) {
    _led_pic = pic;
    _flags |= 2;
  }
  void remove_led_pic() { _flags &= ~2; }
  void set_time_refresh(double t) { _refresh_time = float(t); }
  static float led_opacity(double val);

  int redraw(Redraw& msg) override;

private:
  Picture _led_pic;
};

// A needle turning with the level over a scale, with an optional light and cover.
class VuMeterNeedle : public VuMeterBase {
public:
  VuMeterNeedle() : VuMeterBase(0) {}

  void set_light_pic(const Picture& pic) { set_pic(_light_pic, Flag_LIGHT, pic); }
  void set_arrow_pic(const Picture& pic) { set_pic(_arrow_pic, Flag_ARROW, pic); }
  void set_cover_pic(const Picture& pic) { set_pic(_cover_pic, Flag_COVER, pic); }
  void remove_light_pic() { _flags &= ~Flag_LIGHT; }
  void remove_arrow_pic() { _flags &= ~Flag_ARROW; }
  void remove_cover_pic() { _flags &= ~Flag_COVER; }
  void set_time_refresh(float t) { _refresh_time = t; }
  void set_angles(float base, float span) {
    _base_angle = base;
    _span = span;
  }
  void set_radius(float radius) { _radius = radius; }
  void desactivate_vu() { deactivate_vu(); }
  // The needle's angle (radians) and the arrow's placement offset for the present value.
  double get_angle() const;
  void get_arrow_offset(float& dx, float& dy) const;

  int redraw(Redraw& msg) override;

private:
  enum Flag : int {
    Flag_GRADUATION = 1,
    Flag_LIGHT = 2,
    Flag_ARROW = 4,
    Flag_COVER = 16
  };
  void set_pic(Picture& dst, int flag, const Picture& pic) {
    dst = pic;
    _flags |= flag;
  }

  Picture _light_pic;
  Picture _arrow_pic;
  Picture _cover_pic;
  float _base_angle = 0;
  float _span = 0;
  float _radius = 0;
};

// A bar that grows along one axis with the level, over an optional graduation. The bar is the
// rail picture cut by its source clip, so a redraw is at most two blits. Type 0 runs along x,
// type 1 along y, any other type draws the rail with the clip it has. A negative amplitude
// grows the bar from the right (or bottom) end.
class VuMeterRail : public VuMeterBase {
public:
  VuMeterRail() : VuMeterBase(0) {}

  void set_rail_pic(const Picture& pic) {
    _rail_pic = pic;
    _flags |= 2;
  }
  void remove_rail_pic() { _flags &= ~2; }
  void set_type(int type) { _type = type; }
  void set_amplitude(float amp) { _amplitude = amp; }
  void set_time_refresh(float t) { _refresh_time = t; }
  // The source clip the rail picture gets for the present value.
  Rect compute_rail_clip() const;

  int redraw(Redraw& msg) override;

private:
  int _type = 1;
  float _amplitude = 1.0f;
  Picture _rail_pic;
};

}  // namespace direzi
