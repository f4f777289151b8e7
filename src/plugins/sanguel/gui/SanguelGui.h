#pragma once
// The frequency shifter's editor: a fixed window (GuiConstants) with its edition's skin, the control
// groups of its eight sections, the meta-control list binding each of the twelve parameters to
// one control and the editor master. Built once by set_default_state; main thread only, except
// set_tempo, which any thread may call: it hands the change over to the editor's timer.

#include <atomic>

#include <SanguelEdition.h>
#include <SanguelSections.h>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/MessageHandlerInterface.h"
#include "direzi/TimerMultiClient.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/EffectGui.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MasterMgr.h"
#include "rezi/MetaControl.h"
#include "rezi/TimeUnit.h"

class SanguelGui : public rezi::EffectGui, public rezi::GraphRscMixin, public rezi::GuiSetupInterface {
public:
  enum { NBR_PIC = sanguel_ed::NBR_PIC, NBR_FONTS = sanguel_ed::NBR_FONTS };
  static const rezi::GraphRscMixinPicRef _pic_ref_arr[NBR_PIC];
  static const char* const _font_ref_arr[NBR_FONTS];
  // The period of the timer that applies what other threads handed over, in seconds.
  static constexpr double TICK_PERIOD = 0.05;

  SanguelGui();
  ~SanguelGui() override;
  SanguelGui(const SanguelGui&) = delete;
  SanguelGui& operator=(const SanguelGui&) = delete;

  void restore() override;
  // Indices outside the parameters are refused and logged.
  void set_param(int index, float norm_value, int priority) override;
  // Hands the change over: the editor's timer (or the next open) shows it on the main thread.
  void set_tempo(float bpm) override;
  void set_control_top_layer_pic(int index, int layer) override;
  rezi::SetupMgr& use_setup_mgr() override { return _info.use_setup_mgr(); }

  // For the sections.
  rezi::MetaControlList& use_mcl() override { return _mcl; }
  direzi::CtrlGroupItem& use_info_cgi() { return _info_cgi; }
  direzi::CtrlGroupItem& use_edit_cgi() { return _edit_cgi; }
  direzi::CtrlGroupItem& use_tempo_cgi() { return _tempo_cgi; }
  direzi::CtrlGroupItem& use_preset_cgi() { return _preset_cgi; }
  direzi::CtrlGroupItem& use_effect_cgi() { return _effect_cgi; }
  direzi::CtrlGroupItem& use_lfo_cgi() { return _lfo_cgi; }
  direzi::CtrlGroupItem& use_env_cgi() { return _env_cgi; }
  direzi::CtrlGroupItem& use_dly_cgi() { return _dly_cgi; }
  void set_main_mgr(rezi::NumParamMgrInterface& mgr, rezi::NumValListenerInterface& listener, int index);
  SANGUEL_GUI_EDITION_SETUPS
  rezi::TimeUnit& get_time_unit() const;
  // The kind of the unit goes to the DSP (its tempo stays the DSP's), then the LFO and delay
  // sections redisplay with the DSP's unit.
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  // A picture of the skin by name, and frame k of the family starting at `first_0`: a name
  // missing from the table or a frame past its end is refused and logged (an empty picture).
  const direzi::Picture& pic(const char* name_0) const { return frame_pic(name_0, 0); }
  const direzi::Picture& frame_pic(const char* first_0, int k) const;
  const direzi::FontInterface& font(int index) const { return *get_font(index); }

  // Applies a tempo change handed over by another thread; main thread.
  void apply_pending_tempo();

  // For the tests.
  GuiInfo& use_info() { return _info; }
  GuiEdit& use_edit() { return _edit; }
  GuiPresets& use_presets() { return _presets; }
  GuiTempo& use_tempo() { return _tempo; }
  GuiEffect& use_effect() { return _effect; }
  GuiLfo& use_lfo() { return _lfo; }
  GuiEnv& use_env() { return _env; }
  GuiDly& use_dly() { return _dly; }

private:
  // The editor's timer client: applies the handed-over tempo at each tick.
  class Tick : public direzi::MessageHandlerInterface {
  public:
    explicit Tick(SanguelGui& gui) : _gui(gui) {}
    int send_message(direzi::MessageInterface&) override {
      _gui.apply_pending_tempo();
      return 0;
    }

  private:
    SanguelGui& _gui;
  };

  void do_open() override;
  void do_opened() override;
  void do_close() override;
  // The preset section's memories, which a restored bank becomes.
  rezi::PresetManager* use_memories() override { return &_presets.use_preset_mgr(); }
  int load() override;
  int build() override;
  // Pushes the control groups into the edition's tree of splits, for build.
  void build_layout();
  void setup_top_layer_pic();
  bool check_index(int index, const char* what_0) const;

  GuiInfo _info;
  GuiEdit _edit;
  GuiPresets _presets;
  GuiTempo _tempo;
  GuiEffect _effect;
  GuiLfo _lfo;
  GuiEnv _env;
  GuiDly _dly;
  direzi::CtrlGroupSplit _root_split{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _row1_split{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _row2_split{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupItem _info_cgi;
  direzi::CtrlGroupItem _edit_cgi;
  direzi::CtrlGroupItem _tempo_cgi;
  direzi::CtrlGroupItem _preset_cgi;
  direzi::CtrlGroupItem _effect_cgi;
  direzi::CtrlGroupItem _lfo_cgi;
  direzi::CtrlGroupItem _env_cgi;
  direzi::CtrlGroupItem _dly_cgi;
  direzi::BackgroundItem _bkg_item;
  rezi::MetaControlList _mcl;
  rezi::MasterMgr _master_mgr;
  std::atomic<bool> _tempo_pending{false};
  Tick _tick{*this};
  direzi::TimerMultiClient _timer;
};
