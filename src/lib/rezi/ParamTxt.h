#pragma once
// Clamps, prints and scans shared by the parameter classes of the libraries and the products.
// Everything here is pure, works in fixed local buffers and allocates nothing, so it may run on
// the audio thread.

#include <cmath>

namespace rezi {

class ParamTxt {
public:
  // Factor from the natural logarithm of a gain to decibels, and from decibels back.
  static constexpr double LN_TO_DB = 8.685889638065035;
  static constexpr double DB_TO_LN = 0.11512925464970229;
  static constexpr const char* ERROR_TXT = "### ERROR ###";

  // How a decimal number is read from the start of a text. Both skip leading blanks and ignore
  // trailing text; they differ on a zero followed by an x ("0x10"): PREFIX reads it as 0, ITEM
  // refuses it. Neither reads hexadecimal.
  enum class Scan { ITEM, PREFIX };

  // A normalised value brought into 0..1 before a law runs; a NaN counts as 0.
  static float clamp_norm(float n) { return n > 0.0f ? (n < 1.0f ? n : 1.0f) : 0.0f; }
  // A real value brought into [lo, hi]; a NaN counts as lo.
  static double clamp(double x, double lo, double hi) { return x > lo ? (x < hi ? x : hi) : lo; }

  // The index floor(x + 0.5) when it lies in 0..nbr-1, else -1 (also for a NaN).
  static int table_index(double x, int nbr);

  // Copies the text, at most len - 1 characters, always terminated.
  static void copy(char* txt, long len, const char* src);
  // Formats one double with the format, then copies; cut_len > 0 cuts the text to that many
  // characters first.
  static void print(char* txt, long len, const char* fmt, double val, int cut_len = 0);
  // Formats one integer with "%d", then copies at most len - 1 characters.
  static void print_int(char* txt, long len, int val);
  // 20 log10 of the gain with "%.1f", cut to 5 characters.
  static void print_db(char* txt, long len, double gain);
  // As print_db, but "-oo" for a gain of 1e-5 or less.
  static void print_db_oo(char* txt, long len, double gain);
  // A stereo position -1..+1: "Mid" within 0.005 of the centre, else "L %d" or "R %d" with
  // the percentage rounded, halves upwards.
  static void print_pan(char* txt, long len, double pan);

  // Reads a finite decimal number from the start of the text. A text without a number, and
  // "nan" or "inf", give false and leave val unchanged.
  static bool scan_number(const char* txt, double& val, Scan how = Scan::ITEM);
  // A decibel number converted to a linear gain.
  static double db_to_gain(double db) { return std::exp(DB_TO_LN * db); }
  // The text contains the word, case ignored; false for no text.
  static bool contains_ci(const char* txt, const char* word);

  // Value names of an enumerated parameter whose real value is the index: the name of
  // floor(real + 0.5), ERROR_TXT for an index outside the list.
  static void print_name(char* txt, long len, double real, const char* const names[], int nbr);
  // The index of the first name contained in the text (case ignored), ok set; else 0.
  static double scan_name(const char* txt, bool& ok, const char* const names[], int nbr);

  // A number read from the text, scaled by mult and clamped to [lo, hi]; ok set on success,
  // else 0.
  static double scan_clamped(const char* txt, bool& ok, double mult, double lo, double hi, Scan how = Scan::ITEM);
  // Decibels read from the text as a linear gain in [lo, hi]; a text with "oo" is gain 0 when
  // accept_oo is set.
  static double scan_gain(const char* txt, bool& ok, double lo, double hi, bool accept_oo, Scan how = Scan::ITEM);
};

}  // namespace rezi
