#pragma once
// How the editor shows a sample path (platform form): relative to the instrument's sample
// folders of the background object. In the folder of the bank file last opened for loading it
// shows as "[PRESET]/name", in the factory sample folder as the name alone, in the user's
// sample folder as "[USER_DEF]/name"; any other path, a sub-folder of these included, stays as
// it is. Folders compare ignoring case.

#include <string>

class FBTessalyBkg;

void tweak_spl_path_for_display(const FBTessalyBkg& bkg, std::string& path);
