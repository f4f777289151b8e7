#pragma once
// Text and range helpers of the filter library's parameter classes: the framework's own.

#include "rezi/ParamTxt.h"

namespace fb_lib {

using ParamTxt = rezi::ParamTxt;

}  // namespace fb_lib
