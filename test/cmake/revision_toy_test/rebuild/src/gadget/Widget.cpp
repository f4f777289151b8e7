/*
 * Gives the last digit of describe(): 111 with the first layout.
 */
#include "gadget/Widget.h"

int revision() { return 1; }
