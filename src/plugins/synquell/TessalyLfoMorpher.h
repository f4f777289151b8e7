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

#include "rezi/TessAlgo.h"
#include "synquell/TessalyParamAccess.h"

class TessalyLfoMorpher1 : public rezi::TessAlgoBase {
public:
  enum { NBR_GROUPS = 7, NBR_MOD = 4, NBR_KEYS = 12 };
  enum MapType { MapType_GROUP = 0, MapType_MOD, MapType_SWITCH, MapType_NBR_ELT };

  void add_lfo(int group, int amp_index, int per_index);

  void modulate_lfo_frequency(double factor);
  void modulate_lfo_amp(float delta);

  // The key's index in the map, or -1.
  static int get_note_index_in_map(MapType type, int key);
  double compute_lfo_freq_factor(int index) const;
  float compute_delta_from_modifier(float val);

  void select_group(int group) { _group_mask = std::uint8_t(_group_mask | (1u << group)); }
  void deselect_group(int group) { _group_mask = std::uint8_t(_group_mask & ~(1u << group)); }
  bool is_group_selected(int group) const { return ((_group_mask >> group) & 1u) != 0; }
  bool is_group_selected() const { return _group_mask != 0; }

  // Forgets the held group keys and gives the wheel back: the mode is left or the keyboard
  // switched off while keys are down, so their releases will not arrive here.
  void release_capture() {
    _group_mask = 0;
    _capturing_flag = false;
  }

  void do_set_sample_freq(float) override {}
  void do_tick(long) override {}
  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_send_modifier(float val) override;
  void do_reset() override;
  bool do_is_capturing_modifier() const override { return _capturing_flag; }
  int do_get_key_range() const override { return NBR_KEYS; }
  void do_activate(bool) override {}

protected:
  void do_init() override {}
  void do_restore() override {}

private:
  static const int _group_map[NBR_GROUPS];
  static const int _mod_map[NBR_MOD];
  static const int _switch_map[1];

  std::vector<TessalyLfoEntry> _group_arr[NBR_GROUPS];
  float _last_modifier = 0;
  bool _switch_flag = false;
  bool _capturing_flag = false;
  std::uint8_t _group_mask = 0;
};

class TessalyLfoMorpher2 : public rezi::TessAlgoBase {
public:
  enum { NBR_GROUPS = 5, NBR_PAIRS = 6, NBR_KEYS = 12, KEY_SWITCH = 10, KEY_DEPTH = 11 };
  enum KeyType { KeyType_FIRST = 0, KeyType_SECOND };

  void add_lfo(int group, int amp_index, int per_index);

  void modulate_lfo_frequency(int group, double factor);
  void modulate_lfo_amp(int group, float delta);

  // The first pair holding the key, in pair order.
  static bool find_group(int key, int& group, KeyType& type);

  void do_set_sample_freq(float) override {}
  void do_tick(long) override {}
  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_send_modifier(float) override {}
  void do_reset() override {
    _depth_flag = false;
    _switch_flag = false;
  }
  int do_get_key_range() const override { return NBR_KEYS; }
  void do_activate(bool) override {}

protected:
  void do_init() override {}
  void do_restore() override {}

private:
  static const int _group_map[NBR_PAIRS][2];

  std::vector<TessalyLfoEntry> _group_arr[NBR_GROUPS];
  bool _depth_flag = false;
  bool _switch_flag = false;
};
