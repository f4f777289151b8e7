/*
 * Converts, prints and parses frequencies, the general methods choosing the Hertz or note form by
 * the current unit. Printing fills a bounded buffer; parsing reports through ok whether the text
 * was usable. Notes count twelve to the octave from C, so printing splits a number by 12 and
 * parsing joins it again.
 */
#include "rezi/FreqUnit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "basic/fnc.h"

namespace rezi {

const char* const FreqUnit_notes_0[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
const char* const FreqUnit::UNIT_TXT_0[Unit_NBR_ELT] = {"Hz", ""};

double FreqUnit::convert_hertz_to_note(double hz) const {
  // The factor is 12 / ln 2, so a doubling adds 12: 880 Hz gives 81.
  return std::log(hz * (1.0 / 440)) * 17.312340490667562 + 69;
}

double FreqUnit::convert_note_to_hertz(double note) const {
  return 440 * std::exp((note - 69) * 0.057762265046662105);
}

double FreqUnit::convert_freq(double hz) const { return _unit == Unit_NOTE ? convert_hertz_to_note(hz) : hz; }

void FreqUnit::print_freq(char* txt, double hz, int len) const {
  if (_unit == Unit_NOTE) {
    print_freq_nt(txt, hz, len);
  } else {
    print_freq_hz(txt, hz, len);
  }
}

void FreqUnit::print_freq_hz(char* txt, double hz, int len) const {
  char work[400];
  // From 999.5 the value is rounded to a whole number ("1000"); the upper bound keeps the
  // conversion to int in range.
  if (hz >= 999.5 && hz < 2147483647.0) {
    std::snprintf(work, sizeof(work), "%d", int(std::floor(hz + 0.5)));
  } else {
    std::snprintf(work, sizeof(work), "%f", hz);
  }
  // Five characters are kept: 440 prints as "440.000000" and becomes "440.0".
  work[5] = '\0';
  basic::strncpy_0(txt, work, len);
}

void FreqUnit::print_freq_nt(char* txt, double hz, int len) const {
  // Below the lowest note (about 8.18 Hz), at 0 Hz and below, the lowest note is shown.
  const double note_d = (hz > 0) ? std::floor(convert_hertz_to_note(hz) + 0.5) : 0.0;
  // The cap keeps the int conversion defined for huge values.
  const int note = (std::isfinite(note_d) && note_d > 0) ? int(std::fmin(note_d, 1e6)) : 0;
  char work[32];
  // Note 69 gives index 9 and octave 5, hence "A 5".
  std::snprintf(work, sizeof(work), "%s%d", FreqUnit_notes_0[note % 12], note / 12);
  basic::strncpy_0(txt, work, len);
}

double FreqUnit::scan_freq_hz(const char* txt, bool& ok) const {
  double v = 0;
  if (std::sscanf(txt, "%lf", &v) != 1 || !std::isfinite(v)) {
    ok = false;
    return 0;
  }
  ok = true;
  return v;
}

double FreqUnit::scan_freq_nt(const char* txt, bool& ok) const {
  static const int semitone_of[7] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
  char head[16];
  basic::strncpy_0(head, txt, sizeof(head));  // the first 15 characters

  int semitone = -1;
  for (const char* p = head; *p != '\0'; ++p) {
    const int c = std::toupper(static_cast<unsigned char>(*p));
    if (c >= 'A' && c <= 'G') {
      semitone = semitone_of[c - 'A'];
      break;
    }
  }
  // B# becomes 12 and carries into the next octave: "B#4" is 12 + 48 = 60, the same as "C 5".
  if (semitone >= 0 && std::strchr(head, '#') != nullptr) ++semitone;

  int octave = -1;
  for (const char* p = head; *p != '\0'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) {
      octave = 0;
      for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        octave = std::min(octave * 10 + (*p - '0'), 1000);  // any long run is out of range
      }
      break;
    }
  }
  // A missing letter or digit leaves its -1 and is refused here.
  if (semitone < 0 || octave < 0 || octave >= 12) {
    ok = false;
    return -1;
  }
  ok = true;
  return 440 * std::exp((semitone + 12 * octave - 69) * 0.057762265046662105);
}

double FreqUnit::scan_freq(const char* txt, bool& ok) const {
  ok = true;
  return _unit == Unit_NOTE ? scan_freq_nt(txt, ok) : scan_freq_hz(txt, ok);
}

}  // namespace rezi
