#pragma once
// What the second edition gives the editor's shared headers: the kinds of the controls that
// differ between the editions.

#include "direzi/Knob.h"

namespace clawmere_ed {

// The preset fade time's control.
using FadeCtrl = direzi::Knob;

}  // namespace clawmere_ed
