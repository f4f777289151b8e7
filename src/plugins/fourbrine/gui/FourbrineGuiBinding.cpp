// The window object's binding of a pane's parameter editors: a main parameter's name, value and
// unit boxes; a modulatable value's LFO, ADSR and envelope-follower slot editors on its 14
// modulation parameters (each slot with its control, boxes, listeners and meta-control), its
// modulated-parameter object, oscilloscope and clipboard buttons; a block parameter's boxes.
//
// Every control, box and listener made here is handed over at once as a shared pointer: the
// editors are their only owners once a call returns. Nothing is put into a group: the editors
// move their objects in and out on selection.
#include <FourbrineGui.h>

#include <BlockParamMgr.h>
#include <FourbMainParamMgr.h>
#include <GuiEdit.h>
#include <GuiLfo.h>
#include <GuiMod.h>
#include <GuiModBlock.h>

#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "fourbrine/FourbrineDsp.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/ModParamMgr.h"
#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeNotch.h"

#include <cstdint>

// The LFO period's notches in beats; the ADSR times stick at the block time knobs' notches.
const double FourbrineGui::_lfo_per_notch_list[NBR_LFO_PER_NOTCHES] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

namespace {

enum class SlotListener { PLAIN, LFO_TIME, ADSR_TIME, MOD_SRC };

// One slot of a sub-editor: the page operation that skins and places its knob or its switch,
// and the kind of control listener it gets.
template <class Page>
struct SlotDesign {
  int slot;
  SlotListener listener;
  void (Page::*setup_knob)(direzi::Knob&);
  void (Page::*setup_switch)(direzi::Switch&);
};

// The three box set-ups of a page, name, value and unit.
template <class Page>
struct BoxDesign {
  void (Page::*name)(direzi::TextBox&);
  void (Page::*val)(direzi::TextBox&);
  void (Page::*unit)(direzi::TextBox&);
};

using LfoTimeListener = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                               rezi::TimeNListenerTplNaturalizerDefault>;
using AdsrTimeListener = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                                rezi::ParamModTimeBase<rezi::TimeUnit::BasicUnitType(1)>>;

using Lfo = rezi::LfoParamMgr;
using Adsr = rezi::AdsrParamMgr;
using Ef = rezi::EfParamMgr;

// In the order of the index arguments of setup_main_param_lfo: amount, period, waveform,
// sample and hold, smoothing.
const SlotDesign<GuiLfo> LFO_SLOTS[] = {
    {Lfo::ParamType_DEPTH, SlotListener::PLAIN, &GuiLfo::setup_amp_ctrl, nullptr},
    {Lfo::ParamType_PER, SlotListener::LFO_TIME, &GuiLfo::setup_per_ctrl, nullptr},
    {Lfo::ParamType_WF, SlotListener::PLAIN, nullptr, &GuiLfo::setup_type_ctrl},
    {Lfo::ParamType_SH, SlotListener::PLAIN, &GuiLfo::setup_sh_ctrl, nullptr},
    {Lfo::ParamType_SMOOTH, SlotListener::PLAIN, &GuiLfo::setup_smooth_ctrl, nullptr}};
const BoxDesign<GuiLfo> LFO_BOXES = {&GuiLfo::setup_name_tb, &GuiLfo::setup_val_tb, &GuiLfo::setup_unit_tb};

// In slot order; the indices come in the order source, amount, attack, ... (see below).
const SlotDesign<GuiMod> ADSR_SLOTS[] = {
    {Adsr::ParamType_AMT, SlotListener::PLAIN, &GuiMod::setup_adsr_amt_ctrl, nullptr},
    {Adsr::ParamType_EXTRA_1, SlotListener::MOD_SRC, nullptr, &GuiMod::setup_adsr_src_ctrl},
    {Adsr::ParamType_ATK, SlotListener::ADSR_TIME, &GuiMod::setup_adsr_atk_ctrl, nullptr},
    {Adsr::ParamType_DCY, SlotListener::ADSR_TIME, &GuiMod::setup_adsr_dcy_ctrl, nullptr},
    {Adsr::ParamType_SUS_TIME, SlotListener::ADSR_TIME, &GuiMod::setup_adsr_sus_time_ctrl, nullptr},
    {Adsr::ParamType_SUS_LVL, SlotListener::PLAIN, &GuiMod::setup_adsr_sus_lvl_ctrl, nullptr},
    {Adsr::ParamType_RLS, SlotListener::ADSR_TIME, &GuiMod::setup_adsr_rls_ctrl, nullptr}};
const BoxDesign<GuiMod> ADSR_BOXES = {&GuiMod::setup_adsr_name_tb, &GuiMod::setup_adsr_val_tb,
                                      &GuiMod::setup_adsr_unit_tb};

const SlotDesign<GuiMod> EF_SLOTS[] = {
    {Ef::ParamType_AMT, SlotListener::PLAIN, &GuiMod::setup_ef_amt_ctrl, nullptr},
    {Ef::ParamType_SRC, SlotListener::MOD_SRC, nullptr, &GuiMod::setup_ef_src_ctrl}};
const BoxDesign<GuiMod> EF_BOXES = {&GuiMod::setup_ef_name_tb, &GuiMod::setup_ef_val_tb, &GuiMod::setup_ef_unit_tb};

template <class Page>
basic::SharedPtr<direzi::ControlInterface> make_slot_ctrl(Page& page, const SlotDesign<Page>& sd) {
  if (sd.setup_switch != nullptr) {
    auto* sw = new direzi::Switch;
    basic::SharedPtr<direzi::ControlInterface> ctrl(sw);
    (page.*sd.setup_switch)(*sw);
    return ctrl;
  }
  auto* kn = new direzi::Knob;
  basic::SharedPtr<direzi::ControlInterface> ctrl(kn);
  (page.*sd.setup_knob)(*kn);
  return ctrl;
}

// The source controls bring the block a user chooses into the block pane.
basic::SharedPtr<rezi::NumParamListenerBase> make_slot_listener(SlotListener kind, GuiModBlock& block_pane) {
  switch (kind) {
    case SlotListener::MOD_SRC: {
      auto* l = new ModSrcCtrlListener;
      l->set_gui_mod_block(block_pane);
      return basic::SharedPtr<rezi::NumParamListenerBase>(l);
    }
    case SlotListener::LFO_TIME:
      return basic::SharedPtr<rezi::NumParamListenerBase>(
          new LfoTimeListener(FourbrineGui::_lfo_per_notch_list, FourbrineGui::NBR_LFO_PER_NOTCHES));
    case SlotListener::ADSR_TIME:
      return basic::SharedPtr<rezi::NumParamListenerBase>(
          new AdsrTimeListener(block_time_notch_list, BLOCK_TIME_NOTCH_NBR));
    case SlotListener::PLAIN:
      break;
  }
  return basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::ModParamCtrlListener);
}

