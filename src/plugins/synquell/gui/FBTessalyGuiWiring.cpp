// Main-parameter wiring of the window object: every parameter editor of a pane or section gets
// its name, value and unit boxes, and a modulated one its LFO and envelope editors, each slot
// with its control, boxes, listeners, meta-control and MIDI-modulation command. Both editions
// wire the same way; the skin of every control and box, and the layout groups that receive them,
// come from the edition's sections (GuiEdit, GuiLfo, GuiModAdsr) and layout.
//
// Every control, box and listener made here is handed over as a shared pointer: the manager and
// its editors are their only owners once the call returns.

#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>
#include <FbtMainParamMgr.h>

#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MidiModParam.h"
#include "rezi/ModParamMgr.h"
#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeNotch.h"
#include "synquell/FBTessalyDsp.h"

// Notch values in beats.
const double FBTessalyGui::_lfo_per_notch_list[31] = {
    1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
    2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4,       6,       8,       12,
    16,       24,       32,       48,       64,       96,      128,     192,     256};

// Ascending like the LFO list, but starting at 0, so an envelope time can be nil while an LFO
// period starts at 1/64 beat. The length 36 is repeated in the class declaration and in
// make_slot_listener, so adding a notch means changing all three.
const double FBTessalyGui::_adsr_time_notch_list[36] = {
    0,        1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
    1.0 / 12, 1.0 / 8,   1.0 / 6,   1.0 / 4,   1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
    1,        4.0 / 3,   3.0 / 2,   2,         3,        4,        6,        8,        12,
    16,       24,        32,        48,        64,       96,       128,      192,      256};

