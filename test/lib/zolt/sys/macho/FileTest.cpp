#include "zolt/sys/macho/File.h"
#include "zolt/sys/macho/FilesystemSpec.h"

#include "../../util/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace zolt
{
namespace sys
{
namespace
{

std::string write_file(const std::string& path, const std::string& content)
{
	std::ofstream(path, std::ios::binary) << content;
	return path;
}

std::string read_all(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileTest, FlagsWithoutWriteAreRefused)
{
	test::LogCapture log;
	const std::string path = write_file(test::make_temp_dir() + "/f", "abc");
	struct Case
	{
		long _flags;
		int _nbr_no_perm;
		int _nbr_forbid;
	};
	const Case cases[] = {
		{ 0, 1, 0 },
		{ File::make_flags(true, false, false, true), 0, 1 },
		{ File::make_flags(true, false, true, false), 0, 1 },
		{ File::make_flags(false, false, true, true), 1, 1 },
	};
	for (const Case& c : cases)
	{
		log.clear();
		File f;
		EXPECT_EQ(f.open(path.c_str(), c._flags), File::Err_OPEN) << c._flags;
		EXPECT_EQ(log.count_containing("Cannot open with no read and no write permission"), c._nbr_no_perm);
		EXPECT_EQ(log.count_containing("We forbid opening a file with create or erase flags if no write flag."), c._nbr_forbid);
		archi::Int64 len = 0;
		EXPECT_EQ(f.get_length(len), File::Err_NOT_OPEN);
	}
	EXPECT_EQ(read_all(path), "abc");
}

TEST(FileTest, CreateOnExistingOpensWithoutTruncatingEraseTruncates)
{
	const std::string dir = test::make_temp_dir();
	const std::string path = write_file(dir + "/f", "hello");
	{
		File f;
		ASSERT_EQ(f.open(path.c_str(), File::make_flags(false, true, true, false)), 0);
		archi::Int64 len = 0;
		EXPECT_EQ(f.get_length(len), 0);
		EXPECT_EQ(len, 5);
		// Opened for writing, readable too ("r+").
		archi::UByte buf[5] = {};
		EXPECT_EQ(f.read(buf, 5), 0);
		EXPECT_EQ(std::memcmp(buf, "hello", 5), 0);
	}
	{
		File f;
		ASSERT_EQ(f.open(path.c_str(), File::make_flags(false, true, true, true)), 0);
		archi::Int64 len = -1;
		EXPECT_EQ(f.get_length(len), 0);
		EXPECT_EQ(len, 0);
		// Written bytes count before any close.
		const archi::UByte data[3] = { 1, 2, 3 };
		EXPECT_EQ(f.write(data, 3), 0);
		EXPECT_EQ(f.get_length(len), 0);
		EXPECT_EQ(len, 3);
	}
	// A new file: mode 0600.
	const std::string fresh = dir + "/new";
	File f;
	ASSERT_EQ(f.open(fresh.c_str(), File::make_flags(false, true, true, false)), 0);
	struct stat st;
	ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0600u);
	// Without create, a missing file is not made (no O_EXCL without O_CREAT either).
	File g;
	EXPECT_EQ(g.open((dir + "/missing").c_str(), File::make_flags(false, true, false, false)), File::Err_OPEN);
}

TEST(FileTest, ReadPastTheEndKeepsWhatArrived)
{
	test::LogCapture log;
	const std::string path = write_file(test::make_temp_dir() + "/f", "0123456789abcdef");
	File f;
	ASSERT_EQ(f.open(path.c_str(), File::make_flags(true, false, false, false)), 0);
	archi::UByte buf[16] = {};
	EXPECT_EQ(f.read(buf, 0), 0);
	EXPECT_EQ(f.read(buf, 12), 0);
	std::memset(buf, 0, sizeof(buf));
	EXPECT_EQ(f.read(buf, 10), File::Err_EOF);
	EXPECT_EQ(std::memcmp(buf, "cdef", 4), 0);
	EXPECT_EQ(log.count_containing("past its end. Requested 10 bytes, read 4."), 1);
	// Read-only: no write.
	EXPECT_EQ(f.write(buf, 1), File::Err_WRITE);
}

TEST(FileTest, OpenCloseStates)
{
	test::LogCapture log;
	const std::string path = write_file(test::make_temp_dir() + "/f", "x");
	File f;
	EXPECT_EQ(f.close(), File::Err_CLOSE);
	EXPECT_EQ(log.count_containing("fails: self is not opened"), 1);
	archi::UByte b = 0;
	EXPECT_EQ(f.read(&b, 1), File::Err_NOT_OPEN);
	EXPECT_EQ(f.write(&b, 1), File::Err_NOT_OPEN);
	EXPECT_EQ(log.count_containing("File is not opened"), 2);
	ASSERT_EQ(f.open(path.c_str(), File::make_flags(true, false, false, false)), 0);
	EXPECT_EQ(f.open(path.c_str(), File::make_flags(true, false, false, false)), File::Err_OPEN);
	EXPECT_EQ(log.count_containing("self already opened"), 1);
	EXPECT_EQ(f.read(&b, 1), 0);  // still open
	EXPECT_EQ(b, 'x');
	EXPECT_EQ(f.close(), 0);
	EXPECT_EQ(f.open((path + ".missing").c_str(), File::make_flags(true, false, false, false)), File::Err_OPEN);
	EXPECT_EQ(log.count_containing("::open () failed. File : "), 1);
}

TEST(FileTest, WriterHoldsAnExclusiveLock)
{
	const std::string path = write_file(test::make_temp_dir() + "/f", "x");
	File a;
	ASSERT_EQ(a.open(path.c_str(), File::make_flags(false, true, false, false)), 0);
	File b;
	EXPECT_EQ(b.open(path.c_str(), File::make_flags(false, true, false, false)), File::Err_OPEN);
	EXPECT_EQ(a.close(), 0);
	EXPECT_EQ(b.open(path.c_str(), File::make_flags(false, true, false, false)), 0);
}

TEST(FilesystemSpecTest, SimplifyPath)
{
	struct Case
	{
		const char* _in;
		const char* _out;
	};
	const Case cases[] = {
		{ "a/b/../c", "/a/c" },
		{ "/x/./y/", "//x/y/" },
		{ "/a/./b", "//a/b" },
		{ "/a/b/../c", "//a/c" },
		{ "/..", "" },
		{ "../x", "/../x" },       // a leading ".." has nothing to remove and stays
		{ "a/../../b", "/../b" },
		{ "../../x", "/../../x" },
		{ "a//b", "/a//b" },
	};
	const FilesystemSpec& spec = FilesystemSpec::use_instance();
	for (const Case& c : cases)
	{
		std::string p = c._in;
		EXPECT_EQ(spec.simplify_path(p), 0);
		EXPECT_EQ(p, c._out) << c._in;
	}
	EXPECT_TRUE(spec.is_dir_delimiter(L'/'));
	EXPECT_FALSE(spec.is_dir_delimiter(L'\\'));
	EXPECT_EQ(spec.get_default_dir_delimiter(), L'/');
}

}  // namespace
}  // namespace sys
}  // namespace zolt