// The slots of one sub-editor, all shown in cgi: indices, groups, controls and boxes, then the
// listeners and each slot's meta-control, each step over every slot before the next.
// indices[k] is the parameter of designs[k].
template <class E, class Page, std::size_t N>
void wire_slots(rezi::MetaControlList& mcl, GuiModBlock& block_pane, E& editor, Page& page,
                direzi::CtrlGroupItem* cgi, const SlotDesign<Page> (&designs)[N], const BoxDesign<Page>& boxes,
                const int (&indices)[N]) {
  for (std::size_t k = 0; k < N; ++k) editor.set_index(designs[k].slot, indices[k]);
  for (std::size_t k = 0; k < N; ++k) editor.set_ctrl_cgi_ptr(designs[k].slot, cgi);
  for (std::size_t k = 0; k < N; ++k) editor.set_tb_name_cgi_ptr(designs[k].slot, cgi);
  for (std::size_t k = 0; k < N; ++k) editor.set_tb_val_cgi_ptr(designs[k].slot, cgi);
  for (std::size_t k = 0; k < N; ++k) editor.set_tb_unit_cgi_ptr(designs[k].slot, cgi);
  for (std::size_t k = 0; k < N; ++k) {
    const int slot = designs[k].slot;
    editor.set_ctrl(slot, make_slot_ctrl(page, designs[k]));
    basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
    basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
    basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
    (page.*boxes.name)(*name);
    (page.*boxes.val)(*val);
    (page.*boxes.unit)(*unit);
    editor.set_tb_name(slot, name);
    editor.set_tb_val(slot, val);
    editor.set_tb_unit(slot, unit);
  }
  for (std::size_t k = 0; k < N; ++k) {
    const int slot = designs[k].slot;
    basic::SharedPtr<rezi::NumParamListenerBase> listener = make_slot_listener(designs[k].listener, block_pane);
    editor.set_ctrl_listener(slot, listener);
    editor.set_tb_val_listener(slot, basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::ModParamTbListener));
    const int i = indices[k];
    if (i >= 0 && std::uint64_t(i) < mcl.size()) mcl[std::uint64_t(i)].connect(*editor.use_ctrl(slot), *listener);
  }
}

}  // namespace

