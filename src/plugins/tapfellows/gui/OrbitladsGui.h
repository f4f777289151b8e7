#pragma once
// The tap delay's first-edition editor: a fixed window of 700 x 700 pixels with its skin, the
// background and control-group trees, the meta-control list binding each of the 121 parameters
// to one control, and the sections (four taps, two delay lines, the miscellaneous section and
// the parameter editor). The second delay line's row shows its controls or an empty panel as
// the Flags parameter says. Built once by set_default_state; GUI thread only, except set_tempo,
// which only raises a flag for the idle timer.

#include <atomic>
#include <memory>

#include "direzi/BackgroundItem.h"
#include "direzi/BackgroundSplit.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "direzi/PushButton.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/GuiInterface.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/MetaControl.h"
#include "rezi/SetupMgr.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/gui/EditorListeners.h"
#include "tapfellows/gui/GuiSections.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace direzi {
class Knob;
}

class OrbitladsGui : public rezi::GuiInterface, public rezi::GuiSetupInterface, public rezi::GraphRscMixin {
public:
  enum { NBR_PIC = 91, NBR_FONTS = 1, NBR_TAPS = 4, NBR_LINES = 2, W = 700, H = 700 };
  enum { BG_TOP_H = 150, BG_DELAY_H = 232, BG_MAIN_H = 86 };

  OrbitladsGui();
  ~OrbitladsGui() override;
  OrbitladsGui(const OrbitladsGui&) = delete;
  OrbitladsGui& operator=(const OrbitladsGui&) = delete;

  // Throws std::runtime_error "OrbitladsGui::init() : Cannot initialize GUI." when a picture or
  // the font cannot be read.
  int init() override;
  // Builds the editor once; later calls do nothing.
  void set_default_state() override;
  void restore() override { _misc.restore(); }
  rezi::HostGuiInterface* get_host() const override { return _host_ptr; }
  void set_host(rezi::HostGuiInterface& host) override { _host_ptr = &host; }
  rezi::DspInterface* get_dsp() const override { return _dsp_ptr; }
  void set_dsp(rezi::DspInterface& dsp) override;
  void set_msg_mgr_ptr(void* msg_mgr) override { _window_ptr = msg_mgr; }
  void* get_msg_mgr_ptr() const override { return _window_ptr; }
  void get_max_window_size(int& width, int& height) const override;
  void get_window_size(int& width, int& height) const override { get_max_window_size(width, height); }
  int open(void* parent_view) override;
  int close() override;
  // Indexes outside the parameters are ignored.
  void set_param(int index, float norm_value, int priority) override;
  void set_hidden_param(int, float) override {}
  void update_bank(const rezi::BankManager&) override {}
  // May come from the render path: only notes the change; the idle timer shows it.
  void set_tempo(float bpm) override;
  void idle() override;
  // Indexes outside the parameters and layers outside 0..2 are ignored.
  void set_control_top_layer_pic(int index, int layer) override;
  rezi::SetupMgr& use_setup_mgr() override { return _setup_mgr; }

  // For the sections, editors and listeners. A name or an index outside the table is logged
  // and gives an empty picture.
  const direzi::Picture& get_pic(const char* name_0) const;
  const direzi::Picture& get_pic(long index) const;
  using rezi::GraphRscMixin::get_pic_index;
  const direzi::FontInterface* font(long index) const { return get_font(index); }
  rezi::MetaControlList& use_mcl() { return _mcl; }
  FlagListener& use_flag_listener() { return _flag_listener; }
  direzi::CtrlGroupSplit& use_mid_cg_split() { return _cg_main_row; }
  direzi::CtrlGroupSplit& use_center_cg_split() { return _cg_main_column; }
  direzi::BackgroundSplit& use_main_bg_split() { return _bkg_root; }
  GuiParam& use_gui_param() { return _param; }
  void setup_kn_01(direzi::Knob& knob, double start, double range) const;
  void setup_kn_02(direzi::Knob& knob) const;
  // A text box in font 0, centred on its position, showing "1234567" until a value is written.
  void setup_text_box(direzi::TextBox& tb, const tapfellows_skin::Box& b, long colour, const char* legend_0,
                      bool editable) const;
  void set_nbr_delays(int n);
  // Asks the window to redraw a zone, in window coordinates.
  void invalidate_rect(const direzi::Rect& zone);
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  void clear_selection(const direzi::ControlInterface* keep);
  static bool is_lfo_type_param(int index);
  static int get_param_zone(int index);

  // For the tests.
  bool is_built() const { return _built_flag; }
  bool is_opened() const { return _opened_flag; }
  GuiTapUnit& use_tap(int t) { return _tap_arr[t]; }
  GuiDelayLine& use_line(int l) { return _line_arr[l]; }
  GuiMisc& use_misc() { return _misc; }
  direzi::CtrlGroupSplit& use_cg_root() { return _cg_root; }
  direzi::PushButton& use_setup_button() { return _setup_button; }

private:
  struct KnobSetup;
  void setup_knob(direzi::Knob& knob, const KnobSetup& k) const;
  int build();
  void setup_top_layer_pic();

  GuiTapUnit _tap_arr[NBR_TAPS];
  GuiDelayLine _line_arr[NBR_LINES];
  GuiMisc _misc;
  GuiParam _param;
  bool _opened_flag = false;
  rezi::HostGuiInterface* _host_ptr = nullptr;
  rezi::DspInterface* _dsp_ptr = nullptr;
  void* _window_ptr = nullptr;
  direzi::CtrlGroupSplit _cg_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::CtrlGroupSplit _cg_first_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_tap_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_main_row{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupSplit _cg_main_column{direzi::SPTreeSplit::Type_HORIZONTAL};
  direzi::CtrlGroupItem _cg_top;
  direzi::BackgroundSplit _bkg_root{direzi::SPTreeSplit::Type_VERTICAL};
  direzi::BackgroundItem _bkg_top;
  direzi::BackgroundItem _bkg_delay1;
  direzi::BackgroundItem _bkg_main;
  direzi::BackgroundItem _bkg_nodelay2;
  direzi::BackgroundItem _bkg_delay2;
  direzi::ControlInterface _flags_ctrl;
  FlagListener _flag_listener;
  rezi::MetaControlList _mcl;
  rezi::SetupMgr _setup_mgr{true, true};
  direzi::PushButton _setup_button;
  WebSiteJump _web_site_jump;
  int _nbr_param = 0;
  int _width = W;
  int _height = H;
  bool _built_flag = false;
  // Raised by set_tempo, taken by idle.
  std::atomic<bool> _tempo_pending{false};
};
