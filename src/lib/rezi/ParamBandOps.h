/*
 * Supplies a pair of macros that spare each band parameter class its repeated text code. The first
 * goes into the class body and declares the overrides; the second goes into a source file and
 * defines the unit, prefix and name. Printing, scanning and the value curve stay with the class
 * itself.
 */
#pragma once
// The operations every band parameter class declares, and their name and unit definitions:
// prefix "B", the band number, then the class's name.

#include "rezi/ParamTxt.h"

// Ends in a public section, so members written after it in the class body are public.
#define REZI_PARAM_BAND_TXT_OPS                                          \
 public:                                                                 \
  void get_unit(char* txt, long len) const override;                     \
                                                                         \
 protected:                                                              \
  void do_get_name_prefix(char* txt, long len) const override;           \
  void do_get_name(char* txt, long len) const override;                  \
  void do_print_val(char* txt, long len, double real) const override;    \
  double do_scan_val(const char* txt, bool& ok) const override;          \
                                                                         \
 public:

// The name needs its own leading space, as in " Volume", since nothing here separates it from the
// band number.
#define REZI_PARAM_BAND_NAMES(cls, name, unit)                                                               \
  void cls::get_unit(char* txt, long len) const { rezi::ParamTxt::copy(txt, len, unit); }                    \
  void cls::do_get_name_prefix(char* txt, long len) const { rezi::ParamTxt::copy(txt, len, "B"); }           \
  void cls::do_get_name(char* txt, long len) const { rezi::ParamTxt::copy(txt, len, name); }
