/*
 * Converts the five hidden keyboard parameters between the 0 to 1 knob value, the real value and
 * text. For each class, denormalize_val and normalize_val are the two directions of one scale,
 * do_print_val turns a real value into text, and do_scan_val reads typed text back and reports
 * through ok whether it made sense. The choice parameters match typed text against their name
 * tables, so a table's order fixes the meaning of its values. The morph time also needs a
 * TimeUnit, handed over by its own init, before it can print or scan.
 */
#include "rezi/TessParams.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "basic/fnc.h"
#include "rezi/TessAlgoMgr.h"

namespace rezi {

namespace {

// Case-insensitive: does text contain part?
bool contains_ci(const std::string& text, const std::string& part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < part.size() && std::toupper((unsigned char)text[i + k]) == std::toupper((unsigned char)part[k])) ++k;
    // An empty part matches at the first position, even in an empty text; the offset scan below
    // depends on this for empty input.
    if (k == part.size()) return true;
  }
  return false;
}

// The longest of the names that the text contains, the lower index among equally long ones;
// -1 when it contains none.
int find_longest_name(const std::string& text, const char* const* names, int nbr) {
  int best = -1;
  std::size_t best_len = 0;
  for (int i = 0; i < nbr; ++i) {
    const std::size_t len = std::strlen(names[i]);
    // The strict comparison keeps the lower index on a tie and never picks an empty name. For "12"
    // among the channel names, "1" is taken first, "2" is no longer, and "12" then replaces "1".
    if (len > best_len && contains_ci(text, names[i])) {
      best = i;
      best_len = len;
    }
  }
  return best;
}

void copy(char* txt, long len, const char* src) { basic::strncpy_0(txt, src, len); }

template <class T>
T limit(T v, T mn, T mx) {
  return v < mn ? mn : (v > mx ? mx : v);
}

}  // namespace

// Mode

ParamMKbdMode::ParamMKbdMode(const TessAlgoMgrMultiInterface& mgr) {
  const int nbr = mgr.do_get_nbr_modes();
  for (int i = 0; i < nbr; ++i) {
    char name[128] = "";
    mgr.do_get_mode_name(i, name, 127);
    // The last byte is forced to zero so that building the string below ends inside the buffer,
    // whatever the manager wrote.
    name[127] = '\0';
    _name_list.emplace_back(name);
  }
}

void ParamMKbdMode::get_name(char* txt, long len) const { copy(txt, len, "Tessaly Kbd Mode"); }
void ParamMKbdMode::get_unit(char* txt, long len) const { copy(txt, len, ""); }

double ParamMKbdMode::denormalize_val(float norm) const {
  const int nbr = get_nbr_modes();
  // n modes span n - 1 steps, rounded to the nearest: with 5 modes, 0.3 gives floor(1.2 + 0.5) =
  // 1. normalize_val sends mode 1 back to 0.25, which rounds to 1 again.
  return nbr <= 1 ? 0.0 : std::floor(double(nbr - 1) * norm + 0.5);
}

float ParamMKbdMode::normalize_val(double real) const {
  const int nbr = get_nbr_modes();
  return nbr <= 1 ? 0.0f : float(real / double(nbr - 1));
}

void ParamMKbdMode::do_print_val(char* txt, long len, double real) const {
  const int m = round_hp_int(real);
  // A value outside the list prints as empty text; it is not clamped to the nearest mode as the
  // channel and offset do.
  copy(txt, len, m >= 0 && m < get_nbr_modes() ? _name_list[std::size_t(m)].c_str() : "");
}

double ParamMKbdMode::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  if (txt == nullptr) return 0;
  std::vector<const char*> names;
  for (const std::string& n : _name_list) names.push_back(n.c_str());
  // Names are tried before numbers, so a digit that is part of a mode name selects that mode.
  const int found = find_longest_name(txt, names.data(), int(names.size()));
  if (found >= 0) {
    ok = true;
    return found;
  }
  int v = 0;
  if (std::sscanf(txt, "%d", &v) != 1) return 0;
  ok = true;
  // A typed number is the mode index counted from 0, clamped to the list: "7" with 5 modes gives
  // 4.
  return limit(v, 0, get_nbr_modes() > 0 ? get_nbr_modes() - 1 : 0);
}

// MIDI channel

const char* const ParamMKbdMidiCh::CH_NAME_0[17] = {"Omni", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                     "9",    "10", "11", "12", "13", "14", "15", "16"};

void ParamMKbdMidiCh::get_name(char* txt, long len) const { copy(txt, len, "Tessaly Kbd Channel"); }
void ParamMKbdMidiCh::get_unit(char* txt, long len) const { copy(txt, len, ""); }

void ParamMKbdMidiCh::do_print_val(char* txt, long len, double real) const {
  // Real values run from -1 (Omni) to 15, hence the + 1: -1 picks entry 0 and 15 picks "16".
  copy(txt, len, CH_NAME_0[limit(round_hp_int(real) + 1, 0, 16)]);
}

double ParamMKbdMidiCh::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  if (txt == nullptr) return 0;
  const std::string text = txt;
  if (contains_ci(text, "Omni")) {
    ok = true;
    return -1;
  }
  // The search starts after "Omni", so the index found is already the real value: "12" is at
  // position 11 and returns 11.
  const int found = find_longest_name(text, CH_NAME_0 + 1, 16);
  if (found >= 0) {
    ok = true;
    return found;
  }
  long n = 0;
  if (std::sscanf(txt, "%ld", &n) != 1) return 0;
  ok = true;
  // Any digit from 1 to 9 has matched a name above, so what gets here is a zero: 0 - 1 gives -1,
  // Omni.
  return double(limit(n - 1, -1L, 15L));
}

