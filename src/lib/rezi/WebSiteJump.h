#pragma once
// The addresses of the maker's web pages for the setup menu's web entries: the jump page with
// the product, its version, the edition's skin when the product gives one, and the page's own
// query variable.

#include <string>

#include "rezi/WebSiteJumpInterface.h"

namespace rezi {

class WebSiteJump : public WebSiteJumpInterface {
public:
  // The jump page, a setting of the maker's site.
  static const char* const _jump_page_0;

  // skin_0: the skin's text in the address, or null for an address without one. Kept by
  // pointer (a literal).
  WebSiteJump(long product_id, int version, const char* skin_0 = nullptr)
      : _product_id(product_id), _version(version), _skin_0(skin_0) {}

  // Valid until the next call.
  const char* get_url(Type type) override;

private:
  long _product_id;
  int _version;
  const char* _skin_0;
  std::string _url;
};

}  // namespace rezi
