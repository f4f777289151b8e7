/*
 * Names the header with its folder, so the include path's order decides which Widget.h is found.
 */
#include "gadget/Widget.h"

int good() { return widget(); }
