// The first edition places no preset section: its keyboard section binds the preset pane.

#include <GuiPresets.h>

const long GuiPresets::NAME_TB_TEXT_COLOR = 0x3E3E3E;

int GuiPresets::build() { return 0; }

void GuiPresets::build_pst_pb(int, int, int, int, int) {}
