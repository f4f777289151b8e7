/*
 * Runs six parameter blocks that share one area of the window: the knobs of all blocks exist at
 * once, but only the current block's are put in the expert group. init makes the boxes and
 * parameter links, build_blocks then binds knobs, LEDs and selectors, and show_module swaps blocks
 * through do_show_cur_module, which acts on _cur_block. Between open_pane and close_pane, activity
 * raised by the channel containers reaches the selectors through the poll's tick.
 */
#include <GuiModBlock.h>

#include <FourbrineGui.h>
#include <GuiConstants.h>
#include <GuiEdit.h>

#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"
#include "fourbrine/EventGeneratorUnit.h"
#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/ModulationStage.h"
#include "rezi/MetaControl.h"
#include "rezi/ModChannelContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Rounds the normalised value to the nearest of the eight sources: 0.8 gives floor(5.6 + 0.5) = 6,
// a MIDI source, so the knobs fade; 0.7 gives floor(4.9 + 0.5) = 5 and they stay opaque.
double BlockSrcCtrlListener::change_num_val(double val, int priority) {
  BlockParamCtrlListener::change_num_val(val, priority);
  const int src = int(std::floor(val * (GuiModBlock::NBR_SOURCES - 1) + 0.5));
  if (_pane_ptr != nullptr) _pane_ptr->set_module_transparent(_block, src >= GuiModBlock::FIRST_MIDI_SRC);
  return val;
}

// Returns 1.0 whatever value the click carried, so a click on the selector of the block already
// shown cannot switch it off.
double BlockSelListener::change_num_val_user(double, int) {
  if (_pane_ptr != nullptr) _pane_ptr->show_module(_block);
  return 1.0;
}

void EgActivityLedListener::send_custom_event(long type, void*) {
  if (type != 2 || _state_ptr == nullptr) return;
  const bool lit = _state_ptr->get_state() == fourbrine::EventGeneratorState::State_ON;
  // Without this test each refresh tick would restart the animation of an unchanged LED.
  if (lit == _lit_flag) return;
  if (auto* led = dynamic_cast<direzi::Diode*>(use_ci())) {
    led->start_anim();
    led->set_val_user(lit ? 1.0 : 0.0, 200);
  }
  _lit_flag = lit;
}

// Overrides the user path alone, and picks the block from the value the base class returns rather
// than from the raw one.
double ModSrcCtrlListener::change_num_val_user(double val, int priority) {
  const double r = rezi::ModParamCtrlListener::change_num_val_user(val, priority);
  if (_pane_ptr != nullptr) _pane_ptr->show_module(GuiModBlock::block_of_source_val(r));
  return r;
}

// Rounds to the nearest of six steps: 0.5 gives floor(2.5 + 0.5) = 3.
int GuiModBlock::block_of_source_val(double val) {
  const double b = std::floor(val * (NBR_BLOCKS - 1) + 0.5);
  // A NaN or an out-of-range value still names a block.
  if (!(b >= 0)) return 0;
  // The clamp comes before the cast, because converting a double beyond the int range is
  // undefined.
  return int(std::min(b, double(NBR_BLOCKS - 1)));
}

const double* const GuiModBlock::BlockCombo::_ef_time_notch_list = block_time_notch_list;

// Slot order is fixed here: 0 source, 1 to 3 times, 4 and 5 event generator. The slots point at
// listeners inside the same object, so a copied or moved combo would still refer to the old one's
// listeners.
GuiModBlock::BlockCombo::BlockCombo()
    : _time_listener_arr{BlockTimeCtrlListener(_ef_time_notch_list, BLOCK_TIME_NOTCH_NBR),
                         BlockTimeCtrlListener(_ef_time_notch_list, BLOCK_TIME_NOTCH_NBR),
                         BlockTimeCtrlListener(_ef_time_notch_list, BLOCK_TIME_NOTCH_NBR)} {
  _slot_arr[0]._listener_ptr = &_src_listener;
  for (int j = 0; j < 3; ++j) _slot_arr[std::size_t(1 + j)]._listener_ptr = &_time_listener_arr[std::size_t(j)];
  for (int j = 0; j < 2; ++j) _slot_arr[std::size_t(4 + j)]._listener_ptr = &_eg_listener_arr[std::size_t(j)];
}

