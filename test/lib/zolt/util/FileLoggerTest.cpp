/*
 * Tests a shared logger that numbers its lines and writes them to a file, an auxiliary stream or
 * both. Direct writes reach the file at once, while cached ones wait in a ring until a flush, a
 * full ring or a close. The fixture replaces the clock and destroys the logger around each test,
 * so ordinals and times start afresh. Lines are then read back from disk and split at tabs into
 * ordinal, thread, seconds, message and scope. The final test covers the line record alone.
 */
#include "zolt/util/LogMgr.h"

#include "zolt/sys/ThreadMgr.h"

#include "platform/carbon/events/DriverServices.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zolt
{
namespace util
{
namespace
{

using zolt::test::read_lines;
using zolt::test::split_tabs;

// Formats the calling thread's id as the log's second column does, so it must be called on the
// thread whose id is expected.
std::string tid_text()
{
	return std::to_string(long(reinterpret_cast<intptr_t>(sys::ThreadMgr::get_current_thread_id())));
}

// A fresh file logger whose clock starts at 100 s, writing to log.txt in a fresh folder.
class FileLoggerTest
: public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The clock must be set before the first log() call of the test, so that the new logger
		// takes its times from it.
		zolt_test_clock_set(100000000000ULL);
		LogMgr::force_destroy();
		_path = zolt::test::make_temp_dir("log") + "/log.txt";
	}
	void TearDown() override
	{
		// The logger goes first, while the test clock is still in place.
		LogMgr::force_destroy();
		zolt_test_clock_release();
	}
	LogMgr& log() { return LogMgr::use_instance(); }
	std::string _path;
};

TEST_F(FileLoggerTest, LinesCarryOrdinalThreadSecondsMessageAndScope)
{
	ASSERT_EQ(log().open_file(_path), 0);
	EXPECT_EQ(log().get_filename(), _path);
	zolt_test_clock_advance(1500000000ULL);
	log().write("hello", "Obj::run", 12);
	log().write("zero", "Obj::run", 0);
	zolt_test_clock_advance(250000000ULL);
	log().write("minus", "Obj::run", -1);
	log().write("", "", 7);

	const std::string t = tid_text();
	const std::vector<std::string> expected = {
		"0\t" + t + "\t0.000\tLog started\t",
		"1\t" + t + "\t1.500\thello\tObj::run, 12",
		"2\t" + t + "\t1.500\tzero\tObj::run",
		"3\t" + t + "\t1.750\tminus\tObj::run",
		"4\t" + t + "\t1.750\t\t, 7",
	};
	EXPECT_EQ(read_lines(_path), expected);
}

TEST_F(FileLoggerTest, LongTextsKeep1023Characters)
{
	ASSERT_EQ(log().open_file(_path), 0);
	const std::string msg(2000, 'm');
	const std::string scope(1500, 's');
	log().write(msg.c_str(), scope.c_str(), -1);
	const std::vector<std::string> lines = read_lines(_path);
	// The first of the two lines is "Log started", so the long one is at index 1.
	ASSERT_EQ(lines.size(), 2u);
	const std::vector<std::string> f = split_tabs(lines [1]);
	ASSERT_EQ(f.size(), 5u);
	EXPECT_EQ(f [3], msg.substr(0, 1023));
	EXPECT_EQ(f [4], scope.substr(0, 1023));
}

TEST_F(FileLoggerTest, CachedLinesWaitForFlushAndCarryFlushingThread)
{
	ASSERT_EQ(log().open_file(_path), 0);
	std::string writer_tid;
	std::thread th([&] {
		writer_tid = tid_text();
		log().write_cache("cached", "", -1);
	});
	// Joining first ensures that the line is queued and writer_tid is set before either is looked
	// at.
	th.join();
	EXPECT_EQ(read_lines(_path).size(), 1u);
	log().flush();
	const std::vector<std::string> lines = read_lines(_path);
	ASSERT_EQ(lines.size(), 2u);
	const std::vector<std::string> f = split_tabs(lines [1]);
	EXPECT_EQ(f [1], tid_text());
	EXPECT_NE(f [1], writer_tid);
	EXPECT_EQ(f [3], "cached");
}

TEST_F(FileLoggerTest, FullRingIsFlushedBeforeTheNextLine)
{
	ASSERT_EQ(log().open_file(_path), 0);
	for (int i = 0; i < 63; ++i)
	{
		log().write_cache("c", "", -1);
	}
	EXPECT_TRUE(log().needs_flush());
	EXPECT_EQ(read_lines(_path).size(), 1u);  // 63 lines cost no file access
	log().write_cache("c", "", -1);
	EXPECT_EQ(read_lines(_path).size(), 64u);
	EXPECT_FALSE(log().needs_flush());
	log().close_file();
	const std::vector<std::string> lines = read_lines(_path);
	ASSERT_EQ(lines.size(), 65u);
	EXPECT_EQ(split_tabs(lines [64]) [0], "64");
}

TEST_F(FileLoggerTest, AuxStreamGetsMessageOnly)
{
	FILE* aux = tmpfile();
	ASSERT_NE(aux, nullptr);
	log().use_aux_stream(aux);
	log().write("first", "scope", 3);
	ASSERT_EQ(log().open_file(_path), 0);
	log().write("second", "scope", 4);
	// The stream is detached before it is read and closed here, so the logger no longer holds it
	// when "third" is written.
	log().stop_using_aux_stream();
	log().write("third", "scope", 5);

	rewind(aux);
	char buf [256] = {};
	const size_t n = fread(buf, 1, sizeof(buf) - 1, aux);
	fclose(aux);
	EXPECT_EQ(std::string(buf, n), "first\t\nLog started\t\nsecond\t\n");
	const std::vector<std::string> lines = read_lines(_path);
	ASSERT_EQ(lines.size(), 3u);
	// "first" took ordinal 0 before a file was open, so the file begins with 1.
	EXPECT_EQ(split_tabs(lines [0]) [0], "1");  // the line count runs across outputs
	EXPECT_EQ(split_tabs(lines [2]) [3], "third");
}

TEST_F(FileLoggerTest, OpenFailureLeavesLoggerClosed)
{
	ASSERT_EQ(log().open_file(_path), 0);
	log().write("in first file", "", -1);
	// The folders in this path do not exist, so the file cannot be created. The failed call has
	// still closed the earlier file and cleared the name.
	EXPECT_EQ(log().open_file(_path + ".missing/sub/log.txt"), -1);
	EXPECT_EQ(log().get_filename(), "");
	log().write("nowhere", "", -1);
	const std::vector<std::string> lines = read_lines(_path);
	ASSERT_EQ(lines.size(), 2u);  // the first file was closed, the later line went nowhere
	EXPECT_EQ(split_tabs(lines [1]) [3], "in first file");
}

TEST_F(FileLoggerTest, CloseVariantsAndReopenTruncates)
{
	ASSERT_EQ(log().open_file(_path), 0);
	log().write_cache("pending", "", -1);
	// Unlike close_file below, this variant keeps the file name.
	EXPECT_EQ(log().close_file_no_guard(), 0);
	EXPECT_EQ(log().get_filename(), _path);  // name stays
	EXPECT_EQ(read_lines(_path).size(), 2u);  // flushed before closing

	ASSERT_EQ(log().open_file(_path), 0);
	const std::vector<std::string> lines = read_lines(_path);
	ASSERT_EQ(lines.size(), 1u);
	// Reopening empties the file but does not restart the count: ordinals 0 and 1 went to the
	// first "Log started" and to "pending".
	EXPECT_EQ(split_tabs(lines [0]) [0], "2");
	EXPECT_EQ(split_tabs(lines [0]) [3], "Log started");
	EXPECT_EQ(log().close_file(), 0);
	EXPECT_EQ(log().get_filename(), "");
}

TEST_F(FileLoggerTest, LinesAfterTheMillionthAreDropped)
{
	// Lines queued with no output open are numbered and consumed without being written.
	for (int64_t i = 0; i < LogMgr::MAX_NBR_LINES - 1; ++i)
	{
		log().write_cache("x", "", -1);
	}
	ASSERT_EQ(log().open_file(_path), 0);  // "Log started" is line 1,000,000
	log().write("late", "", -1);
	const std::vector<std::string> lines = read_lines(_path);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(split_tabs(lines [0]) [0], "999999");
	EXPECT_EQ(split_tabs(lines [0]) [3], "Log started");
}

TEST(LogLineTest, EmptyRecordAndCopy)
{
	LogLine a;
	EXPECT_EQ(a.get_ord(), -1);
	EXPECT_EQ(a.get_date(), -1.0);
	EXPECT_EQ(a.get_line_nbr(), -1);
	EXPECT_STREQ(a.get_msg(), "");
	EXPECT_STREQ(a.get_scope(), "");
	// A null scope is accepted and reads back as an empty text. The record then passes through the
	// copy constructor and the assignment, so the checks on c cover both.
	a.set_log(5, 2.5, "m", nullptr, 9);
	LogLine b(a);
	LogLine c;
	c = b;
	EXPECT_EQ(c.get_ord(), 5);
	EXPECT_EQ(c.get_date(), 2.5);
	EXPECT_EQ(c.get_line_nbr(), 9);
	EXPECT_STREQ(c.get_msg(), "m");
	EXPECT_STREQ(c.get_scope(), "");
}

}  // namespace
}  // namespace util
}  // namespace zolt
