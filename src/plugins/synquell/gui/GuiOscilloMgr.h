#pragma once
// Oscilloscope section: three scrolling scopes following the selected modulated parameter (its
// modulated value, its LFO and its envelope), fed through probes that the parameter's tick
// fills on the audio thread and the scopes drain at each refresh. With nothing selected they
// draw idle probes. A repeating timer drives the refresh while the editor is open and the
// user setting "scope_display" allows it.

#include <string>

#include <GuiOscilloMgrEdition.h>
#include <GuiOscilloScope.h>
#include <GuiPart.h>
#include <OscilloMgrInterface.h>
#include "direzi/BoundingBoxCustomChecker.h"
#include "direzi/MessageHandlerInterface.h"
#include "fb_lib/OscilloProbe.h"

class GuiOscilloMgr : public direzi::MessageHandlerInterface, public OscilloMgrInterface, public GuiPart {
public:
  using Scope = GuiOscilloScope;

  // Places, sizes and colours of the scopes; each edition has its own values
  // (GuiOscilloMgrEdition.h).
  FBT_OSCILLO_EDITION_PUBLIC
  static const float _oscillo_thickness;
  static const float _oscillo_amp_factor;
  static const char* const _key_display_0;

  GuiOscilloMgr();

  int init(FBTessalyGui& gui);
  // Places the scopes in this edition's control groups.
  int build();
  void restore() {}

  // Opening: the period is kept and the scopes run when the display is enabled.
  void start_drawing(float period);
  void stop_drawing();
  void enable_display(bool flag);
  bool is_display_enabled() const { return _display_enabled_flag; }
  void start_drawing_internal();
  void stop_drawing_internal();
  // A tick of the refresh timer.
  int send_message(direzi::MessageInterface& msg) override;
  void load_settings();
  void save_settings();

  // The window object's open and close steps.
  void set_refresh_period(float period) { _period = period; }
  float get_refresh_period() const { return _period; }
  void set_open_state(bool flag) { _drawing_requested_flag = flag; }
  bool is_open() const { return _drawing_requested_flag; }
  int get_timer_id() const { return _timer_id; }

  Scope& use_param_scope() { return _param_scope; }
  Scope& use_lfo_scope() { return _lfo_scope; }
  Scope& use_adsr_scope() { return _adsr_scope; }
  fb_lib::OscilloProbeOnePole& use_value_probe() { return _value_probe; }
  fb_lib::OscilloProbeBiPole& use_lfo_probe() { return _lfo_probe; }
  fb_lib::OscilloProbeBiPole& use_adsr_probe() { return _adsr_probe; }

protected:
  void do_select(FullFbtParamBase* param_ptr) override;
  void do_unselect(FullFbtParamBase* param_ptr) override;

private:
  // The control group whose message handler passes the refresh timer's requests to the window.
  static const int _timer_cgi;

  // Hit box, place and screen picture (none for null) of a scope, emptied, never hit.
  void place_scope(Scope& scope, int x, int y, int w, int h, const char* screen_pic);
  void setup_scope(Scope& scope, int h, float amp, float offset, direzi::OscilloProbeInterface& probe);
  void clear_scopes();
  int send_timer_msg(direzi::MessageInterface& msg);

  int _timer_id = -1;
  float _period = 0.03f;
  bool _drawing_requested_flag = false;
  bool _display_enabled_flag = true;
  std::string _settings_path;
  Scope _param_scope;
  Scope _lfo_scope;
  Scope _adsr_scope;
  fb_lib::OscilloProbeOnePole _value_probe;
  fb_lib::OscilloProbeBiPole _lfo_probe;
  fb_lib::OscilloProbeBiPole _adsr_probe;
  fb_lib::OscilloProbeBiPole _idle_bipolar_probe;
  fb_lib::OscilloProbeOnePole _idle_unipolar_probe;
  direzi::BoundingBoxNullChecker _null_checker;
};
