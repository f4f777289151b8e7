#pragma once
// The editors' report of a meta-patch folder scan: a message box with the outcome.

#include <string>

#include "rezi/MetaPLoader.h"

namespace rezi {

class MetaPMessageBox : public MetaPReportInterface {
public:
  // One for the whole bundle: it holds nothing, so a loader may keep it past any editor.
  static MetaPMessageBox& use_instance();

  void report_scan(const std::string& title, const std::string& msg) override;
};

}  // namespace rezi
