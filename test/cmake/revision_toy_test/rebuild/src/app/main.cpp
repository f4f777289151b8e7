#include <cstdio>

#include "gadget/Widget.h"

// The layout as the library and as the program see it.
int main() {
  std::printf("lib %d main %d\n", describe(), 100 * WIDGET_LAYOUT + 10 * int(sizeof(Widget) / sizeof(int)) + revision());
  return 0;
}
