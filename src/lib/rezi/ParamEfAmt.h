#pragma once

#include "basic/fnc.h"
#include "rezi/ParamAdsr.h"

namespace rezi {

// The amount of an envelope-follower input: -1 .. +1, printed "%+3.2f" as a percentage,
// named after the modulated value followed by " EF Amt".
class ParamEfAmt : public ParamAdsrSignedPct {
protected:
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, " EF Amt", len); }
};

}  // namespace rezi
