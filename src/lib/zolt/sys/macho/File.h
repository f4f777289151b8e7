// A file of bytes opened from a path with explicit read, write, create and erase flags. Every
// failure is logged and answered with a negative code. A file opened for writing is readable
// too, is locked exclusively while open, and is created with mode 0600.
#pragma once

#include "zolt/archi/Types.h"

namespace zolt
{
namespace sys
{

class FileImpl;

class File
{
public:
	enum Err
	{
		Err_LENGTH    = -2991,
		Err_WRITE     = -2994,
		Err_EOF       = -2995,
		Err_READ      = -2996,
		Err_CLOSE     = -2997,
		Err_OPEN      = -2998,
		Err_NOT_OPEN  = -2999
	};

	enum Flag : long
	{
		Flag_READ   = 1,
		Flag_WRITE  = 2,
		Flag_CREATE = 4,
		Flag_ERASE  = 8
	};

	File();
	virtual ~File();
	File(const File&) = delete;
	File& operator=(const File&) = delete;

	static long make_flags(bool read_flag, bool write_flag, bool create_flag, bool erase_flag);

	int open(const char* path_0, long flags);
	int read(archi::UByte* buf_ptr, long count);
	int write(const archi::UByte* data_ptr, long count);
	int get_length(archi::Int64& length) const;
	int close();

private:
	FileImpl* _impl_ptr;
};

}  // namespace sys
}  // namespace zolt
