/*
 * Ties the source, sensibility and curve of one parameter to the modulation channels. init creates
 * the three hidden settings, registers them and makes the layer their listener; from then on
 * notify does the work, whichever setting changed, by rereading all three. The parameter, the
 * channel container and the preset manager are held by plain pointer, so they must outlive the
 * layer's use, and init must come before any access to them.
 */
#pragma once

#include <cmath>

#include "basic/SharedPtr.h"
#include "basic/fnc.h"
#include "rezi/HPInterfaces.h"
#include "rezi/MPCInterface.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/MPCParam.h"
#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/ModDest.h"
#include "rezi/NotificationFlag.h"

namespace rezi {

// Lets the manager keep layers in one array without naming their template arguments.
class MPCParamLayerInterface {
public:
  virtual ~MPCParamLayerInterface() = default;
  virtual const MPCInterface& use_mpc() const = 0;
  virtual MPCInterface& use_mpc() = 0;
  virtual int get_nbr_mc_params() const = 0;
  // 0 source, 1 sensibility, 2 curve.
  virtual const NormalizedParamInterface& use_mc_param(int index) const = 0;
  virtual NormalizedParamInterface& use_mc_param(int index) = 0;
};

class MPCParamLayerBase : public MPCParamLayerInterface {
public:
  void set_channel_container(ModChannelContainerInterface& container) { _chn_container_ptr = &container; }
  ModChannelContainerInterface* use_channel_container() { return _chn_container_ptr; }
  const ModChannelContainerInterface* use_channel_container() const { return _chn_container_ptr; }

private:
  ModChannelContainerInterface* _chn_container_ptr = nullptr;
};

// The three MIDI settings of one parameter as hidden parameters. Whenever one changes, the
// layer hands curve and sensibility to the parameter, moves its destination to the channel of
// the chosen source (or off any channel) and tells the preset manager.
template <class PS, class PC>
class MPCParamLayer : public MPCParamLayerBase, public NotifiedInterface {
public:
  // These numbers are the indices use_mc_param takes, which it does not check.
  enum { MC_SRC = 0, MC_SENS, MC_CURVE, NBR_MC_PARAMS };

  void init(HPDspMgrInterface& hp_mgr, MPCInterface& mpc, ModChannelContainerInterface& chn_container,
            MPCPresetMgrInterface& preset_mgr) {
    _mpc_ptr = &mpc;
    _preset_mgr_ptr = &preset_mgr;
    set_channel_container(chn_container);
    PC* curve = new PC;
    ParamMPCSensibility* sens = new ParamMPCSensibility;
    PS* src = new PS;
    _mc_param_arr[MC_SRC] = ParamSPtr(src);
    _mc_param_arr[MC_SENS] = ParamSPtr(sens);
    _mc_param_arr[MC_CURVE] = ParamSPtr(curve);
    // All three slots are filled by now, as notify reads every one of them.
    for (ParamSPtr& p : _mc_param_arr) {
      hp_mgr.register_param(p);
      p->set_notified(this);
    }
    curve->init(0.0, 0);
    sens->init(0.0, 0);
    src->init(-1.0, 0);
    // Taken after the initial values are set, so that setting one of them again counts as no
    // change.
    for (int k = 0; k < NBR_MC_PARAMS; ++k) _notified_val_arr[k] = _mc_param_arr[k]->get_val();
  }

  const MPCInterface& use_mpc() const override { return *_mpc_ptr; }
  MPCInterface& use_mpc() override { return *_mpc_ptr; }
  int get_nbr_mc_params() const override { return NBR_MC_PARAMS; }
  const NormalizedParamInterface& use_mc_param(int index) const override { return *_mc_param_arr[index]; }
  NormalizedParamInterface& use_mc_param(int index) override { return *_mc_param_arr[index]; }

  void notify(NotifierInterface& /*source*/) override {
    const int curve = basic::round_int(_mc_param_arr[MC_CURVE]->get_val());
    const float sens = float(_mc_param_arr[MC_SENS]->get_val());
    int src = basic::round_int(_mc_param_arr[MC_SRC]->get_val());
    // Curve and sensibility are in place before the destination can join another channel.
    _mpc_ptr->set_curve(curve);
    _mpc_ptr->set_sensibility(sens);
    ModChannelContainerInterface& container = *use_channel_container();
    // A source for which the container has no channel counts as none.
    if (src >= container.get_nbr_chn()) src = -1;
    ModDest& dest = _mpc_ptr->use_dest(0);
    ModChannel* cur_ptr = dest.get_channel();
    if (src >= 0) {
      ModChannel& channel = container.use_channel(src);
      // The destination leaves its old channel before it joins the new one: going from source 3 to
      // 6, it is removed from channel 3, then added to channel 6. If the channel is the same,
      // nothing is touched.
      if (cur_ptr != &channel) {
        if (cur_ptr != nullptr) cur_ptr->remove_dest(&dest);
        channel.add_dest(&dest);
      }
    } else if (cur_ptr != nullptr) {
      cur_ptr->remove_dest(&dest);
    }
    bool changed_flag = false;
    for (int k = 0; k < NBR_MC_PARAMS; ++k) {
      const double v = _mc_param_arr[k]->get_val();
      // The loop has no early exit, since each value must be stored for the next call. A NaN on
      // either side compares unequal and so counts as a change.
      changed_flag = changed_flag || !(v == _notified_val_arr[k]);
      _notified_val_arr[k] = v;
    }
    _preset_mgr_ptr->notify_preset_modification(changed_flag);
  }

private:
  using ParamSPtr = basic::SharedPtr<NormalizedParamInterface>;

  ParamSPtr _mc_param_arr[NBR_MC_PARAMS];
  // The settings' values at the last notification, or as registered (the manager then compares
  // the set-up at the next notification in any case).
  double _notified_val_arr[NBR_MC_PARAMS] = {std::nan(""), std::nan(""), std::nan("")};
  MPCInterface* _mpc_ptr = nullptr;
  MPCPresetMgrInterface* _preset_mgr_ptr = nullptr;
};

}  // namespace rezi
