#pragma once
// A fixed set of knobs and faders, each drawn dimmed (at 0.25 instead of 1.0) while its bit of
// the per-control mask or of the activity mask is set. Dimmed controls stay enabled and
// editable.

#include "direzi/PotInterface.h"

namespace fb_lib {

template <int N>
class PotDimmer {
  static_assert(N > 0 && N < 31, "one mask bit per pot");

public:
  static constexpr int MASK_ALL = (1 << N) - 1;
  static constexpr float TRANSPARENCY_DIMMED = 0.25f;
  static constexpr float TRANSPARENCY_ACTIVE = 1.0f;

  virtual ~PotDimmer() = default;

  int get_ctrl_mask() const { return _ctrl_mask; }

  int get_activity_mask() const { return _activity_mask; }

  // Every pot drawn from its bit of either mask, in slot order.
  void update_display() {
    const int mask = _ctrl_mask | _activity_mask;
    for (int i = 0; i < N; ++i) {
      if (_pot_arr[i] != nullptr) {
        _pot_arr[i]->set_transparency(((mask >> i) & 1) != 0 ? TRANSPARENCY_DIMMED : TRANSPARENCY_ACTIVE);
        _pot_arr[i]->refresh_display();
      }
    }
  }

  // Sets (flag true) or clears every bit of mask, then draws.
  void set_mask_transparent(int mask, bool flag) {
    mask &= MASK_ALL;
    _ctrl_mask = flag ? (_ctrl_mask | mask) : (_ctrl_mask & ~mask);
    update_display();
  }

protected:
  // Clears both masks.
  void set_pots(direzi::PotInterface* const (&pot_arr)[N]) {
    for (int i = 0; i < N; ++i) {
      _pot_arr[i] = pot_arr[i];
    }
    _ctrl_mask = 0;
    _activity_mask = 0;
  }
  // Every pot dimmed (active false) or none by the activity mask, then draws.
  void set_activity_mask(bool active) {
    _activity_mask = active ? 0 : MASK_ALL;
    update_display();
  }

private:
  direzi::PotInterface* _pot_arr[N] = {};
  int _ctrl_mask = 0;
  int _activity_mask = 0;
};

}  // namespace fb_lib
