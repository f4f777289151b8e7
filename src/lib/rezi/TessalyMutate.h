#pragma once
// Keyboard mutation algorithms: keys 0 to 8 mutate the sounding program (whole, or one zone of
// parameters per key) and glide to the result; key 9 glides to the last result again, key 10
// takes the sounding program as the new source, key 11 glides back to the source.

#include "basic/Subset.h"
#include "rezi/ProgramSlot.h"
#include "rezi/TessAlgo.h"

namespace rezi {

class PresetConsistencyInterface;

// Maps a key to the parameter indices of its zone.
class TessalyZoneInterface {
public:
  virtual ~TessalyZoneInterface() = default;
  void get_zone(int key, basic::Subset& zone) const { do_get_zone(key, zone); }

protected:
  virtual void do_get_zone(int key, basic::Subset& zone) const = 0;
};

// Shared by both: the source and the mutated program and the consistency check.
class TessalyMutateBase : public virtual TessAlgoBase {
public:
  enum { NBR_KEYS = 12, KEY_AGAIN = 9, KEY_TAKE = 10, KEY_BACK = 11 };

  void set_consistency(PresetConsistencyInterface& checker) { _checker = &checker; }

  void do_set_sample_freq(float) override {}
  void do_tick(long) override {}
  bool do_has_tick() const override { return false; }
  void do_send_modifier(float) override {}
  void do_reset() override {}
  int do_get_key_range() const override { return NBR_KEYS; }

protected:
  explicit TessalyMutateBase(int nbr_param);

  void capture_source();
  void check_mutated();
  void glide_to(const ProgramSlot& prog, float velo);

  ProgramSlot _source;
  ProgramSlot _mutated;
  PresetConsistencyInterface* _checker = nullptr;
};

// Whole-program mutation, amount (key + 1) / 9; releasing the mutation key stops the glide.
class TessalyMutate : public TessalyMutateBase {
public:
  explicit TessalyMutate(int nbr_param) : TessalyMutateBase(nbr_param) {}

  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int key, float velo) override;
  void do_activate(bool flag) override;

protected:
  void do_init() override { _held_key = -1; }
  void do_restore() override { _checker = nullptr; }

private:
  int _held_key = -1;
};

// Zone mutation, amount 0.5: each key re-mutates its own zone from the source, the zones of the
// other keys stay as they were.
class TessalyMutatePart : public TessalyMutateBase {
public:
  explicit TessalyMutatePart(int nbr_param);

  void set_zone_selector(TessalyZoneInterface& sel) { _zone_sel = &sel; }
  void part_mutation(int key, float amount);

  void do_send_key_down(int key, float velo) override;
  void do_send_key_up(int, float) override {}
  void do_activate(bool flag) override;

protected:
  void do_init() override {}
  void do_restore() override {
    _checker = nullptr;
    _zone_sel = nullptr;
  }

private:
  basic::Subset _zone;
  int _zone_key = -1;
  TessalyZoneInterface* _zone_sel = nullptr;
  bool _restart = true;
};

}  // namespace rezi
