// An instance of the test product's VST 2 plug-in in the test process, made through the
// product's entry as a host would, with a recording host callback.
#pragma once

#include <string>

#include "Vst2Instance.h"
#include "test_product/TesttoneDsp.h"
#include "test_product/TesttoneGui.h"

namespace vst2test {

// Makes (once per process) a Testtone.vst folder with its Info.plist and the factory bank
// of the Audio Unit tests, known to the bundle lookup.
const std::string& make_test_bundle();

// The product's entry, VSTPluginMain of the bundle.
AEffect* entry(audioMasterCallback host);

class Fx : public Instance {
public:
  explicit Fx(VstIntPtr version = 2400, bool with_bundle = true);

  TesttoneDsp& dsp() const { return dynamic_cast<TesttoneDsp&>(*plugin().use_dsp()); }
  TesttoneGui& gui() const { return dynamic_cast<TesttoneGui&>(*plugin().use_gui()); }
};

}  // namespace vst2test
