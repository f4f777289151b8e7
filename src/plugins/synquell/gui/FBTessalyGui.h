#pragma once
// The instrument's GUI object: the editor window (965 by 565 pixels in the first edition, 607 by
// 631 in the standard edition), built once from the GUI data aggregate, opened and closed inside
// a host view any number of times. It owns the aggregate (made when an editor first opens), the
// links the instance needs without an editor (made with the object), the toolkit window and the
// host bridge the adapter hands it, loads the skin, runs the two shared timers, switches the
// DSP's metering with the editor and shows host and DSP values on the controls. Sections and
// panes reach each other through its use_ accessors.
//
// Threads: every operation belongs to the host's main thread. A host or DSP call made on
// another thread (a render-thread tempo change or bank update, a hidden-parameter change made
// by the DSP) is only recorded, without lock or allocation; the main thread applies it at its
// next idle drain, fast tick or open.
//
// Both editions share this class and its operations; what differs is defined in the edition's
// own files: the skin table in FBTessalyGuiSkin.cpp, the window size, the sections that only one
// edition builds and which band meters it reads in FBTessalyGuiEdition.cpp.

#include <atomic>
#include <memory>
#include <string>

#include <FbtGuiSkin.h>
#include <GuiConstants.h>
#include "basic/LockFreeBuffer.h"
#include "rezi/BankManager.h"
#include "rezi/GraphRscMixin.h"
#include "rezi/GuiInterface.h"
#include "rezi/GuiSetupInterface.h"
#include <SampleFileCheck.h>
#include "zolt/sys/CreatorThread.h"

namespace direzi {
class MenuList;
class TimerMultiClient;
class WindowInterface;
}  // namespace direzi

namespace rezi {
class FreqUnit;
class HPGuiCmd;
class MainParamCtrlListener;
class MetaControlList;
class MidiGuiKeyboardMgr;
class ModParamMgr;
class TimeUnit;
}  // namespace rezi

class FBTessalyDsp;
class FBTessalyGuiData;
class FBTessalyGuiLinks;
class FbtGuiCtrlSetup;
class FbtGuiLayout;
class FbtHPGuiMgr;
class FbtMainParamMgr;
class FbtPresetMgr;
class GuiEdit;
class GuiLfo;
class GuiMidi;
class GuiModAdsr;
class GuiOscilloMgr;
class GuiPane;
class PaneMgrInterface;
class PendingParamSlots;
class SplProcGuiInterface;

class FBTessalyGui : public rezi::GuiInterface, public rezi::GuiSetupInterface, public rezi::GraphRscMixin {
public:
  // The edition's skin table (FBTessalyGuiSkin.cpp): pictures in load order, then fonts 0 and 1.
  static constexpr int NBR_PIC = FbtGuiSkin::NBR_PIC;
  static constexpr int NBR_FONT = FbtGuiSkin::NBR_FONT;
  static const rezi::GraphRscMixinPicRef _pic_ref_arr[NBR_PIC];
  static const char* const _font_ref_arr_0[NBR_FONT];
  // The edition's window size, which is also its largest.
  static const int WINDOW_W;
  static const int WINDOW_H;
  // Whether the edition's band meters read the bands' input (tap-delay) detectors.
  static const bool BAND_INPUT_METERS;
  static const double _lfo_per_notch_list[31];
  static const double _adsr_time_notch_list[36];

  // Sample file choice and check (SampleFileCheck).
  static std::string select_sample_file() { return SampleFileCheck::select_file(); }
  static int check_sample_format(const char* path_0, int& channel) {
    return SampleFileCheck::check_format(path_0, channel);
  }

  FBTessalyGui();
  ~FBTessalyGui() override;
  FBTessalyGui(const FBTessalyGui&) = delete;
  FBTessalyGui& operator=(const FBTessalyGui&) = delete;

  // rezi::GuiInterface
  int init() override;
  void set_default_state() override;
  void restore() override;
  rezi::HostGuiInterface* get_host() const override { return _host_ptr; }
  void set_host(rezi::HostGuiInterface& host) override;
  rezi::DspInterface* get_dsp() const override { return _dsp_ptr; }
  void set_dsp(rezi::DspInterface& dsp) override;
  void set_msg_mgr_ptr(void* msg_mgr) override;
  void* get_msg_mgr_ptr() const override { return _msg_mgr_ptr; }
  void get_max_window_size(int& width, int& height) const override;
  void get_window_size(int& width, int& height) const override { get_max_window_size(width, height); }
  int open(void* parent_view) override;
  int close() override;
  void set_param(int index, float norm_value, int priority) override;
  void set_hidden_param(int, float) override {}
  void update_bank(const rezi::BankManager& bank) override;
  void set_tempo(float bpm) override;
  void set_control_top_layer_pic(int index, int pic) override;
  void idle() override { drain_pending(); }

