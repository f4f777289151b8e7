#include "sys/sys_cocoa/LocalAutoreleasePool.h"

#include "platform/cocoa/Foundation.h"

#include <gtest/gtest.h>

TEST(LocalAutoreleasePool, ReleasesWhatWasAutoreleasedInItsScope) {
  NSString* s = NSString::alloc()->initWithUTF8String("kept");
  ASSERT_NE(s, nullptr);
  s->retain();
  {
    sys::LocalAutoreleasePool pool;
    EXPECT_NE(NSAutoreleasePool::zw_current(), nullptr);
    s->autorelease();
    EXPECT_EQ(s->retainCount(), 2u);
  }
  EXPECT_EQ(s->retainCount(), 1u);
  s->release();
}
