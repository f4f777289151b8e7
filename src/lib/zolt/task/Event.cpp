/*
 * Keeps the life of a pooled event: which cell it belongs to, how many uses that cell has, and
 * when the objects in its stream are destroyed. bind_cell starts the count, copying adds to it,
 * and return_cell, assignment or a copy's destructor takes from it. Whoever takes it from 1 to 0
 * calls EventProvider, which calls back clean_cell. Copies share the stream and the count, but
 * each has its own read position.
 */
#include "zolt/task/Event.h"

#include "zolt/sys/Interlocked.h"
#include "zolt/task/EventProvider.h"
#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

namespace zolt
{
namespace task
{

Event* Event::get(const char* name_0)
{
	return EventProvider::use_instance().get_event(name_0);
}

Event::Event()
: _data_sptr(new Data)
{
}

Event::Event(const Event& other)
: _name_0(other._name_0)
, _cell_ptr(other._cell_ptr)
, _use_count_ptr(other._use_count_ptr)
, _data_sptr(other._data_sptr)
{
	add_use();
}

Event& Event::operator=(const Event& other)
{
	if (this == &other)
	{
		return *this;
	}
	// Another use of the same cell first, so that giving up our old one cannot return it.
	volatile int32_t* const other_count_ptr = other._use_count_ptr;
	if (other_count_ptr != nullptr)
	{
		int32_t old_val = __atomic_load_n(other_count_ptr, __ATOMIC_RELAXED);
		for (;;)
		{
			const int32_t found = sys::Interlocked::compare_exchange_int32(*other_count_ptr, old_val + 1, old_val);
			if (found == old_val)
			{
				break;
			}
			old_val = found;
		}
	}
	// Runs while _cell_ptr still names the old cell, because return_event finds the cell through
	// it.
	if (_cell_ptr != nullptr && release_use())
	{
		EventProvider::use_instance().return_event(*this);
	}
	_name_0 = other._name_0;
	_cell_ptr = other._cell_ptr;
	_use_count_ptr = other_count_ptr;
	if (_data_sptr.get() != other._data_sptr.get())
	{
		_data_sptr = other._data_sptr;
	}
	return *this;
}

Event::~Event()
{
	// The pool's own events are destroyed with their zone, after every use has ended.
	if (_cell_ptr != nullptr && &_cell_ptr->_val != this && release_use())
	{
		EventProvider::use_instance().return_event(*this);
	}
	if (_cell_ptr == nullptr || &_cell_ptr->_val == this)
	{
		// Another holder of the same stream may still read its objects, so the last one destroys
		// them.
		if (_data_sptr.get_use_count() == 1)
		{
			destroy_stored_objects();
		}
		delete const_cast<int32_t*>(_use_count_ptr);
		_use_count_ptr = nullptr;
	}
}

int Event::get_use_count() const
{
	return (_use_count_ptr != nullptr) ? __atomic_load_n(_use_count_ptr, __ATOMIC_ACQUIRE) : 0;
}

void Event::add_use()
{
	if (_use_count_ptr == nullptr)
	{
		return;
	}
	int32_t old_val = __atomic_load_n(_use_count_ptr, __ATOMIC_RELAXED);
	for (;;)
	{
		const int32_t found = sys::Interlocked::compare_exchange_int32(*_use_count_ptr, old_val + 1, old_val);
		if (found == old_val)
		{
			return;
		}
		old_val = found;
	}
}

// A failed exchange yields the count another thread left, and the loop retries from that. One
// caller alone sees 1 become 0, so the cell is returned once.
bool Event::release_use()
{
	if (_use_count_ptr == nullptr)
	{
		return false;
	}
	int32_t old_val = __atomic_load_n(_use_count_ptr, __ATOMIC_RELAXED);
	for (;;)
	{
		const int32_t found = sys::Interlocked::compare_exchange_int32(*_use_count_ptr, old_val - 1, old_val);
		if (found == old_val)
		{
			return old_val == 1;
		}
		old_val = found;
	}
}

void Event::bind_cell(void* cell_ptr, const char* name_0)
{
	_name_0 = name_0;
	_cell_ptr = static_cast<CellType*>(cell_ptr);
	_use_count_ptr = new int32_t(0);
	sys::Interlocked::exchange_int32(*_use_count_ptr, 1);
	_read_pos = 0;
}

void Event::clean_cell()
{
	// Objects go before clear(), which would drop their handles and leak them.
	destroy_stored_objects();
	delete const_cast<int32_t*>(_use_count_ptr);
	_use_count_ptr = nullptr;
	_data_sptr->clear();
	_read_pos = 0;
	_name_0 = nullptr;
	_cell_ptr = nullptr;
}

// In Port::recv the count goes from 1 to 2 with the copy, back to 1 here, and to 0 in the copy's
// destructor, which then returns the cell.
void Event::return_cell()
{
	if (_cell_ptr != nullptr && release_use())
	{
		EventProvider::use_instance().return_event(*this);
	}
}

void Event::destroy_stored_objects()
{
	Data& data = *_data_sptr;
	// Starts at byte 0, not at the read position: a popped object left a null handle, which delete
	// ignores. With 8-byte pointers an int32_t entry takes 12 bytes, so a string entry after it
	// has its tag at 12 and its handle at 20, and ends at 28.
	size_t pos = 0;
	while (pos + _tag_width <= data.size())
	{
		const TypeDesc* const tag = read_tag(&data[pos]);
		if (tag->_destroy != nullptr && pos + _tag_width + tag->_width <= data.size())
		{
			tag->_destroy(&data[pos + _tag_width]);
		}
		pos += _tag_width + tag->_width;
	}
}

const Event::TypeDesc* Event::read_tag(const unsigned char* pos)
{
	const TypeDesc* tag;
	// Entries are packed, so the tag may be unaligned and is copied out byte-wise.
	std::memcpy(&tag, pos, sizeof(tag));
	return tag;
}

void Event::log_mismatch(const std::type_info& expected, const std::type_info& found) const
{
	char buf[1023 + 1];
	txt::out::PrintNa prt(buf, 1023);
	prt.print("Expected %1% got %2%").arg(expected).arg(found);
	zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, "src/lib/zolt/task/Event", __PRETTY_FUNCTION__, 366);
}

void Event::log_past_end(const std::type_info& expected) const
{
	char buf[1023 + 1];
	txt::out::PrintNa prt(buf, 1023);
	prt.print("Read of %1% past the end of event %2%").arg(expected).arg(_name_0 != nullptr ? _name_0 : "");
	zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
}

}  // namespace task
}  // namespace zolt
