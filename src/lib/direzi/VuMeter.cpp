/*
 * Draws level meters in three styles, a fading LED, a turning needle and a partly shown rail, and
 * runs a window timer for them while they are visible. Each redraw reads the control's current
 * value and paints its pictures from back to front, with flag bits choosing the layers. The timer
 * runs only by the built-in choice: showing or hiding the control and switching that choice both
 * start or stop it.
 */
#include "direzi/VuMeter.h"

#include "direzi/Messages.h"
#include "direzi/WidgetTimer.h"

#include <algorithm>
#include <cmath>

namespace direzi {

namespace {

const double TWO_PI = 6.283185307179586;
const double LN_16 = 2.772588722239781;

}  // namespace

void VuMeterTimer::start(float period) {
  // One timer at a time: a second start leaves the running one and its period as they are. A
  // refused request leaves a negative id, so a later start tries again.
  if (_timer_id >= 0) {
    return;
  }
  _timer_id = request_timer(_ctrl, period);
}

void VuMeterTimer::stop() { withdraw_timer(_ctrl, _timer_id); }

void VuMeterTimer::show(bool shown, float period) {
  if (shown && _built_in_flag) {
    start(period);
  } else {
    stop();
  }
}

// Choosing the built-in timer while hidden just records the choice; the next show starts it.
void VuMeterTimer::select_built_in(bool flag, bool shown, float period) {
  if (flag == _built_in_flag) {
    return;
  }
  _built_in_flag = flag;
  if (!flag) {
    stop();
  } else if (shown) {
    start(period);
  }
}

int VuMeterBase::show_object(ShowObject& msg) {
  _timer.show(msg.is_shown(), _refresh_time);
  return 0;
}

// ---- LED

float VuMeterLed::led_opacity(double val) {
  // A logarithmic curve through 0 and 1 that lifts low values: 0.2 gives log(1 + 15 x 0.2) /
  // log(16) = 0.5. Clamping first keeps the logarithm's argument between 1 and 16.
  const double v = std::min(std::max(val, 0.0), 1.0);
  return float(std::log(1 + (std::exp(LN_16) - 1) * v) / LN_16);
}



int VuMeterLed::redraw(Redraw& msg) {
  const Rect r = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if ((_flags & 1) != 0) {
    _graduation_pic.blit(r, buf);
  }
  if ((_flags & 2) != 0) {
    _led_pic.blit_alpha(r, buf, led_opacity(get_val()));
  }
  return 0;
}



// ---- needle

double VuMeterNeedle::get_angle() const { return (double(_span) * get_val() + double(_base_angle)) * TWO_PI; }

// Minus the sine because y grows downwards. Span and base angle are in turns: with span -0.5, base
// 0.5 and value 0.5 the angle is a quarter turn, so dx is 0 and dy is -radius, straight up.
void VuMeterNeedle::get_arrow_offset(float& dx, float& dy) const {
  const double theta = get_angle();
  dx = float(std::cos(theta) * double(_radius));
  dy = float(-std::sin(theta) * double(_radius));
}



int VuMeterNeedle::redraw(Redraw& msg) {
  const Rect r = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  const double v = get_val();
  if ((_flags & Flag_GRADUATION) != 0) {
    _graduation_pic.blit(r, buf);
  }
  float dx = 0;
  float dy = 0;
  get_arrow_offset(dx, dy);
  // The order is the stacking: the light lies under the arrow, and the cover goes over both.
  if ((_flags & Flag_LIGHT) != 0) {
    _light_pic.blit_alpha(r, buf, float(v));
  }
  if ((_flags & Flag_ARROW) != 0) {
    _arrow_pic.blit_rotate(float(r._x1) - dx, float(r._y1) - dy, Coord2D(r.get_w(), r.get_h()), float(get_angle()), buf);
  }
  if ((_flags & Flag_COVER) != 0) {
    _cover_pic.blit(r, buf);
  }
  return 0;
}



// ---- rail

Rect VuMeterRail::compute_rail_clip() const {
  const int big = 536870911;
  const Rect& box = _rail_pic.get_box();
  const double v = get_val();
  const double a = _amplitude;
  // Finds the shown stretch of the rail along one axis. With length 100 and value 0.25, amplitude
  // 1 shows 0 to 25 from the start, and amplitude -1 shows 75 to 100, growing from the far end.
  auto cut = [&](int len, bool horizontal, int& lo, int& hi) {
    double n = std::floor(len * (a * v + 1));
    if (a >= 0) {
      // across, a x L is taken in single precision; down, L x v in double
      n = horizontal ? std::floor(v * double(float(a) * float(len))) : std::floor(a * (double(len) * v));
    }
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    const int ni = int(std::clamp(n, -double(big), double(big)));
    if (a >= 0) {
      lo = 0;
      hi = ni;
    } else {
      lo = ni;
      hi = len;
    }
  };
  Rect clip = _rail_pic.get_src_clipper();
  if (_type == 0) {
    cut(box._x2 - box._x1, true, clip._x1, clip._x2);
    // The other axis is opened wide so that it cuts nothing. For a type other than 0 and 1 the
    // clipper stays as it was.
    clip._y1 = -big;
    clip._y2 = big;
  } else if (_type == 1) {
    cut(box._y2 - box._y1, false, clip._y1, clip._y2);
    clip._x1 = -big;
    clip._x2 = big;
  }
  return clip;
}


int VuMeterRail::redraw(Redraw& msg) {
  const Rect r = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if ((_flags & 1) != 0) {
    _graduation_pic.blit(r, buf);
  }
  if ((_flags & 2) == 0) {
    return 0;
  }
  // Set again at each redraw, as the stretch follows the current value.
  _rail_pic.set_src_clipper(compute_rail_clip());
  _rail_pic.blit(r, buf);
  return 0;
}


}  // namespace direzi
