// The tempo's text, on its own so that an editor edition can link its own (the standard edition
// prints three decimals): this file defines nothing else.
#include "synquell/FbtParamTxt.h"
#include "synquell/ParamTempo.h"

void ParamTempo::do_print_val(char* txt, long len, double real) const { FbtParamTxt::print(txt, len, "%.2f", real, 7); }
