// The standard edition's skin in the web-site addresses.

#include <WebSiteJump.h>

const char* const WebSiteJump::SKIN_0 = "1";
