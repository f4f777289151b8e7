// The one list of the singletons that exist, deleted at program exit by rank: the highest rank
// first, equal ranks newest first. A singleton of a lower rank therefore outlives every one of a
// higher rank, and a destructor may use singletons of lower ranks. A singleton made while the
// list is being emptied (a destructor reaching one that is already gone) is deleted in the same
// pass; one made after the pass is left to the system.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace zolt
{
namespace util
{

class SingletonRegistry
{
public:
	typedef void (*DeleteProc)();

	// The exit pass is set up by the first registration, so it runs before the destructors of
	// static objects built earlier than the first singleton.
	static void add(int rank, DeleteProc proc)
	{
		static Flusher flusher;
		State& state = use_state();
		std::lock_guard<std::mutex> lock(state._mutex);
		state._entry_arr.push_back(Entry { rank, state._next_seq++, proc });
	}

	// Deletes every singleton that exists, by rank. Runs once at exit; tests call it directly.
	static void delete_all()
	{
		State& state = use_state();
		for (;;)
		{
			DeleteProc proc = nullptr;
			{
				std::lock_guard<std::mutex> lock(state._mutex);
				if (state._entry_arr.empty())
				{
					return;
				}
				size_t best = 0;
				for (size_t i = 1; i < state._entry_arr.size(); ++i)
				{
					const Entry& e = state._entry_arr[i];
					const Entry& b = state._entry_arr[best];
					if (e._rank > b._rank || (e._rank == b._rank && e._seq > b._seq))
					{
						best = i;
					}
				}
				proc = state._entry_arr[best]._proc;
				state._entry_arr.erase(state._entry_arr.begin() + best);
			}
			proc();
		}
	}

private:
	struct Entry
	{
		int _rank;
		uint64_t _seq;
		DeleteProc _proc;
	};

	struct State
	{
		std::mutex _mutex;
		std::vector<Entry> _entry_arr;
		uint64_t _next_seq = 0;
	};

	class Flusher
	{
	public:
		~Flusher() { delete_all(); }
	};

	// Never destroyed: registrations that come after the exit pass still find it.
	static State& use_state()
	{
		static State* const state_ptr = new State;
		return *state_ptr;
	}
};

}  // namespace util
}  // namespace zolt
