// What a bundle's executable holds, read from its whole symbol table (nm: the hidden names of
// its own code too, not only what it exports).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace zolt::test {

// A VST 2 bundle links no Audio Unit code: no class or entry of the Audio Unit adapter (any
// revision) and none of the Audio Unit SDK stand-in's base classes. exe is the bundle's
// executable; where it is a loader, the plug-in's code beside it (<exe>.plugin.so) is read.
inline ::testing::AssertionResult holds_no_audio_unit_code(const std::filesystem::path& exe) {
  const std::filesystem::path code = exe.string() + ".plugin.so";
  const ProgramRun run = run_argv({"/usr/bin/nm", "-C", (std::filesystem::exists(code) ? code : exe).string()});
  // Every bundle holds its product's descriptor: without it nm read no symbol table.
  if (run.status != 0 || run.output.find("rezi::ProductDescriptor::_product") == std::string::npos) {
    return ::testing::AssertionFailure() << "nm read no symbol table from " << exe << ":\n" << run.output;
  }
  std::string found;
  for (const char* name : {"AUComImpl", "AUComponentCore", "rezi::AUComponent", "rezi::AUMusicDevice", "rezi::AUPlugIn",
                           "rezi::AUMidiIn", "HostDspAUCocoa", "HostGuiAUCocoa", "AUMusicDeviceEntry", "AUPlugInEntry",
                           "AUBase", "MusicDeviceBase", "AUMIDIEffectBase"}) {
    if (run.output.find(name) != std::string::npos) found += std::string(found.empty() ? "" : ", ") + name;
  }
  if (!found.empty()) return ::testing::AssertionFailure() << exe << " holds Audio Unit code: " << found;
  return ::testing::AssertionSuccess();
}

}  // namespace zolt::test
