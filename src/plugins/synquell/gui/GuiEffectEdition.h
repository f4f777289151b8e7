#pragma once
// The effect section's keyboard section in the first edition: the keyboard with its own preset
// buttons.

#include <GuiKeyboardDevud.h>

using GuiEffectKeyboard = GuiKeyboardDevud;
