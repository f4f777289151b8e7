#pragma once

namespace rezi {

// Twelve note names of two characters, by semitone from C.
extern const char* const FreqUnit_notes_0[12];

// The unit in which frequencies are shown and typed: Hertz or note names (MIDI numbering,
// 69 is A at 440 Hz). Real values stay in Hertz.
class FreqUnit {
public:
  enum Unit { Unit_HZ = 0, Unit_NOTE, Unit_NBR_ELT };
  static const char* const UNIT_TXT_0[Unit_NBR_ELT];

  Unit get_unit() const { return _unit; }
  // A value that names no unit (a stored setting cast to the type) is refused.
  void set_unit(Unit unit) {
    if (unit >= Unit_HZ && unit < Unit_NBR_ELT) _unit = unit;
  }
  const char* get_unit_txt_0() const { return UNIT_TXT_0[_unit]; }

  double convert_hertz_to_note(double hz) const;
  double convert_note_to_hertz(double note) const;
  double convert_freq(double hz) const;

  // len is the size of the buffer, terminator included.
  void print_freq(char* txt, double hz, int len) const;
  void print_freq_hz(char* txt, double hz, int len) const;
  void print_freq_nt(char* txt, double hz, int len) const;

  double scan_freq(const char* txt, bool& ok) const;
  double scan_freq_hz(const char* txt, bool& ok) const;
  double scan_freq_nt(const char* txt, bool& ok) const;

private:
  Unit _unit = Unit_HZ;
};

}  // namespace rezi
