/*
 * Writes an oscillator parameter's name: a one-based prefix ("Osc 1 " for oscillator 0), then the
 * subclass's text.
 */
#include "synquell/FbtParamBases.h"

#include <cstdio>

void ParamOscBase::get_name(char* txt, long len) const {
  if (txt == nullptr || len < 1) return;
  char prefix[32];
  std::snprintf(prefix, sizeof(prefix), "Osc %d ", _osc_nbr + 1);
  FbtParamTxt::copy(txt, len, prefix);
  char* pos = txt;
  long rem = len;
  if (!basic::str_jump_to_end(pos, rem)) do_get_name(pos, rem);
}
