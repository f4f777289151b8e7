/*
 * Lets several threads write to the log at once, then reads the file back to check that no line
 * was lost, doubled or mixed with another. Both tests use the single util::LogMgr of the process,
 * so they destroy any earlier instance first and their own at the end. The threads are joined and
 * the file closed before its tab-separated lines are parsed. The second test enters through
 * zdbg::LogMgr, whose entries end up in the same kind of file.
 */
#include "zolt/util/LogMgr.h"
#include "zolt/zdbg/LogMgr.h"

#include "support/Numbered.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zolt
{
namespace
{

using zolt::test::read_lines;
using zolt::test::split_tabs;

// Several threads write, cache and flush at once; the file then holds every line exactly once,
// whole, numbered without gaps in file order.
TEST(FileLoggerStressTest, SeveralWritingThreadsLoseNoLine)
{
	const int nbr_threads = 6;
	const int n = 400;
	util::LogMgr::force_destroy();
	util::LogMgr& log = util::LogMgr::use_instance();
	const std::string path = zolt::test::make_temp_dir("stress") + "/log.txt";
	ASSERT_EQ(log.open_file(path), 0);

	std::vector<std::thread> threads;
	for (int t = 0; t < nbr_threads; ++t)
	{
		// t is copied because the loop goes on changing it; the other locals are held by reference
		// and outlive the threads, which are joined below.
		threads.emplace_back([&, t] {
			for (int i = 0; i < n; ++i)
			{
				std::string msg = zolt::test::numbered("t", t);
				msg += zolt::test::numbered(" i", i);
				// Every third entry takes the cached path and the rest are written directly, so
				// both paths compete. The last one, i = 399, is a cached one.
				if (i % 3 == 0)
				{
					log.write_cache(msg.c_str(), "scope", i + 1);
				}
				else
				{
					log.write(msg.c_str(), "scope", i + 1);
				}
				if (i % 50 == 0)
				{
					log.flush();
				}
			}
		});
	}
	for (auto& th : threads)
	{
		th.join();
	}
	// Entries still in the cache must have reached the file by the time this returns, or the count
	// below falls short.
	log.close_file();

	const std::vector<std::string> lines = read_lines(path);
	// 6 * 400 entries plus one leading line that no thread wrote, 2401 in all; the k > 0 test
	// below skips that line.
	ASSERT_EQ(lines.size(), size_t(1 + nbr_threads * n));
	std::set<std::string> seen;
	for (size_t k = 0; k < lines.size(); ++k)
	{
		const std::vector<std::string> f = split_tabs(lines [k]);
		ASSERT_EQ(f.size(), 5u) << lines [k];
		EXPECT_EQ(f [0], std::to_string(k));
		if (k > 0)
		{
			const std::string::size_type sp = f [3].find(" i");
			ASSERT_NE(sp, std::string::npos);
			const int i = std::stoi(f [3].substr(sp + 2));
			// The message and the line number come from the same i, so a mismatch would mean that
			// two entries were mixed.
			EXPECT_EQ(f [4], "scope, " + std::to_string(i + 1));
			EXPECT_TRUE(seen.insert(f [3]).second) << f [3];
		}
	}
	EXPECT_EQ(seen.size(), size_t(nbr_threads * n));
	util::LogMgr::force_destroy();
}

// Entries of the debug-log manager from several threads, with thread indentation on: each
// thread keeps one ordinal, and the ordinals are 0 to threads - 1.
TEST(FileLoggerStressTest, DebugLogEntriesFromSeveralThreads)
{
	const int nbr_threads = 5;
	const int n = 200;
	util::LogMgr::force_destroy();
	const std::string path = zolt::test::make_temp_dir("stress") + "/zdbg.txt";
	ASSERT_EQ(util::LogMgr::use_instance().open_file(path), 0);
	zdbg::LogMgr::create_as_win32_debugger(zdbg::LogMgr::Config());
	zdbg::LogMgr::Config cfg;
	cfg.print_file     = false;
	cfg.print_function = false;
	cfg.print_line     = false;
	cfg.print_level    = false;
	cfg.print_module   = false;
	cfg.indent_threads = true;
	// One space per ordinal, so the number of leading spaces is the ordinal itself: three spaces
	// mean ordinal 3.
	cfg.thread_indent  = 1;
	zdbg::LogMgr::create_as_util(cfg);

	std::vector<std::thread> threads;
	for (int t = 0; t < nbr_threads; ++t)
	{
		threads.emplace_back([t] {
			for (int i = 0; i < n; ++i)
			{
				const std::string msg = zolt::test::numbered("t", t);
				zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_INFO, msg.c_str(), "", "", 0);
			}
		});
	}
	for (auto& th : threads)
	{
		th.join();
	}
	util::LogMgr::use_instance().close_file();

	const std::vector<std::string> lines = read_lines(path);
	ASSERT_EQ(lines.size(), size_t(1 + nbr_threads * n));
	std::vector<int> indent_of_thread(nbr_threads, -1);
	std::set<int> indents;
	for (size_t k = 1; k < lines.size(); ++k)
	{
		const std::vector<std::string> f = split_tabs(lines [k]);
		ASSERT_EQ(f.size(), 6u) << lines [k];  // entry text "msg\t", the tab after it, the empty scope
		const std::string::size_type first = f [3].find_first_not_of(' ');
		ASSERT_NE(first, std::string::npos);
		// Skips the letter t to read the thread's number.
		const int t = std::stoi(f [3].substr(first + 1));
		const int indent = int(first);
		// The first line seen from a thread fixes its indentation. It is not compared with t,
		// since ordinals need not follow the order in which threads were created.
		if (indent_of_thread [t] < 0)
		{
			indent_of_thread [t] = indent;
			indents.insert(indent);
		}
		EXPECT_EQ(indent_of_thread [t], indent);
	}
	// Five distinct values with 0 as the lowest and 4 as the highest can only be 0 to 4.
	EXPECT_EQ(indents.size(), size_t(nbr_threads));
	EXPECT_EQ(*indents.begin(), 0);
	EXPECT_EQ(*indents.rbegin(), nbr_threads - 1);
	util::LogMgr::force_destroy();
}

}  // namespace
}  // namespace zolt
