/*
 * Turns the value of a connected source into the modulation that voices read. On a source change,
 * mod_value_changed maps the value through map_mod, stores the unscaled result in _mod_vals,
 * passes the scaled one to set_mod and ends in announce. Readers come in through do_get_mod, which
 * picks an entry and applies the sensibility at that moment. Hence a new sensibility acts on
 * values already stored, while a new curve shows only from the next source value on.
 */
#include "rezi/MidiModParam.h"

#include <cmath>

#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"

namespace rezi {

namespace {

double smooth_step(double t) { return t * t * (3 - 2 * t); }

double clipped_step(double t) { return t < 0 ? 0 : (t > 1 ? 1 : smooth_step(t)); }

// Rounds down to a step of 1/128 and keeps the remainder by 12: x = 0.5 gives 64, and 64 % 12 = 4.
double pos_in_octave(double x) {
  const long long r = static_cast<long long>(std::floor(128 * x));
  return double(r % 12);
}

}  // namespace

MidiModParam::MidiModParam() {
  for (std::atomic<float>& v : _mod_vals) v.store(0.0f, std::memory_order_relaxed);
}

void MidiModParam::init(double default_value, int index) {
  NormalizedParamInterface::init(default_value, index);
  update_midi_dest_name();
  _dest.set_container(this);
  _poly_mode.store(false, std::memory_order_relaxed);
  clear_mod_vals();
}

void MidiModParam::update_midi_dest_name() {
  char txt[256];
  txt[0] = '\0';
  get_name(txt, sizeof(txt));
  _dest.set_name(txt);
}

// Entry 0 is the mono value in one mode and key 0 in the other, so old values must not survive a
// switch.
void MidiModParam::set_poly_mode(bool poly_flag) {
  _poly_mode.store(poly_flag, std::memory_order_relaxed);
  clear_mod_vals();
}

void MidiModParam::clear_mod_vals() {
  for (std::atomic<float>& v : _mod_vals) v.store(0.0f, std::memory_order_relaxed);
}

void MidiModParam::set_curve(int curve) {
  _curve.store(curve, std::memory_order_relaxed);
  if (_notified_for_mod_change != nullptr) _notified_for_mod_change->notify(*this);
}

void MidiModParam::set_sensibility(float sensibility) {
  _sensibility.store(sensibility, std::memory_order_relaxed);
  if (_notified_for_mod_change != nullptr) _notified_for_mod_change->notify(*this);
}

void MidiModParam::announce(bool mod_change_flag) {
  do_set_val();
  notify_change();
  if (mod_change_flag && _notified_for_mod_change != nullptr) _notified_for_mod_change->notify(*this);
}

void MidiModParam::mod_value_changed(ModDest* /*dest_ptr*/) {
  ModChannel* channel_ptr = _dest.get_channel();
  if (channel_ptr == nullptr) {
    clear_mod_vals();
    set_mod(0.0f);
    announce(true);
    return;
  }
  const ModSrc* src_ptr = channel_ptr->get_src();
  const float x = src_ptr != nullptr ? src_ptr->get_val() : 0.0f;
  const int key = src_ptr != nullptr ? src_ptr->get_note() : -1;
  const float y = map_mod(x, get_curve());
  // A key outside the MIDI range is taken as no particular key.
  const bool key_flag = key >= 0 && key < NBR_KEYS;
  // In poly mode a value without a key turns do_get_mod to the latest entry for every key, until a
  // keyed value arrives.
  _val_from_key.store(key_flag, std::memory_order_relaxed);
  if (is_poly_mode()) {
    if (key_flag) _mod_vals[key].store(y, std::memory_order_relaxed);
    _mod_vals[NBR_KEYS].store(y, std::memory_order_relaxed);
  } else {
    _mod_vals[0].store(y, std::memory_order_relaxed);
  }
  set_mod(y * get_sensibility());
  announce(true);
}

void MidiModParam::dest_connection_changed(ModDest* /*dest_ptr*/) {
  clear_mod_vals();
  set_mod(0.0f);
  // The false keeps _notified_for_mod_change out of a plain connection change.
  announce(false);
}

float MidiModParam::do_get_mod(int key) const {
  const float sens = get_sensibility();
  if (!is_poly_mode()) return _mod_vals[0].load(std::memory_order_relaxed) * sens;
  if (_val_from_key.load(std::memory_order_relaxed) && key >= 0 && key < NBR_KEYS) {
    return _mod_vals[key].load(std::memory_order_relaxed) * sens;
  }
  return _mod_vals[NBR_KEYS].load(std::memory_order_relaxed) * sens;
}

float MidiModParam::map_mod(float x_f, int curve) {
  const double x = x_f;
  // Also keeps pos_in_octave from casting a NaN or infinity to an integer, which is undefined.
  if (!std::isfinite(x)) return 0.0f;
  // Bipolar view for curves 13 to 21: x = 0.25 gives b = -0.5, a = 0.5 and s = -1, so curve 16
  // yields -0.25.
  const double b = 2 * x - 1;
  const double a = std::fabs(b);
  const double s = (b > 0) ? 1.0 : (b < 0 ? -1.0 : 0.0);
  double y = 0;
  switch (curve) {
    case 0: y = x; break;
    case 1: y = 1 - (x - 1) * (x - 1); break;
    case 2: y = 1 - std::pow(x - 1, 4); break;
    case 3: y = x * x; break;
    case 4: y = std::pow(x, 4); break;
    case 5: y = smooth_step(x); break;
    // Ramps from x = 0.375 to 0.625; curve 7 is done at 0.25 and curve 8 starts at 0.75.
    case 6: y = clipped_step(4 * x - 1.5); break;
    case 7: y = clipped_step(4 * x); break;
    case 8: y = clipped_step(4 * x - 3); break;
    case 9: y = std::floor(4 * x) * 0.25; break;
    case 10: y = std::floor(16 * x) * 0.0625; break;
    // The factor is 128 / 12, one stair per twelve steps of 1/128: x = 0.5 gives floor(5.33) *
    // 0.09375 = 0.46875.
    case 11: y = std::floor(x * 10.666666666666666) * 0.09375; break;
    case 12: y = pos_in_octave(x) / 12; break;
    case 13: y = b; break;
    case 14: y = s * (1 - (a - 1) * (a - 1)); break;
    case 15: y = s * (1 - std::pow(a - 1, 4)); break;
    case 16: y = s * a * a; break;
    case 17: y = s * std::pow(a, 4); break;
    case 18: y = s * smooth_step(a); break;
    case 19: y = s * clipped_step(4 * a - 1.5); break;
    case 20: y = s * clipped_step(4 * a); break;
    case 21: y = s * clipped_step(4 * a - 3); break;
    case 22: y = std::floor(4 * x) * 0.5 - 1; break;
    case 23: y = std::floor(16 * x) * 0.125 - 1; break;
    case 24: y = std::floor(x * 10.666666666666666) * 0.1875 - 1; break;
    case 25: y = pos_in_octave(x) / 6 - 1; break;
    default: y = 0; break;
  }
  return float(y);
}

}  // namespace rezi
