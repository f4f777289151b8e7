/*
 * Keeps four scopes supplied with the right probes and redraws them on a timer. Three conditions
 * interact: a selected parameter, an open window and the user's display setting. The probes are
 * attached when the first two hold; the timer runs when the last two hold, so idle scopes are
 * drawn as well. select, start_drawing and enable_display may come in differing order, each
 * storing its part for the others to use.
 */
#include <GuiOscilloMgr.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <FourbrineGui.h>
#include "direzi/AlphaRGB.h"
#include "fourbrine/FullFourbParamBase.h"
#include "rezi/PluginInternal.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "zolt/zdbg/Log.h"

namespace {

// With the 1/30 s period that open_section asks for, this makes about one column per tick.
constexpr float SCROLL_SPEED = 30;  // columns per second
constexpr float THICKNESS = 1.5f;

// Reads the decimal int at the start of the text (after blanks); false when there is none or it
// lies beyond an int.
bool parse_int(const std::string& txt, int& val) {
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would make a good number
  // fail.
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(txt.c_str(), &end, 10);
  // The int limits matter where long is wider than int. Text after the digits is accepted, so
  // "12abc" reads as 12; on failure val is left alone.
  if (end == txt.c_str() || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
  val = int(n);
  return true;
}

}  // namespace

// The name under which the setting is stored; changing it makes settings already saved go unread.
const char* const GuiOscilloMgr::_key_display_0 = "scope_display";

GuiOscilloMgr::GuiOscilloMgr()
    : _param_scope(direzi::Coord2D(PARAM_OSCILLO_W, PARAM_OSCILLO_H)),
      _lfo_scope(direzi::Coord2D(LFO_OSCILLO_W, LFO_OSCILLO_H)),
      _ef_scope(direzi::Coord2D(EF_OSCILLO_W, EF_OSCILLO_H)),
      _adsr_scope(direzi::Coord2D(ADSR_OSCILLO_W, ADSR_OSCILLO_H)) {}

GuiOscilloMgr::~GuiOscilloMgr() {
  try {
    save_settings();
  } catch (...) {
  }
}

int GuiOscilloMgr::init(FourbrineGui& gui) {
  set_gui(gui);
  _timer.init(gui);
  const int heights[NBR_SCOPES] = {PARAM_OSCILLO_H, LFO_OSCILLO_H, EF_OSCILLO_H, ADSR_OSCILLO_H};
  for (int s = 0; s < NBR_SCOPES; ++s) {
    Scope& scope = *_scope_arr[s];
    const float h = float(heights[s]);
    direzi::OscilloRendererInterface& r = scope.use_renderer();
    // The components go in blue, green, red order with alpha last.
    r.set_drawing_color(direzi::AlphaRGB(OSCILLO_DRAW_COLOR_B, OSCILLO_DRAW_COLOR_G, OSCILLO_DRAW_COLOR_R, 255));
    scope.do_use_display().do_set_filling_color(
        direzi::AlphaRGB(OSCILLO_FILL_COLOR_B, OSCILLO_FILL_COLOR_G, OSCILLO_FILL_COLOR_R, 0));
    r.set_thickness(THICKNESS);
    // The amplitude is two less than the height and the offset is 1, which leaves a one-pixel
    // margin at each end: a scope 40 high would get 38.
    r.set_amp(h - 2);
    r.set_offset(1.0f);
    r.set_brightness(h * 0.3f);
    r.set_scrolling_speed(SCROLL_SPEED);
    if (s == SCOPE_PARAM) {
      r.set_probe(_idle_unipolar_probe);
    } else {
      r.set_probe(_idle_bipolar_probe);
    }
  }
  _idle_bipolar_probe.reset();
  _idle_unipolar_probe.reset();
  rezi::DspInterface* dsp = gui.get_dsp();
  // With no DSP object the path stays empty; load_settings and save_settings then do nothing and
  // the display keeps its default, on.
  if (dsp != nullptr) _pref_path = dynamic_cast<rezi::PluginInternal&>(*dsp).get_pref_path();
  load_settings();
  return 0;
}

int GuiOscilloMgr::build() {
  struct Place {
    int x, y, w, h;
    const char* pic;
  };
  // Rows must follow the ScopeIndex order, as the same index picks the scope from _scope_arr.
  const Place places[NBR_SCOPES] = {
      {PARAM_OSCILLO_X, PARAM_OSCILLO_Y, PARAM_OSCILLO_W, PARAM_OSCILLO_H, PARAM_OSCILLO_PIC_0},
      {LFO_OSCILLO_X, LFO_OSCILLO_Y, LFO_OSCILLO_W, LFO_OSCILLO_H, LFO_OSCILLO_PIC_0},
      {EF_OSCILLO_X, EF_OSCILLO_Y, EF_OSCILLO_W, EF_OSCILLO_H, EF_OSCILLO_PIC_0},
      {ADSR_OSCILLO_X, ADSR_OSCILLO_Y, ADSR_OSCILLO_W, ADSR_OSCILLO_H, ADSR_OSCILLO_PIC_0}};
  for (int s = 0; s < NBR_SCOPES; ++s) {
    Scope& scope = *_scope_arr[s];
    const Place& p = places[s];
    scope.set_box(direzi::Rect(0, 0, p.w, p.h));
    scope.set_rel_coord(direzi::Coord2D(p.x, p.y));
    // A picture the window does not know has a negative index, and its scope is then left without
    // a screen.
    if (use_gui()->get_pic_index(p.pic) >= 0) scope.do_set_screen_pic(use_gui()->get_pic(p.pic));
    scope.do_use_display().do_enable_prefilling(true);
    scope.do_use_display().do_clear_buffers();
    scope.use_renderer().clear_buffers();
  }
  use_gui()->use_edit_cgi()->push_back(_param_scope);
  use_gui()->use_lfo_cgi()->push_back(_lfo_scope);
  use_gui()->use_param_ef_cgi()->push_back(_ef_scope);
  use_gui()->use_param_adsr_cgi()->push_back(_adsr_scope);
  return 0;
}

void GuiOscilloMgr::open_section() { start_drawing(1.0f / 30.0f); }

void GuiOscilloMgr::close_section() { stop_drawing(); }

// The same four probes serve whichever parameter is selected, so they must come off the old one
// before they go on the next.
void GuiOscilloMgr::attach_probes(fourbrine::FullFourbParamBase& param) {
  param.set_value_probe(_param_probe);
  param.use_lfo_wrapper().set_probe(_lfo_probe);
  param.use_ef_wrapper().set_probe(_ef_probe);
  param.use_adsr_wrapper().set_probe(_adsr_probe);
}

// Each removal returns once the audio thread can no longer be feeding the probe.
void GuiOscilloMgr::detach_probes(fourbrine::FullFourbParamBase& param) {
  param.remove_value_probe();
  param.use_lfo_wrapper().remove_probe();
  param.use_ef_wrapper().remove_probe();
  param.use_adsr_wrapper().remove_probe();
}

void GuiOscilloMgr::select(fourbrine::FullFourbParamBase* param_ptr) {
  // Selecting the same parameter again skips the removal.
  if (_attached_flag && _selected_ptr != nullptr && _selected_ptr != param_ptr) detach_probes(*_selected_ptr);
  _selected_ptr = param_ptr;
  // While the window is closed only the pointer is kept; start_drawing attaches the probes later.
  if (param_ptr != nullptr && _drawing_requested_flag) {
    attach_probes(*param_ptr);
    _attached_flag = true;
  }
  _param_scope.use_renderer().set_probe(_param_probe);
  _lfo_scope.use_renderer().set_probe(_lfo_probe);
  _ef_scope.use_renderer().set_probe(_ef_probe);
  _adsr_scope.use_renderer().set_probe(_adsr_probe);
}

void GuiOscilloMgr::unselect(fourbrine::FullFourbParamBase* param_ptr) {
  if (param_ptr != nullptr && _attached_flag) detach_probes(*param_ptr);
  // With the pointer cleared, a later start_drawing finds nothing to attach.
  if (param_ptr == _selected_ptr) {
    _selected_ptr = nullptr;
    _attached_flag = false;
  }
  // Back to the pairing made in init: unipolar for the parameter value, bipolar for the other
  // three.
  _param_scope.use_renderer().set_probe(_idle_unipolar_probe);
  for (Scope* s : {&_lfo_scope, &_ef_scope, &_adsr_scope}) s->use_renderer().set_probe(_idle_bipolar_probe);
}

void GuiOscilloMgr::RefreshTimer::tick() { _mgr.refresh_scopes(); }

void GuiOscilloMgr::refresh_scopes() {
  for (Scope* s : _scope_arr) s->refresh_display();
}

// Display and renderer each hold buffers of their own, so both are emptied.
void GuiOscilloMgr::clear_scopes() {
  for (Scope* s : _scope_arr) {
    s->do_use_display().do_clear_buffers();
    s->use_renderer().clear_buffers();
  }
}

void GuiOscilloMgr::start_drawing_internal() {
  // A timer already running is stopped first, so that the new period takes effect.
  if (_timer.get_timer_id() >= 0) stop_drawing_internal();
  clear_scopes();
  _timer.start_refresh(_period);
}

void GuiOscilloMgr::stop_drawing_internal() {
  // A negative id means no timer is running; this lets stop_drawing follow enable_display(false)
  // without harm.
  if (_timer.get_timer_id() < 0) return;
  _timer.stop_refresh();
  clear_scopes();
  // Redrawn without a renderer update, which would draw a column of the last trace again: the
  // blank state shows at once.
  for (Scope* s : _scope_arr) s->Scope::Base::refresh_display();
}

// The period and the request are stored even when the display is off, so enable_display(true) can
// start the timer later with the same period.
void GuiOscilloMgr::start_drawing(float period) {
  _period = period;
  _drawing_requested_flag = true;
  if (_selected_ptr != nullptr && !_attached_flag) {
    attach_probes(*_selected_ptr);
    _attached_flag = true;
  }
  if (_display_enabled_flag) start_drawing_internal();
}

// The timer stops before the probes come off. _selected_ptr is kept, which is what lets the next
// start_drawing attach to the same parameter.
void GuiOscilloMgr::stop_drawing() {
  stop_drawing_internal();
  _drawing_requested_flag = false;
  if (_selected_ptr != nullptr && _attached_flag) detach_probes(*_selected_ptr);
  _attached_flag = false;
}

// Acts on the timer alone: the probes stay attached while the display is off. With the window
// closed only the setting changes.
void GuiOscilloMgr::enable_display(bool flag) {
  _display_enabled_flag = flag;
  if (!flag) {
    stop_drawing_internal();
  } else if (_drawing_requested_flag) {
    start_drawing_internal();
  }
  save_settings();
}

int GuiOscilloMgr::send_message(direzi::MessageInterface&) {
  refresh_scopes();
  return 0;
}

void GuiOscilloMgr::load_settings() {
  if (_pref_path.empty()) return;
  try {
    sys::PersistentKeyList keys(_pref_path, true);
    std::string val;
    // A missing key, like text that is not a number, keeps the present value; any number other
    // than 0 means on.
    if (keys.get_key(_key_display_0, val) != 0) return;
    int n = 1;
    if (parse_int(val, n)) _display_enabled_flag = n != 0;
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("GuiOscilloMgr: cannot read the scope setting: %1%", e.what());
  }
}

void GuiOscilloMgr::save_settings() {
  if (_pref_path.empty()) return;
  try {
    sys::PersistentKeyList keys(_pref_path, true);
    keys.set_key(_key_display_0, _display_enabled_flag ? "1" : "0");
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("GuiOscilloMgr: cannot store the scope setting: %1%", e.what());
  }
}

// The new state is worked out once and given to both the check mark and the manager, so they
// agree: from on, the mark is cleared and the display stops.
int MenuListenerOscSwitch::do_act() {
  if (_osc_mgr_ptr == nullptr) return 0;
  const bool on = !_osc_mgr_ptr->is_display_enabled();
  if (use_item() != nullptr) use_item()->set_check(on);
  _osc_mgr_ptr->enable_display(on);
  return 0;
}
