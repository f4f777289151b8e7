#pragma once

#include <atomic>

#include "rezi/MPCInterface.h"
#include "rezi/ModDest.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

// The base of every parameter that can follow a MIDI source (per-parameter MIDI modulation).
// When its destination sits on a source's channel, every change of the source value is mapped
// through the parameter's curve and kept, one value in mono mode, one per MIDI key and the
// latest in poly mode; the modulation a voice reads is that value times the sensibility.
//
// The values arrive on the audio thread, the curve, the sensibility and the connection change
// on the thread that edits the hidden parameters: all of them are atomics.
class MidiModParam : public MPCInterface, public virtual NormalizedParamInterface {
public:
  enum { NBR_CURVES = 26, NBR_KEYS = 128 };

  MidiModParam();
  ~MidiModParam() override = default;

  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int /*index*/) const override { return _dest; }
  ModDest& use_dest(int /*index*/) override { return _dest; }
  void mod_value_changed(ModDest* dest_ptr) override;
  void dest_connection_changed(ModDest* dest_ptr) override;
  // A curve outside 0..NBR_CURVES-1 gives no modulation.
  void set_curve(int curve) override;
  void set_sensibility(float sensibility) override;
  int get_nbr_curve() const override { return NBR_CURVES; }
  void init(double default_value, int index) override;

  void update_midi_dest_name();
  // Clears every stored value; nothing is notified.
  void set_poly_mode(bool poly_flag);
  bool is_poly_mode() const { return _poly_mode.load(std::memory_order_relaxed); }
  int get_curve() const { return _curve.load(std::memory_order_relaxed); }
  float get_sensibility() const { return _sensibility.load(std::memory_order_relaxed); }
  void set_notified_for_mod_change(NotifiedInterface* notified_ptr) { _notified_for_mod_change = notified_ptr; }

  // The response curve of the given index applied to a source value; 0 for an unknown curve
  // or a value that is not a number.
  static float map_mod(float x, int curve);

protected:
  // The modulation for a voice playing the key (negative: no particular key). A key beyond
  // 127 reads the latest value.
  float do_get_mod(int key) const override;

private:
  void clear_mod_vals();
  void announce(bool mod_change_flag);

  NotifiedInterface* _notified_for_mod_change = nullptr;
  ModDest _dest;
  std::atomic<int> _curve{0};
  std::atomic<float> _sensibility{0.0f};
  // Entry 0 in mono mode; entries 0..127 per key and 128 the latest value in poly mode.
  std::atomic<float> _mod_vals[NBR_KEYS + 1];
  std::atomic<bool> _val_from_key{false};
  std::atomic<bool> _poly_mode{false};
};

}  // namespace rezi
