#pragma once
// What the first edition gives the editor's shared headers: the kinds of the controls that
// differ between the editions.

#include "direzi/Fader.h"

namespace clawmere_ed {

// The preset fade time's control.
using FadeCtrl = direzi::Fader;

}  // namespace clawmere_ed
