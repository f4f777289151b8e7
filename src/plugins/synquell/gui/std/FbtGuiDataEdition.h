#pragma once
// The GUI data aggregate's members that belong to the standard edition alone, placed after the
// parameter-editor section: the preset section, with its buttons in the right column.

#include <GuiPresets.h>

#define FBT_GUI_DATA_EDITION_SECTIONS GuiPresets _gui_presets;
