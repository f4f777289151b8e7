/*
 * Drives three scopes that show the selected parameter's value, LFO and envelope. do_select()
 * gives the parameter and the scopes the same probes, and do_unselect() puts the scopes back on
 * idle ones. Drawing runs when start_drawing() has asked for it and the display is enabled; a
 * timer then calls send_message(), which refreshes the scopes. The enabled setting is loaded in
 * init() and stored by enable_display().
 */
#include <GuiOscilloMgr.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <FBTessalyGui.h>
#include <FbtGuiLayout.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/SetTimer.h"
#include "rezi/PluginInternal.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FullFbtParamBase.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "zolt/zdbg/Log.h"

namespace {

constexpr float SCROLL_SPEED = 30;  // pixels per second

}  // namespace

const float GuiOscilloMgr::_oscillo_thickness = 1.5f;
const char* const GuiOscilloMgr::_key_display_0 = "scope_display";

GuiOscilloMgr::GuiOscilloMgr()
    : _param_scope(direzi::Coord2D(PARAM_OSCILLO_W, PARAM_OSCILLO_H)),
      _lfo_scope(direzi::Coord2D(LFO_OSCILLO_W, LFO_OSCILLO_H)),
      _adsr_scope(direzi::Coord2D(ADSR_OSCILLO_W, ADSR_OSCILLO_H)) {}

void GuiOscilloMgr::setup_scope(Scope& scope, int h, float amp, float offset, direzi::OscilloProbeInterface& probe) {
  direzi::OscilloRendererInterface& r = scope.use_renderer();
  r.set_drawing_color(direzi::AlphaRGB(OSCILLO_DRAW_COLOR_B, OSCILLO_DRAW_COLOR_G, OSCILLO_DRAW_COLOR_R, 255));
  scope.do_use_display().do_set_filling_color(
      direzi::AlphaRGB(OSCILLO_FILL_COLOR_B, OSCILLO_FILL_COLOR_G, OSCILLO_FILL_COLOR_R, 0));
  r.set_thickness(_oscillo_thickness);
  r.set_amp(amp);
  r.set_offset(offset);
  // Brightness follows the scope's height: a height of 50 gives 15.
  r.set_brightness(float(h) * 0.3f);
  r.set_scrolling_speed(SCROLL_SPEED);
  r.set_probe(probe);
}

int GuiOscilloMgr::init(FBTessalyGui& gui) {
  set_gui(gui);
  const float amp = float(PARAM_OSCILLO_H - 2) * _oscillo_amp_factor;
  // The offset is half of the height that the amplitude leaves over, which centres the trace. With
  // a height of 100 and a factor of 0.5, amp is 98 * 0.5 = 49 and the offset 25.5, with 25.5 left
  // on the other side.
  setup_scope(_param_scope, PARAM_OSCILLO_H, amp, (float(PARAM_OSCILLO_H) - amp) * 0.5f, _idle_unipolar_probe);
  // Two pixels less than the height, with an offset of 1, keeps one pixel free at each edge.
  setup_scope(_lfo_scope, LFO_OSCILLO_H, float(LFO_OSCILLO_H - 2), 1, _idle_bipolar_probe);
  setup_scope(_adsr_scope, ADSR_OSCILLO_H, float(ADSR_OSCILLO_H - 2), 1, _idle_bipolar_probe);
  _idle_bipolar_probe.reset();
  _idle_unipolar_probe.reset();
  // The plug-in's key-store path; a window object without DSP keeps no setting.
  if (rezi::DspInterface* dsp = gui.get_dsp()) _settings_path = dynamic_cast<rezi::PluginInternal&>(*dsp).get_pref_path();
  // Has to follow the path assignment: with an empty path it returns at once and the setting keeps
  // its value.
  load_settings();
  return 0;
}

// The screen picture is optional: a null name, or one whose index is negative, skips it and the
// rest of the set-up still runs.
void GuiOscilloMgr::place_scope(Scope& scope, int x, int y, int w, int h, const char* screen_pic) {
  scope.set_box(direzi::Rect(0, 0, w, h));
  scope.set_rel_coord(direzi::Coord2D(x, y));
  if (screen_pic != nullptr && _gui_ptr->get_pic_index(screen_pic) >= 0) {
    scope.do_set_screen_pic(_gui_ptr->get_pic(screen_pic));
  }
  scope.do_use_display().do_enable_prefilling(true);
  scope.do_use_display().do_clear_buffers();
  scope.use_renderer().clear_buffers();
  scope.set_custom_checker(_null_checker);
}

// With a null parameter the scopes still switch to the live probes, though nothing is connected
// here to feed them.
void GuiOscilloMgr::do_select(FullFbtParamBase* param_ptr) {
  if (param_ptr != nullptr) {
    param_ptr->set_main_probe(_value_probe);
    param_ptr->use_lfo_wrapper().set_probe(_lfo_probe);
    param_ptr->use_adsr_wrapper().set_probe(_adsr_probe);
  }
  _param_scope.use_renderer().set_probe(_value_probe);
  _lfo_scope.use_renderer().set_probe(_lfo_probe);
  _adsr_scope.use_renderer().set_probe(_adsr_probe);
}

