/*
 * Numbers the responses as the shape column of FilterModule's type table stores them.
 */
#pragma once

namespace fb_lib {

enum FilterShape {
  FilterShape_LP = 0,
  FilterShape_HP,
  FilterShape_PEAK,
  FilterShape_BP,
  FilterShape_NOTCH,

  FilterShape_NBR_ELT
};

}  // namespace fb_lib
