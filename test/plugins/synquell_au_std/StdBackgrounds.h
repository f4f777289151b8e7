// The standard edition's window with nothing but its background pictures, for each pane: the
// pane band's picture and, under the oscillator and effect panes, either picture of the
// modulation editors (plain or modulated).
#pragma once

#include <string>
#include <vector>

#include "FbtSkinPosStd.h"
#include "support/EditorShots.h"

namespace zolt::test {

inline std::vector<std::vector<Tile>> std_bare_states(int pane) {
  using P = FbtSkinPosStd;
  static const char* const upper[] = {"bkg_44_0", "bkg_44_2", "bkg_44_1"};
  const std::vector<std::string> lower = pane == FbtSkinStdPane_BROWSER ? std::vector<std::string>{"bkg_46_0"}
                                                                        : std::vector<std::string>{"bkg_46_2", "bkg_46_1"};
  std::vector<std::vector<Tile>> states;
  for (const std::string& l : lower) {
    states.push_back({{"bkg_41", 0, 0},
                      {"bkg_43", 0, P::BS_H_LOGO},
                      {"bkg_42", P::BS_W_TOP_LEFT, 0},
                      {upper[pane], 0, P::BS_H_TOP},
                      {l, 0, P::BS_H_TOP + P::BS_H_MID},
                      {"bkg_47", 0, P::BS_H_TOP + P::BS_H_MID + P::BS_H_MAIN_EDIT},
                      {"bkg_45", P::BS_W_BTM_LEFT, P::BS_H_TOP + P::BS_H_MID}});
  }
  return states;
}

}  // namespace zolt::test
