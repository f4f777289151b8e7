#pragma once
// The addresses of the setup menu's web entries: the maker's jump page with Grindace's product
// number 142 and version 306, without a skin item.

#include "rezi/WebSiteJump.h"

class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(142, 306) {}
};
