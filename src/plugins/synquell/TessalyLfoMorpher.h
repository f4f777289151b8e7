#pragma once
// Two Tess modes that reshape the LFOs of the sounding program from the keyboard, changing the
// parameters at once (no morph).
//
// TessalyLfoMorpher1 ("LFO Modifier MW"): the white keys select groups of LFOs, whose depth then
// follows the modulation wheel while the keys are held; the black keys 1, 3, 8 and 10 multiply
// the selected groups' periods by 4, 2, 1/2 and 1/4 (6, 3, 1/3, 1/6 while key 6 is held).
//
// TessalyLfoMorpher2 ("LFO Modifier Notes"): key pairs lengthen (first key) or shorten (second
// key) one group's periods by a factor growing with the velocity, or lower and raise the group's
// depths while key 11 is held; key 10 switches the factor base from 2 to 3.
//
// The group tables are filled once before the algorithm is initialised; keys, wheel and resets
// come from the audio thread.

#include <cstdint>
#include <vector>

#include "synquell/TessalyDirectAlgo.h"
#include "synquell/TessalyParamAccess.h"

// The LFOs of N groups, in insertion order.
template <int N>
class TessalyLfoGroups {
public:
  void add_lfo(int group, int amp_index, int per_index) {
    if (group >= 0 && group < N) _group_arr[group].push_back({amp_index, per_index});
  }

protected:
  void scale_group_periods(const rezi::TessToolkit& toolkit, int group, double factor) const {
    if (group < 0 || group >= N) return;
    for (const TessalyLfoEntry& e : _group_arr[group]) TessalyParamAccess::scale_period(toolkit, e._per_index, factor);
  }
  void shift_group_depths(const rezi::TessToolkit& toolkit, int group, float delta) const {
    if (group < 0 || group >= N) return;
    for (const TessalyLfoEntry& e : _group_arr[group]) TessalyParamAccess::shift_norm(toolkit, e._amp_index, delta);
  }

private:
  std::vector<TessalyLfoEntry> _group_arr[N];
};

class TessalyLfoMorpher1 : public TessalyDirectAlgoBase,
                           public TessalyWheelKeys<std::uint8_t>,
                           public TessalyLfoGroups<7> {
public:
  enum { NBR_GROUPS = 7, NBR_MOD = 4 };
  enum MapType { MapType_GROUP = 0, MapType_MOD, MapType_SWITCH, MapType_NBR_ELT };

  void modulate_lfo_frequency(double factor);
  void modulate_lfo_amp(float delta);

  // The key's index in the map, or -1.
  static int get_note_index_in_map(MapType type, int key);
  double compute_lfo_freq_factor(int index) const;

  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_send_modifier(float val) override { modulate_lfo_amp(compute_delta_from_modifier(val)); }
  // The capturing flag stays: it clears at the next release of a group key.
  void do_reset() override {
    reset_groups();
    _switch_flag = false;
  }
  bool do_is_capturing_modifier() const override { return is_capturing(); }

private:
  static const int _group_map[NBR_GROUPS];
  static const int _mod_map[NBR_MOD];
  static const int _switch_map[1];

  bool _switch_flag = false;
};

class TessalyLfoMorpher2 : public TessalyDirectAlgoBase, public TessalyLfoGroups<5> {
public:
  enum { NBR_GROUPS = 5, NBR_PAIRS = 6, KEY_SWITCH = 10, KEY_DEPTH = 11 };
  enum KeyType { KeyType_FIRST = 0, KeyType_SECOND };

  void modulate_lfo_frequency(int group, double factor);
  void modulate_lfo_amp(int group, float delta);

  // The first pair holding the key, in pair order.
  static bool find_group(int key, int& group, KeyType& type);

  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_send_modifier(float) override {}
  void do_reset() override {
    _depth_flag = false;
    _switch_flag = false;
  }

private:
  static const int _group_map[NBR_PAIRS][2];

  bool _depth_flag = false;
  bool _switch_flag = false;
};