// The parameter lets go of the probes before the scopes do. The idle probes put back are the same
// ones that init() assigned.
void GuiOscilloMgr::do_unselect(FullFbtParamBase* param_ptr) {
  if (param_ptr != nullptr) {
    // Each removal returns once the parameter's tick can no longer feed the probe.
    param_ptr->remove_main_probe();
    param_ptr->use_lfo_wrapper().remove_probe();
    param_ptr->use_adsr_wrapper().remove_probe();
    param_ptr->remove_midi_probe();
  }
  _param_scope.use_renderer().set_probe(_idle_unipolar_probe);
  _lfo_scope.use_renderer().set_probe(_idle_bipolar_probe);
  _adsr_scope.use_renderer().set_probe(_idle_bipolar_probe);
}

// Without a gui this gives -1, which start_drawing_internal() treats as a failed start. Setting
// and clearing both go through the group _timer_cgi.
int GuiOscilloMgr::send_timer_msg(direzi::MessageInterface& msg) {
  return _gui_ptr != nullptr ? _gui_ptr->use_gui_layout().use_cgi(_timer_cgi).send_message(msg) : -1;
}

void GuiOscilloMgr::clear_scopes() {
  for (Scope* s : {&_param_scope, &_lfo_scope, &_adsr_scope}) {
    s->do_use_display().do_clear_buffers();
    s->use_renderer().clear_buffers();
  }
}

void GuiOscilloMgr::start_drawing_internal() {
  // Ends a running timer first, since overwriting _timer_id would lose the id needed to clear it.
  if (_timer_id >= 0) stop_drawing_internal();
  clear_scopes();
  int id = -1;
  direzi::SetTimer msg(*this, _period, id);
  // The id is kept only if the message succeeded, so a _timer_id of 0 or more means a timer is
  // running and -1 means none.
  if (send_timer_msg(msg) == 0) _timer_id = id;
}

void GuiOscilloMgr::stop_drawing_internal() {
  if (_timer_id < 0) return;
  direzi::ClearTimer msg(_timer_id);
  send_timer_msg(msg);
  _timer_id = -1;
  clear_scopes();
  // With the timer gone no further tick repaints the scopes, so the cleared buffers are shown by
  // this refresh.
  for (Scope* s : {&_param_scope, &_lfo_scope, &_adsr_scope}) s->refresh_display();
}

void GuiOscilloMgr::start_drawing(float period) {
  // Stored even while the display is disabled, so that enable_display(true) can later start with
  // this period.
  _period = period;
  _drawing_requested_flag = true;
  if (_display_enabled_flag) start_drawing_internal();
}

void GuiOscilloMgr::stop_drawing() {
  stop_drawing_internal();
  _drawing_requested_flag = false;
}

// Disabling leaves the drawing request in place, so enabling again resumes drawing. Enabling while
// it already runs restarts the timer and clears the traces.
void GuiOscilloMgr::enable_display(bool flag) {
  _display_enabled_flag = flag;
  if (!flag) {
    stop_drawing_internal();
  } else if (_drawing_requested_flag) {
    start_drawing_internal();
  }
  save_settings();
}

// The message is not examined: whatever arrives refreshes all three scopes.
int GuiOscilloMgr::send_message(direzi::MessageInterface&) {
  // The control's refresh updates its renderer first.
  for (Scope* s : {&_param_scope, &_lfo_scope, &_adsr_scope}) s->refresh_display();
  return 0;
}

void GuiOscilloMgr::load_settings() {
  if (_settings_path.empty()) return;
  try {
    sys::PersistentKeyList keys(_settings_path, true);
    std::string val;
    if (keys.get_key(_key_display_0, val) != 0) return;
    // Read with a range check: a value that holds no number, or one beyond an int, leaves the
    // setting as it is.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(val.c_str(), &end, 10);
    // "0" turns the display off and "1" turns it on. "abc" is rejected because end stays at the
    // start, while "2x" reads as 2 and counts as on, as text after the number is ignored.
    if (end == val.c_str() || errno == ERANGE || n < INT_MIN || n > INT_MAX) return;
    _display_enabled_flag = n != 0;
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("GuiOscilloMgr: cannot read the scope setting: %1%", e.what());
  }
}

void GuiOscilloMgr::save_settings() {
  if (_settings_path.empty()) return;
  try {
    sys::PersistentKeyList keys(_settings_path, true);
    // Writes the two values that load_settings() reads back as on and off. A std::exception from
    // the key store is logged and goes no further, so the flag still holds for this session.
    keys.set_key(_key_display_0, _display_enabled_flag ? "1" : "0");
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("GuiOscilloMgr: cannot store the scope setting: %1%", e.what());
  }
}
