#pragma once

#include <string>

namespace rezi {

// The maker's web pages that the setup menu opens; the product builds the addresses.
class WebSiteJumpInterface {
public:
  enum Type { Type_PRODUCT = 2, Type_UPDATE = 3, Type_PRESET = 4, Type_DOCUMENTATION = 5 };

  virtual ~WebSiteJumpInterface() = default;

  // The full address of the page; it lives in the jumper until the next call.
  virtual const char* get_url(Type type) = 0;
  // The query variable of the page, appended after "&" when not empty.
  virtual std::string get_specific_var(Type type);
};

inline std::string WebSiteJumpInterface::get_specific_var(Type type) {
  switch (type) {
    case Type_UPDATE:
      return "action=update";
    case Type_PRESET:
      return "action=preset";
    case Type_DOCUMENTATION:
      return "action=documentation";
    default:
      return std::string();
  }
}

}  // namespace rezi
