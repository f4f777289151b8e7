#pragma once

class NSAutoreleasePool;

namespace sys {

// An autorelease pool for the duration of a scope, for entry points that the host calls
// outside a pool of its own.
class LocalAutoreleasePool {
public:
  LocalAutoreleasePool();
  virtual ~LocalAutoreleasePool();
  LocalAutoreleasePool(const LocalAutoreleasePool&) = delete;
  LocalAutoreleasePool& operator=(const LocalAutoreleasePool&) = delete;

private:
  NSAutoreleasePool* _pool;
};

}  // namespace sys
