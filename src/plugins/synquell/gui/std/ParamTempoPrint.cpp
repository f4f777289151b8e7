// The standard edition's tempo text: three decimals, cut to seven characters like the first
// edition's. Linked as an object before the instrument's library, whose own file of it is then
// never taken.
#include "synquell/FbtParamTxt.h"
#include "synquell/ParamTempo.h"

void ParamTempo::do_print_val(char* txt, long len, double real) const { FbtParamTxt::print(txt, len, "%.3f", real, 7); }
