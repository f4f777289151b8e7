/*
 * Converts the hidden MIDI settings between normalised and real values, and to and from text.
 * Source, curve and preset number are stepped: they share one helper that rounds and limits, so a
 * value out of range lands on the nearest end. The sensibility follows an exponential law and its
 * inverse. The preset number also keeps its own copy of the names, taken from the configuration at
 * construction.
 */
#include "rezi/MPCParam.h"

#include <cmath>
#include <cstdio>

#include "basic/fnc.h"
#include "rezi/MPCMidiSrcType.h"
#include "rezi/MPCPresetConf.h"
#include "rezi/ModParamText.h"

namespace rezi {

namespace {

constexpr double kLn256 = 5.545177444479562;

double sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// floor(scale * norm + 0.5) with the product in single precision, limited to lo..hi.
double stepped(float norm, float scale, double offset, double lo, double hi) {
  // Source 4 is normalised to 5/21; 21 times that is 5, floor(5.5) is 5, and the offset -1 gives 4
  // back.
  const float prod = scale * norm;
  return mod_param_text::limit(std::floor(double(prod) + 0.5) + offset, lo, hi);
}

}  // namespace

void ParamMPCMidiSrc::get_name(char* txt, long len) const { basic::strncpy_0(txt, "Midi Src", len); }
void ParamMPCMidiSrc::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }
void ParamMPCMidiSrc::do_print_val(char* txt, long len, double) const { basic::strncpy_0(txt, "", len); }

double ParamMPCMidiSrc::denormalize_val(float norm) const {
  return stepped(norm, 21.0f, -1, -1, MPCMidiSrcType::SrcType_NBR_ELT - 1);
}

void ParamMPCSensibility::get_name(char* txt, long len) const { basic::strncpy_0(txt, "Midi Sensibility", len); }
void ParamMPCSensibility::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "%", len); }

double ParamMPCSensibility::denormalize_val(float norm) const {
  const double y = 2.0 * norm - 1;
  return 4 * sgn(y) * (std::exp(std::fabs(y) * kLn256) - 1) / (std::exp(kLn256) - 1);
}

// Inverse of denormalize_val: 63.75 is 255 / 4, so 0.235 gives log(16) / ln 256 = 0.5 and then
// 0.75.
float ParamMPCSensibility::normalize_val(double real) const {
  return float(0.5 * (1 + sgn(real) * std::log(1 + 63.75 * std::fabs(real)) / kLn256));
}

void ParamMPCSensibility::do_print_val(char* txt, long len, double real) const {
  mod_param_text::print_scaled(txt, len, "%+3.2f", real, 100, 0);
}

// The text is in percent: 150 gives 1.5, and 900 is limited to 4. Without a number, ok is left
// untouched.
double ParamMPCSensibility::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  if (!mod_param_text::scan_number(txt, v)) return 0;
  ok = true;
  return mod_param_text::limit(v / 100, -4, 4);
}

void ParamMPCCurve::get_name(char* txt, long len) const { basic::strncpy_0(txt, "Midi Curve", len); }
void ParamMPCCurve::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }
void ParamMPCCurve::do_print_val(char* txt, long len, double) const { basic::strncpy_0(txt, "", len); }

double ParamMPCCurve::denormalize_val(float norm) const { return stepped(norm, 25.0f, 0, 0, 25); }

// Slot 0 is Custom, so preset i has its name in slot i + 1. Without presets _max_nbr is -1.
ParamMPCPresetNbr::ParamMPCPresetNbr(const MPCPresetConf& conf) : _max_nbr(conf.get_nbr_presets() - 1) {
  _name_arr.push_back("Custom");
  for (int i = 0; i <= _max_nbr; ++i) {
    const char* name = conf.use_conf_data(i)._name;
    _name_arr.push_back(name != nullptr ? name : "");
  }
}

void ParamMPCPresetNbr::get_name(char* txt, long len) const { basic::strncpy_0(txt, "Midi Preset", len); }
void ParamMPCPresetNbr::get_unit(char* txt, long len) const { basic::strncpy_0(txt, "", len); }

double ParamMPCPresetNbr::denormalize_val(float norm) const {
  return stepped(norm, float(_max_nbr + 1), -1, -1, _max_nbr);
}

float ParamMPCPresetNbr::normalize_val(double real) const {
  // Without presets the divisor below would be 0.
  if (_max_nbr < 0) return 0.0f;
  return float((1 + real) / (_max_nbr + 1));
}

void ParamMPCPresetNbr::do_print_val(char* txt, long len, double real) const {
  int pos = basic::round_int(real) + 1;
  pos = pos < 0 ? 0 : (pos >= int(_name_arr.size()) ? int(_name_arr.size()) - 1 : pos);
  basic::strncpy_0(txt, _name_arr[std::size_t(pos)].c_str(), len);
}

double ParamMPCPresetNbr::do_scan_val(const char* txt, bool& ok) const {
  if (txt == nullptr) return 0;
  for (std::size_t i = 0; i < _name_arr.size(); ++i) {
    // Names are tried before numbers and the first match wins. An unnamed preset can be chosen
    // only by its number.
    if (!_name_arr[i].empty() && basic::search_str_ci(_name_arr[i].c_str(), txt) >= 0) {
      ok = true;
      return double(i) - 1;
    }
  }
  long v = 0;
  if (std::sscanf(txt, "%ld", &v) != 1) return 0;
  ok = true;
  // A typed number cannot select Custom: -1 is limited to 0.
  return mod_param_text::limit(double(v), 0, _max_nbr < 0 ? 0 : _max_nbr);
}

}  // namespace rezi
