#pragma once

#include "basic/fnc.h"
#include "rezi/NormalizedParamInterface.h"

namespace fb_lib {

// A band parameter: named "B", the band number 1..4 and the class's suffix.
class ParamVoiceMixin : public virtual rezi::ParamNumbered {
protected:
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "B", len); }
};

}  // namespace fb_lib
