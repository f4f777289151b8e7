#pragma once
// Printing and scanning rules shared by the modulation wrappers' parameters.

namespace rezi {

class TimeUnit;

namespace mod_param_text {

// Formats real x scale with the printf format into the caller's buffer; cut > 0 ends the text
// after that many characters.
void print_scaled(char* txt, long len, const char* fmt, double real, double scale, int cut);
// Reads a leading number with "%lf"; refuses a text without one and non-finite numbers.
bool scan_number(const char* txt, double& val);
// val brought into [lo, hi]. Unlike ParamTxt::clamp, a NaN passes through and -0 stays -0.
double limit(double val, double lo, double hi);
// Beats printed as time in the unit's own way (length 6 into a 16-byte buffer).
void print_beats(char* txt, long len, const TimeUnit* unit_ptr, double beats);
// A time in the unit's own way, converted to beats and limited; ok from the unit's scan.
double scan_beats(const char* txt, bool& ok, const TimeUnit* unit_ptr, double lo, double hi);
void unit_text(char* txt, long len, const TimeUnit* unit_ptr);

}  // namespace mod_param_text
}  // namespace rezi
