#pragma once
// Binds one parameter editor of a product's editor and the listener of its control to a
// parameter of the editor master's DSP: the listener to the master's meta-control list, host
// bridge and parameter; the editor to the master, the parameter's index and the listener; and
// the parameter's value, unit and name boxes, shown in the edit group while the editor is
// selected, each dressed by the product's edit section (EDIT::setup_param_val_tb,
// setup_param_unit_tb, setup_param_name_tb). The master must hold its DSP, meta-control list and
// host bridge. Returns the name box (the product may still dress it); the caller associates the
// editor with its parameter once it has set up the rest.

#include "basic/SharedPtr.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/TextBox.h"
#include "rezi/DspInterface.h"
#include "rezi/MasterMgr.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/NumValTbListener.h"

namespace rezi {

template <class EDIT>
basic::SharedPtr<direzi::TextBox> bind_num_param_mgr(MasterMgr& master, NumParamMgrInterface& mgr,
                                                     NumValListenerInterface& listener, int index,
                                                     direzi::CtrlGroupItem& edit_cgi, EDIT& edit) {
  mgr.set_master_mgr_ptr(&master);
  mgr.set_param_ctrl_index(index);
  listener.set_meta_list(*master.use_mcl_ptr());
  listener.set_host(*master.use_host_gui_ptr());
  listener.associate_param(index, master.use_dsp()->get_param_ref(index));
  mgr.set_num_val_listener(&listener);
  mgr.set_num_val_tb_cgi_ptr(&edit_cgi);
  mgr.set_num_unit_tb_cgi_ptr(&edit_cgi);
  mgr.set_num_name_tb_cgi_ptr(&edit_cgi);
  basic::SharedPtr<direzi::TextBox> val(new direzi::TextBox);
  edit.setup_param_val_tb(*val);
  mgr.set_num_val_tb_sptr(val);
  mgr.set_num_val_tb_listener_sptr(basic::SharedPtr<NumParamListener>(new NumValTbListener));
  basic::SharedPtr<direzi::TextBox> unit(new direzi::TextBox);
  edit.setup_param_unit_tb(*unit);
  mgr.set_num_unit_tb_sptr(unit);
  basic::SharedPtr<direzi::TextBox> name(new direzi::TextBox);
  edit.setup_param_name_tb(*name);
  mgr.set_num_name_tb_sptr(name);
  return name;
}

}  // namespace rezi
