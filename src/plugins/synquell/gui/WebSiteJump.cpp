/*
 * Builds the jump address in the member string _url from product, version, skin and an optional
 * type-specific part; the returned pointer refers to that string, so the next call overwrites its
 * text.
 */
#include <WebSiteJump.h>

#include <cstdio>

const char* const WebSiteJump::_jump_page_0 = "https://www.zoltwerks.com/jump.php";

const char* WebSiteJump::get_url(Type type) {
  char txt[64];
  std::snprintf(txt, sizeof(txt), "productid=%ld&version=%d", PRODUCT_ID, VERSION);
  _url = _jump_page_0;
  _url += "?type=product&";
  _url += txt;
  _url += "&skin=" + std::to_string(SKIN);
  const std::string var = get_specific_var(type);
  if (!var.empty()) _url += "&" + var;
  return _url.c_str();
}
