#pragma once
// The modulation-block pane, in the expert area: the six knobs and the activity LED of one of
// the six modulation blocks (source, envelope-follower attack, hold and release, event
// generator sensitivity and density), with six block selectors whose LEDs light while the
// block's envelope-follower or event channel is active. Also the look and place of every
// block parameter's name, value and unit boxes (and the routing flags').
//
// The DSP's channel containers report activity changes on the audio thread: their watcher only
// raises an atomic flag, and a 10 ms poll of the window's timer (installed at open, removed at
// close) sets the selectors' LEDs on the main thread.

#include <BlockParamMgr.h>
#include <GuiPart.h>
#include <GuiTimer.h>

#include "basic/SharedPtr.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/Diode.h"
#include "direzi/Knob.h"
#include "direzi/LedButton.h"
#include "direzi/TextBox.h"
#include "rezi/ModParamMgr.h"
#include "rezi/NotificationFlag.h"

#include <array>
#include <atomic>
#include <vector>

namespace fourbrine {
class EventGeneratorState;
class FourbrineDsp;
}  // namespace fourbrine
namespace rezi {
template <int N>
class ModChannelContainer;
class TimeUnit;
}  // namespace rezi

class GuiModBlock;

// The source knob of a block: every value change (user, preset or automation) fades the knobs
// a MIDI source does not use.
class BlockSrcCtrlListener : public BlockParamCtrlListener {
public:
  void set_gui_mod_block(GuiModBlock& pane, int block) {
    _pane_ptr = &pane;
    _block = block;
  }
  double change_num_val(double val, int priority) override;

private:
  GuiModBlock* _pane_ptr = nullptr;
  int _block = -1;
};

// A selector: a click shows its block and always leaves it selected.
class BlockSelListener : public direzi::DefaultEventListener {
public:
  void set_number(int block) { _block = block; }
  void set_gui_mod_block(GuiModBlock& pane) { _pane_ptr = &pane; }
  double change_num_val_user(double val, int priority) override;

private:
  int _block = -1;
  GuiModBlock* _pane_ptr = nullptr;
};

// The activity LED follows the block's event generator at the LED's refresh tick (custom event
// 2); a latched event lights it once, and a steady state draws nothing new.
class EgActivityLedListener : public direzi::DefaultEventListener {
public:
  void set_eg_state(fourbrine::EventGeneratorState& state) { _state_ptr = &state; }
  void send_custom_event(long type, void* data_ptr) override;
  bool is_lit() const { return _lit_flag; }

private:
  fourbrine::EventGeneratorState* _state_ptr = nullptr;
  bool _lit_flag = false;
};

// The channel containers' watcher. notify may run on the audio thread: it only raises the flag.
class BlockActivityNotification : public rezi::NotifiedInterface {
public:
  void set_gui_mod_block(GuiModBlock& pane) { _pane_ptr = &pane; }
  void notify(rezi::NotifierInterface&) override { _raised.store(true, std::memory_order_release); }
  // Main thread: lowers the flag and tells whether it was raised.
  bool take() { return rezi::take_raised(_raised); }

private:
  GuiModBlock* _pane_ptr = nullptr;
  std::atomic<bool> _raised{false};
};

// The envelope-follower and ADSR source controls of the main-parameter editors: a user's choice
// of a block brings it into the pane; automation does not.
class ModSrcCtrlListener : public rezi::ModParamCtrlListener {
public:
  void set_gui_mod_block(GuiModBlock& pane) { _pane_ptr = &pane; }
  double change_num_val_user(double val, int priority) override;

private:
  GuiModBlock* _pane_ptr = nullptr;
};

class GuiModBlock : public GuiPart {
public:
  static constexpr int NBR_BLOCKS = 6;
  static constexpr int NBR_SLOTS = 6;
  static constexpr int FIRST_PARAM = 130;
  static constexpr int NBR_SOURCES = 8;
  // Sources from this index on are MIDI ones.
  static constexpr int FIRST_MIDI_SRC = 6;
  static constexpr float ACTIVITY_POLL_PERIOD = 0.01f;

