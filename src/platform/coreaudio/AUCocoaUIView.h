// The protocol of an Audio Unit's Cocoa view factory: "interfaceVersion" and
// "uiViewForAudioUnit:withSize:", with "description" as an option.
#pragma once

#include "platform/cocoa/ObjcRuntime.h"

// The process-wide protocol "AUCocoaUIBase", made on first use.
inline Protocol* AUCocoaUIBaseProtocol() {
  Protocol* p = objc_getProtocol("AUCocoaUIBase");
  if (p != nullptr) return p;
  p = objc_allocateProtocol("AUCocoaUIBase");
  if (p == nullptr) return objc_getProtocol("AUCocoaUIBase");  // another thread made it
  objc_registerProtocol(p);
  return p;
}
