/*
 * Adds modulation to the normalised value, limits the sum to 0 to 1 and keeps the global result
 * ready.
 */
#include "rezi/MidiAutoParam.h"

namespace rezi {

double MidiAutoParam::compute_mod_val(int voice) const {
  float v = get_val_norm() + do_get_mod(voice);
  v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  // A NaN slips through both comparisons above, so the unmodulated value replaces it.
  if (!(v == v)) v = get_val_norm();
  return denormalize_val(v);
}

void MidiAutoParam::do_set_val() { _mod_val.store(float(compute_mod_val(-1)), std::memory_order_relaxed); }

double MidiAutoParam::do_get_mod_val(int voice) const {
  if (voice < 0) return _mod_val.load(std::memory_order_relaxed);
  return compute_mod_val(voice);
}

}  // namespace rezi
