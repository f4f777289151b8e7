/*
 * Drives the zdbg log manager through its output modes and checks what arrives at the far end: a
 * log file, captured stdout, recorded system-log calls or a plug-in callback. The managers are
 * reached through use_instance and keep their state from test to test, so a test picks its mode
 * with a create_as_ call before it writes. Such a call is ignored when that mode is already
 * active, which is why many tests go to the win32-debugger mode first: the create call after it
 * then counts as a change and its configuration is taken. Tests that open a log file close it
 * again at their end.
 */
#include "zolt/zdbg/Log.h"
#include "zolt/zdbg/LogMgr.h"

#include "zolt/util/LogMgr.h"

#include "support/AllocCounter.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// The system log is replaced by a recorder for these tests.
namespace
{
struct SyslogCall
{
	int prio;
	std::string text;
};
std::vector<SyslogCall> syslog_calls;
std::string syslog_ident;
// The -1 marks a value not set yet; the calls checked below pass none that is negative.
int syslog_option = -1;
int syslog_facility = -1;
int syslog_mask = -1;
}

// With C linkage and the library's own signature, this definition is the one the linked code
// calls. The ident is copied, so the record does not depend on the caller's buffer.
extern "C" void openlog(const char* ident, int option, int facility)
{
	syslog_ident    = (ident != nullptr) ? ident : "";
	syslog_option   = option;
	syslog_facility = facility;
}

// Hands back the previous mask, as the real function does.
extern "C" int setlogmask(int mask)
{
	const int old = syslog_mask;
	syslog_mask = mask;
	return old;
}

// The text is stored already formatted, so tests compare the finished message. More than 4095
// characters would be cut by vsnprintf.
extern "C" void syslog(int prio, const char* format, ...)
{
	char buf [4096];
	va_list ap;
	va_start(ap, format);
	vsnprintf(buf, sizeof(buf), format, ap);
	va_end(ap);
	syslog_calls.push_back(SyslogCall { prio, buf });
}

