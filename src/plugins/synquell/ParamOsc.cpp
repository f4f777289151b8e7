/*
 * Supplies the names, the value texts and, for the sync speed, the value curve of an oscillator's
 * parameters. The transposition names are put together from a role text given at construction and
 * a fixed tail; the others are constant. Values shown as percentages are held as fractions, so
 * each print multiplies by 100.
 */
#include "synquell/ParamOsc.h"

#include <cmath>

namespace {

// Writes the role first, then moves pos and rem to its end so that the tail gets only the space
// left; the tail is dropped when that end is not found.
void write_role_and_tail(char* txt, long len, const char* role, const char* tail) {
  FbtParamTxt::copy(txt, len, role);
  char* pos = txt;
  long rem = len;
  if (!basic::str_jump_to_end(pos, rem)) FbtParamTxt::copy(pos, rem, tail);
}

// A null role becomes an empty one, and the name is then just the tail with its leading space. The
// text is copied into the object, so the caller's string need not outlive the constructor.
void copy_role(char (&role)[32], const char* role_0) { basic::strncpy_0(role, role_0 != nullptr ? role_0 : "", 32); }

}  // namespace

ParamOscTranspCoarse::ParamOscTranspCoarse(int osc_nbr, const char* role_0) : FbtLawParam(osc_nbr) {
  copy_role(_role, role_0);
}

void ParamOscTranspCoarse::do_get_name(char* txt, long len) const {
  write_role_and_tail(txt, len, _role, " Transp Coarse");
}

ParamOscTranspFine::ParamOscTranspFine(int osc_nbr, const char* role_0) : FbtLawParam(osc_nbr) {
  copy_role(_role, role_0);
}

void ParamOscTranspFine::do_get_name(char* txt, long len) const { write_role_and_tail(txt, len, _role, " Transp Fine"); }

void ParamOscSyncPos::do_get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Sync Pos"); }
void ParamOscSyncPos::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%3.1f", 100.0 * real);
}

void ParamOscSyncPosSpeed::get_unit(char* txt, long len) const { FbtParamTxt::copy(txt, len, "%"); }

// The centre 0.5 is standstill, and each half grows exponentially to 4 in its own direction, which
// gives fine control near zero. Norm 0.75 gives a = 0.5 and 4 * (16 - 1) / 255 = 0.235, shown as
// +23.53.
double ParamOscSyncPosSpeed::denormalize_val(float norm) const {
  const double a = 2.0 * FbtParamTxt::clamp_norm(norm) - 1.0;
  const double s = a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);
  return 4.0 * s * (std::exp(FbtParamTxt::LN_256 * std::fabs(a)) - 1) / (std::exp(FbtParamTxt::LN_256) - 1);
}

// Inverse of denormalize_val; the sign is taken off first because the logarithm works on the
// magnitude. Here 0.235 gives log(16) / log(256) = 0.5, and so 0.75 again. A change to either
// curve needs the same change in the other.
float ParamOscSyncPosSpeed::normalize_val(double real) const {
  const double x = FbtParamTxt::clamp_real(real, -4, 4);
  const double s = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
  const double m = std::log(1 + 255 * std::fabs(x) / 4) / FbtParamTxt::LN_256;
  return float((s * m + 1) * 0.5);
}

void ParamOscSyncPosSpeed::do_get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Sync Speed"); }
void ParamOscSyncPosSpeed::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%+3.2f", 100.0 * real);
}
double ParamOscSyncPosSpeed::do_scan_val(const char* txt, bool& ok) const {
  // The factor 0.01 undoes the 100 of do_print_val, and the bounds are those of normalize_val.
  return FbtParamTxt::scan_clamped(txt, ok, 0.01, -4, 4);
}

void ParamOscLinkP2Pr::do_get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Link Pitch"); }
void ParamOscLinkP2Pr::do_print_val(char* txt, long len, double real) const {
  // The sign is always printed, so 0.5 reads +50.00, whereas Link Speed shows no plus.
  FbtParamTxt::print(txt, len, "%+3.2f", 100.0 * real);
}

void ParamOscLinkP2Spsl::do_get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Link Speed"); }
void ParamOscLinkP2Spsl::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%3.2f", 100.0 * real);
}

void ParamOscAutoGain::do_get_name(char* txt, long len) const { FbtParamTxt::copy(txt, len, "Auto-Gain"); }
void ParamOscAutoGain::do_print_val(char* txt, long len, double real) const {
  FbtParamTxt::print(txt, len, "%3.1f", 100.0 * real);
}

// An initialiser list shorter than its array still compiles and leaves null names at the end, so
// each list must grow with its count.
const char* const ParamOscSyncStyle::_mode_name_0[NBR_ELT] = {"Fade", "Step"};
const char* const ParamOscPbkMode::_mode_name_0[NBR_ELT] = {"Normal", "Sync"};
const char* const ParamOscLoop::_mode_name_0[2] = {"Off", "On"};
