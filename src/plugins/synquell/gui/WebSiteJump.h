#pragma once
// The instrument's web-site jump: product 82, version 306 and the edition's skin.

#include "rezi/WebSiteJump.h"

class WebSiteJump : public rezi::WebSiteJump {
public:
  static constexpr long PRODUCT_ID = 82;
  static constexpr int VERSION = 306;
  // The edition's skin (WebSiteJumpSkin.cpp).
  static const char* const SKIN_0;

  WebSiteJump() : rezi::WebSiteJump(PRODUCT_ID, VERSION, SKIN_0) {}
};