namespace {

// Selects what make_slot_listener creates for a slot's control: a plain listener, or a time
// listener tied to the LFO or the envelope notch list.
enum class SlotListener { PLAIN, LFO_TIME, ADSR_TIME };

// One slot of an LFO or envelope editor: the section operation that gives its control the skin
// and the place, a knob's or the waveform switch's.
template <class Section>
struct SlotDesign {
  // The editor's own ParamType number, not a DSP parameter index. The index comes from a separate
  // array and is matched to this row by position alone.
  int slot;
  SlotListener listener;
  // Each row sets exactly one of these two member pointers. make_slot_ctrl tests only
  // setup_switch, so a row with both null would call through a null member pointer.
  void (Section::*setup_knob)(direzi::Knob&);
  void (Section::*setup_switch)(direzi::Switch&);
};

using LfoTimeListener = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                               rezi::TimeNListenerTplNaturalizerDefault>;
using AdsrTimeListener = rezi::TimeNListenerTpl<rezi::ModParamMgr, rezi::ModParamCtrlListener,
                                                rezi::ParamModTimeBase<rezi::TimeUnit::BasicUnitType(1)>>;

// In the order of the index arguments of setup_main_param_lfo and setup_main_param_adsr.
const SlotDesign<GuiLfo> LFO_SLOTS[6] = {
    {rezi::LfoParamMgr::ParamType_DEPTH, SlotListener::PLAIN, &GuiLfo::setup_amp_ctrl, nullptr},
    {rezi::LfoParamMgr::ParamType_PER, SlotListener::LFO_TIME, &GuiLfo::setup_per_ctrl, nullptr},
    {rezi::LfoParamMgr::ParamType_WF, SlotListener::PLAIN, nullptr, &GuiLfo::setup_type_ctrl},
    {rezi::LfoParamMgr::ParamType_SH, SlotListener::PLAIN, &GuiLfo::setup_sh_ctrl, nullptr},
    {rezi::LfoParamMgr::ParamType_SMOOTH, SlotListener::PLAIN, &GuiLfo::setup_smooth_ctrl, nullptr},
    {rezi::LfoParamMgr::ParamType_RESYNC, SlotListener::PLAIN, &GuiLfo::setup_resync_ctrl, nullptr}};

// Reordering these rows means reordering the indices array in setup_main_param_adsr too. Row 3,
// for example, is the sustain time and takes indices[3], which set_main_mgr_mod fills with a + 10.
// The four durations use the envelope's time listener; amount, sustain level and velocity are
// plain.
const SlotDesign<GuiModAdsr> ADSR_SLOTS[7] = {
    {rezi::AdsrParamMgr::ParamType_AMT, SlotListener::PLAIN, &GuiModAdsr::setup_adsr_amt_ctrl, nullptr},
    {rezi::AdsrParamMgr::ParamType_ATK, SlotListener::ADSR_TIME, &GuiModAdsr::setup_adsr_atk_ctrl, nullptr},
    {rezi::AdsrParamMgr::ParamType_DCY, SlotListener::ADSR_TIME, &GuiModAdsr::setup_adsr_dcy_ctrl, nullptr},
    {rezi::AdsrParamMgr::ParamType_SUS_TIME, SlotListener::ADSR_TIME, &GuiModAdsr::setup_adsr_sus_time_ctrl,
     nullptr},
    {rezi::AdsrParamMgr::ParamType_SUS_LVL, SlotListener::PLAIN, &GuiModAdsr::setup_adsr_sus_lvl_ctrl,
     nullptr},
    {rezi::AdsrParamMgr::ParamType_RLS, SlotListener::ADSR_TIME, &GuiModAdsr::setup_adsr_rls_ctrl, nullptr},
    {rezi::AdsrParamMgr::ParamType_VELO, SlotListener::PLAIN, &GuiModAdsr::setup_adsr_velo_ctrl, nullptr}};

// Creates the control of the concrete type the section's setup operation expects, and returns it
// under the common interface that the editor stores.
template <class Section>
basic::SharedPtr<direzi::ControlInterface> make_slot_ctrl(Section& section, const SlotDesign<Section>& sd) {
  if (sd.setup_switch != nullptr) {
    auto* sw = new direzi::Switch;
    // The shared pointer takes ownership before the section's code runs, so an exception there
    // does not leak the control. The raw pointer stays only because the setup operation needs the
    // concrete type.
    basic::SharedPtr<direzi::ControlInterface> ctrl(sw);
    (section.*sd.setup_switch)(*sw);
    return ctrl;
  }
  auto* kn = new direzi::Knob;
  basic::SharedPtr<direzi::ControlInterface> ctrl(kn);
  (section.*sd.setup_knob)(*kn);
  return ctrl;
}

// Returns a new listener at each call, so no two slots share one.
basic::SharedPtr<rezi::NumParamListenerBase> make_slot_listener(SlotListener kind) {
  switch (kind) {
    case SlotListener::LFO_TIME:
      return basic::SharedPtr<rezi::NumParamListenerBase>(
          new LfoTimeListener(FBTessalyGui::_lfo_per_notch_list, 31));
    case SlotListener::ADSR_TIME:
      return basic::SharedPtr<rezi::NumParamListenerBase>(
          new AdsrTimeListener(FBTessalyGui::_adsr_time_notch_list, 36));
    // Leaves the switch for the common return below, so the function ends with a valid listener
    // whatever the kind.
    case SlotListener::PLAIN:
      break;
  }
  return basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::ModParamCtrlListener);
}

