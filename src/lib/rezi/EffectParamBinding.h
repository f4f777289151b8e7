#pragma once
// The binding of one parameter control of the later effects' editors to its numeric editor:
// the editor's master, its value, unit and name text boxes, the listeners on the DSP's
// parameter, and for a parameter with an LFO the editor's LFO sub-controls with their
// listeners. The product makes the boxes and sub-controls with its own skin set-ups; the
// editor takes their ownership. GUI thread only.

#include "basic/SharedPtr.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/DspInterface.h"
#include "rezi/LfoCtrlListeners.h"
#include "rezi/LfoPerCtrlListener.h"
#include "rezi/MasterMgr.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/NumValTbListener.h"

namespace rezi {

// Parameter index of the DSP on listener (the control's) and mgr, whose boxes show in tb_group
// while it is selected.
inline void bind_main_param(NumParamMgrInterface& mgr, MasterMgr& master, direzi::CtrlGroupItem& tb_group,
                            basic::SharedPtr<direzi::TextBox> val_tb, basic::SharedPtr<direzi::TextBox> unit_tb,
                            basic::SharedPtr<direzi::TextBox> name_tb, NumValListenerInterface& listener,
                            DspInterface& dsp, int index) {
  mgr.set_master_mgr_ptr(&master);
  mgr.set_param_ctrl_index(index);
  mgr.set_num_val_tb_cgi_ptr(&tb_group);
  mgr.set_num_unit_tb_cgi_ptr(&tb_group);
  mgr.set_num_name_tb_cgi_ptr(&tb_group);
  mgr.set_num_val_tb_sptr(val_tb);
  mgr.set_num_val_tb_listener_sptr(basic::SharedPtr<NumParamListener>(new NumValTbListener));
  mgr.set_num_unit_tb_sptr(unit_tb);
  mgr.set_num_name_tb_sptr(name_tb);
  listener.set_meta_list(*master.use_mcl_ptr());
  listener.set_host(*master.use_host_gui_ptr());
  listener.associate_param(index, dsp.get_param_ref(index));
  mgr.set_num_val_listener(&listener);
}

// An editor's LFO sub-controls, made and set up by the product (owned by the editor once bound).
struct LfoSubCtrls {
  direzi::Knob* amp_knob;
  direzi::TextBox* amp_tb;
  direzi::Knob* per_knob;
  direzi::TextBox* per_tb;
  direzi::Switch* type_sw;
};

// The LFO depth, period and waveform indices of mgr, their sub-controls shown in lfo_group while
// it is selected, and their listeners (the period knob's with the notches, in beats).
inline void bind_main_param_lfo(NumParamMgrInterface& mgr, direzi::CtrlGroupItem& lfo_group, int amp, int per,
                                int type, const double* notch_arr, int nbr_notches, const LfoSubCtrls& ctrls) {
  mgr.set_lfo_amp_ctrl_index(amp);
  mgr.set_lfo_per_ctrl_index(per);
  mgr.set_lfo_type_ctrl_index(type);
  for (auto setter : {&NumParamMgrInterface::set_type_ctrl_cgi_ptr, &NumParamMgrInterface::set_amp_ctrl_cgi_ptr,
                      &NumParamMgrInterface::set_per_ctrl_cgi_ptr, &NumParamMgrInterface::set_amp_tb_cgi_ptr,
                      &NumParamMgrInterface::set_per_tb_cgi_ptr}) {
    (mgr.*setter)(&lfo_group);
  }
  // The listeners first, so that the controls take them as they arrive.
  mgr.set_lfo_amp_ctrl_listener_sptr(basic::SharedPtr<NumParamListener>(new LfoAmpCtrlListener));
  mgr.set_lfo_amp_tb_listener_sptr(basic::SharedPtr<NumParamListener>(new LfoAmpTbListener));
  mgr.set_lfo_per_ctrl_listener_sptr(basic::SharedPtr<LfoPerCtrlListener>(new LfoPerCtrlListener(notch_arr, nbr_notches)));
  mgr.set_lfo_per_tb_listener_sptr(basic::SharedPtr<NumParamListener>(new LfoPerTbListener));
  mgr.set_lfo_type_ctrl_listener_sptr(basic::SharedPtr<NumParamListener>(new LfoTypeCtrlListener));
  mgr.set_lfo_amp_ctrl_sptr(basic::SharedPtr<direzi::PotInterface>(ctrls.amp_knob));
  mgr.set_lfo_amp_tb_sptr(basic::SharedPtr<direzi::TextBox>(ctrls.amp_tb));
  mgr.set_lfo_per_ctrl_sptr(basic::SharedPtr<direzi::PotInterface>(ctrls.per_knob));
  mgr.set_lfo_per_tb_sptr(basic::SharedPtr<direzi::TextBox>(ctrls.per_tb));
  mgr.set_lfo_type_ctrl_sptr(basic::SharedPtr<direzi::ControlInterface>(ctrls.type_sw));
}

}  // namespace rezi