// Notches are k/7 worked out in float and then widened; the rounding in BlockSrcCtrlListener
// absorbs the small difference from the exact fraction.
GuiModBlock::GuiModBlock() {
  for (int k = 0; k < NBR_SOURCES; ++k) _src_notch_arr.push_back(double(float(k) / float(NBR_SOURCES - 1)));
}

int GuiModBlock::init(FourbrineGui& gui) {
  _first_param = FIRST_PARAM;
  set_gui(gui);
  _activity.set_gui_mod_block(*this);
  _poll.init(gui);
  _poll.set_pane(*this);
  for (int k = 0; k < NBR_BLOCKS; ++k) {
    BlockCombo& combo = _combo_arr[std::size_t(k)];
    for (int j = 0; j < NBR_SLOTS; ++j) {
      Slot& s = combo._slot_arr[std::size_t(j)];
      s._ctrl.set_listener(s._listener_ptr);
      s._tb_name = basic::SharedPtr<direzi::TextBox>(new direzi::TextBox);
      s._tb_val = basic::SharedPtr<direzi::TextBox>(new direzi::TextBox);
      s._tb_unit = basic::SharedPtr<direzi::TextBox>(new direzi::TextBox);
      // Parameters run block by block, six apart: block 2, slot 3 is 130 + 12 + 3 = 145, and the
      // last one is 165. build_blocks must use the same formula.
      gui.set_block_mgr(s._mgr, *s._listener_ptr, s._tb_name, s._tb_val, s._tb_unit,
                        _first_param + NBR_SLOTS * k + j);
    }
  }
  return 0;
}

// Needs init first, for the window object, the listeners on the knobs and _first_param. It also
// stores the channel containers, without which open_pane and check_modules_activity return at
// once.
void GuiModBlock::build_blocks(fourbrine::FourbrineDsp& dsp) {
  rezi::MetaControlList& mcl = use_gui()->use_mcl();
  fourbrine::ModulationStage& stage = dsp.use_mod_stage();
  _ef_chn_ptr = &stage.use_ef_channels();
  _eg_chn_ptr = &stage.use_event_channels();
  // Rows follow the slot order set in BlockCombo's constructor.
  static const int pos_arr[NBR_SLOTS][2] = {{SRC_CTRL_X, SRC_CTRL_Y},       {EF_ATK_CTRL_X, EF_ATK_CTRL_Y},
                                            {EF_SUS_CTRL_X, EF_SUS_CTRL_Y},   {EF_RLS_CTRL_X, EF_RLS_CTRL_Y},
                                            {EG_SENS_CTRL_X, EG_SENS_CTRL_Y}, {EG_DENS_CTRL_X, EG_DENS_CTRL_Y}};
  for (int n = 0; n < NBR_BLOCKS; ++n) {
    BlockCombo& combo = _combo_arr[std::size_t(n)];
    for (int j = 0; j < NBR_SLOTS; ++j) {
      Slot& s = combo._slot_arr[std::size_t(j)];
      if (j == 0) {
        s._ctrl.set_notch_list(_src_notch_arr);
        s._ctrl.set_height(SRC_CTRL_HEIGHT);
        combo._src_listener.set_gui_mod_block(*this, n);
      }
      s._ctrl.set_rel_coord(direzi::Coord2D(pos_arr[j][0], pos_arr[j][1]));
      const int index = _first_param + NBR_SLOTS * n + j;
      // The unsigned cast turns a negative index into a huge one, so a single comparison covers
      // both ends; a knob with no matching entry stays unconnected.
      if (std::uint64_t(index) < mcl.size()) mcl[std::uint64_t(index)].connect(s._ctrl, *s._listener_ptr);
    }
    use_gui()->setup_activity_led(combo._led);
    combo._led.set_rel_coord(direzi::Coord2D(EG_LED_CTRL_X, EG_LED_CTRL_Y));
    combo._led_listener.set_eg_state(stage.use_block_unit(n).use_event_gen().use_state());
    combo._led.set_listener(&combo._led_listener);
    combo._sel_listener.set_number(n);
    combo._sel_listener.set_gui_mod_block(*this);
    setup_sel_ctrl(n);
    combo._sel.set_listener(&combo._sel_listener);
  }
  // show does nothing while no block is current, so a block is chosen first; with the pane still
  // hidden, that call puts no knobs in the group, and show then adds them.
  show_module(0);
  show(true);
  check_modules_activity();
}

