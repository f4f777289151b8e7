#include "sys/sys_cocoa/LocalAutoreleasePool.h"

#include "platform/cocoa/Foundation.h"

namespace sys {

LocalAutoreleasePool::LocalAutoreleasePool() : _pool(NSAutoreleasePool::alloc()->init()) {}

LocalAutoreleasePool::~LocalAutoreleasePool() { _pool->drain(); }

}  // namespace sys