namespace zolt
{
namespace zdbg
{
namespace
{

typedef Debugger D;

using zolt::test::read_lines;

// The part of a file-logger line after ordinal, thread and seconds.
std::string entry_of(const std::string& line)
{
	// Each round moves pos just behind the next tab: "0\t0\t1.5\tmsg\t\t" gives "msg\t\t". If no
	// tab is found, npos + 1 wraps to 0, so a line without tabs comes back whole.
	std::string::size_type pos = 0;
	for (int i = 0; i < 3; ++i)
	{
		pos = line.find('\t', pos) + 1;
	}
	return line.substr(pos);
}

// Each call uses a new temporary folder. Opening puts a "Log started" line into the file, so the
// first entry of a test is lines [1] and line counts are one higher than the number of entries.
std::string open_log_file()
{
	const std::string path = zolt::test::make_temp_dir("zdbg") + "/log.txt";
	EXPECT_EQ(util::LogMgr::use_instance().open_file(path), 0);
	return path;
}

// Returns what one write sends to stdout. The flush moves stdio's buffered text out before the
// capture is read. Google Test allows one stdout capture at a time, so calls must not overlap.
std::string printed(D::Level level, const char* msg, const char* file, const char* func, int64_t line)
{
	testing::internal::CaptureStdout();
	LogMgr::use_instance().write(level, msg, file, func, line);
	fflush(stdout);
	return testing::internal::GetCapturedStdout();
}

// Leaves just the message: "msg\t\n" in printf mode, "msg\t\t" as the entry in a log file.
LogMgr::Config all_off()
{
	LogMgr::Config c;
	c.print_level    = false;
	c.print_file     = false;
	c.print_function = false;
	c.print_line     = false;
	c.print_module   = false;
	return c;
}

// Must stay the first test: the manager is made by its first use.
TEST(ZdbgLogMgrTest, FirstUseIsFileModeWithDefaults)
{
	// No create_as_ call comes before this, so the entries show the mode and configuration the
	// manager takes by itself.
	const std::string path = open_log_file();
	LogMgr::use_instance().write(D::Level_INFO, "Loading...", "src/a.cpp, Jan  1 2026", "void A::load(int)", 42);
	ZOLT_LOG_ERROR("FSPathMakeRef failed with error %1%", -43);
	const std::vector<std::string> lines = read_lines(path);
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(entry_of(lines [0]), "Log started\t");
	// The file logger gets the entry with an empty scope and line -1: no ", n" after it.
	EXPECT_EQ(entry_of(lines [1]), "main\tINFO\tLoading...\tsrc/a.cpp, Jan  1 2026\tvoid A::load(int)\t42\t\t");
	// The macro's entry ends in a function text and line number that depend on compiler and
	// source, so it is checked piece by piece. rfind with position 0 can match at the start only,
	// which makes it a prefix test.
	const std::string e = entry_of(lines [2]);
	EXPECT_EQ(e.rfind("main\tERROR\tFSPathMakeRef failed with error -43\t", 0), 0u) << e;
	EXPECT_NE(e.find("LogMgrTest.cpp, " __DATE__ "\t"), std::string::npos) << e;
	EXPECT_NE(e.find("FirstUseIsFileModeWithDefaults"), std::string::npos) << e;
	util::LogMgr::use_instance().close_file();
}

TEST(ZdbgLogMgrTest, RepeatedCreateInSameModeChangesNothing)
{
	// Leaves the file mode, so that the next call is a change of mode. Had the third call been
	// obeyed, the entry below would carry level, file and function again instead of being
	// "only\t\t".
	LogMgr::create_as_printf(LogMgr::Config());
	LogMgr::create_as_util(all_off());       // another mode: takes the configuration
	LogMgr::create_as_util(LogMgr::Config());  // same mode: ignored
	const std::string path = open_log_file();
	LogMgr::use_instance().write(D::Level_INFO, "only", "f", "g", 1);
	// A cached entry is held back: the file still has two lines after it and gets the third at the
	// flush.
	LogMgr::use_instance().write_cache(D::Level_INFO, "cached", "f", "g", 2);
	std::vector<std::string> lines = read_lines(path);
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(entry_of(lines [1]), "only\t\t");
	util::LogMgr::use_instance().flush();
	lines = read_lines(path);
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(entry_of(lines [2]), "cached\t\t");
	util::LogMgr::use_instance().close_file();
}

TEST(ZdbgLogMgrTest, EntryFieldsFollowConfiguration)
{
	struct Case
	{
		bool level, file, function, line, module;
		const char* expected;
	};
	// The order is module, level, message, file, function, line, each ended by a tab. A field that
	// is switched off takes its tab with it, so no empty column stays behind.
	const Case cases[] = {
		{ true, true, true, true, true, "main\tWARNING\tmsg\tx.cpp, d\tvoid f()\t-7\t\n" },
		{ false, false, false, false, false, "msg\t\n" },
		{ false, false, false, true, false, "msg\t-7\t\n" },
		{ true, false, true, false, false, "WARNING\tmsg\tvoid f()\t\n" },
		{ false, true, false, false, true, "main\tmsg\tx.cpp, d\t\n" },
	};
	for (const Case& c : cases)
	{
		// Without this step the second case would find printf mode active already, and would print
		// with the first case's configuration.
		LogMgr::create_as_win32_debugger(LogMgr::Config());
		LogMgr::Config cfg;
		cfg.print_level    = c.level;
		cfg.print_file     = c.file;
		cfg.print_function = c.function;
		cfg.print_line     = c.line;
		cfg.print_module   = c.module;
		LogMgr::create_as_printf(cfg);
		EXPECT_EQ(printed(D::Level_WARNING, "msg", "x.cpp, d", "void f()", -7), c.expected);
	}
}

TEST(ZdbgLogMgrTest, LevelTextsAndSystemLogPriorities)
{
	struct Case
	{
		int level;
		const char* text;
		int prio;  // -1: nothing sent
	};
	// Level 0 prints an empty text and levels outside the known range print "OOPS"; neither
	// reaches the system log. DEBUG and ASSERT share priority 7.
	const Case cases[] = {
		{ 0, "", -1 }, { 1, "PANIC", 0 }, { 2, "ERROR", 3 }, { 3, "WARNING", 4 },
		{ 4, "INFO", 6 }, { 5, "DEBUG", 7 }, { 6, "ASSERT", 7 }, { 9, "OOPS", -1 }, { -1, "OOPS", -1 },
	};
	LogMgr::create_as_win32_debugger(LogMgr::Config());
	LogMgr::create_as_printf(LogMgr::Config());
	for (const Case& c : cases)
	{
		EXPECT_EQ(printed(D::Level(c.level), "m", "f", "g", 3), std::string("main\t") + c.text + "\tm\tf\tg\t3\t\n");
	}

	LogMgr::create_as_syslog("zolt-test");
	EXPECT_EQ(syslog_ident, "zolt-test");
	EXPECT_EQ(syslog_option, LOG_PID | LOG_NDELAY);
	EXPECT_EQ(syslog_facility, LOG_USER);
	// 255 has bits 0 to 7 set, one for each of the eight system-log priorities, so the mask lets
	// them all through.
	EXPECT_EQ(syslog_mask, 255);
	for (const Case& c : cases)
	{
		// Emptied for each case, so that a size of 1 means this write sent exactly one message.
		syslog_calls.clear();
		LogMgr::use_instance().write(D::Level(c.level), "m", "f", "g", 3);
		if (c.prio < 0)
		{
			EXPECT_TRUE(syslog_calls.empty()) << c.level;
		}
		else
		{
			ASSERT_EQ(syslog_calls.size(), 1u) << c.level;
			EXPECT_EQ(syslog_calls [0].prio, c.prio);
			EXPECT_EQ(syslog_calls [0].text, "main m f g 3");
		}
	}
}

TEST(ZdbgLogMgrTest, ThreadIndentationByOrdinalOfFirstLog)
{
	LogMgr::create_as_win32_debugger(LogMgr::Config());
	LogMgr::Config cfg = all_off();
	cfg.indent_threads = true;
	cfg.thread_indent  = 20;
	LogMgr::create_as_printf(cfg);
	// The main thread must log before the other one starts: ordinals follow the first log of each
	// thread. The main thread then has ordinal 0 and no indentation, the other has 1 and gets 1 *
	// 20 spaces. An earlier test that logged from a further thread would shift this.
	EXPECT_EQ(printed(D::Level_INFO, "a", "", "", 0), "a\t\n");
	std::string other;
	std::thread th([&] { other = printed(D::Level_INFO, "b", "", "", 0); });
	// Joined before the next capture starts, and before the text the thread stored is read.
	th.join();
	EXPECT_EQ(other, std::string(20, ' ') + "b\t\n");
	EXPECT_EQ(printed(D::Level_INFO, "c", "", "", 0), "c\t\n");

	LogMgr::use_instance().indent(2);
	EXPECT_EQ(printed(D::Level_INFO, "d", "", "", 0), "  d\t\n");
	// Takes back the two spaces, which would otherwise stand before entries printed by later
	// tests.
	LogMgr::use_instance().indent(-2);
}

TEST(ZdbgLogMgrTest, EscapeSlashDoublesEachSlash)
{
	// An added slash must not be doubled again: "a/b/" grows from four characters to six, no
	// further.
	const struct { const char* in; const char* out; } cases[] = {
		{ "/", "//" }, { "//", "////" }, { "a/b/", "a//b//" }, { "none", "none" }, { "", "" },
	};
	for (const auto& c : cases)
	{
		std::string s = c.in;
		LogMgr::use_instance().escape_slash(s);
		EXPECT_EQ(s, c.out);
	}
}

// A record holds bare text pointers, so the callback joins the texts into received_texts while it
// runs. After that the tests read just the numbers from received.
std::vector<LogMgr::PluginLogRecord> received;
std::vector<std::string> received_texts;

// The odd return value 77 lets a test see that execute_command passes on this result and not one
// of its own. Any command other than 1 fails the test if it gets here.
int record_callback(int cmd, void* data)
{
	EXPECT_EQ(cmd, 1);
	const LogMgr::PluginLogRecord& r = *static_cast<LogMgr::PluginLogRecord*>(data);
	received.push_back(r);
	received_texts.push_back(std::string(r._module_0) + "|" + r._msg_0 + "|" + r._file_0 + "|" + r._function_0);
	return 77;
}

TEST(ZdbgLogMgrTest, PluginModeHandsRecordsToTheCallback)
{
	// Longer than the module name that is kept: 255 of the 300 characters arrive in the record.
	const std::string long_name(300, 'n');
	LogMgr::create_as_plugin(long_name.c_str(), &record_callback);
	received.clear();
	received_texts.clear();
	// The line number is wider than the record's field: (1 << 32) + 5 arrives as 5, its low 32
	// bits.
	LogMgr::use_instance().write(D::Level_DEBUG, "m1", "f", "g", (int64_t(1) << 32) + 5);
	LogMgr::use_instance().write_cache(D::Level_ERROR, "m2", "f", "g", 6);
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received_texts [0], long_name.substr(0, 255) + "|m1|f|g");
	EXPECT_EQ(received [0]._level, 5);
	EXPECT_EQ(received [0]._line, 5);
	EXPECT_EQ(received [0]._cache_flag, 0);
	EXPECT_EQ(received [1]._cache_flag, 1);

