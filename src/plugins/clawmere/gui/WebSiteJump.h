#pragma once
// The address builder of the setup menu's web entries: product 22, version 338, skin "0".

#include "rezi/WebSiteJump.h"

class WebSiteJump : public rezi::WebSiteJump {
public:
  WebSiteJump() : rezi::WebSiteJump(22, 338, "0") {}
};
