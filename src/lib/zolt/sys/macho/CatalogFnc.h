#pragma once

#include "platform/carbon/Files.h"

#include <string>

namespace zolt::sys {

class UtcTime;

// What the file reference and the directory lister both read from a catalogue record.
class CatalogFnc {
public:
  // The name in UTF-8; empty when it does not convert.
  static std::string get_utf8_name(const HFSUniStr255& name);
  // The creation and content modification dates, converted with MacTimeFnc.
  static void get_dates(UtcTime& creation_date, UtcTime& modification_date, const FSCatalogInfo& info);

  CatalogFnc() = delete;
};

}  // namespace zolt::sys