	// A host in plug-in mode passes records on to its own callback and returns its result.
	LogMgr::PluginLogRecord rec { "mod", 4, "fwd", "file", "func", 9, 0 };
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 77);
	// Command 2 is refused with -1 before the callback, which would have failed on it.
	EXPECT_EQ(LogMgr::execute_command(2, &rec), -1);
}

TEST(ZdbgLogMgrTest, HostExecutesRecordsOfItsModules)
{
	LogMgr::PluginLogRecord rec { "synth", 2, "from module", "src/m.cpp, d", "void m()", 11, 0 };

	// In this mode the record is accepted with 0 although nothing reaches stdout; an unknown
	// command still gives -1.
	LogMgr::create_as_win32_debugger(LogMgr::Config());
	testing::internal::CaptureStdout();
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	EXPECT_EQ(LogMgr::execute_command(2, &rec), -1);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

	LogMgr::create_as_printf(LogMgr::Config());
	testing::internal::CaptureStdout();
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	fflush(stdout);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "synth\tERROR\tfrom module\tsrc/m.cpp, d\tvoid m()\t11\t\n");

	LogMgr::create_as_util(LogMgr::Config());
	const std::string path = open_log_file();
	rec._cache_flag = 1;
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	EXPECT_EQ(read_lines(path).size(), 1u);  // cached
	// The uncached record brings the held one out ahead of itself, so the file goes from one line
	// to three and the entries keep their order.
	rec._cache_flag = 0;
	rec._msg_0      = "second";
	EXPECT_EQ(LogMgr::execute_command(1, &rec), 0);
	const std::vector<std::string> lines = read_lines(path);
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(entry_of(lines [1]), "synth\tERROR\tfrom module\tsrc/m.cpp, d\tvoid m()\t11\t\t");
	EXPECT_EQ(entry_of(lines [2]), "synth\tERROR\tsecond\tsrc/m.cpp, d\tvoid m()\t11\t\t");
	util::LogMgr::use_instance().close_file();
}

