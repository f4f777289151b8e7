#include "gadget/Widget.h"

// The layout as the library sees it, shared by the library and its revision.
int describe() { return 100 * WIDGET_LAYOUT + 10 * int(sizeof(Widget) / sizeof(int)) + revision(); }
