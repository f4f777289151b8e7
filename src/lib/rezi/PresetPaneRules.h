#pragma once
// What the preset panes of the products share: the transition time's law between a fader
// position and seconds, its text and the reading of a typed time, and the labels and check of
// the preset menu. Pure; the listeners that show and set them are each product's.

#include <string>

namespace rezi {

class PresetPaneRules {
public:
  static constexpr double MAX_TIME = 99;

  // Fader position n in 0..1 and time t in 0..99 s: t = 100^n - 1, n = log base 100 of (t + 1).
  static double normalize_time(double t);
  static double denormalize_time(double n);

  // The time with nbr_decimals decimals in a field of width characters, zero-padded on the
  // left, or blank-padded on the right with right_align (the printf "-" flag). Without
  // decimals the time is rounded to whole seconds, halves up; a time beyond what an int holds
  // (or not a number) prints as 0.
  static void print_time(char* txt, long len, double t, int nbr_decimals, int width, bool right_align);
  // The first number of the text, within 0 .. 99 s; 0 when there is none or it is not a number.
  static double scan_time(const char* txt);

  // The menu's title row.
  static const char* selector_title(bool store_flag) { return store_flag ? "Store preset" : "Load preset"; }
  // The item of preset index: its number index + 1 in two places, " - " and the name (none
  // for a preset without one).
  static std::string selector_label(int index, const char* name);
  // The current preset's item carries the check.
  static bool is_selector_checked(int index, int cur_preset) { return index == cur_preset; }
};

}  // namespace rezi
