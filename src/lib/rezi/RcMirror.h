#pragma once
// Mirror managers: after a secondary-button click (or a click with Control held) on a control,
// its value changes are copied to the controls of the same parameter in the other blocks of a
// repeated parameter layout (the oscillators, the effect bands, the phaser voices). Control
// copies the complement; Shift makes the copies relative, keeping the distance (or, with
// Control, the sum) that the controls had at the click.
//
// FIRST is the first host index of block 0, STRIDE the block size and COUNT the number of
// blocks (RcMirrorLayout takes the first two at run time). Every copy goes through the mirror
// control's user road (its listener may refuse it).
//
// The copies last as long as the gesture the press started: while the button is held, and
// after the release for as long as a pot goes on settling where the drag left it (its motion
// engine not yet idle). The first change after that (host automation, the wheel, a reset)
// ends it and stays the control's own.

#include "direzi/MessageCategories.h"
#include "direzi/MiscMgrInterface.h"
#include "direzi/MouseClick.h"
#include "direzi/PotBehaviour.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"

#include <algorithm>
#include <cstdint>

namespace rezi {

// The layout given at run time: first < 0 or stride < 1 (a manager not set up yet) has no
// mirror, so it copies nothing.
template <int COUNT>
class RcMirrorLayout : public direzi::MiscMgrInterface {
  static_assert(COUNT >= 2, "a mirror needs another block");

public:
  static constexpr int NBR_MIRRORS = COUNT - 1;

  RcMirrorLayout(int first, int stride) : _first(first), _stride(stride) {
    std::fill_n(_thr_arr, NBR_MIRRORS, -1.0);
    std::fill_n(_hi_arr, NBR_MIRRORS, -1.0);
    std::fill_n(_lo_arr, NBR_MIRRORS, -1.0);
  }

  void set_layout(int first, int stride) {
    _first = first;
    _stride = stride;
  }
  int get_first() const { return _first; }
  int get_stride() const { return _stride; }

  // The host indices of the mirrors of the source parameter, blocks in ascending order; all -1
  // (no mirror) for a parameter outside the layout.
  virtual void find_ind_mirror_arr(int* ind_arr) const {
    const ListenerBase* src_ptr = use_source();
    const int p = (src_ptr != nullptr) ? src_ptr->get_param_index() : _first;
    if (_first < 0 || _stride < 1 || p < _first || p >= _first + _stride * COUNT) {
      std::fill_n(ind_arr, NBR_MIRRORS, -1);
      return;
    }
    const int block = (p - _first) / _stride;
    const int offset = (p - _first) % _stride;
    int pos = 0;
    for (int k = 0; k < COUNT; ++k) {
      if (k != block) {
        ind_arr[pos] = _first + _stride * k + offset;
        ++pos;
      }
    }
  }

protected:
  // The listener whose parameter and control are mirrored: by default the one attached to.
  virtual ListenerBase* use_source() const { return dynamic_cast<ListenerBase*>(this->get_def_list_ptr()); }

  // Without it Control still latches but copies stay plain (same value, same movement).
  void set_invertible(bool flag) { _invertible_flag = flag; }

  // A button press takes the modifiers in force for the gesture it starts; other messages
  // leave them. Call it before the control handles the message.
  void arm(const direzi::MessageInterface& msg) {
    const direzi::MouseClick* click_ptr = direzi::msg_cast<direzi::MouseClick>(&msg);
    if (click_ptr == nullptr || click_ptr->get_state() == direzi::MouseMessage::MouseState_RELEASED) {
      return;
    }
    ListenerBase* src_ptr = use_source();
    if (src_ptr == nullptr || src_ptr->use_ci() == nullptr) {
      return;
    }
    _armed_flag = (click_ptr->get_state() & direzi::MouseMessage::MouseState_SECONDARY) != 0;
    _released_flag = false;
    _relative_flag = (click_ptr->get_alt_keys() & direzi::MouseMessage::AltKeys_SHIFT) != 0;
    _inverted_flag = (click_ptr->get_alt_keys() & direzi::MouseMessage::AltKeys_CTRL) != 0;
    const bool inverted = _inverted_flag && _invertible_flag;

    const double o = src_ptr->use_ci()->get_val();
    if (_relative_flag) {
      double m_arr[NBR_MIRRORS];
      read_mirrors(*src_ptr, m_arr);
      for (int j = 0; j < NBR_MIRRORS; ++j) {
        if (inverted) {
          _thr_arr[j] = o + m_arr[j];
          _lo_arr[j] = o + m_arr[j] - 1;
          _hi_arr[j] = o + m_arr[j];
        } else {
          _thr_arr[j] = o - m_arr[j];
          _lo_arr[j] = m_arr[j] - o;
          _hi_arr[j] = m_arr[j] - o + 1;
        }
      }
    }
    copy(o, 1);
  }

  // The release: from now on only the control's settling is copied. Call it after the control
  // has handled the message (what it does with the release itself is still the gesture's).
  void note_release(const direzi::MessageInterface& msg) {
    const direzi::MouseClick* click_ptr = direzi::msg_cast<direzi::MouseClick>(&msg);
    if (click_ptr == nullptr || click_ptr->get_state() != direzi::MouseMessage::MouseState_RELEASED) {
      return;
    }
    _released_flag = true;
    // As the pot does with its own hold: the mirrors' holds from the drag pass to the settling
    // priority, so the settling steps still reach them.
    ListenerBase* src_ptr = use_source();
    if (!_armed_flag || src_ptr == nullptr) {
      return;
    }
    int ind_arr[NBR_MIRRORS];
    find_ind_mirror_arr(ind_arr);
    for (int j = 0; j < NBR_MIRRORS; ++j) {
      direzi::ControlInterface* ctrl_ptr = use_mirror_ctrl(*src_ptr, ind_arr[j]);
      if (ctrl_ptr != nullptr) {
        ctrl_ptr->release_val(direzi::PotBehaviour::PRIORITY_USER);
        ctrl_ptr->reserve_val(direzi::PotBehaviour::PRIORITY_SETTLING);
      }
    }
  }