// Even blocks go down the first column and odd ones down the second: block 3 lands at x 33, y 19 +
// 19 = 38 with picture 15, block 4 at x 17, y 11 + 38 = 49 with picture 16.
void GuiModBlock::setup_sel_ctrl(int n) {
  direzi::LedButton& sel = _combo_arr[std::size_t(n)]._sel;
  use_gui()->setup_lb(sel, SEL_LB_FIRST + n);
  const int x = (n % 2 == 0) ? SEL_CTRL_X_COL_1 : SEL_CTRL_X_COL_2;
  const int y = (n % 2 == 0) ? SEL_CTRL_Y_COL_1 + (n / 2) * EG_SEL_DIST_Y : SEL_CTRL_Y_COL_2 + ((n - 1) / 2) * EG_SEL_DIST_Y;
  sel.set_rel_coord(direzi::Coord2D(x, y));
}

// Hidden blocks are updated too, so a block brought up later already has the new unit.
void GuiModBlock::change_time_unit(const rezi::TimeUnit& unit) {
  for (BlockCombo& combo : _combo_arr) {
    for (BlockTimeCtrlListener& l : combo._time_listener_arr) l.change_time_unit(unit);
  }
}

// An index out of range is ignored. On a hidden pane only the current index and the selectors
// change; the knobs enter the group when show runs.
void GuiModBlock::show_module(int n) {
  if (n < 0 || n >= NBR_BLOCKS || use_gui() == nullptr) return;
  if (n == _cur_block) {
    _combo_arr[std::size_t(n)]._sel.set_val_auto(1.0, 200);
    return;
  }
  // The old block must leave before _cur_block moves, since do_show_cur_module takes its block
  // from that field.
  if (_cur_block >= 0) {
    if (_shown_flag) do_show_cur_module(false);
    _combo_arr[std::size_t(_cur_block)]._sel.set_val_auto(0.0, 200);
  }
  _cur_block = n;
  if (_shown_flag) do_show_cur_module(true);
  BlockCombo& combo = _combo_arr[std::size_t(n)];
  combo._sel.set_val_auto(1.0, 200);
  for (Slot& s : combo._slot_arr) s._ctrl.refresh_display();
  combo._led.refresh_display();
  use_gui()->use_expert_cgi()->invalidate_all();
}

// Needs a valid _cur_block, which the callers check.
void GuiModBlock::do_show_cur_module(bool show_flag) {
  direzi::CtrlGroupItem& group = *use_gui()->use_expert_cgi();
  BlockCombo& combo = _combo_arr[std::size_t(_cur_block)];
  if (show_flag) {
    for (Slot& s : combo._slot_arr) group.push_back(s._ctrl);
    group.push_back(combo._led);
    group.refresh_child_coord();
    // Attack first, then source: the source ends selected, its boxes in the group, even when it
    // already was the current block parameter.
    combo._slot_arr[1]._ctrl.activate();
    combo._slot_arr[0]._ctrl.activate();
    return;
  }
  // Which slot's boxes are in the group depends on the knob last activated, so the boxes of all
  // six slots are taken out.
  for (Slot& s : combo._slot_arr) {
    group.erase(s._ctrl);
    for (direzi::TextBox* tb : {s._tb_name.get(), s._tb_val.get(), s._tb_unit.get()}) {
      if (tb != nullptr) group.erase(*tb);
    }
  }
  group.erase(combo._led);
}