TEST(ZdbgLogMgrTest, FileModeEntriesAllocateNothing)
{
	LogMgr::create_as_win32_debugger(LogMgr::Config());
	LogMgr::create_as_util(LogMgr::Config());
	const std::string path = open_log_file();
	// Lets whatever is allocated on first use happen before counting starts.
	LogMgr::use_instance().write(D::Level_INFO, "warm-up", "f", "g", 1);
	{
		zolt::test::AllocCounter c;
		for (int i = 0; i < 200; ++i)
		{
			LogMgr::use_instance().write(D::Level_INFO, "entry", "f", "g", i);
			LogMgr::use_instance().write_cache(D::Level_DEBUG, "cached", "f", "g", i);
			ZOLT_LOG_INFO("value %1% of %2%", i, "loop");
		}
		EXPECT_EQ(c.count(), 0);
	}
	// The "Log started" line and the warm-up, then 200 rounds of three entries.
	EXPECT_EQ(read_lines(path).size(), 2u + 600u);
	util::LogMgr::use_instance().close_file();
}

TEST(ZdbgLogMgrTest, DumpAbortWritesTheEntryThenEndsTheProcess)
{
	GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this process's folder
	const std::string path = zolt::test::make_temp_dir("abort") + "/log.txt";
	// The statement runs in a child process, so the changes of mode and the open file do not touch
	// the manager of this process. The path is made before the fork, so both sides know it.
	EXPECT_DEATH(
		{
			LogMgr::create_as_win32_debugger(LogMgr::Config());
			LogMgr::create_as_util(all_off());
			util::LogMgr::use_instance().open_file(path);
			LogMgr::use_instance().write_dump_abort(D::Level_PANIC, "last words", "f", "g", 1);
		},
		"");
	// The child never closed or flushed the file itself, so the entry was written out before the
	// process ended.
	const std::vector<std::string> lines = read_lines(path);
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(entry_of(lines [1]), "last words\t\t");
}

