#include "GuiLfo.h"

#include "direzi/TextBox.h"

void GuiLfo::setup_name_tb(direzi::TextBox&) {}

void GuiLfo::setup_val_tb(direzi::TextBox&) {}

void GuiLfo::setup_unit_tb(direzi::TextBox&) {}
