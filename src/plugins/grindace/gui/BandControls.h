#pragma once
// The band controls' small mechanisms: the fading of the knobs that a band's type does not use,
// the ordering of the three split frequencies while the user moves one of them, and the bundle
// that keeps a knob with its side-click selector, listener and parameter editor.

#include <cstdint>
#include <memory>
#include <vector>

#include "direzi/PotInterface.h"
#include "rezi/ListenerBase.h"

// A control whose transparency can be set.
class AlphaCtrlInterface {
public:
  virtual ~AlphaCtrlInterface() = default;
  virtual void set_transparency(float transparency) = 0;
  virtual void refresh_display() = 0;
};

template <class C>
class AlphaCtrlWrapper : public AlphaCtrlInterface {
public:
  explicit AlphaCtrlWrapper(C& ctrl) : _ctrl_ptr(&ctrl) {}
  void set_transparency(float transparency) override { _ctrl_ptr->set_transparency(transparency); }
  void refresh_display() override { _ctrl_ptr->refresh_display(); }

private:
  C* _ctrl_ptr;
};

// Fades the flagged knobs of a band (transparency 0.25) and shows the others normally.
class DistoAlphaMgr {
public:
  enum CtrlOffset : int { CtrlOffset_GAIN = 0, CtrlOffset_BIAS, CtrlOffset_ALT, CtrlOffset_NBR_ELT };
  static constexpr float FADED = 0.25f;

  DistoAlphaMgr() = default;
  virtual ~DistoAlphaMgr() = default;
  DistoAlphaMgr(const DistoAlphaMgr&) = delete;
  DistoAlphaMgr& operator=(const DistoAlphaMgr&) = delete;

  void init(direzi::PotInterface& gain, direzi::PotInterface& bias, direzi::PotInterface& alt);
  void set_ctrl_transparent(CtrlOffset offset, bool flag);
  void update_display();
  void restore();
  bool is_ctrl_transparent(CtrlOffset offset) const { return (_transparent_flags >> offset) & 1u; }

private:
  std::vector<std::shared_ptr<AlphaCtrlInterface>> _ctrl_arr;
  std::uint64_t _transparent_flags = 0;
};

// The listener of a split-frequency knob: a user change that moves this split past another
// pushes that one to the same value, as a user change of priority 200, so the splits stay in
// order. A push orders nothing further.
class BandSpltListener : public rezi::NumValListenerInterface {
public:
  static constexpr int NBR_SPLITS = 3;
  static constexpr int PUSH_PRIORITY = 200;

  void set_index(int index) { _index = index; }
  void set_list_ptr(int slot, BandSpltListener* listener_ptr);
  void set_direct_set_val_flag(bool flag) { _direct_set_val_flag = flag; }
  bool is_direct_set_val() const { return _direct_set_val_flag; }
  double change_num_val_user(double val, int priority) override;

private:
  BandSpltListener* _list_ptr_arr[NBR_SPLITS] = {};
  int _index = -1;
  bool _direct_set_val_flag = true;
};

// A knob with its side-click selector, its listener and its parameter editor; the parameter
// index is -1 until the page binds the bundle. Members in the order control, selector, listener,
// editor, index, whatever the order of the arguments.
template <class L, class C, class S, class M>
class CtrlSelBundle {
public:
  C _ctrl;
  S _sel;
  L _listener;
  M _mgr;
  int _param_index = -1;
};
