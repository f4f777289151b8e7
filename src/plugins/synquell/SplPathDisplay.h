#pragma once
// How the editor shows a sample path: relative to the instrument's sample folders.

#include <string>

namespace rezi {
class DspInterface;
}
class FBTessalyBkg;

// Rewrites a platform-form path in place: a file in the folder of the bank opened last becomes
// "[PRESET]/" + its name, one in the plug-in's "samples" folder its bare name, one in the user's
// sample folder "[USER_DEF]/" + its name; any other path stays whole. A folder the background
// object does not have matches nothing.
void tweak_spl_path_for_display(std::string& path, const FBTessalyBkg& bkg);
// The same with the DSP object's background object, which must be the instrument's
// (std::bad_cast otherwise).
void tweak_spl_path_for_display(std::string& path, const rezi::DspInterface& dsp);
