// File logger: numbers and time-stamps each line, queues it in a ring of 64 records and writes
// the ring to the main log file and, optionally, to an auxiliary stream owned by the caller.
//
// Line format (main file): ordinal TAB thread TAB seconds TAB message TAB scope[, line] NEWLINE,
// where thread is the identity of the thread that flushes and seconds count from the creation
// of the logger. The auxiliary stream gets: message TAB NEWLINE.
#pragma once

#include "zolt/mem/LockFreeRingFifo.h"
#include "zolt/sys/Mutex.h"
#include "zolt/util/LogLine.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace zolt
{
namespace util
{

class LogMgr
{
public:
	static const int64_t MAX_NBR_LINES = 1000000;
	static const long RING_SIZE = 64;

	static LogMgr& use_instance();
	static void force_destroy();

	virtual ~LogMgr();

	int open_file(const char* path_0);
	int open_file(const std::string& path) { return open_file(path.c_str()); }
	int close_file();
	int close_file_no_guard();
	int close_file_no_lock();
	int close_file_no_guard_no_lock();

	void write(const char* msg_0, const char* scope_0, int64_t line_nbr);
	void write_cache(const char* msg_0, const char* scope_0, int64_t line_nbr);
	void write_no_lock(const char* msg_0, const char* scope_0, int64_t line_nbr);
	void write_cache_no_lock(const char* msg_0, const char* scope_0, int64_t line_nbr);
	void flush();
	void flush_no_lock();

	void use_aux_stream(FILE* stream_ptr);
	void stop_using_aux_stream();

	std::string get_filename() const;
	bool needs_flush() const;

	static void flush_line(FILE* stream_ptr, const LogLine& line, bool full_flag);

	LogMgr(const LogMgr&) = delete;
	LogMgr& operator=(const LogMgr&) = delete;

private:
	LogMgr();

	static sys::Mutex& use_instance_mutex();

	static LogMgr* _instance_ptr;

	sys::Mutex& _instance_mutex;
	double _time_origin;
	int64_t _max_nbr_lines;
	int64_t _nbr_lines;
	mem::LockFreeRingFifo<LogLine> _ring;
	FILE* _file_ptr;
	std::string _filename;
	FILE* _aux_ptr;
};

}  // namespace util
}  // namespace zolt
