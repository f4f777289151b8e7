/*
 * Defines the one widget() that good() and bad() both call.
 */
#include "gadget/Widget.h"

int widget() { return 1; }
