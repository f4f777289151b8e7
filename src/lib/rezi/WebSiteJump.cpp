/*
 * Builds a page's address by appending product, version, optional skin and page variable to the
 * jump page.
 */
#include "rezi/WebSiteJump.h"

#include <cstdio>

namespace rezi {

const char* const WebSiteJump::_jump_page_0 = "https://www.zoltwerks.com/jump.php";

const char* WebSiteJump::get_url(Type type) {
  char txt[64];
  // The longest long and int make 50 characters, which fit.
  std::snprintf(txt, sizeof(txt), "productid=%ld&version=%d", _product_id, _version);
  _url = _jump_page_0;
  _url += "?type=product&";
  _url += txt;
  if (_skin_0 != nullptr) {
    _url += "&skin=";
    _url += _skin_0;
  }
  const std::string var = get_specific_var(type);
  if (!var.empty()) _url += "&" + var;
  return _url.c_str();
}

}  // namespace rezi
