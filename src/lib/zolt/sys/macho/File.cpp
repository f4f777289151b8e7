#include "zolt/sys/macho/File.h"

#include "zolt/sys/macho/FileImpl.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt
{
namespace sys
{

namespace
{

constexpr const char* log_file_0 = "src/lib/zolt/sys/macho/File";

void log_text(zdbg::Debugger::Level level, const char* text_0, const char* function_0, long line)
{
	zdbg::LogMgr::use_instance().write(level, text_0, log_file_0, function_0, line);
}

#define ZOLT_FILE_LOG(level, prt_expr) \
	do \
	{ \
		char buf_[1023 + 1]; \
		txt::out::PrintNa prt(buf_, 1023); \
		prt_expr; \
		log_text(level, buf_, __PRETTY_FUNCTION__, __LINE__); \
	} \
	while (false)

}  // namespace

// The open stream, or null after logging that the file is not open.
static FILE* use_open_stream(const FileImpl& impl, const char* function_0, long line)
{
	if (impl._stream_ptr == nullptr)
	{
		log_text(zdbg::Debugger::Level_ERROR, "File is not opened", function_0, line);
	}
	return impl._stream_ptr;
}

File::File()
: _impl_ptr(new FileImpl)
{
}

File::~File()
{
	if (_impl_ptr->_stream_ptr != nullptr)
	{
		close();
	}
	delete _impl_ptr;
}

long File::make_flags(bool read_flag, bool write_flag, bool create_flag, bool erase_flag)
{
	return (read_flag ? Flag_READ : 0) | (write_flag ? Flag_WRITE : 0) | (create_flag ? Flag_CREATE : 0) | (erase_flag ? Flag_ERASE : 0);
}

int File::open(const char* path_0, long flags)
{
	bool read_flag = (flags & Flag_READ) != 0;
	const bool write_flag = (flags & Flag_WRITE) != 0;
	const bool create_flag = (flags & Flag_CREATE) != 0;
	const bool erase_flag = (flags & Flag_ERASE) != 0;
	int open_mode = O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
	mode_t file_mode = 0;
	bool failed_flag = false;

	if (write_flag)
	{
		read_flag = true;
		// The exclusive lock is taken with flock() once the file is open. O_EXCL only means
		// something together with O_CREAT.
		open_mode = O_RDWR | O_NONBLOCK | O_NOFOLLOW;
		if (create_flag)
		{
			open_mode |= O_CREAT | O_EXCL;
			file_mode = 0600;
		}
		if (erase_flag)
		{
			open_mode |= O_TRUNC;
		}
	}
	else
	{
		if (!read_flag)
		{
			ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR, prt.print("Cannot open with no read and no write permission"));
			failed_flag = true;
		}
		if (create_flag || erase_flag)
		{
			ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR, prt.print("We forbid opening a file with create or erase flags if no write flag."));
			failed_flag = true;
		}
	}
	if (_impl_ptr->_stream_ptr != nullptr)
	{
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR, prt.print("self already opened"));
		return Err_OPEN;
	}
	if (failed_flag)
	{
		return Err_OPEN;
	}

	::umask(042);
	int fd = -1;
	if (file_mode != 0)
	{
		fd = ::open(path_0, open_mode, file_mode);
		if (fd < 0)
		{
			open_mode &= ~(O_CREAT | O_EXCL);
		}
	}
	if (fd < 0)
	{
		fd = ::open(path_0, open_mode);
	}
	if (fd >= 0 && write_flag && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
	{
		const int err = errno;
		::close(fd);
		fd = -1;
		errno = err;
	}
	if (fd < 0)
	{
		const int err = errno;
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR,
			prt.print("::open () failed. File : %1%. errno : %2% - %3% open flags : %4X%").arg(path_0).arg(err).arg(std::strerror(err)).arg(open_mode));
		return Err_OPEN;
	}
	const char* const stream_mode_0 = write_flag ? "r+" : "r";
	FILE* const stream_ptr = ::fdopen(fd, stream_mode_0);
	if (stream_ptr == nullptr)
	{
		const int err = errno;
		::close(fd);
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR,
			prt.print("::fopen () failed. File : %1%. errno : %2% - %3% open flags : %4%").arg(path_0).arg(err).arg(std::strerror(err)).arg(stream_mode_0));
		return Err_OPEN;
	}
	_impl_ptr->_stream_ptr = stream_ptr;
	_impl_ptr->_path = path_0;
	_impl_ptr->_flags = flags | (write_flag ? Flag_READ : 0);
	return 0;
}