// The slots of one editor (LFO or ADSR), all in the layout's control-group item cgi_index:
// indices, groups, controls, boxes, listeners, meta-controls and the slots' MIDI-modulation
// commands, each step over every slot before the next.
template <class E, class Section, class BoxSetup>
void wire_slots(FBTessalyGui& gui, E& editor, Section& section, int cgi_index,
                const SlotDesign<Section>* designs, const int* indices, int nbr, BoxSetup&& boxes) {
  // The aggregate must exist by now: use_data() dereferences its pointer without a test.
  FBTessalyGuiData& d = gui.use_data();
  direzi::CtrlGroupItem* cgi = &d._gui_layout.use_cgi(cgi_index);
  for (int k = 0; k < nbr; ++k) editor.set_index(designs[k].slot, indices[k]);
  for (int k = 0; k < nbr; ++k) editor.set_ctrl_cgi_ptr(designs[k].slot, cgi);
  for (int k = 0; k < nbr; ++k) editor.set_tb_name_cgi_ptr(designs[k].slot, cgi);
  for (int k = 0; k < nbr; ++k) editor.set_tb_val_cgi_ptr(designs[k].slot, cgi);
  for (int k = 0; k < nbr; ++k) editor.set_tb_unit_cgi_ptr(designs[k].slot, cgi);
  for (int k = 0; k < nbr; ++k) {
    const int slot = designs[k].slot;
    editor.set_ctrl(slot, make_slot_ctrl(section, designs[k]));
    basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
    basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
    basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
    // The callback receives the boxes but not the slot, so every slot of one editor gets its boxes
    // set up by the same three section operations.
    boxes(*name, *val, *unit);
    editor.set_tb_name(slot, name);
    editor.set_tb_val(slot, val);
    editor.set_tb_unit(slot, unit);
  }
  for (int k = 0; k < nbr; ++k) {
    const int slot = designs[k].slot;
    // This one listener goes both to the editor and to the meta-control below, so that both work
    // on the same object.
    basic::SharedPtr<rezi::NumParamListenerBase> listener = make_slot_listener(designs[k].listener);
    editor.set_ctrl_listener(slot, listener);
    editor.set_tb_val_listener(slot,
                               basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::ModParamTbListener));
    const int i = indices[k];
    // An index outside the meta-control list skips only this connection; the slot keeps its
    // control, boxes and listener. With 300 meta-controls, index 299 is connected and 300 is not.
    // The connection reads the control back from the editor, so the loop that calls set_ctrl has
    // to run first.
    if (i >= 0 && std::uint64_t(i) < d._mcl.size())
      d._mcl[std::uint64_t(i)].connect(*editor.use_ctrl(slot), *listener);
  }
  for (int k = 0; k < nbr; ++k) gui.setup_mod_param_midi(editor.use_mod_mgr(designs[k].slot), indices[k]);
}

}  // namespace

// The part common to plain and modulated parameters. It leaves out the manager's
// associate_param(), which the callers run once everything else is in place. The aggregate and the
// DSP must both be set, and index must be one the DSP accepts.
void FBTessalyGui::setup_main_param(FbtMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index) {
  FBTessalyGuiData& d = *_data_ptr;
  direzi::CtrlGroupItem* cgi = &d._gui_layout.use_cgi(FbtGuiLayout::CGI_PARAM_EDIT);
  GuiEdit& edit = d._gui_edit;
  mgr.set_fbt_gui(*this);
  mgr.set_master_mgr_ptr(&d._master_mgr);
  mgr.set_index(index);
  mgr.set_tb_val_cgi_ptr(cgi);
  mgr.set_tb_name_cgi_ptr(cgi);
  mgr.set_tb_unit_cgi_ptr(cgi);
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  edit.setup_param_val_tb(*val);
  mgr.set_tb_val(val);
  mgr.set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::MainParamTbListener));
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  edit.setup_param_unit_tb(*unit);
  mgr.set_tb_unit(unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  edit.setup_param_name_tb(*name);
  mgr.set_tb_name(name);
  rezi::NormalizedParamInterface& param = _dsp_ptr->get_param_ref(index);
  // The list and the host are read through the master manager and dereferenced without a test, so
  // it must have received both before any parameter is wired.
  listener.set_meta_list(*d._master_mgr.use_mcl_ptr());
  listener.set_host(*d._master_mgr.use_host_gui_ptr());
  listener.associate_param(index, param);
  // Unlike the boxes, the listener belongs to the caller and is passed by address, so it has to
  // outlive the manager's use of it.
  mgr.set_ctrl_listener(&listener);
  // The pointer form of the cast gives null for a parameter of another type, which then simply
  // gets no MIDI command.
  if (dynamic_cast<rezi::MidiModParam*>(&param) != nullptr) setup_main_param_midi(mgr, index);
}

void FBTessalyGui::set_main_mgr(FbtMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index) {
  setup_main_param(mgr, listener, index);
  mgr.associate_param();
}

