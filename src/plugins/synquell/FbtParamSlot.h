#pragma once
// A stage's view of one of its parameters. Until it is bound, it is a plain value that a
// setter changes at once (how the stages run without a plug-in); once bound, the value comes
// from the parameter registered with the plug-in: through its modulated parameter
// (FbtParamSlot, with LFO, envelope, MIDI modulation and smoothing) or directly
// (FbtPlainParamSlot). Either way every change notifies the stage's target.

#include "FullFbtParam.h"
#include "basic/SharedPtr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PluginInternal.h"

using FbtParamSPtr = basic::SharedPtr<rezi::NormalizedParamInterface>;

template <class Law>
class FbtParamSlot {
public:
  using ParamSPtr = FbtParamSPtr;

  void set_target(rezi::NotifiedInterface& target) { _notifier.set_notified(&target); }
  // Registers the parameter and its modulation parameters with the plug-in.
  void bind(const ParamSPtr& param, rezi::PluginInternal& plugin, int id_offset, rezi::ModChannel& channel,
            float inertia_time) {
    _fbt.init(param, plugin, id_offset, channel);
    _fbt.set_notified(_notifier.get_notified());
    _fbt.set_inertia_time(inertia_time);
    _bound_flag = true;
  }
  bool is_bound() const { return _bound_flag; }

  // The current value: modulated and smoothed once bound.
  double get_val() const { return _bound_flag ? _fbt.get_real_val() : _val; }
  // Bound: the parameter's own value, which the smoothing then follows.
  void set_val(double v) {
    if (_bound_flag) {
      _fbt.use_main_param().set_val(v);
    } else {
      _val = v;
      _notifier.notify_change();
    }
  }
  void set_default_state(double v) {
    if (_bound_flag) {
      _fbt.set_default_state(v);
    } else {
      set_val(v);
    }
  }
  void tick(long nbr_spl) {
    if (_bound_flag) {
      _fbt.tick(nbr_spl);
    }
  }
  // As tick; tells whether the parameter had anything to do.
  bool tick_woken(long nbr_spl) { return _bound_flag && _fbt.tick_woken(nbr_spl); }
  // The wake of the owner's group of slots (see rezi::ParamWake); after bind.
  void set_wake(rezi::ParamWake& wake) {
    if (_bound_flag) {
      _fbt.set_wake(&wake);
    }
  }
  void set_sample_freq(float fs) {
    if (_bound_flag) {
      _fbt.set_sample_freq(fs);
    }
  }
  void clear_buffers() {
    if (_bound_flag) {
      _fbt.clear_buffers();
    }
  }
  void update_time() {
    if (_bound_flag) {
      _fbt.update_time();
    }
  }
  FullFbtParam<Law>& use_fbt() { return _fbt; }
  const FullFbtParam<Law>& use_fbt() const { return _fbt; }

private:
  FullFbtParam<Law> _fbt;
  rezi::NotifierInterface _notifier;
  double _val = 0;
  bool _bound_flag = false;
};

class FbtPlainParamSlot {
public:
  using ParamSPtr = FbtParamSPtr;

  void set_target(rezi::NotifiedInterface& target) { _notifier.set_notified(&target); }
  // Registers the parameter with the plug-in; the slot keeps a plain pointer, the plug-in's
  // list owns it.
  void bind(const ParamSPtr& param, rezi::PluginInternal& plugin) {
    _param_ptr = param.get();
    _param_ptr->set_notified(_notifier.get_notified());
    plugin.register_param(param, -1);
  }
  bool is_bound() const { return _param_ptr != nullptr; }
  double get_val() const { return (_param_ptr != nullptr) ? _param_ptr->get_val() : _val; }
  void set_val(double v) {
    if (_param_ptr != nullptr) {
      _param_ptr->set_val(v);
    } else {
      _val = v;
      _notifier.notify_change();
    }
  }

private:
  rezi::NormalizedParamInterface* _param_ptr = nullptr;
  rezi::NotifierInterface _notifier;
  double _val = 0;
};
