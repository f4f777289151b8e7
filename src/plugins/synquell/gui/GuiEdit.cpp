#include "GuiEdit.h"

#include "direzi/TextBox.h"

int GuiEdit::build() { return 0; }

void GuiEdit::setup_param_val_tb(direzi::TextBox&) {}

void GuiEdit::setup_param_unit_tb(direzi::TextBox&) {}

void GuiEdit::setup_param_name_tb(direzi::TextBox&) {}
