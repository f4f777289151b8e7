#pragma once
// The setup menu's "Select sample directory..." action: the chosen folder becomes the user's
// sample folder and every sample not found so far is looked for again.

#include "direzi/MenuListenerInterface.h"

class FBTessalyBkg;

class SampleDirListener : public direzi::MenuListenerInterface {
public:
  void set_bkg(FBTessalyBkg& bkg) { _bkg_ptr = &bkg; }
  // 0, also when the user cancels; -1 when the instrument could not take the folder.
  int do_act() override;

private:
  FBTessalyBkg* _bkg_ptr = nullptr;
};