// Relies on the DSP's layout: a modulated parameter is followed directly by its 6 LFO and 7
// envelope parameters. For index 20, the LFO takes 21 to 26 and the envelope 27 to 33.
void FBTessalyGui::set_main_mgr_mod(FbtMainParamMgr& mgr, rezi::MainParamCtrlListener& listener, int index) {
  const int a = index;
  setup_main_param(mgr, listener, a);
  // Depth is passed first but stored second, hence a + 2 before a + 1.
  setup_main_param_lfo(mgr, a + 2, a + 1, a + 3, a + 4, a + 5, a + 6);
  setup_main_param_adsr(mgr, a + 7, a + 8, a + 9, a + 10, a + 11, a + 12, a + 13);
  setup_main_fbt_param(mgr, a);
  // Comes last, so that the association finds the LFO, envelope and copy-paste parts already
  // attached.
  mgr.associate_param();
}

void FBTessalyGui::setup_main_param_lfo(FbtMainParamMgr& mgr, int amp, int per, int type, int sh, int smooth,
                                        int resync) {
  // Same order as LFO_SLOTS, which wire_slots walks in step with this array.
  const int indices[6] = {amp, per, type, sh, smooth, resync};
  GuiLfo& lfo = _data_ptr->_gui_mod.use_lfo();
  // The lambda may capture the section by reference because wire_slots calls it only during this
  // call and does not keep it.
  wire_slots(*this, mgr.use_lfo_mgr(), lfo, FbtGuiLayout::CGI_PARAM_LFO, LFO_SLOTS, indices, 6,
             [&lfo](direzi::TextBox& n, direzi::TextBox& v, direzi::TextBox& u) {
               lfo.setup_name_tb(n);
               lfo.setup_val_tb(v);
               lfo.setup_unit_tb(u);
             });
}

void FBTessalyGui::setup_main_param_adsr(FbtMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time,
                                         int sus_lvl, int rls, int velo) {
  // Same order as ADSR_SLOTS; a swap here would compile and silently tie a knob to the wrong
  // parameter.
  const int indices[7] = {amt, atk, dcy, sus_time, sus_lvl, rls, velo};
  GuiModAdsr& adsr = _data_ptr->_gui_mod.use_adsr();
  wire_slots(*this, mgr.use_adsr_mgr(), adsr, FbtGuiLayout::CGI_PARAM_ADSR, ADSR_SLOTS, indices, 7,
             [&adsr](direzi::TextBox& n, direzi::TextBox& v, direzi::TextBox& u) {
               adsr.setup_adsr_name_tb(n);
               adsr.setup_adsr_val_tb(v);
               adsr.setup_adsr_unit_tb(u);
             });
}

void FBTessalyGui::setup_main_param_midi(FbtMainParamMgr& mgr, int index) {
  // The MIDI section may return an empty pointer; the manager's optional slot is then left
  // untouched.
  basic::SharedPtr<rezi::NumParamMgrInterface2> cmd = _data_ptr->_gui_midi.create_cmd_for_main_param(index);
  if (cmd.get() != nullptr) mgr.set_optional_mgr(cmd);
}

// Counterpart of setup_main_param_midi for one LFO or envelope slot; wire_slots calls it once per
// slot, after the controls and listeners are set.
void FBTessalyGui::setup_mod_param_midi(rezi::ModParamMgr& mgr, int index) {
  basic::SharedPtr<rezi::NumParamMgrInterface2> cmd = _data_ptr->_gui_midi.create_cmd_for_mod_param(index);
  if (cmd.get() != nullptr) mgr.set_optional_mgr(cmd);
}

void FBTessalyGui::setup_main_fbt_param(FbtMainParamMgr& mgr, int index) {
  FBTessalyGuiData& d = *_data_ptr;
  // The DSP finds its own parameter object from the address of the generic one, so the reference
  // must come from this same DSP.
  mgr.set_fbt_param_ptr(use_dsp().get_fbt_param(&_dsp_ptr->get_param_ref(index)));
  mgr.set_oscillo_mgr(&d._oscillo_mgr);
  // The copy and paste buttons belong to the edit section, not to the manager, and are passed as
  // plain pointers.
  mgr.set_copy_ctrl(&d._gui_edit.use_copy_pb());
  mgr.set_paste_ctrl(&d._gui_edit.use_paste_pb());
  mgr.set_copy_paste_ctrl_cgi(&d._gui_layout.use_cgi(FbtGuiLayout::CGI_PARAM_EDIT));
}
