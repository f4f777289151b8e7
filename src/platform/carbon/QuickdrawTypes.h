// QuickDraw's integer geometry records.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

struct Point {
  short v;
  short h;
};
typedef struct Point Point;

// Positional initialisers put top before left: {1, 2, 3, 4} gives left 2 and right 4.
struct Rect {
  short top;
  short left;
  short bottom;
  short right;
};
typedef struct Rect Rect;

#ifdef __cplusplus
}
#endif
