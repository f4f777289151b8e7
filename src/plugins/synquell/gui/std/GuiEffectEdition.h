#pragma once
// The effect section's keyboard section in the standard edition: the keyboard with its LED meters.

#include <GuiKeyboard.h>

using GuiEffectKeyboard = GuiKeyboard;
