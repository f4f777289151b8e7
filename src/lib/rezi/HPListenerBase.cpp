/*
 * Sends a control's edits out through the command interface and shows incoming changes on the
 * meta-control of the same index. A listener needs set_cmd and associate_param before its first
 * edit, which goes straight through the command pointer.
 */
#include "rezi/HPListenerBase.h"

#include "direzi/ControlInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

double HPListenerBase::change_num_val_user(double val, int) {
  get_cmd()->set_param(_param_index, float(val));
  return val;
}

void HPListenerBase::associate_param(int index, NormalizedParamInterface& param) {
  _param_index = index;
  _param_ptr = &param;
}

void HPListenerBase::update_display() { show_param_val(use_ci(), _param_ptr); }

void HPGuiMgr::init(HPMgrInterface& src) {
  _src_ptr = &src;
  const int nbr = src.get_nbr_param();
  // A negative count gives an empty list, and set_param then ignores every index.
  _meta_list.resize(std::uint64_t(nbr > 0 ? nbr : 0));
}

void HPGuiMgr::set_param(int index, float norm_value) {
  if (index < 0 || std::uint64_t(index) >= _meta_list.size()) return;
  HPMetaControl& meta = _meta_list[std::uint64_t(index)];
  if (meta.is_connected()) meta.set_param(double(norm_value), 0);
}

int HPGuiMgr::get_nbr_param() const { return int(_meta_list.size()); }

}  // namespace rezi
