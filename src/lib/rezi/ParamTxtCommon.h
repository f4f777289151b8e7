#pragma once
// Texts that the distortion effects' parameter classes share (the multiband and the four-band
// distortion).

namespace rezi::effect_txt {

// Switches: "### ERROR ###" outside 0..1 or for a NaN, "On" from 0.5, else "Off".
void print_flag(char* txt, long len, double real);
// "on" anywhere gives 1, else "off" gives 0, else a number (1 from 0.5 on, else 0).
double scan_flag(const char* txt, bool& ok);
// Dry/wet as "dry/wet" percentages, cut to 5 characters.
void print_dry_wet(char* txt, long len, double real);
// "dry/wet" (the second number counts) or the wet percentage alone, clamped to 0..100.
double scan_dry_wet(const char* txt, bool& ok);
// "-oo" at 1e-5 and below, else the gain in dB with "%.1f", cut to `cut` characters.
void print_db_oo(char* txt, long len, double gain, int cut);
// basic::print_float with width 5.
void print_float_5(char* txt, long len, double real);

}  // namespace rezi::effect_txt