// Offsets

const char* const TessKbdOffset::_type_name_short_0[12] = {"All", "Off", "1", "2", "3", "4",
                                                            "5",   "6",   "7", "8", "9", "10"};
const char* const TessKbdOffset::_type_name_0[12] = {"All octaves", "No MIDI control", "Octave 1", "Octave 2",
                                                      "Octave 3",    "Octave 4",        "Octave 5", "Octave 6",
                                                      "Octave 7",    "Octave 8",        "Octave 9", "Octave 10"};

template <int LOW>
void ParamMKbdOffsetBase<LOW>::get_name(char* txt, long len) const {
  copy(txt, len, "Tessaly Kbd Offset");
}

template <int LOW>
void ParamMKbdOffsetBase<LOW>::get_unit(char* txt, long len) const {
  copy(txt, len, "Octave");
}

template <int LOW>
void ParamMKbdOffsetBase<LOW>::do_print_val(char* txt, long len, double real) const {
  // Table index is value + 2, and the lower clamp depends on LOW: value 3 prints "4", while -2
  // prints "All" in the loop form but "Off" in the plain one.
  copy(txt, len, TessKbdOffset::_type_name_short_0[limit(round_hp_int(real) + 2, LOW + 2, 11)]);
}

// The first name (from the lowest value on) that contains the whole text.
template <int LOW>
double ParamMKbdOffsetBase<LOW>::do_scan_val(const char* txt, bool& ok) const {
  const std::string text = txt != nullptr ? txt : "";
  for (int i = LOW + 2; i < 12; ++i) {
    // The roles are swapped here: the name must contain the typed text, so "of" is enough for
    // "Off". Empty or null text matches the first name and scans as LOW with ok set.
    if (contains_ci(TessKbdOffset::_type_name_short_0[i], text)) {
      ok = true;
      return i - 2;
    }
  }
  ok = false;
  return 0;
}

// The template bodies live in this file, so each LOW in use must be instantiated here; another
// value would fail at link time.
template class ParamMKbdOffsetBase<-1>;
template class ParamMKbdOffsetBase<-2>;

// Sensitivity

void ParamMKbdSensit::get_name(char* txt, long len) const { copy(txt, len, "Tessaly Kbd Sens"); }
void ParamMKbdSensit::get_unit(char* txt, long len) const { copy(txt, len, "%"); }

void ParamMKbdSensit::do_print_val(char* txt, long len, double real) const {
  char work[64];
  // The sign is always printed and the fraction is shown as a percentage: 0.5 becomes "+50.00".
  std::snprintf(work, sizeof(work), "%+3.2f", real * 100);
  copy(txt, len, work);
}

double ParamMKbdSensit::do_scan_val(const char* txt, bool& ok) const {
  double v = 0;
  // sscanf also accepts "inf" and "nan". A NaN would pass through limit unchanged, since both of
  // its comparisons are false, so non-finite input is refused first.
  ok = txt != nullptr && std::sscanf(txt, "%lf", &v) == 1 && std::isfinite(v);
  return ok ? limit(v / 100, 0.0, 1.0) : 0.0;
}

// Morph time

template <TimeUnit::BasicUnitType U>
void ParamMKbdTime<U>::init(double default_value, int index, TimeUnit& unit) {
  // Only the pointer is kept, so the unit must outlive the parameter. After the inherited init
  // alone it stays null: unit and value print empty and scanning fails.
  _unit = &unit;
  NormalizedParamInterface::init(default_value, index);
}

template <TimeUnit::BasicUnitType U>
void ParamMKbdTime<U>::get_name(char* txt, long len) const {
  copy(txt, len, "Tessaly morph time");
}

template <TimeUnit::BasicUnitType U>
void ParamMKbdTime<U>::get_unit(char* txt, long len) const {
  copy(txt, len, _unit != nullptr ? _unit->get_unit_txt_0() : "");
}

template <TimeUnit::BasicUnitType U>
double ParamMKbdTime<U>::denormalize_val(float norm) const {
  // exp(K) is 65536, so 0 gives 0 beats, 1 gives 256, and 0.5 gives 256 * 255 / 65535, about 0.996
  // beats. conv_d_to_n is the exact inverse; changing K or the 256 in one place only would make
  // knob and value disagree.
  return 256.0 * (std::exp(K * double(norm)) - 1.0) / (std::exp(K) - 1.0);
}

template <TimeUnit::BasicUnitType U>
float ParamMKbdTime<U>::normalize_val(double real) const {
  return conv_d_to_n(real);
}

template <TimeUnit::BasicUnitType U>
void ParamMKbdTime<U>::do_print_val(char* txt, long len, double real) const {
  if (_unit == nullptr) {
    copy(txt, len, "");
    return;
  }
  char work[16];
  _unit->print_time(work, _unit->convert_beats_to_time(real), 6);
  copy(txt, len, work);
}

template <TimeUnit::BasicUnitType U>
double ParamMKbdTime<U>::do_scan_val(const char* txt, bool& ok) const {
  ok = false;
  if (_unit == nullptr || txt == nullptr) return 0;
  const double seconds = _unit->scan_time(txt, ok);
  // The clamp comes after the conversion because the range is fixed in beats, not in time.
  return ok ? limit(_unit->convert_time_to_beats(seconds), 0.0, 256.0) : 0.0;
}

template class ParamMKbdTime<TimeUnit::UnitType_BEAT>;

}  // namespace rezi
