#pragma once

#include <atomic>

namespace direzi {
class TextBox;
}

namespace rezi {

// The unit in which times are shown and typed (seconds, beats of the tempo, milliseconds),
// with the tempo, conversions, printing and scanning. Real values stay in seconds.
class TimeUnit {
public:
  enum UnitType { UnitType_SEC = 0, UnitType_BEAT, UnitType_MS, UnitType_NBR_ELT };
  // The unit a parameter stores its time in (the beat-based parameters use UnitType_BEAT).
  using BasicUnitType = UnitType;
  static const char* const UNIT_TXT_0[UnitType_NBR_ELT];

  TimeUnit() = default;
  TimeUnit(const TimeUnit& other) : _unit(other.get_unit()), _tempo(other.get_tempo()) {}
  TimeUnit& operator=(const TimeUnit& other) {
    set_unit(other.get_unit());
    set_tempo(other.get_tempo());
    return *this;
  }

  UnitType get_unit() const { return _unit.load(std::memory_order_relaxed); }
  // A value that names no unit (a stored setting cast to the type) is refused.
  void set_unit(UnitType unit) {
    if (unit >= UnitType_SEC && unit < UnitType_NBR_ELT) _unit.store(unit, std::memory_order_relaxed);
  }
  const char* get_unit_txt_0() const { return UNIT_TXT_0[get_unit()]; }
  // The tempo is set on the host's thread and read by the audio thread's conversions: a plain
  // value, nothing else is published with it.
  void set_tempo(double bpm) { _tempo.store(bpm, std::memory_order_relaxed); }
  double get_tempo() const { return _tempo.load(std::memory_order_relaxed); }

  double convert_time_to_beats(double seconds) const { return seconds * get_tempo() / 60; }
  double convert_beats_to_time(double beats) const { return beats * 60 / get_tempo(); }
  double convert_time(double seconds) const;

  // Writes at most len characters and a terminator (txt holds len + 1 bytes).
  void print_time(char* txt, double seconds, int len) const;
  static void print_beat_fraction(char* txt, double beats, int len);

  // Readers answer seconds; ok tells whether the text was understood. Negative, non-finite and
  // unreadable values are refused.
  double scan_time(const char* txt, bool& ok) const;
  double scan_time_ms(const char* txt, bool& ok) const;
  double scan_time_s(const char* txt, bool& ok) const;
  double scan_time_beats(const char* txt, bool& ok) const;

private:
  // Set by the editor on the main thread and read by parameter texts, which hosts may ask for
  // on any thread: a plain value like the tempo.
  std::atomic<UnitType> _unit{UnitType_MS};
  std::atomic<double> _tempo{120.0};
};

// What a host bridge answers when asked for the tempo.
class TimeInfo {
public:
  TimeInfo() = default;
  void clear() {
    _no_info_flag = false;
    _tempo_flag = false;
  }

  double _tempo = 120.0;
  bool _no_info_flag = false;  // set by the bridge when the host gave no time information
  bool _tempo_flag = false;    // set by the asker; cleared by the bridge when no tempo is there
};

class TimeUnitSensitiveInterface {
public:
  virtual ~TimeUnitSensitiveInterface() = default;
  void change_time_unit(const TimeUnit& unit) { do_change_time_unit(unit); }

protected:
  virtual void do_change_time_unit(const TimeUnit& unit) = 0;
};

class TimeUnitUpdatableInterface : public TimeUnitSensitiveInterface {
public:
  direzi::TextBox* use_unit_text_box() { return do_use_unit_text_box(); }

protected:
  virtual direzi::TextBox* do_use_unit_text_box() = 0;
};

}  // namespace rezi
