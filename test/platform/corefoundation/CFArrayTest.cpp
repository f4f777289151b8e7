/*
 * Checks who owns what in a CFArray and which arguments it refuses. One string is put into the
 * arrays, and its retain count shows how many references each array took and gave back. The tests
 * use that count as their measure, so every create needs its matching release.
 */
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"

#include <gtest/gtest.h>

TEST(CFArray, HoldsARetainOnEachValueUntilReleased) {
  CFStringRef s = CFStringCreateWithCString(nullptr, "public.utf8-plain-text", kCFStringEncodingUTF8);
  const void* values[] = {s, s};
  CFArrayRef a = CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks);
  ASSERT_NE(a, nullptr);
  // One reference from the create call and one for each slot: 1 + 2 = 3. The same pointer stored
  // twice is retained twice.
  EXPECT_EQ(CFGetRetainCount(s), 3);
  EXPECT_EQ(CFArrayGetCount(a), 2);
  EXPECT_EQ(CFArrayGetValueAtIndex(a, 1), s);
  // Valid indexes are 0 and 1. An index equal to the count, or a negative one, gives null.
  EXPECT_EQ(CFArrayGetValueAtIndex(a, 2), nullptr);
  EXPECT_EQ(CFArrayGetValueAtIndex(a, -1), nullptr);
  CFRelease(a);
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRelease(s);
}

TEST(CFArray, RefusesBadArguments) {
  const void* none[] = {nullptr};
  EXPECT_EQ(CFArrayCreate(nullptr, nullptr, -1, &kCFTypeArrayCallBacks), nullptr);
  EXPECT_EQ(CFArrayCreate(nullptr, nullptr, 1, &kCFTypeArrayCallBacks), nullptr);
  EXPECT_EQ(CFArrayCreate(nullptr, none, 1, &kCFTypeArrayCallBacks), nullptr);
  // Even an empty array is refused without callbacks.
  EXPECT_EQ(CFArrayCreate(nullptr, nullptr, 0, nullptr), nullptr);
  CFArrayRef empty = CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(CFArrayGetCount(empty), 0);
  CFRelease(empty);
}

TEST(CFArray, MutableCopyRetainsTheValuesAgain) {
  CFStringRef s = CFStringCreateWithCString(nullptr, "a", kCFStringEncodingUTF8);
  const void* values[] = {s, s};
  CFArrayRef a = CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks);
  CFMutableArrayRef m = CFArrayCreateMutableCopy(nullptr, 0, a);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(CFArrayGetCount(m), 2);
  EXPECT_EQ(CFArrayGetValueAtIndex(m, 0), s);
  // The string's own reference, two from the first array and two from the copy: 1 + 2 + 2 = 5.
  EXPECT_EQ(CFGetRetainCount(s), 5);
  EXPECT_EQ(CFArrayCreateMutableCopy(nullptr, 1, a), nullptr);  // below the count
  EXPECT_EQ(CFArrayCreateMutableCopy(nullptr, -1, a), nullptr);
  EXPECT_EQ(CFArrayCreateMutableCopy(nullptr, 0, nullptr), nullptr);
  CFRelease(a);
  CFRelease(m);
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRelease(s);
}
