/*
 * Turns key presses and wheel moves into immediate changes of LFO periods and depths. In the first
 * mode held keys build a set of groups, and a factor key or a wheel move then changes the groups
 * selected at that moment; in the second mode the pressed key itself gives the group and the
 * direction, and its velocity the size. Both modes end in the group tables' helpers, which write
 * through the parameter access class.
 */
#include "synquell/TessalyLfoMorpher.h"

#include <cmath>

const int TessalyLfoMorpher1::_group_map[NBR_GROUPS] = {0, 2, 4, 5, 7, 9, 11};
const int TessalyLfoMorpher1::_mod_map[NBR_MOD] = {1, 3, 8, 10};
const int TessalyLfoMorpher1::_switch_map[1] = {6};

void TessalyLfoMorpher1::modulate_lfo_frequency(double factor) {
  for (int g = 0; g < NBR_GROUPS; ++g) {
    if (is_group_selected(g)) scale_group_periods(use_toolkit(), g, factor);
  }
}

void TessalyLfoMorpher1::modulate_lfo_amp(float delta) {
  for (int g = 0; g < NBR_GROUPS; ++g) {
    if (is_group_selected(g)) shift_group_depths(use_toolkit(), g, delta);
  }
}

int TessalyLfoMorpher1::get_note_index_in_map(MapType type, int key) {
  const int* map = nullptr;
  int len = 0;
  switch (type) {
    case MapType_GROUP:
      map = _group_map;
      len = NBR_GROUPS;
      break;
    case MapType_MOD:
      map = _mod_map;
      len = NBR_MOD;
      break;
    case MapType_SWITCH:
      map = _switch_map;
      len = 1;
      break;
    default:
      return -1;
  }
  for (int i = 0; i < len; ++i) {
    if (map[i] == key) return i;
  }
  return -1;
}

// The factor multiplies periods, so a value above 1 slows the LFO down. Indices 0 and 1 give 2x
// and x, indices 2 and 3 give 1/x and 1/(2x): with the switch key held, index 3 gives 1 / (3 * 2)
// = 1/6.
double TessalyLfoMorpher1::compute_lfo_freq_factor(int index) const {
  const double x = _switch_flag ? 3.0 : 2.0;
  const double f = index < 2 ? (2 - index) * x : 1 / (x * (index - 1));
  return double(float(f));
}

void TessalyLfoMorpher1::do_send_key_down(int key, float) {
  const int g = get_note_index_in_map(MapType_GROUP, key);
  if (g >= 0) press_group(g);
  const int i = get_note_index_in_map(MapType_MOD, key);
  if (i >= 0) modulate_lfo_frequency(compute_lfo_freq_factor(i));
  if (get_note_index_in_map(MapType_SWITCH, key) >= 0) _switch_flag = true;
}

// Releasing a factor key does nothing: the periods keep their new values, and only the opposite
// factor key brings them back.
void TessalyLfoMorpher1::do_send_key_up(int key, float) {
  const int g = get_note_index_in_map(MapType_GROUP, key);
  if (g >= 0) release_group(g);
  if (get_note_index_in_map(MapType_SWITCH, key) >= 0) _switch_flag = false;
}

// Pair 5 repeats key 0 and can never match: groups 0 to 4 are the usable ones.
const int TessalyLfoMorpher2::_group_map[NBR_PAIRS][2] = {{0, 2}, {1, 3}, {4, 5}, {6, 8}, {7, 9}, {0, 0}};

void TessalyLfoMorpher2::modulate_lfo_frequency(int group, double factor) {
  scale_group_periods(use_toolkit(), group, factor);
}

void TessalyLfoMorpher2::modulate_lfo_amp(int group, float delta) { shift_group_depths(use_toolkit(), group, delta); }

bool TessalyLfoMorpher2::find_group(int key, int& group, KeyType& type) {
  for (int p = 0; p < NBR_PAIRS; ++p) {
    for (int k = 0; k < 2; ++k) {
      if (_group_map[p][k] == key) {
        group = p;
        type = KeyType(k);
        return true;
      }
    }
  }
  return false;
}

void TessalyLfoMorpher2::do_send_key_down(int key, float velo) {
  int g = -1;
  KeyType type = KeyType_FIRST;
  if (find_group(key, g, type)) {
    if (_depth_flag) {
      const float d = velo * 0.25f;
      modulate_lfo_amp(g, type == KeyType_SECOND ? d : -d);
    } else {
      // 1 to 4 for velocities 1 to 127; a velocity of 0 counts as the softest step, so the
      // factor never is 0 or a division by 0.
      int m = int(std::ceil(2 * velo));
      // A velo of 0.6 gives ceil(1.2) = 2, so with base 3 the first key of a pair multiplies the
      // period by 6 and the second by 1/6.
      m = m < 1 ? 1 : m;
      const double x = _switch_flag ? 3.0 : 2.0;
      modulate_lfo_frequency(g, type == KeyType_FIRST ? m * x : 1 / (m * x));
    }
  }
  // Keys 10 and 11 are in no pair, so pressing one changes only how later pair keys act.
  if (key == KEY_DEPTH) _depth_flag = true;
  if (key == KEY_SWITCH) _switch_flag = true;
}

void TessalyLfoMorpher2::do_send_key_up(int key, float) {
  if (key == KEY_DEPTH) _depth_flag = false;
  if (key == KEY_SWITCH) _switch_flag = false;
}