  // val: the source control's new value, before the control stores it.
  void copy(double val, int priority) {
    if (_busy_flag) {
      return;
    }
    _busy_flag = true;
    ListenerBase* src_ptr = use_source();
    const direzi::ControlInterface* src_ctrl_ptr = (src_ptr != nullptr) ? src_ptr->use_ci() : nullptr;
    if (_armed_flag && _released_flag && !(src_ctrl_ptr != nullptr && src_ctrl_ptr->is_settling())) {
      _armed_flag = false;  // the gesture is over
    }
    if (_armed_flag && src_ptr != nullptr && src_ptr->use_ci() != nullptr) {
      int ind_arr[NBR_MIRRORS];
      find_ind_mirror_arr(ind_arr);
      double m_arr[NBR_MIRRORS];
      read_mirrors(*src_ptr, m_arr);
      const double o = src_ptr->use_ci()->get_val();
      for (int j = 0; j < NBR_MIRRORS; ++j) {
        direzi::ControlInterface* ctrl_ptr = use_mirror_ctrl(*src_ptr, ind_arr[j]);
        if (ctrl_ptr != nullptr) {
          ctrl_ptr->set_val_user(compute_target(j, val, o, m_arr[j]), priority);
        }
      }
    }
    _busy_flag = false;
  }

private:
  double compute_target(int j, double v, double o, double m) const {
    const bool inverted = _inverted_flag && _invertible_flag;
    if (!_relative_flag) {
      return inverted ? 1 - v : v;
    }
    if (inverted) {
      if (v <= _thr_arr[j] - 1) return 1;
      if (v >= _thr_arr[j]) return 0;
      return clamp(j, m - (v - o));
    }
    if (v <= _thr_arr[j]) return 0;
    if (v >= _thr_arr[j] + 1) return 1;
    return clamp(j, m + (v - o));
  }

  double clamp(int j, double x) const {
    x = (x < _lo_arr[j]) ? _lo_arr[j] : std::min(x, _hi_arr[j]);
    return std::clamp(x, 0.0, 1.0);
  }

  static direzi::ControlInterface* use_mirror_ctrl(const ListenerBase& src, int index) {
    MetaControlList* list_ptr = src.use_meta_list();
    if (list_ptr == nullptr || index < 0 || uint64_t(index) >= list_ptr->size()) {
      return nullptr;
    }
    ListenerBase* listener_ptr = (*list_ptr)[uint64_t(index)].use_listener();
    return (listener_ptr != nullptr) ? listener_ptr->use_ci() : nullptr;
  }

  void read_mirrors(const ListenerBase& src, double* m_arr) const {
    int ind_arr[NBR_MIRRORS];
    find_ind_mirror_arr(ind_arr);
    MetaControlList* list_ptr = src.use_meta_list();
    for (int j = 0; j < NBR_MIRRORS; ++j) {
      m_arr[j] = 0;
      if (list_ptr != nullptr && ind_arr[j] >= 0 && uint64_t(ind_arr[j]) < list_ptr->size()) {
        const direzi::ControlInterface* ctrl_ptr = (*list_ptr)[uint64_t(ind_arr[j])].use_control();
        if (ctrl_ptr != nullptr) {
          m_arr[j] = ctrl_ptr->get_val();
        }
      }
    }
  }

  // Fixed at the last click with Shift.
  double _thr_arr[NBR_MIRRORS];
  double _hi_arr[NBR_MIRRORS];
  double _lo_arr[NBR_MIRRORS];
  int _first;
  int _stride;
  bool _invertible_flag = true;
  bool _busy_flag = false;
  bool _armed_flag = false;
  bool _released_flag = false;  // the button of the arming press is up
  bool _relative_flag = false;
  bool _inverted_flag = false;
};

// The layout fixed at compile time.
template <int FIRST, int STRIDE, int COUNT>
class RcMirrorBase : public RcMirrorLayout<COUNT> {
public:
  RcMirrorBase() : RcMirrorLayout<COUNT>(FIRST, STRIDE) {}
};

// Mirrors the parameter of the listener it is attached to.
template <int FIRST, int STRIDE, int COUNT>
class RcMgr : public RcMirrorBase<FIRST, STRIDE, COUNT> {
public:
  void misc_change_num_val(double val, int priority) override { this->copy(val, priority); }
  void misc_spy_message_pre(const direzi::MessageInterface& msg) override { this->arm(msg); }
  void misc_spy_message_post(const direzi::MessageInterface& msg) override { this->note_release(msg); }
};

// Attached to the switches of a band's filter-type control, it mirrors the filter-type
// parameter of the given listener once the switch has handled a click. The values the switches
// themselves take are switch positions, not filter types, and are not copied.
template <int FIRST, int STRIDE>
class FilterRcMgr : public RcMirrorBase<FIRST, STRIDE, 4> {
public:
  void set_listener_ptr(ListenerBase* listener_ptr) { _listener_ptr = listener_ptr; }

  void misc_change_num_val(double, int) override {}
  void misc_spy_message_pre(const direzi::MessageInterface&) override {}
  void misc_spy_message_post(const direzi::MessageInterface& msg) override {
    this->arm(msg);
    this->note_release(msg);
  }

protected:
  ListenerBase* use_source() const override { return _listener_ptr; }

private:
  ListenerBase* _listener_ptr = nullptr;
};

}  // namespace rezi