int File::read(archi::UByte* buf_ptr, long count)
{
	FILE* const f = use_open_stream(*_impl_ptr, __PRETTY_FUNCTION__, __LINE__);
	if (f == nullptr)
	{
		return Err_NOT_OPEN;
	}
	if (count <= 0)
	{
		return 0;
	}
	const size_t nbr_read = std::fread(buf_ptr, 1, size_t(count), f);
	if (nbr_read == size_t(count))
	{
		return 0;
	}
	if (std::feof(f))
	{
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR,
			prt.print("read(): Attempt to read file \"%1%\" past its end. Requested %2% bytes, read %3%.").arg(_impl_ptr->_path.c_str()).arg(count).arg((unsigned long)nbr_read));
		return Err_EOF;
	}
	ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR, prt.print("::fread failed for file \"%1%\".").arg(_impl_ptr->_path.c_str()));
	return Err_READ;
}

int File::write(const archi::UByte* data_ptr, long count)
{
	FILE* const f = use_open_stream(*_impl_ptr, __PRETTY_FUNCTION__, __LINE__);
	if (f == nullptr)
	{
		return Err_NOT_OPEN;
	}
	if (count <= 0)
	{
		return 0;
	}
	if (std::fwrite(data_ptr, 1, size_t(count), f) < size_t(count))
	{
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR, prt.print("::fwrite failed for file \"%1%\".").arg(_impl_ptr->_path.c_str()));
		return Err_WRITE;
	}
	return 0;
}

int File::get_length(archi::Int64& length) const
{
	FILE* const f = use_open_stream(*_impl_ptr, __PRETTY_FUNCTION__, __LINE__);
	if (f == nullptr)
	{
		return Err_NOT_OPEN;
	}
	if ((_impl_ptr->_flags & Flag_WRITE) != 0 && std::fflush(f) != 0)
	{
		const int err = errno;
		ZOLT_FILE_LOG(zdbg::Debugger::Level_WARNING,
			prt.print("::fflush failed [errno = %2% - %3%] File: \"%1%\". Length might not be accurate").arg(_impl_ptr->_path.c_str()).arg(err).arg(std::strerror(err)));
	}
	struct stat64 st;
	if (::fstat64(::fileno(f), &st) != 0)
	{
		const int err = errno;
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR,
			prt.print("::fstat64 failed [errno = %2% - %3%] File \"%1%\".").arg(_impl_ptr->_path.c_str()).arg(err).arg(std::strerror(err)));
		return Err_LENGTH;
	}
	length = archi::Int64(st.st_size);
	return 0;
}

int File::close()
{
	FILE* const f = _impl_ptr->_stream_ptr;
	if (f == nullptr)
	{
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR, prt.print("fails: self is not opened"));
		return Err_CLOSE;
	}
	// The stream is released even when fclose reports an error: it is never used again.
	_impl_ptr->_stream_ptr = nullptr;
	if (std::fclose(f) != 0)
	{
		const int err = errno;
		ZOLT_FILE_LOG(zdbg::Debugger::Level_ERROR,
			prt.print("::fclose () failed. with errno : %2% - %3% File : %1% ").arg(_impl_ptr->_path.c_str()).arg(err).arg(std::strerror(err)));
		return Err_CLOSE;
	}
	return 0;
}

}  // namespace sys
}  // namespace zolt