  // rezi::GuiSetupInterface: the setup menu (the information section fills it), which the
  // adapter reaches right after creating the object.
  rezi::SetupMgr& use_setup_mgr() override;

  // The skin (its pictures' headers, then its fonts) as the first opening loads it (init only
  // looks at its files), -1 instead of throwing.
  int load();
  int build();
  // Builds the control tree once, on the main thread, and shows the values of now on it; 0, or
  // -1 when the skin or an earlier build failed. open() calls it.
  int ensure_built();
  bool is_built() const { return _built_flag; }
  bool is_open() const { return _open_flag; }

  // Applies what other threads recorded; main thread (also run by open and the fast timer).
  void drain_pending();

  FBTessalyDsp& use_dsp();
  direzi::WindowInterface* use_window() const { return _msg_mgr_ptr; }
  rezi::TimeUnit& get_time_unit() const;
  rezi::FreqUnit& get_freq_unit() const;
  void change_time_unit(const rezi::TimeUnit& unit);
  void change_time_unit();
  void change_freq_unit(const rezi::FreqUnit& unit);
  void change_freq_unit();
  void notify_delay_link(bool flag);
  void notify_freq_link(bool flag);
  void notify_band_path_changed();
  // Whether the selected parameter is modulated, for the effect section's panes.
  void notify_param_modulated(bool flag);

  bool is_ui_level_expert() const { return _ui_level_expert_flag; }
  void set_ui_level_expert(bool flag);
  void read_expert_mode();
  void write_expert_mode() const;

  // Main-parameter editor wiring (FBTessalyGuiWiring.cpp).
  void setup_main_param(FbtMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index);
  void set_main_mgr(FbtMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index);
  void set_main_mgr_mod(FbtMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index);
  void setup_main_param_lfo(FbtMainParamMgr& mgr, int amp, int per, int type, int sh, int smooth, int resync);
  void setup_main_param_adsr(FbtMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl, int rls,
                             int velo);
  void setup_main_param_midi(FbtMainParamMgr& mgr, int index);
  void setup_mod_param_midi(rezi::ModParamMgr& mgr, int index);
  void setup_main_fbt_param(FbtMainParamMgr& mgr, int index);

  // Accessors to the aggregate's parts, which exist once an editor first opened (ensure_built);
  // those of the links (the hidden-parameter manager and command, the sample status, the setup
  // menu) from the object's creation on.
  FBTessalyGuiData& use_data() { return *_data_ptr; }
  FBTessalyGuiLinks& use_links() { return *_links_ptr; }
  FbtGuiCtrlSetup& use_ctrl_setup();
  FbtGuiLayout& use_gui_layout();
  rezi::MetaControlList& use_mcl();
  FbtHPGuiMgr& use_hp_gui_mgr();
  rezi::HPGuiCmd& use_hp_gui_cmd();
  direzi::TimerMultiClient& use_timer_multi_client_slow();
  direzi::TimerMultiClient& use_timer_multi_client_fast();
  FbtPresetMgr& use_preset_mgr();
  GuiOscilloMgr& use_oscillo_mgr();
  SplProcGuiInterface& use_spl_proc_gui();
  PaneMgrInterface& use_pane_mgr();
  GuiPane& use_gui_pane();
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr();
  direzi::MenuList& use_tessaly_menu_list();
  GuiEdit& use_gui_edit();
  GuiLfo& use_gui_lfo();
  GuiModAdsr& use_gui_adsr();
  GuiMidi& use_gui_midi();

  // The thread that created the GUI object: the host's main thread.
  bool on_main_thread() const { return _main_thread.is_current(); }

private:
  // The sections that one edition alone initialises and builds, in build()'s order.
  int init_edition_sections();
  int build_edition_sections();
  void set_metering(bool flag);
  void refresh_all_controls();

  rezi::HostGuiInterface* _host_ptr = nullptr;
  rezi::DspInterface* _dsp_ptr = nullptr;
  direzi::WindowInterface* _msg_mgr_ptr = nullptr;
  std::unique_ptr<FBTessalyGuiLinks> _links_ptr;
  std::unique_ptr<FBTessalyGuiData> _data_ptr;  // made by ensure_built
  int _nbr_param = 0;
  int _width = WINDOW_W;
  int _height = WINDOW_H;
  bool _built_flag = false;
  bool _build_failed_flag = false;  // a half-built aggregate is never built again
  bool _skin_failed_flag = false;   // init found the skin incomplete, or the first build could not load it
  bool _ui_level_expert_flag = false;
  bool _open_flag = false;
  zolt::sys::CreatorThread _main_thread;
  std::unique_ptr<PendingParamSlots> _pending_params;  // host values from other threads
  std::atomic<bool> _tempo_pending{false};
  std::unique_ptr<basic::LockFreeBuffer<rezi::BankManager>> _bank_pending;
};