void GuiModBlock::show(bool show_flag) {
  if (_cur_block < 0 || show_flag == _shown_flag) return;
  _shown_flag = show_flag;
  do_show_cur_module(show_flag);
  direzi::CtrlGroupItem& group = *use_gui()->use_expert_cgi();
  // Selectors are handled here and not with the module, because all six stay in place when the
  // current block changes.
  for (BlockCombo& combo : _combo_arr) {
    if (show_flag) {
      group.push_back(combo._sel);
    } else {
      group.erase(combo._sel);
    }
  }
  if (show_flag) group.refresh_child_coord();
  group.invalidate_all();
}

// A block counts as active when either of its two channels is. Activity sets the button's state
// while selection sets its value, so the two are shown independently.
void GuiModBlock::check_modules_activity() {
  if (_ef_chn_ptr == nullptr || _eg_chn_ptr == nullptr) return;
  for (int k = 0; k < NBR_BLOCKS; ++k) {
    const bool active = _ef_chn_ptr->use_channel(k).get_status() || _eg_chn_ptr->use_channel(k).get_status();
    _combo_arr[std::size_t(k)]._sel.set_state(active ? direzi::LedButton::State_ON : 0);
  }
}

void GuiModBlock::set_module_transparent(int block, bool fade_flag) {
  if (block < 0 || block >= NBR_BLOCKS) return;
  // Starts at slot 2: source and attack keep full opacity, while hold, release, sensitivity and
  // density drop to a quarter. Only the look changes here.
  for (int j = 2; j < NBR_SLOTS; ++j) _combo_arr[std::size_t(block)]._slot_arr[std::size_t(j)]._ctrl.set_transparency(fade_flag ? 0.25f : 1.0f);
}

// The watchers go in first, then the flag is lowered and the channels are read. A change arriving
// during the read raises the flag again and is picked up by the next tick; lowering it after the
// read could lose that change.
void GuiModBlock::open_pane() {
  if (_ef_chn_ptr == nullptr || _eg_chn_ptr == nullptr) return;
  _ef_chn_ptr->set_activity_watcher(&_activity);
  _eg_chn_ptr->set_activity_watcher(&_activity);
  _watching_flag = true;
  // What changed while closed.
  _activity.take();
  check_modules_activity();
  _poll.start_refresh(ACTIVITY_POLL_PERIOD);
}

// May be called twice or without an open. _watching_flag is set only after both container pointers
// were found non-null, so they need no test here.
void GuiModBlock::close_pane() {
  _poll.stop_refresh();
  if (!_watching_flag) return;
  _ef_chn_ptr->set_activity_watcher(nullptr);
  _eg_chn_ptr->set_activity_watcher(nullptr);
  _watching_flag = false;
}

// Several changes between two ticks cost one check, as take lowers the flag for all of them.
void GuiModBlock::ActivityPoll::tick() {
  if (_pane_ptr != nullptr && _pane_ptr->use_activity().take()) _pane_ptr->check_modules_activity();
}

void GuiModBlock::setup_tb(direzi::TextBox& tb, int x, int y, int w, int h, bool edit_flag, int justification,
                           const char* legend_0) {
  GuiEdit::setup_tb(*use_gui(), tb, x, y, w, h, FONT_COLOR, "1234567", edit_flag);
  tb.set_justification(direzi::TextFrame::Justification(justification));
  tb.set_legend(legend_0);
}

// A null box is ignored, since the shared setup_tb takes a reference.
void GuiModBlock::setup_val_tb(basic::SharedPtr<direzi::TextBox> tb) {
  if (tb.get() != nullptr) setup_tb(*tb, VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, true, 1, "Block param val :");
}

void GuiModBlock::setup_unit_tb(basic::SharedPtr<direzi::TextBox> tb) {
  if (tb.get() != nullptr) setup_tb(*tb, UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, false, 1, "Block param unit :");
}
