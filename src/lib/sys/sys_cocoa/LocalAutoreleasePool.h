#pragma once
// A Cocoa autorelease pool for the life of a scope, for entry points that the host calls
// outside a pool of its own.

class NSAutoreleasePool;

namespace sys {

class LocalAutoreleasePool {
public:
  LocalAutoreleasePool();
  LocalAutoreleasePool(const LocalAutoreleasePool&) = delete;
  LocalAutoreleasePool& operator=(const LocalAutoreleasePool&) = delete;
  virtual ~LocalAutoreleasePool();

private:
  NSAutoreleasePool* _pool_ptr;
};

}  // namespace sys
