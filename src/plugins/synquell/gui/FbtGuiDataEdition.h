#pragma once
// The GUI data aggregate's members that belong to this edition alone, placed after the
// parameter-editor section: none in the first edition, whose preset buttons belong to its
// keyboard section.

#define FBT_GUI_DATA_EDITION_SECTIONS