void FourbrineGui::setup_main_param(FourbMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index) {
  mgr.set_master_mgr_ptr(&_master_mgr);
  mgr.set_index(index);
  mgr.set_tb_val_cgi_ptr(&_edit_cgi);
  mgr.set_tb_name_cgi_ptr(&_edit_cgi);
  mgr.set_tb_unit_cgi_ptr(&_edit_cgi);
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  _gui_edit.setup_param_val_tb(*val);
  mgr.set_tb_val(val);
  mgr.set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::MainParamTbListener));
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  _gui_edit.setup_param_unit_tb(*unit);
  mgr.set_tb_unit(unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  _gui_edit.setup_param_name_tb(*name);
  mgr.set_tb_name(name);
  listener.set_meta_list(*_master_mgr.use_mcl_ptr());
  listener.set_host(*_master_mgr.use_host_gui_ptr());
  listener.associate_param(index, _dsp_ptr->get_param_ref(index));
  mgr.set_ctrl_listener(&listener);
}

void FourbrineGui::setup_main_param_lfo(FourbMainParamMgr& mgr, int amp, int per, int type, int sh, int smooth) {
  wire_slots(_mcl, _gui_effect.use_gui_expert(), mgr.use_lfo_mgr(), _gui_lfo, &_lfo_cgi, LFO_SLOTS, LFO_BOXES, {amp, per, type, sh, smooth});
}

void FourbrineGui::setup_main_param_adsr(FourbMainParamMgr& mgr, int src, int amt, int atk, int dcy, int sus_time,
                                         int sus_lvl, int rls) {
  wire_slots(_mcl, _gui_effect.use_gui_expert(), mgr.use_adsr_mgr(), _gui_mod, &_param_adsr_cgi, ADSR_SLOTS, ADSR_BOXES,
             {amt, src, atk, dcy, sus_time, sus_lvl, rls});
}

void FourbrineGui::setup_main_param_ef(FourbMainParamMgr& mgr, int src, int amt) {
  wire_slots(_mcl, _gui_effect.use_gui_expert(), mgr.use_ef_mgr(), _gui_mod, &_param_ef_cgi, EF_SLOTS, EF_BOXES, {amt, src});
}

void FourbrineGui::setup_main_fourb_param(FourbMainParamMgr& mgr, int index) {
  mgr.set_fourb_param_ptr(_fourb_dsp_ptr != nullptr ? _fourb_dsp_ptr->get_fourb_param(&_dsp_ptr->get_param_ref(index))
                                                    : nullptr);
  mgr.set_oscillo_mgr(&_oscillo_mgr);
  mgr.set_copy_ctrl(&_gui_edit.use_copy_pb());
  mgr.set_paste_ctrl(&_gui_edit.use_paste_pb());
  mgr.set_copy_paste_ctrl_cgi(&_edit_cgi);
}

void FourbrineGui::set_main_mgr(FourbMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index) {
  setup_main_param(mgr, listener, index);
  mgr.associate_param();
}

void FourbrineGui::set_main_mgr_mod(FourbMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int v) {
  setup_main_param(mgr, listener, v);
  setup_main_param_lfo(mgr, v + 2, v + 1, v + 3, v + 4, v + 5);
  setup_main_param_adsr(mgr, v + 6, v + 7, v + 8, v + 9, v + 10, v + 11, v + 12);
  setup_main_param_ef(mgr, v + 13, v + 14);
  setup_main_fourb_param(mgr, v);
  mgr.associate_param();
}

// The block editors' boxes come set up by the modulation-block pane.
void FourbrineGui::setup_block_param(BlockParamMgr& mgr, BlockParamCtrlListener& listener,
                                     basic::SharedPtr<direzi::TextBox> name, basic::SharedPtr<direzi::TextBox> val,
                                     basic::SharedPtr<direzi::TextBox> unit, int index) {
  mgr.set_master_mgr_ptr(&_block_master_mgr);
  mgr.set_index(index);
  mgr.set_tb_val_cgi_ptr(&_expert_cgi);
  mgr.set_tb_name_cgi_ptr(&_expert_cgi);
  mgr.set_tb_unit_cgi_ptr(&_expert_cgi);
  mgr.set_tb_val(val);
  mgr.set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase>(new BlockParamTbListener));
  mgr.set_tb_unit(unit);
  mgr.set_tb_name(name);
  GuiModBlock& block_pane = _gui_effect.use_gui_expert();
  block_pane.setup_name_tb(name);
  block_pane.setup_val_tb(val);
  block_pane.setup_unit_tb(unit);
  listener.set_meta_list(*_master_mgr.use_mcl_ptr());
  listener.set_host(*_master_mgr.use_host_gui_ptr());
  listener.associate_param(index, _dsp_ptr->get_param_ref(index));
  mgr.set_ctrl_listener(&listener);
}

void FourbrineGui::set_block_mgr(BlockParamMgr& mgr, BlockParamCtrlListener& listener,
                                 basic::SharedPtr<direzi::TextBox> name, basic::SharedPtr<direzi::TextBox> val,
                                 basic::SharedPtr<direzi::TextBox> unit, int index) {
  setup_block_param(mgr, listener, name, val, unit, index);
  mgr.associate_param();
}
