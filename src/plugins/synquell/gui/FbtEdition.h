#pragma once
// What the instrument's DSP object takes from the editor edition it is built with: the printf
// form of the tempo's text (ParamTempo), here two decimals.

inline constexpr char FBT_TEMPO_TEXT_FORM[] = "%.2f";
