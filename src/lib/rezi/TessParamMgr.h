#pragma once

#include <atomic>

#include "basic/SharedPtr.h"
#include "rezi/NotificationFlag.h"
#include "rezi/TessParams.h"

namespace direzi {
class TextBox;
}

namespace rezi {

class HPDspMgrInterface;
class NormalizedParamInterface;
class PluginInternal;
class TessAlgoMgrMultiInterface;
class TessalyListenerBase;

// Creates and registers the five keyboard morph hidden parameters and applies their values to
// the algorithm manager on the audio thread: at the first tick after init, and at the first tick
// after any of them or the tempo changed.
class TessParamMgr : public NotifiedInterface {
public:
  using ParamSPtr = basic::SharedPtr<NormalizedParamInterface>;
  using ParamTime = ParamMKbdTime<TimeUnit::UnitType_BEAT>;

  explicit TessParamMgr(TessAlgoMgrMultiInterface& mgr) : _mgr(mgr) {}
  ~TessParamMgr() override = default;

  // Registers mode, channel, offset, sensitivity and time, in this order, with the
  // hidden-parameter manager.
  void init(PluginInternal& pi, HPDspMgrInterface& hp_mgr, int default_octave, bool loop_flag);
  void restore();

  // Any thread that drives the hidden-parameter bus.
  void notify(NotifierInterface& source) override;
  void update_time() {
    _dirty.store(true, std::memory_order_release);
    raise_due();
  }
  // Raised (release) after each change the next tick must apply; null: none.
  void set_due_flag(std::atomic<bool>* due) { _due = due; }

  // Audio thread.
  void tick() {
    if (take_raised(_dirty)) update_param();
  }
  void update_param();

  NormalizedParamInterface* use_mode() const { return _mode.get(); }
  NormalizedParamInterface* use_channel() const { return _channel.get(); }
  NormalizedParamInterface* use_offset() const { return _offset.get(); }
  NormalizedParamInterface* use_sensitivity() const { return _sensitivity.get(); }
  NormalizedParamInterface* use_time() const { return _time.get(); }

private:
  TessAlgoMgrMultiInterface& _mgr;
  ParamSPtr _mode;
  ParamSPtr _channel;
  ParamSPtr _offset;
  ParamSPtr _sensitivity;
  ParamSPtr _time;
  // Raised by the parameters' thread, taken by the audio thread; a change landing while the
  // values are applied raises it again for the next tick.
  std::atomic<bool> _dirty{false};
  bool _loop_flag = false;
  TimeUnit* _time_unit = nullptr;
  std::atomic<bool>* _due = nullptr;

  void raise_due() {
    if (_due != nullptr) _due->store(true, std::memory_order_release);
  }
};

// The editor's holder of one edited keyboard parameter: its text boxes and listeners.
class TessalyParamMgr {
public:
  virtual ~TessalyParamMgr() = default;

  void set_tb_name(direzi::TextBox& tb) { _tb_name = &tb; }
  void set_tb_unit(direzi::TextBox& tb) { _tb_unit = &tb; }
  void set_tb_val(direzi::TextBox& tb) { _tb_val = &tb; }
  void set_ctrl_listener(TessalyListenerBase& l) { _ctrl_listener = &l; }
  void set_tb_val_listener(TessalyListenerBase& l) { _tb_val_listener = &l; }
  direzi::TextBox* use_tb_name_ptr() const { return _tb_name; }
  direzi::TextBox* use_tb_unit_ptr() const { return _tb_unit; }
  direzi::TextBox* use_tb_val_ptr() const { return _tb_val; }
  TessalyListenerBase* use_ctrl_listener_ptr() const { return _ctrl_listener; }
  TessalyListenerBase* use_tb_val_listener_ptr() const { return _tb_val_listener; }

private:
  direzi::TextBox* _tb_name = nullptr;
  direzi::TextBox* _tb_unit = nullptr;
  direzi::TextBox* _tb_val = nullptr;
  TessalyListenerBase* _ctrl_listener = nullptr;
  TessalyListenerBase* _tb_val_listener = nullptr;
};

}  // namespace rezi
