/*
 * Stores a parameter's value in both its forms and builds the names and texts of the parameter
 * kinds. Each setter writes both atomics and runs do_set_val() before it notifies, so a subscriber
 * reacting to the change finds both values in place. Names go through compose_name(), which fits
 * prefix, body and suffix into one buffer.
 */
#include "rezi/NormalizedParamInterface.h"

#include <cstdio>
#include <cstring>

#include "basic/fnc.h"

namespace rezi {

void NormalizedParamInterface::init(double default_value, int index) {
  // The default is set without do_set_val() or a notification, so a subscriber hears nothing of
  // it.
  const float norm = normalize_val(default_value);
  _val.store(default_value, std::memory_order_relaxed);
  _val_norm.store(norm, std::memory_order_relaxed);
  _index = index;
  _mod.store(0.0f, std::memory_order_relaxed);
  _default_val_norm = norm;
}

void NormalizedParamInterface::set_val(double real) {
  _val.store(real, std::memory_order_relaxed);
  _val_norm.store(normalize_val(real), std::memory_order_relaxed);
  do_set_val();
  notify_change();
}

void NormalizedParamInterface::set_val_norm(float norm) {
  // Works on the local copy: 1.3 is stored as 1, while a NaN changes neither value and notifies
  // nobody.
  if (!sanitize_norm(norm)) return;
  _val_norm.store(norm, std::memory_order_relaxed);
  _val.store(denormalize_val(norm), std::memory_order_relaxed);
  do_set_val();
  notify_change();
}

void ParamNamed::init(double default_value, int index, const char* name) {
  NormalizedParamInterface::init(default_value, index);
  _name = name != nullptr ? name : "";
}

namespace {

// The product's prefix, then the body, then the product's suffix, each cut to what remains.
template <class Prefix, class Suffix>
void compose_name(char* txt, long len, const char* body, Prefix prefix, Suffix suffix) {
  if (txt == nullptr || len <= 0) return;
  txt[0] = '\0';
  // A remainder of one byte holds only the terminator: nothing more is asked for.
  prefix(txt, len);
  char* pos = txt;
  long rem = len;
  // With len 8 and a three-character prefix, rem drops to 5, leaving the body four characters and
  // the terminator.
  if (basic::str_jump_to_end(pos, rem) || rem <= 1) return;
  basic::strncpy_0(pos, body, rem);
  if (basic::str_jump_to_end(pos, rem) || rem <= 1) return;
  suffix(pos, rem);
}

}  // namespace

void ParamNamed::get_name(char* txt, long len) const {
  compose_name(
      txt, len, _name.c_str(), [this](char* t, long l) { do_get_name_prefix(t, l); },
      [this](char* t, long l) { do_get_name(t, l); });
}

void ParamNumbered::init(double default_value, int index, int number) {
  NormalizedParamInterface::init(default_value, index);
  _number = number;
}

void ParamNumbered::get_name(char* txt, long len) const {
  char nbr[16];
  // Number 0 shows as "1".
  std::snprintf(nbr, sizeof(nbr), "%d", _number + 1);
  compose_name(
      txt, len, nbr, [this](char* t, long l) { do_get_name_prefix(t, l); },
      [this](char* t, long l) { do_get_name(t, l); });
}

void ParamReserved::get_name(char* txt, long len) const { basic::strncpy_0(txt, "Reserved", len); }

void ParamReserved::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }

void ParamReserved::do_print_val(char* txt, long len, double real) const {
  char work[8];
  basic::print_float(work, real, 6);
  basic::strncpy_0(txt, work, len);
}

double ParamReserved::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  // Unreadable text leaves ok untouched, so the caller must set it to false beforehand; "1.7"
  // reads as 1 with ok true.
  if (std::sscanf(txt, "%lf", &v) != 1 || !std::isfinite(v)) return 0;
  ok = true;
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace rezi
