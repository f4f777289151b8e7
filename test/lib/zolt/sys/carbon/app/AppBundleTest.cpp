/*
 * Asks Core Foundation for the main bundle and checks that its identifier and resources folder are
 * those of the test application.
 */
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Built by the application form of the bundle functions: the main bundle is the .app.
TEST(AppBundleTest, MainBundleIsTheApplication)
{
	CFBundleRef const bundle = CFBundleGetMainBundle();
	ASSERT_NE(bundle, nullptr);
	CFStringRef const id = CFBundleGetIdentifier(bundle);
	ASSERT_NE(id, nullptr);
	char buf[256] = {};
	ASSERT_TRUE(CFStringGetCString(id, buf, sizeof(buf), kCFStringEncodingUTF8));
	EXPECT_STREQ(buf, "com.zoltwerks.test.ResTestApp");
	CFURLRef const url = CFBundleCopyResourcesDirectoryURL(bundle);
	ASSERT_NE(url, nullptr);
	UInt8 path[4097] = {};
	// The limit is one below the array size, so the zeroed last byte still ends the string.
	ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, path, 4096));
	// The Copy call hands over ownership; the bundle and the identifier come from Get calls and
	// are not released.
	CFRelease(url);
	EXPECT_NE(std::string(reinterpret_cast<const char*>(path)).find("/ResTestApp.app/Contents/Resources"), std::string::npos);
}

}  // namespace
