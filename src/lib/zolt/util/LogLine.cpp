#include "zolt/util/LogLine.h"

namespace zolt
{
namespace util
{

namespace
{

void copy_text(char* dst, const char* src_0)
{
	int pos = 0;
	if (src_0 != nullptr)
	{
		while (pos < LogLine::MAX_STR_LEN && src_0 [pos] != '\0')
		{
			dst [pos] = src_0 [pos];
			++pos;
		}
	}
	dst [pos] = '\0';
}

}  // namespace

LogLine::LogLine()
: _ord(-1)
, _date(-1.0)
, _line_nbr(-1)
{
	_scope [0] = '\0';
	_msg [0]   = '\0';
}

LogLine::LogLine(const LogLine& other)
: _ord(other._ord)
, _date(other._date)
, _line_nbr(other._line_nbr)
{
	copy_text(_scope, other._scope);
	copy_text(_msg, other._msg);
}

LogLine& LogLine::operator=(const LogLine& other)
{
	if (&other != this)
	{
		set_log(other._ord, other._date, other._msg, other._scope, other._line_nbr);
	}
	return *this;
}

void LogLine::set_log(int64_t ord, double date, const char* msg_0, const char* scope_0, int64_t line_nbr)
{
	_ord      = ord;
	_date     = date;
	_line_nbr = line_nbr;
	copy_text(_msg, msg_0);
	copy_text(_scope, scope_0);
}

}  // namespace util
}  // namespace zolt
