#pragma once
// The addresses of the maker's web pages for the setup menu's web entries: the jump page with
// the product, its version, the edition's skin and the page's own query variable.

#include <string>

#include "rezi/WebSiteJumpInterface.h"

class WebSiteJump : public rezi::WebSiteJumpInterface {
public:
  // The jump page, a setting of the product.
  static const char* const _jump_page_0;
  static constexpr long PRODUCT_ID = 82;
  static constexpr int VERSION = 306;
  // The edition's skin (WebSiteJumpSkin.cpp).
  static const char* const SKIN_0;

  // Valid until the next call.
  const char* get_url(Type type) override;

private:
  std::string _url;
};
