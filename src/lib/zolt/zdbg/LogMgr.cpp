/*
 * Formats debug entries and sends them to whichever output the single process-wide manager is set
 * to. The create functions choose that output by setting the mode on the shared instance; a later
 * call with another mode redirects the same object, which keeps its indent, crop and thread
 * numbers. Entries from the write calls pass through write_common, which crops the file path and
 * switches on the mode. Records from plug-in modules enter at execute_command instead and reach
 * the same writers, already cropped. Set the manager up before other threads log, as the mutex
 * covers just the thread map.
 */
#include "zolt/zdbg/LogMgr.h"

#include "zolt/sys/CritSec.h"
#include "zolt/sys/ThreadMgr.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/util/LogMgr.h"

#include <syslog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zolt
{
namespace zdbg
{

std::unique_ptr<LogMgr> LogMgr::_instance_aptr;

namespace
{

// Printed entries hold 1024 characters and the NUL.
const int ENTRY_BUF_SIZE = LogMgr::ENTRY_CAPACITY + 1;

// Returns -1 for a level without a syslog counterpart, such as Level_NONE. Zero could not serve as
// that mark, because LOG_EMERG is 0.
int level_to_syslog_priority(Debugger::Level level)
{
	switch (level)
	{
	case Debugger::Level_PANIC:   return LOG_EMERG;
	case Debugger::Level_ERROR:   return LOG_ERR;
	case Debugger::Level_WARNING: return LOG_WARNING;
	case Debugger::Level_INFO:    return LOG_INFO;
	case Debugger::Level_DEBUG:   return LOG_DEBUG;
	case Debugger::Level_ASSERT:  return LOG_DEBUG;
	default:                      return -1;
	}
}

inline const char* text_or_empty(const char* txt_0)
{
	return (txt_0 != nullptr) ? txt_0 : "";
}

}  // namespace

LogMgr::LogMgr()
: _mode(LogMode_NONE)
, _config()
, _module_name()
, _indent(0)
, _scope_crop(0)
, _callback_ptr(nullptr)
, _mutex()
, _next_thread_ord(0)
, _thread_map()
{
	_module_name [0] = '\0';
}

// Without any earlier setup, the first use selects the util output with the default config. An
// instance that already exists is returned as it is, even in LogMode_NONE, where write_common
// drops entries.
LogMgr& LogMgr::use_instance()
{
	if (!_instance_aptr)
	{
		create_as_util(Config());
	}
	if (!_instance_aptr)
	{
		// Creation failed (memory exhausted): an empty manager is the last resort.
		_instance_aptr.reset(new LogMgr);
	}
	return *_instance_aptr;
}

// False for every mode, LogMode_NONE included, while there is no instance.
bool LogMgr::is_in_mode(LogMode mode)
{
	return _instance_aptr && _instance_aptr->_mode == mode;
}

void LogMgr::create_empty_if_not_existing()
{
	if (!_instance_aptr)
	{
		// The constructor is private, so std::make_unique could not call it.
		_instance_aptr.reset(new LogMgr);
	}
}

void LogMgr::create_as_util(Config config)
{
	try
	{
		// A repeated call in the same mode changes nothing: the first config stays and the new one
		// is ignored.
		if (is_in_mode(LogMode_UTIL))
		{
			return;
		}
		create_empty_if_not_existing();
		_instance_aptr->_mode   = LogMode_UTIL;
		_instance_aptr->_config = config;
		_instance_aptr->set_module_name("main");
	}
	catch (...)
	{
	}
}

void LogMgr::create_as_syslog(const char* ident_0)
{
	try
	{
		if (is_in_mode(LogMode_SYSLOG))
		{
			return;
		}
		create_empty_if_not_existing();
		_instance_aptr->_mode = LogMode_SYSLOG;
		_instance_aptr->set_module_name("main");
		// openlog commonly keeps the pointer rather than a copy of the text, so ident_0 has to
		// stay valid for as long as entries are written.
		openlog(ident_0, LOG_PID | LOG_NDELAY, LOG_USER);
		// One bit per priority: bits 0 to 7 let through everything from LOG_EMERG to LOG_DEBUG.
		setlogmask(255);
	}
	catch (...)
	{
	}
}

void LogMgr::create_as_printf(Config config)
{
	try
	{
		if (is_in_mode(LogMode_PRINTF))
		{
			return;
		}
		create_empty_if_not_existing();
		_instance_aptr->_mode   = LogMode_PRINTF;
		_instance_aptr->_config = config;
		_instance_aptr->set_module_name("main");
	}
	catch (...)
	{
	}
}

void LogMgr::create_as_win32_debugger(Config config)
{
	try
	{
		if (is_in_mode(LogMode_WIN32_DEBUGGER))
		{
			return;
		}
		create_empty_if_not_existing();
		_instance_aptr->_mode   = LogMode_WIN32_DEBUGGER;
		_instance_aptr->_config = config;
		_instance_aptr->set_module_name("main");
	}
	catch (...)
	{
	}
}

// Here the module name comes from the caller, where the other modes use "main"; it travels in each
// record so that the host can tell its modules apart.
void LogMgr::create_as_plugin(const char* module_0, CallbackPtr callback_ptr)
{
	try
	{
		if (is_in_mode(LogMode_PLUGIN))
		{
			return;
		}
		create_empty_if_not_existing();
		_instance_aptr->_mode = LogMode_PLUGIN;
		_instance_aptr->set_module_name(module_0);
		_instance_aptr->_callback_ptr = callback_ptr;
	}
	catch (...)
	{
	}
}

// Copies at most MODULE_NAME_LEN characters and cuts off the rest. pos ends at 255 at the latest,
// which is the last element of the array, so the NUL still fits. Null gives an empty name.
void LogMgr::set_module_name(const char* module_0)
{
	const char* const src_0 = text_or_empty(module_0);
	int pos = 0;
	while (pos < MODULE_NAME_LEN && src_0 [pos] != '\0')
	{
		_module_name [pos] = src_0 [pos];
		++pos;
	}
	_module_name [pos] = '\0';
}

void LogMgr::write(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line)
{
	write_common(level, msg_0, file_0, function_0, line, false);
}

void LogMgr::write_cache(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line)
{
	write_common(level, msg_0, file_0, function_0, line, true);
}

// Does not return. The entry takes the uncached path and is handed to the output before the pause
// and the abort.
void LogMgr::write_dump_abort(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line)
{
	write_common(level, msg_0, file_0, function_0, line, false);
	sys::ThreadMgr::sleep(1.0);
	abort();
}

// Skips a fixed number of leading characters without comparing them, so a path from another source
// root loses just as many. The result points into the caller's text and lives no longer than it
// does.
const char* LogMgr::crop_file(const char* file_0) const
{
	const char* const txt_0 = text_or_empty(file_0);
	if (_scope_crop <= 0)
	{
		return txt_0;
	}
	// Never past the end of a text shorter than the crop.
	const size_t len = strnlen(txt_0, size_t(_scope_crop));
	return txt_0 + len;
}

void LogMgr::write_common(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, bool cache_flag)
{
	const char* const file_crop_0 = crop_file(file_0);
	switch (_mode)
	{
	case LogMode_UTIL:
		if (cache_flag)
		{
			write_util_cache(level, msg_0, file_crop_0, function_0, line, _module_name);
		}
		else
		{
			write_util(level, msg_0, file_crop_0, function_0, line, _module_name);
		}
		break;
	case LogMode_SYSLOG:
		write_syslog(level, msg_0, file_crop_0, function_0, line, _module_name);
		break;
	case LogMode_PRINTF:
		write_printf(level, msg_0, file_crop_0, function_0, line, _module_name);
		break;
	case LogMode_WIN32_DEBUGGER:
		write_win32_debugger(level, msg_0, file_crop_0, function_0, line, _module_name);
		break;
	case LogMode_PLUGIN:
		if (_callback_ptr != nullptr)
		{
			// The record lives on this stack frame and borrows its texts, so the callback must
			// copy whatever it wants to keep after it returns.
			PluginLogRecord rec;
			rec._module_0   = _module_name;
			rec._level      = int32_t(level);
			rec._msg_0      = text_or_empty(msg_0);
			rec._file_0     = file_crop_0;
			rec._function_0 = text_or_empty(function_0);
			rec._line       = int32_t(line);
			rec._cache_flag = cache_flag ? 1 : 0;
			_callback_ptr(Command_LOG, &rec);
		}
		break;
	case LogMode_NONE:
	default:
		break;
	}
}

const char* LogMgr::get_level_text(Debugger::Level level)
{
	switch (level)
	{
	case Debugger::Level_NONE:    return "";
	case Debugger::Level_PANIC:   return "PANIC";
	case Debugger::Level_ERROR:   return "ERROR";
	case Debugger::Level_WARNING: return "WARNING";
	case Debugger::Level_INFO:    return "INFO";
	case Debugger::Level_DEBUG:   return "DEBUG";
	case Debugger::Level_ASSERT:  return "ASSERT";
	default:                      return "OOPS";
	}
}

// Numbers threads from 0 in the order in which they first log. Entries stay in the map when a
// thread ends, so a later thread that is given the same pthread_t also takes over its number.
int LogMgr::find_thread_ordinal()
{
	sys::CritSec lock(_mutex);
	const pthread_t self = pthread_self();
	auto it = _thread_map.find(self);
	if (it == _thread_map.end())
	{
		it = _thread_map.insert(std::make_pair(self, _next_thread_ord)).first;
		++_next_thread_ord;
	}
	return it->second;
}

void LogMgr::write_str(txt::out::PrintInterface& prt, bool newline_flag, Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0)
{
	prt.print("");

	if (_config.indent_threads)
	{
		// With thread_indent 4, the first thread gets 0 spaces and the third 2 * 4 = 8. The
		// product is formed in 64 bits so that it cannot overflow an int.
		const int64_t nbr_spaces = int64_t(find_thread_ordinal()) * _config.thread_indent;
		for (int64_t i = 0; i < nbr_spaces; ++i)
		{
			prt.cat(" ");
		}
	}
	// A negative _indent prints no spaces but still counts: from -2, indent(3) leads to one space.
	for (int32_t i = 0; i < _indent; ++i)
	{
		prt.cat(" ");
	}
	if (_config.print_module)
	{
		prt.cat("%1%\t").arg(text_or_empty(module_0));
	}
	if (_config.print_level)
	{
		prt.cat("%1%\t").arg(get_level_text(level));
	}
	// The message is the one column that no config flag can switch off. With the default config
	// the order is module, level, message, file, function, line, each followed by a tab.
	prt.cat("%1%\t").arg(text_or_empty(msg_0));
	if (_config.print_file)
	{
		prt.cat("%1%\t").arg(text_or_empty(file_0));
	}
	if (_config.print_function)
	{
		prt.cat("%1%\t").arg(text_or_empty(function_0));
	}
	if (_config.print_line)
	{
		prt.cat("%1%\t").arg(static_cast<long>(line));
	}
	if (newline_flag)
	{
		prt.cat("\n");
	}
}

void LogMgr::write_util(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0)
{
	char buf [ENTRY_BUF_SIZE];
	buf [0] = '\0';
	txt::out::PrintNa prt(buf, ENTRY_CAPACITY);
	write_str(prt, false, level, msg_0, file_0, function_0, line, module_0);
	util::LogMgr::use_instance().write(buf, "", -1);
}

void LogMgr::write_util_cache(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0)
{
	char buf [ENTRY_BUF_SIZE];
	buf [0] = '\0';
	txt::out::PrintNa prt(buf, ENTRY_CAPACITY);
	write_str(prt, false, level, msg_0, file_0, function_0, line, module_0);
	util::LogMgr::use_instance().write_cache(buf, "", -1);
}

// Does not go through write_str, so the config flags and both kinds of indent have no effect here.
// Entries whose level has no priority are dropped.
void LogMgr::write_syslog(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0)
{
	const int prio = level_to_syslog_priority(level);
	if (prio < 0)
	{
		return;
	}
	syslog(
		prio, "%s %s %s %s %ld",
		text_or_empty(module_0), text_or_empty(msg_0), text_or_empty(file_0),
		text_or_empty(function_0), static_cast<long>(line));
}

void LogMgr::write_printf(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0)
{
	char buf [ENTRY_BUF_SIZE];
	buf [0] = '\0';
	txt::out::PrintNa prt(buf, ENTRY_CAPACITY);
	write_str(prt, true, level, msg_0, file_0, function_0, line, module_0);
	// The entry is passed as an argument, not as the format, so a percent sign in a message is
	// printed as it stands.
	printf("%s", buf);
}

void LogMgr::write_win32_debugger(Debugger::Level /*level*/, const char* /*msg_0*/, const char* /*file_0*/, const char* /*function_0*/, int64_t /*line*/, const char* /*module_0*/)
{
	// No debugger output on this platform.
}

// Derives the crop from this source file's own path: everything up to and including the first
// occurrence of the marker. For "/build/src/lib/zolt/zdbg/LogMgr.cpp" and "src/" that is 7 + 4 =
// 11, which leaves "lib/zolt/zdbg/LogMgr.cpp". A null or unmatched marker keeps the previous crop.
void LogMgr::set_scope_crop(const char* marker_0)
{
	if (marker_0 == nullptr)
	{
		return;
	}
	create_empty_if_not_existing();
	const char* const path_0 = __FILE__;
	const char* const found  = strstr(path_0, marker_0);
	if (found != nullptr)
	{
		_instance_aptr->_scope_crop = int64_t(found - path_0) + int64_t(strlen(marker_0));
	}
}

void LogMgr::indent(int change)
{
	_indent += change;
}

// Doubles each slash in place, so "a/b" becomes "a//b".
void LogMgr::escape_slash(std::string& txt)
{
	std::string::size_type pos = 0;
	while ((pos = txt.find('/', pos)) != std::string::npos)
	{
		txt.insert(pos, 1, '/');
		// Steps over both slashes; otherwise the next search would find the old one again and the
		// loop would never end.
		pos += 2;
	}
}

// Receiving end of the plug-in callback, with the signature of CallbackPtr. Returns -1 for an
// unknown command, -2 for missing data or no way to pass it on, and 0 once a record is handled,
// even if the mode discards it.
int LogMgr::execute_command(int cmd, void* data_ptr)
{
	if (cmd != Command_LOG)
	{
		return -1;
	}
	LogMgr& mgr = use_instance();
	if (data_ptr == nullptr)
	{
		return -2;
	}
	const PluginLogRecord& rec = *static_cast<const PluginLogRecord*>(data_ptr);
	const Debugger::Level level = Debugger::Level(rec._level);
	switch (mgr._mode)
	{
	case LogMode_NONE:
	case LogMode_WIN32_DEBUGGER:
		return 0;
	case LogMode_UTIL:
		if (rec._cache_flag != 0)
		{
			// Calls the writer directly instead of write_common, which would crop the path a
			// second time and replace the sender's module name with this manager's own.
			mgr.write_util_cache(level, rec._msg_0, rec._file_0, rec._function_0, rec._line, rec._module_0);
		}
		else
		{
			mgr.write_util(level, rec._msg_0, rec._file_0, rec._function_0, rec._line, rec._module_0);
		}
		return 0;
	case LogMode_SYSLOG:
		mgr.write_syslog(level, rec._msg_0, rec._file_0, rec._function_0, rec._line, rec._module_0);
		return 0;
	case LogMode_PRINTF:
		mgr.write_printf(level, rec._msg_0, rec._file_0, rec._function_0, rec._line, rec._module_0);
		return 0;
	case LogMode_PLUGIN:
		// A manager that is itself a plug-in hands the untouched record on to its own host and
		// returns that host's result.
		return (mgr._callback_ptr != nullptr) ? mgr._callback_ptr(cmd, data_ptr) : -2;
	default:
		return -2;
	}
}

}  // namespace zdbg
}  // namespace zolt
