// Platform part of File: the C library stream of the open file.
#pragma once

#include <cstdio>
#include <string>

namespace zolt
{
namespace sys
{

class FileImpl
{
public:
	virtual ~FileImpl() {}

	std::string _path;
	FILE* _stream_ptr = nullptr;
	long _flags = 0;
};

}  // namespace sys
}  // namespace zolt