TEST(ZdbgLogMgrTest, LibraryLogsOpensFileInSubFolderOfLogsOnAFreshHome)
{
	// A new account: not even the Logs folder exists yet.
	const std::string state = zolt::test::make_temp_dir("state");
	zolt::test::ScopedEnv state_env("XDG_STATE_HOME", state.c_str());

	for (int pass = 0; pass < 2; ++pass)  // the second finds the folders made by the first
	{
		// Makes the second pass count as a change of mode; otherwise its create call would be
		// ignored.
		LogMgr::create_as_win32_debugger(LogMgr::Config());
		testing::internal::CaptureStdout();
		LogMgr::create_as_util_library_logs("Zolt Werks", "Test.log.txt", all_off());
		fflush(stdout);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
		const std::string path = state + "/Logs/Zolt Werks/Test.log.txt";
		EXPECT_EQ(util::LogMgr::use_instance().get_filename(), path);
		LogMgr::use_instance().write(D::Level_INFO, "entry", "f", "g", 1);
		const std::vector<std::string> lines = read_lines(path);
		// Two lines on the second pass as well: opening starts the file over instead of adding to
		// it.
		ASSERT_EQ(lines.size(), 2u);
		EXPECT_EQ(entry_of(lines [0]), "Log started\t");
		EXPECT_EQ(entry_of(lines [1]), "entry\t\t");
	}
	util::LogMgr::use_instance().close_file();
}

// Must stay the last test: the crop lasts for the life of the manager.
TEST(ZdbgLogMgrTest, ScopeCropCutsSourceTextsAfterMarker)
{
	LogMgr::create_as_win32_debugger(LogMgr::Config());
	LogMgr::Config cfg = all_off();
	cfg.print_file = true;
	LogMgr::create_as_printf(cfg);

	// The source tree root as this file sees it; the log manager was compiled from the same tree.
	const std::string self = __FILE__;
	// Everything before the test folder: "/w/test/lib/zolt/zdbg/LogMgrTest.cpp" gives "/w/".
	const std::string root = self.substr(0, self.rfind("test/lib/zolt/zdbg/"));
	const std::string text = root + "src/lib/zolt/x.cpp, d";

	// Neither an unknown marker nor a null one sets a crop, so the text still prints whole.
	LogMgr::set_scope_crop("no such marker in any path");
	EXPECT_EQ(printed(D::Level_INFO, "m", text.c_str(), "", 0), "m\t" + text + "\t\n");
	LogMgr::set_scope_crop(nullptr);
	// The crop is a number of leading characters and not a search in each text. With root "/w/" it
	// is 11, so "/w/src/lib/zolt/x.cpp, d" prints "zolt/x.cpp, d", and "short", which lacks the
	// marker, prints as nothing.
	LogMgr::set_scope_crop("src/lib/");
	EXPECT_EQ(printed(D::Level_INFO, "m", text.c_str(), "", 0), "m\tzolt/x.cpp, d\t\n");
	EXPECT_EQ(printed(D::Level_INFO, "m", "short", "", 0), "m\t\t\n");  // never past the end
	// A marker that is not found leaves the earlier crop in force.
	LogMgr::set_scope_crop("no such marker in any path");
	EXPECT_EQ(printed(D::Level_INFO, "m", text.c_str(), "", 0), "m\tzolt/x.cpp, d\t\n");
}

}  // namespace
}  // namespace zdbg
}  // namespace zolt
