#pragma once
// Detects crossings of a level, upward, downward or both. A sample that lands on the level
// counts as the crossing; a sample equal to the one before reports nothing.

namespace dsp {

class CrossingDetector {
public:
  virtual ~CrossingDetector() = default;

  // The stored difference moves with the level, so a change of level reports no crossing.
  void set_level(float lvl) {
    _last_dif += _level - lvl;
    _level = lvl;
  }
  float get_level() const { return _level; }
  void set_dir(bool rising, bool falling) {
    _rising = rising;
    _falling = falling;
  }
  void clear_buffers() { _last_dif = 0.0f; }

  bool process_sample(float x) {
    const float prev = _last_dif;
    const float cur = x - _level;
    _last_dif = cur;
    return cur * prev <= 0.0f && ((prev < cur && _rising) || (prev > cur && _falling));
  }

private:
  float _level = 0.0f;
  bool _falling = true;
  bool _rising = true;
  float _last_dif = 0.0f;
};

}  // namespace dsp
