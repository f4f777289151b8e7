#pragma once
// Oscilloscope section: four scrolling scopes of the selected modulatable parameter (its
// modulated value, its LFO, its envelope follower and its ADSR), fed through probes that the
// parameter ticks on the audio thread and the scopes drain on a refresh timer. With nothing
// selected they draw idle probes. The timer runs between open and close while the user setting
// "scope_display" allows it.
//
// The probes are attached to the selected parameter only while the editor is open: closing
// detaches them and opening attaches them again, so that the DSP object, which the adapters
// delete before the editor, never keeps a probe of a section that is gone, and the destructor
// never reaches the DSP.

#include <string>

#include <GuiPart.h>
#include <GuiTimer.h>
#include <OscilloMgrInterface.h>
#include "direzi/MenuItem.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/OscilloRenderer.h"
#include "direzi/PicData24.h"
#include "fb_lib/OscilloCtrl.h"
#include "fb_lib/OscilloProbe.h"

class FourbrineGui;

class GuiOscilloMgr : public direzi::MessageHandlerInterface, public OscilloMgrInterface, public GuiSection {
public:
  using Scope = fb_lib::OscilloCtrl<direzi::PicData24, direzi::PixBlenderOpaque>;
  enum ScopeIndex { SCOPE_PARAM = 0, SCOPE_LFO, SCOPE_EF, SCOPE_ADSR, NBR_SCOPES };

  // The edition's scope places, sizes, screens and colours.
#include <GuiOscilloMgrEdition.h>
  static const char* const _key_display_0;

  GuiOscilloMgr();
  // Saves the setting; the DSP is not touched (close has detached the probes).
  ~GuiOscilloMgr() override;

  // Throws std::bad_cast when the DSP object is not a rezi::PluginInternal.
  int init(FourbrineGui& gui) override;
  int build() override;
  // The window's open and close: start_drawing at 1/30 s, stop_drawing.
  void open_section() override;
  void close_section() override;

  // Open: stores the period, attaches the probes to the selected parameter and runs the timer
  // when the display is enabled. Close: stops the timer and detaches the probes.
  void start_drawing(float period);
  void stop_drawing();
  void enable_display(bool flag);
  bool is_display_enabled() const { return _display_enabled_flag; }
  void start_drawing_internal();
  void stop_drawing_internal();
  // A tick of the refresh timer: every scope draws what its probe saw.
  int send_message(direzi::MessageInterface& msg) override;
  void load_settings();
  void save_settings();

  void select(fourbrine::FullFourbParamBase* param_ptr) override;
  void unselect(fourbrine::FullFourbParamBase* param_ptr) override;

  int get_timer_id() const { return _timer.get_timer_id(); }
  float get_refresh_period() const { return _period; }
  bool is_drawing_requested() const { return _drawing_requested_flag; }
  const std::string& get_pref_path() const { return _pref_path; }
  fourbrine::FullFourbParamBase* use_selected_param() const { return _selected_ptr; }
  Scope& use_scope(int index) { return *_scope_arr[index]; }
  fb_lib::OscilloProbeOnePole& use_param_probe() { return _param_probe; }
  fb_lib::OscilloProbeBiPole& use_lfo_probe() { return _lfo_probe; }
  fb_lib::OscilloProbeBiPoleFill& use_ef_probe() { return _ef_probe; }
  fb_lib::OscilloProbeBiPole& use_adsr_probe() { return _adsr_probe; }

private:
  void attach_probes(fourbrine::FullFourbParamBase& param);
  static void detach_probes(fourbrine::FullFourbParamBase& param);
  void clear_scopes();
  void refresh_scopes();
  // The refresh timer, whose ticks draw the scopes.
  class RefreshTimer : public GuiTimer {
  public:
    explicit RefreshTimer(GuiOscilloMgr& mgr) : _mgr(mgr) {}

  protected:
    void tick() override;

  private:
    GuiOscilloMgr& _mgr;
  };

  RefreshTimer _timer{*this};
  float _period = 0.03f;
  bool _drawing_requested_flag = false;
  bool _display_enabled_flag = true;
  std::string _pref_path;
  // The parameter the main-parameter editors selected, and whether the probes are on it now.
  fourbrine::FullFourbParamBase* _selected_ptr = nullptr;
  bool _attached_flag = false;
  Scope _param_scope;
  Scope _lfo_scope;
  Scope _ef_scope;
  Scope _adsr_scope;
  Scope* const _scope_arr[NBR_SCOPES] = {&_param_scope, &_lfo_scope, &_ef_scope, &_adsr_scope};
  fb_lib::OscilloProbeOnePole _param_probe;
  fb_lib::OscilloProbeBiPole _lfo_probe;
  fb_lib::OscilloProbeBiPoleFill _ef_probe;
  fb_lib::OscilloProbeBiPole _adsr_probe;
  fb_lib::OscilloProbeBiPole _idle_bipolar_probe;
  fb_lib::OscilloProbeOnePole _idle_unipolar_probe;
};

// The setup menu's "Oscilloscope display" entry: each choice flips the display and its check
// mark.
class MenuListenerOscSwitch : public direzi::MenuListenerInterface {
public:
  void set_osc_mgr(GuiOscilloMgr& mgr) { _osc_mgr_ptr = &mgr; }
  int do_act() override;

private:
  GuiOscilloMgr* _osc_mgr_ptr = nullptr;
};
