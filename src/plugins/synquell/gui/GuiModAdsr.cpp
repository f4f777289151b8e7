#include "GuiModAdsr.h"

#include "direzi/TextBox.h"

void GuiModAdsr::setup_adsr_name_tb(direzi::TextBox&) {}

void GuiModAdsr::setup_adsr_val_tb(direzi::TextBox&) {}

void GuiModAdsr::setup_adsr_unit_tb(direzi::TextBox&) {}
