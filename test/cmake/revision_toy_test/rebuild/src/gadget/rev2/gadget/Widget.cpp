/*
 * Gives 2 as the last digit of describe(): 222 with the two-part layout.
 */
#include "gadget/Widget.h"

int revision() { return 2; }