  // The edition's layout constants.
#include <GuiModBlockEdition.h>
  // The knob drag height of the source knobs, in pixels.
  static const int SRC_CTRL_HEIGHT = 96;

  GuiModBlock();

  int init(FourbrineGui& gui);
  int build();
  void restore() {}
  void change_time_unit(const rezi::TimeUnit& unit);
  void show(bool show_flag);
  void show_module(int block);
  void check_modules_activity();
  void set_module_transparent(int block, bool fade_flag);
  // Installs the watcher in both containers and starts the poll; close takes both back (the
  // window closes before the DSP goes).
  void open_pane();
  void close_pane();

  void setup_name_tb(basic::SharedPtr<direzi::TextBox> tb);
  void setup_val_tb(basic::SharedPtr<direzi::TextBox> tb);
  void setup_unit_tb(basic::SharedPtr<direzi::TextBox> tb);

  // Block index of a source control's normalised value over the six blocks, 0..5.
  static int block_of_source_val(double val);

  // For the tests.
  int get_cur_block() const { return _cur_block; }
  bool is_shown() const { return _shown_flag; }
  direzi::Knob& use_knob(int block, int slot) { return _combo_arr[std::size_t(block)]._slot_arr[std::size_t(slot)]._ctrl; }
  BlockParamMgr& use_mgr(int block, int slot) { return _combo_arr[std::size_t(block)]._slot_arr[std::size_t(slot)]._mgr; }
  direzi::LedButton& use_sel(int block) { return _combo_arr[std::size_t(block)]._sel; }
  direzi::Diode& use_led(int block) { return _combo_arr[std::size_t(block)]._led; }
  EgActivityLedListener& use_led_listener(int block) { return _combo_arr[std::size_t(block)]._led_listener; }
  BlockActivityNotification& use_activity() { return _activity; }
  int get_poll_timer_id() const { return _poll.get_timer_id(); }

private:
  class ActivityPoll : public GuiTimer {
  public:
    void set_pane(GuiModBlock& pane) { _pane_ptr = &pane; }

  protected:
    void tick() override;

  private:
    GuiModBlock* _pane_ptr = nullptr;
  };

  struct Slot {
    BlockParamMgr _mgr;
    BlockParamCtrlListener* _listener_ptr = nullptr;
    direzi::Knob _ctrl;
    basic::SharedPtr<direzi::TextBox> _tb_name;
    basic::SharedPtr<direzi::TextBox> _tb_val;
    basic::SharedPtr<direzi::TextBox> _tb_unit;
  };

  struct BlockCombo {
    BlockCombo();
    static const double* const _ef_time_notch_list;
    BlockSrcCtrlListener _src_listener;
    std::array<BlockTimeCtrlListener, 3> _time_listener_arr;
    std::array<BlockParamCtrlListener, 2> _eg_listener_arr;
    std::array<Slot, NBR_SLOTS> _slot_arr;
    direzi::Diode _led;
    EgActivityLedListener _led_listener;
    direzi::LedButton _sel;
    BlockSelListener _sel_listener;
  };

  void setup_tb(direzi::TextBox& tb, int x, int y, int w, int h, bool edit_flag, int justification,
                const char* legend_0);
  void setup_sel_ctrl(int block);
  // What both editions' builds do once the edition gave every block knob its look (the DSP is
  // there): binds the knobs, the LEDs and the selectors and shows block 0.
  void build_blocks(fourbrine::FourbrineDsp& dsp);
  void do_show_cur_module(bool show_flag);

  int _first_param = -1;
  std::array<BlockCombo, NBR_BLOCKS> _combo_arr;
  rezi::ModChannelContainer<NBR_BLOCKS>* _ef_chn_ptr = nullptr;
  rezi::ModChannelContainer<NBR_BLOCKS>* _eg_chn_ptr = nullptr;
  int _cur_block = -1;
  bool _shown_flag = false;
  bool _watching_flag = false;
  BlockActivityNotification _activity;
  std::vector<double> _src_notch_arr;
  ActivityPoll _poll;
};
