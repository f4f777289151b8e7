/*
 * Includes Widget.h without its folder, so the copy beside this file is found before any include
 * path is searched.
 */
#include "Widget.h"

int bad() { return widget(); }
