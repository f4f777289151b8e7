#pragma once
// Text and range helpers of the filter library's parameter classes. Pure, no allocation.

namespace fb_lib {

class ParamTxt {
public:
  static constexpr const char* ERROR_TXT = "### ERROR ###";

  // n brought into 0..1, a NaN counting as 0.
  static float clamp_norm(float n) { return (n > 0.0f) ? ((n < 1.0f) ? n : 1.0f) : 0.0f; }
  // x brought into [lo, hi], a NaN counting as lo.
  static double clamp(double x, double lo, double hi) { return (x > lo) ? ((x < hi) ? x : hi) : lo; }
  // floor(x + 0.5) when it lies in 0..nbr-1, else -1 (NaN too).
  static int table_index(double x, int nbr);

  static void copy(char* txt, long len, const char* src);
  // One double through the format, cut to cut_len characters when cut_len > 0, then copied.
  static void print(char* txt, long len, const char* fmt, double val, int cut_len = 0);
  // A finite number at the start of the text ("%lf"); false for none, NaN or infinity.
  static bool scan_number(const char* txt, double& val);
  // A number scaled by mult and clamped to [lo, hi]; ok set when one was read.
  static double scan_clamped(const char* txt, bool& ok, double mult, double lo, double hi);
  static bool contains_ci(const char* txt, const char* word);
};

}  // namespace fb_lib
