/*
 * Hands the test instance the plug-in's entry procedure, making the bundle first when asked.
 */
#include "Vst2TestFixture.h"

#include "AUTestFixture.h"

#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

namespace vst2test {

const std::string& make_test_bundle() {
  static const std::string path = autest::make_bundle("Testtone.vst", "com.Zolt Werks.Testtone.Macho.Vst", true);
  return path;
}

AEffect* entry(audioMasterCallback host) { return rezi::vst2_plugin_main(host); }

namespace {

// Runs while the base's arguments are evaluated, so the bundle exists before Instance's
// constructor starts.
EntryProc with_bundle_made(bool with_bundle) {
  if (with_bundle) make_test_bundle();
  return entry;
}

}  // namespace

Fx::Fx(VstIntPtr version, bool with_bundle) : Instance(with_bundle_made(with_bundle), version) {}

}  // namespace vst2test
