#pragma once
// What the instrument's DSP object takes from the standard edition: the printf form of the
// tempo's text (ParamTempo), three decimals.

inline constexpr char FBT_TEMPO_TEXT_FORM[] = "%.3f";
