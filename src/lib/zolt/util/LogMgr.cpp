#include "zolt/util/LogMgr.h"

#include "zolt/sys/CritSec.h"
#include "zolt/sys/ThreadMgr.h"
#include "zolt/sys/TimerReliable.h"

#include <exception>

namespace zolt
{
namespace util
{

LogMgr* LogMgr::_instance_ptr = nullptr;

namespace
{

// Deletes the file logger at exit. A line logged after that makes a new one, which then lives
// until the process ends.
class LogMgrDestroyer
{
public:
	~LogMgrDestroyer()
	{
		LogMgr::force_destroy();
	}
};

LogMgrDestroyer log_mgr_destroyer;

}  // namespace

// Never destroyed, so that it stays usable by whatever logs while the process shuts down.
sys::Mutex& LogMgr::use_instance_mutex()
{
	static sys::Mutex* const mutex_ptr = new sys::Mutex;
	return *mutex_ptr;
}

LogMgr& LogMgr::use_instance()
{
	sys::CritSec lock(use_instance_mutex());
	if (_instance_ptr == nullptr)
	{
		_instance_ptr = new LogMgr;
	}
	return *_instance_ptr;
}

void LogMgr::force_destroy()
{
	LogMgr* obj_ptr = nullptr;
	{
		sys::CritSec lock(use_instance_mutex());
		obj_ptr       = _instance_ptr;
		_instance_ptr = nullptr;
	}
	delete obj_ptr;
}

LogMgr::LogMgr()
: _instance_mutex(use_instance_mutex())
, _time_origin(sys::TimerReliable::use_instance().get())
, _max_nbr_lines(MAX_NBR_LINES)
, _nbr_lines(0)
, _ring(RING_SIZE)
, _file_ptr(nullptr)
, _filename()
, _aux_ptr(nullptr)
{
}

LogMgr::~LogMgr()
{
	try
	{
		sys::CritSec lock(_instance_mutex);
		flush_no_lock();
		if (_file_ptr != nullptr)
		{
			fclose(_file_ptr);
			_file_ptr = nullptr;
		}
	}
	catch (...)
	{
		// Nothing more can be done at exit.
	}
}

int LogMgr::open_file(const char* path_0)
{
	try
	{
		sys::CritSec lock(_instance_mutex);
		close_file_no_lock();
		if (path_0 == nullptr)
		{
			return -1;
		}
		_file_ptr = fopen(path_0, "w");
		if (_file_ptr == nullptr)
		{
			return -1;
		}
		_filename = path_0;
		write_no_lock("Log started", "", -1);
		return 0;
	}
	catch (...)
	{
		return -1;
	}
}

int LogMgr::close_file()
{
	sys::CritSec lock(_instance_mutex);
	return close_file_no_lock();
}

int LogMgr::close_file_no_guard()
{
	// The stream is taken out of the logger under the mutex, so that no other thread writes to
	// it while it is being closed.
	FILE* file_ptr = nullptr;
	{
		sys::CritSec lock(_instance_mutex);
		if (_file_ptr != nullptr)
		{
			flush_no_lock();
			file_ptr  = _file_ptr;
			_file_ptr = nullptr;
		}
	}
	if (file_ptr != nullptr)
	{
		fclose(file_ptr);
	}
	return 0;
}

int LogMgr::close_file_no_lock()
{
	close_file_no_guard_no_lock();
	_filename.clear();
	return 0;
}

int LogMgr::close_file_no_guard_no_lock()
{
	flush_no_lock();
	if (_file_ptr != nullptr)
	{
		fclose(_file_ptr);
		_file_ptr = nullptr;
	}
	return 0;
}

void LogMgr::write(const char* msg_0, const char* scope_0, int64_t line_nbr)
{
	sys::CritSec lock(_instance_mutex);
	write_no_lock(msg_0, scope_0, line_nbr);
}

void LogMgr::write_cache(const char* msg_0, const char* scope_0, int64_t line_nbr)
{
	sys::CritSec lock(_instance_mutex);
	write_cache_no_lock(msg_0, scope_0, line_nbr);
}

void LogMgr::write_no_lock(const char* msg_0, const char* scope_0, int64_t line_nbr)
{
	write_cache_no_lock(msg_0, scope_0, line_nbr);
	flush_no_lock();
}

void LogMgr::write_cache_no_lock(const char* msg_0, const char* scope_0, int64_t line_nbr)
{
	if (_ring.is_full())
	{
		flush_no_lock();
	}
	if (_nbr_lines >= _max_nbr_lines)
	{
		return;
	}
	long nbr_free = 0;
	LogLine& line = _ring.use_data_block_write(nbr_free);
	if (nbr_free <= 0)
	{
		return;
	}
	const double now = sys::TimerReliable::use_instance().get();
	line.set_log(_nbr_lines, now - _time_origin, msg_0, scope_0, line_nbr);
	_ring.advance_write();
	++_nbr_lines;
}

void LogMgr::flush()
{
	sys::CritSec lock(_instance_mutex);
	flush_no_lock();
}

void LogMgr::flush_no_lock()
{
	try
	{
		bool written_flag = false;
		while (!_ring.is_empty())
		{
			long nbr_avail = 0;
			const LogLine& line = _ring.use_data_block_read(nbr_avail);
			if (_file_ptr != nullptr)
			{
				flush_line(_file_ptr, line, true);
				written_flag = true;
			}
			if (_aux_ptr != nullptr)
			{
				flush_line(_aux_ptr, line, false);
				written_flag = true;
			}
			_ring.advance_read();
		}
		if (written_flag)
		{
			if (_file_ptr != nullptr)
			{
				fflush(_file_ptr);
			}
			if (_aux_ptr != nullptr)
			{
				fflush(_aux_ptr);
			}
		}
	}
	catch (...)
	{
		// A failed flush ends quietly.
	}
}

void LogMgr::use_aux_stream(FILE* stream_ptr)
{
	sys::CritSec lock(_instance_mutex);
	flush_no_lock();
	_aux_ptr = stream_ptr;
}

void LogMgr::stop_using_aux_stream()
{
	sys::CritSec lock(_instance_mutex);
	flush_no_lock();
	_aux_ptr = nullptr;
}

std::string LogMgr::get_filename() const
{
	sys::CritSec lock(_instance_mutex);
	return _filename;
}

bool LogMgr::needs_flush() const
{
	return _ring.is_full();
}

void LogMgr::flush_line(FILE* stream_ptr, const LogLine& line, bool full_flag)
{
	if (full_flag)
	{
		fprintf(
			stream_ptr, "%ld\t%ld\t%.3f\t",
			long(line.get_ord()),
			long(reinterpret_cast<intptr_t>(sys::ThreadMgr::get_current_thread_id())),
			line.get_date());
	}
	fprintf(stream_ptr, "%s\t", line.get_msg());
	if (full_flag)
	{
		fputs(line.get_scope(), stream_ptr);
		if (line.get_line_nbr() > 0)
		{
			fprintf(stream_ptr, ", %ld", long(line.get_line_nbr()));
		}
	}
	fputs("\n", stream_ptr);
}

}  // namespace util
}  // namespace zolt
