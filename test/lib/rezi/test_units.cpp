/*
 * Checks how time and frequency values are converted, printed and read back in each unit. Every
 * test builds its own TimeUnit or FreqUnit, so no state passes between them. Most walk a table of
 * inputs and expected results. Before a scan, the success flag is set to the opposite of the
 * expected outcome, so a scan that leaves it untouched fails the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "rezi/FreqUnit.h"
#include "rezi/TimeUnit.h"

using rezi::FreqUnit;
using rezi::TimeUnit;

namespace {

// Prints into a buffer filled with X, so a terminator written too late shows up as a string longer
// than len. Here len counts characters without the terminator: 1/2 fits in 3.
std::string beats(double b, int len) {
  char txt[64];
  std::memset(txt, 'X', sizeof(txt));
  TimeUnit::print_beat_fraction(txt, b, len);
  EXPECT_LE(std::strlen(txt), std::size_t(len));
  return txt;
}

}  // namespace

TEST(TimeUnit, DefaultsAndConversions) {
  TimeUnit u;
  EXPECT_EQ(u.get_unit(), TimeUnit::UnitType_MS);
  EXPECT_STREQ(u.get_unit_txt_0(), "ms");
  EXPECT_DOUBLE_EQ(u.get_tempo(), 120.0);
  // At 120 beats per minute one beat lasts half a second.
  EXPECT_DOUBLE_EQ(u.convert_time_to_beats(0.5), 1.0);
  EXPECT_DOUBLE_EQ(u.convert_beats_to_time(1.0), 0.5);
  for (int bad : {3}) {  // one past the last unit
    u.set_unit(TimeUnit::UnitType(bad));
    // A value outside the enumeration is ignored, and the unit and its text stay as they were.
    EXPECT_EQ(u.get_unit(), TimeUnit::UnitType_MS) << bad;
    EXPECT_STREQ(u.get_unit_txt_0(), "ms") << bad;
  }
}

TEST(TimeUnit, BeatFractions) {
  struct Case {
    double beats;
    int len;
    const char* txt;
  };
  // Values are rounded to a nearby simple fraction, so 0.999 gives 1 and 0.0001 gives 0. When the
  // text does not fit, as with 1/2 in two characters, the result is empty rather than a cut and
  // misleading fraction.
  const Case cases[] = {
      {1.5, 8, "1 1/2"}, {0.25, 8, "1/4"}, {2.0, 8, "2"},       {0.999, 8, "1"}, {1.0 / 3, 8, "1/3"},
      {12.7, 8, "12 7/10"}, {0.0001, 8, "0"}, {0.5, 2, ""},     {0.5, 3, "1/2"}, {3.0 / 16, 8, "3/16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(beats(c.beats, c.len), c.txt) << c.beats << " len " << c.len;
  }
}

TEST(TimeUnit, PrintsInEachUnitCutToLength) {
  TimeUnit u;
  char txt[32];
  u.set_unit(TimeUnit::UnitType_SEC);
  u.print_time(txt, 1.0, 6);
  EXPECT_STREQ(txt, "1.0000");
  u.set_unit(TimeUnit::UnitType_MS);
  u.print_time(txt, 0.25, 5);
  EXPECT_STREQ(txt, "250.0");
  u.set_unit(TimeUnit::UnitType_BEAT);
  u.print_time(txt, 0.75, 8);  // 1.5 beats at 120 bpm
  EXPECT_STREQ(txt, "1 1/2");
}

TEST(TimeUnit, ScansEveryForm) {
  struct Case {
    TimeUnit::UnitType unit;
    const char* txt;
    bool ok;
    double seconds;
  };
  // A suffix in the text wins over the unit set, so "500ms" reads as 0.5 s even in beats. Without
  // one the unit decides: 3/4 of a beat at 120 bpm is 0.75 * 0.5 = 0.375 s.
  const Case cases[] = {
      {TimeUnit::UnitType_BEAT, "500ms", true, 0.5},  {TimeUnit::UnitType_SEC, "500 MS", true, 0.5},
      {TimeUnit::UnitType_MS, "2s", true, 2.0},       {TimeUnit::UnitType_BEAT, "3/4", true, 0.375},
      {TimeUnit::UnitType_BEAT, "1 1/2", true, 0.75}, {TimeUnit::UnitType_BEAT, "0.75", true, 0.375},
      {TimeUnit::UnitType_MS, "250", true, 0.25},     {TimeUnit::UnitType_SEC, "1.5", true, 1.5},
      {TimeUnit::UnitType_BEAT, "1/0", false, 0},     {TimeUnit::UnitType_BEAT, "1 1/0", false, 0},
      {TimeUnit::UnitType_BEAT, "-1", false, 0},      {TimeUnit::UnitType_BEAT, "abc", false, 0},
      {TimeUnit::UnitType_MS, "nan", false, 0},       {TimeUnit::UnitType_MS, "inf", false, 0},
      {TimeUnit::UnitType_MS, "", false, 0},
  };
  for (const Case& c : cases) {
    TimeUnit u;
    u.set_unit(c.unit);
    bool ok = !c.ok;
    const double v = u.scan_time(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    if (c.ok) {
      EXPECT_NEAR(v, c.seconds, 1e-12) << c.txt;
    }
  }
  TimeUnit u;
  bool ok = true;
  u.scan_time("-5ms", ok);
  EXPECT_FALSE(ok);
  ok = true;
  u.scan_time("-2s", ok);
  EXPECT_FALSE(ok);
  // No text at all reads nothing in the plain units.
  ok = true;
  EXPECT_EQ(u.scan_time_ms(nullptr, ok), 0);
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(u.scan_time_s(nullptr, ok), 0);
  EXPECT_FALSE(ok);
}

TEST(FreqUnit, ConvertsBothWays) {
  FreqUnit u;
  EXPECT_EQ(u.get_unit(), FreqUnit::Unit_HZ);
  EXPECT_STREQ(u.get_unit_txt_0(), "Hz");
  // Note numbers follow MIDI, where 69 is the A at 440 Hz.
  EXPECT_NEAR(u.convert_hertz_to_note(440), 69, 1e-12);
  for (double f : {20.0, 261.63, 440.0, 1234.5, 19000.0}) {
    EXPECT_NEAR(u.convert_note_to_hertz(u.convert_hertz_to_note(f)), f, f * 1e-12);
  }
  u.set_unit(FreqUnit::Unit_NOTE);
  EXPECT_STREQ(u.get_unit_txt_0(), "");
  for (int bad : {2, 3}) {
    u.set_unit(FreqUnit::Unit(bad));
    EXPECT_EQ(u.get_unit(), FreqUnit::Unit_NOTE) << bad;
  }
}

TEST(FreqUnit, PrintsHertzAndNotes) {
  FreqUnit u;
  char txt[16];
  struct Case {
    double hz;
    const char* txt;
  };
  for (const Case& c : {Case{440, "440.0"}, Case{12.345, "12.34"}, Case{999.4, "999.4"}, Case{1000.4, "1000"},
                        Case{20000, "20000"}}) {
    u.print_freq_hz(txt, c.hz, sizeof(txt));
    EXPECT_STREQ(txt, c.txt) << c.hz;
  }
  // The octave is the note number divided by 12: 69 = 5 * 12 + 9 gives A 5. Note 0 is the floor,
  // so zero, negative and tiny frequencies all print as C 0.
  for (const Case& c : {Case{440, "A 5"}, Case{261.63, "C 5"}, Case{8.0, "C 0"}, Case{0.0, "C 0"}, Case{-3, "C 0"},
                        Case{1e-300, "C 0"}}) {
    u.print_freq_nt(txt, c.hz, sizeof(txt));
    EXPECT_STREQ(txt, c.txt) << c.hz;
  }
  // This length includes the terminator, so 3 leaves room for two characters.
  u.print_freq_hz(txt, 440, 3);
  EXPECT_STREQ(txt, "44");
}

TEST(FreqUnit, ScansHertzAndNotes) {
  FreqUnit u;
  struct Case {
    FreqUnit::Unit unit;
    const char* txt;
    bool ok;
    double hz;
  };
  // C# in octave 4 is note 4 * 12 + 1 = 49, twenty semitones below the A at 69, or about 138.6 Hz.
  const double c_sharp_4 = 440 * std::exp((49 - 69) * std::log(2.0) / 12);
  // Letter case, spacing and the order of name and octave do not matter, but both must be present.
  // A failed note scan returns -1, a failed hertz scan 0.
  const Case cases[] = {
      {FreqUnit::Unit_HZ, "1e3", true, 1000},  {FreqUnit::Unit_HZ, "abc", false, 0},
      {FreqUnit::Unit_HZ, "nan", false, 0},    {FreqUnit::Unit_NOTE, "A5", true, 440},
      {FreqUnit::Unit_NOTE, "a 5", true, 440}, {FreqUnit::Unit_NOTE, "5A", true, 440},
      {FreqUnit::Unit_NOTE, "C#4", true, c_sharp_4}, {FreqUnit::Unit_NOTE, "A", false, -1},
      {FreqUnit::Unit_NOTE, "55", false, -1},  {FreqUnit::Unit_NOTE, "A12", false, -1},
      {FreqUnit::Unit_NOTE, "A99999999999999", false, -1},
      {FreqUnit::Unit_NOTE, "               A5", false, -1},  // judged on the first 15 characters
  };
  for (const Case& c : cases) {
    u.set_unit(c.unit);
    bool ok = !c.ok;
    const double v = u.scan_freq(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    EXPECT_NEAR(v, c.hz, 1e-9) << c.txt;
  }
}

TEST(FreqUnit, NoteNamesReadBackToTheNearestNote) {
  FreqUnit u;
  u.set_unit(FreqUnit::Unit_NOTE);
  for (double f : {27.5, 100.0, 261.63, 445.0, 3000.0}) {
    char txt[8];
    u.print_freq(txt, f, sizeof(txt));
    bool ok = false;
    const double back = u.scan_freq(txt, ok);
    ASSERT_TRUE(ok) << txt;
    // Printing a note drops the deviation from it: 445 Hz is about note 69.2, prints as A 5 and
    // reads back as 440 Hz. The comparison is therefore with the nearest note, not with f.
    const double nearest = u.convert_note_to_hertz(std::floor(u.convert_hertz_to_note(f) + 0.5));
    EXPECT_NEAR(back, nearest, nearest * 1e-9) << txt;
  }
}
