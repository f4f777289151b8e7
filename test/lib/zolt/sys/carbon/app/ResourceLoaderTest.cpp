/*
 * Checks resource loading from within the ResTestApp bundle, along with the path and UTF-8
 * helpers. The loader is a shared instance that looks names up below the bundle's resources
 * folder. A failed load returns false and logs one line, and the tests count those lines to tell a
 * refused name from a file that could not be opened or loaded. The bootstrap.js and scripts/lib.js
 * files must already be in the bundle, while the pipe is made and removed by its own test.
 */
#include "zolt/sys/carbon/FileOp.h"
#include "zolt/sys/carbon/ResourceLoader.h"
#include "zolt/txt/unicode/ConvUtf8.h"

#include "../../../util/LogCapture.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt
{
namespace sys
{
namespace
{

std::string as_text(const std::vector<archi::UByte>& data)
{
	return std::string(data.begin(), data.end());
}

TEST(AppBundleTest, MainBundleIsTheApplication)
{
	CFBundleRef const bundle = CFBundleGetMainBundle();
	ASSERT_NE(bundle, nullptr);
	CFStringRef const id = CFBundleGetIdentifier(bundle);
	ASSERT_NE(id, nullptr);
	char buf[256] = {};
	ASSERT_TRUE(CFStringGetCString(id, buf, sizeof(buf), kCFStringEncodingUTF8));
	EXPECT_STREQ(buf, "com.zoltwerks.test.ResTestApp");
	const std::string res = ResourceLoader::use_instance().get_resources_path();
	EXPECT_NE(res.find("/ResTestApp.app/Contents/Resources/"), std::string::npos) << res;
}

TEST(ResourceLoaderTest, LoadsWholeFilesByName)
{
	std::vector<archi::UByte> data;
	ASSERT_TRUE(ResourceLoader::use_instance().load(data, "bootstrap.js"));
	EXPECT_EQ(as_text(data), "var answer = 42;\n");
	// The vector still holds the first file here, so getting just "x\n" shows that load() replaces
	// the content.
	ASSERT_TRUE(ResourceLoader::use_instance().load(data, "scripts/lib.js"));
	EXPECT_EQ(as_text(data), "x\n");
}

TEST(ResourceLoaderTest, RefusedAndMissingNames)
{
	test::LogCapture log;
	const ResourceLoader& loader = ResourceLoader::use_instance();
	std::vector<archi::UByte> data;
	EXPECT_FALSE(loader.load(data, "missing.js"));
	EXPECT_EQ(log.count_containing("ResourceLoaderImpl open file at path "), 1);

	// Names that would leave the resources folder.
	const std::string outside_abs = loader.get_resources_path() + "../outside.txt";
	// The second name starts in a real subfolder and then climbs out with two steps. The third is
	// absolute and begins with the resources path itself, so comparing prefixes would not be
	// enough to refuse it.
	const char* const refused[] = { "../outside.txt", "scripts/../../outside.txt", outside_abs.c_str(), "" };
	for (const char* name : refused)
	{
		// Emptied for each name, so that the expected count of one belongs to this name alone.
		log.clear();
		EXPECT_FALSE(loader.load(data, name)) << name;
		EXPECT_EQ(log.count_containing("ResourceLoaderImpl refused resource name"), 1) << name;
	}
	// A folder is not a resource file.
	log.clear();
	// The name itself is accepted; the failure comes later and has a different message.
	EXPECT_FALSE(loader.load(data, "scripts"));
	EXPECT_EQ(log.count_containing("ResourceLoaderImpl could not load resource at path"), 1);
}

TEST(ResourceLoaderTest, NonRegularFilesAreRefused)
{
	test::LogCapture log;
	const ResourceLoader& loader = ResourceLoader::use_instance();
	const std::string fifo = loader.get_resources_path() + "pipe.js";
	::unlink(fifo.c_str());
	// mkfifo() fails if the name exists, hence the unlink of a leftover pipe just before.
	ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
	std::vector<archi::UByte> data;
	EXPECT_FALSE(loader.load(data, "pipe.js"));  // must not block waiting for a writer
	::unlink(fifo.c_str());
	EXPECT_EQ(log.count_containing("ResourceLoaderImpl could not load resource at path"), 1);
}

TEST(FileOpTest, SplitAndRemoveTerminalDelim)
{
	struct Split
	{
		const char* _full;
		const char* _path;
		const char* _fname;
	};
	const Split splits[] = {
		{ "/a/b/c.txt", "/a/b/", "c.txt" },
		{ "c.txt", "", "c.txt" },
		{ "/a/", "/a/", "" },
		{ "/", "/", "" },
	};
	for (const Split& s : splits)
	{
		// The old text shows that the path is overwritten: for "c.txt" it has to become empty.
		std::string path = "old";
		std::string fname;
		util::FileOp::split_path_fname(path, fname, s._full);
		EXPECT_EQ(path, s._path) << s._full;
		EXPECT_EQ(fname, s._fname) << s._full;
	}
	struct Strip
	{
		const char* _in;
		const char* _out;
	};
	// All trailing slashes go, but a path made only of slashes keeps one, so the root does not
	// turn into an empty path.
	const Strip strips[] = { { "/a/b/", "/a/b" }, { "a//", "a" }, { "///", "/" }, { "/", "/" }, { "", "" }, { "a", "a" } };
	for (const Strip& s : strips)
	{
		EXPECT_EQ(util::FileOp::remove_terminal_delim(s._in), s._out) << s._in;
	}
}

TEST(ConvUtf8Test, CodePointsAndBadBytes)
{
	std::basic_string<long> text;
	// C3 A9 gives (3 << 6) + 0x29 = 0xE9, and E2 82 AC gives (2 << 12) + (2 << 6) + 0x2C = 0x20AC.
	EXPECT_EQ(txt::unicode::conv_utf8_to_unicode(text, "a\xC3\xA9\xE2\x82\xAC"), 0);
	EXPECT_EQ(text, (std::basic_string<long> { 'a', 0xE9, 0x20AC }));
	text.clear();
	// C0 80 is an overlong form of zero, which UTF-8 forbids. The code points converted before it
	// stay in the output.
	EXPECT_EQ(txt::unicode::conv_utf8_to_unicode(text, "ok\xC0\x80"), -3496);
	EXPECT_EQ(text, (std::basic_string<long> { 'o', 'k' }));
}

}  // namespace
}  // namespace sys
}  // namespace zolt
