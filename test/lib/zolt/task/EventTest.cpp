/*
 * Exercises Event as a queue of typed values: each push stores a type tag with the value, and each
 * pop checks the tag and moves a read position on. Events taken with Event::get sit in cells of a
 * pool shared by the whole process, and return_cell gives them back, while an Event built directly
 * has no need of that call. Copies share the stored data but read at their own position, and the
 * cell goes back only when the last user lets go. A cell that one test kept would upset the pool
 * counts of another, so each taken event is returned.
 */
#include "zolt/task/Event.h"
#include "zolt/task/EventProvider.h"

#include "../util/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zolt
{
namespace task
{
namespace
{

// Counts its live instances, so a test sees which stored objects were destroyed.
struct Tracked
{
	static inline int _nbr_live = 0;
	Tracked() { ++_nbr_live; }
	// Declaring a copy constructor suppresses the implicit move constructor, so a Tracked moved
	// into an event is counted here too and the balance stays exact.
	Tracked(const Tracked& other) : _val(other._val) { ++_nbr_live; }
	virtual ~Tracked() { --_nbr_live; }
	int _val = 0;
};

// Entries are packed without padding, so a tag may lie at an unaligned address: it is copied out,
// not read through a cast pointer.
const Event::TypeDesc* tag_at(const Event& evt, size_t pos)
{
	const Event::TypeDesc* tag;
	std::memcpy(&tag, &evt.use_data()[pos], sizeof(tag));
	return tag;
}

TEST(EventTest, EmptyEventTakenAndReturned)
{
	Event* const evt = Event::get("void test()");
	EXPECT_STREQ(evt->get_name(), "void test()");
	EXPECT_NE(evt->get_cell(), nullptr);
	EXPECT_TRUE(evt->is_at_end());
	evt->return_cell();
	// The free stack is last in, first out.
	EXPECT_EQ(Event::get("again"), evt);
	evt->return_cell();
}

TEST(EventTest, BoolThenIntPackWithoutAlignment)
{
	Event* const evt = Event::get("t");
	evt->push(true);
	evt->push(int(-123456));
	const int w = Event::_tag_width;
	// With 8-byte tags this is 8 + 1 + 8 + 4 = 21 bytes, and the second tag starts at byte 9.
	ASSERT_EQ(evt->use_data().size(), size_t(w + 1 + w + 4));
	EXPECT_EQ(tag_at(*evt, 0), Event::get_tag<bool>());
	EXPECT_EQ(tag_at(*evt, w + 1), Event::get_tag<int>());
	EXPECT_EQ(evt->pop<bool>(), true);
	EXPECT_EQ(evt->pop<int>(), -123456);
	EXPECT_TRUE(evt->is_at_end());
	evt->return_cell();
}

TEST(EventTest, PushFrontGoesBeforeAllOthers)
{
	Event evt;
	evt.push(2.5f);
	evt.push(std::string("tail"));
	evt.push_front(int(7));
	EXPECT_EQ(evt.pop<int>(), 7);
	EXPECT_EQ(evt.pop<float>(), 2.5f);
	EXPECT_EQ(evt.pop<std::string>(), "tail");
}

TEST(EventTest, ObjectsLiveOutOfLineAndSurviveGrowth)
{
	Event evt;
	const std::string long_text(100, 'x');
	evt.push(std::string("short"));  // small-buffer string: a byte-wise move would break it
	evt.push(long_text);
	for (int i = 0; i < 200; ++i)
	{
		evt.push(i);  // grows and moves the byte buffer
	}
	// Inserting at the front shifts the entries already stored, so the strings must survive this
	// move as well as the growth.
	evt.push_front(std::vector<int> { 1, 2, 3 });
	EXPECT_EQ(evt.pop<std::vector<int>>(), (std::vector<int> { 1, 2, 3 }));
	EXPECT_EQ(evt.pop<std::string>(), "short");
	EXPECT_EQ(evt.pop<std::string>(), long_text);
	EXPECT_EQ(evt.pop<int>(), 0);
}

TEST(EventTest, StringPopMovesOut)
{
	Event* const evt = Event::get("t");
	evt->push(std::string("hello"));
	// The copy is made before the pop, so it shares the stored string and still stands at the
	// start.
	Event copy;
	copy = *evt;
	const std::string s = evt->pop<std::string>();
	EXPECT_EQ(s, "hello");
	// The stored string is gone: a copy reading the same entry gets an empty one.
	EXPECT_EQ(copy.pop<std::string>(), "");
	evt->return_cell();
}

TEST(EventTest, MismatchIsLoggedAndStepsPastTheStoredEntry)
{
	test::LogCapture log;
	struct Case
	{
		const char* _what;
		void (*_fill)(Event&);
		const char* _found_name;
	};
	const Case cases[] = {
		{ "float", [](Event& e) { e.push(1.5f); }, "float" },
		{ "string", [](Event& e) { e.push(std::string("not an int")); }, "std::__cxx11::basic_string" },
		{ "tracked", [](Event& e) { e.push(Tracked()); }, "Tracked" },
	};
	for (const Case& c : cases)
	{
		log.clear();
		Event* const evt = Event::get("t");
		c._fill(*evt);
		evt->push(int(99));
		// A mismatch gives a default value, logs one line and skips what is really stored,
		// whatever its size; otherwise the 99 behind it could not be read.
		EXPECT_EQ(evt->pop<int>(), 0) << c._what;
		const std::vector<std::string> lines = test::LogCapture::messages();
		ASSERT_EQ(lines.size(), 1u) << c._what;
		EXPECT_NE(lines[0].find("Expected int got "), std::string::npos) << lines[0];
		EXPECT_NE(lines[0].find(c._found_name), std::string::npos) << lines[0];
		// Reading goes on with the next stored entry.
		EXPECT_EQ(evt->pop<int>(), 99) << c._what;
		evt->return_cell();
	}
	// The Tracked entry was never popped as its own type, yet it must have been destroyed by the
	// time its event was returned.
	EXPECT_EQ(Tracked::_nbr_live, 0);
}

TEST(EventTest, ReadPastTheEndIsLoggedAndGivesADefault)
{
	test::LogCapture log;
	Event* const evt = Event::get("t");
	evt->push(int(1));
	EXPECT_EQ(evt->pop<int>(), 1);
	EXPECT_EQ(evt->pop<int>(), 0);
	EXPECT_EQ(evt->pop<std::string>(), "");
	// The int and the string read each log one line; the earlier good read logs none.
	EXPECT_EQ(log.count_containing("past the end"), 2);
	evt->return_cell();
}

TEST(EventTest, CopyReadsFromTheStart)
{
	Event* const evt = Event::get("t");
	evt->push(int(5));
	evt->push(int(6));
	EXPECT_EQ(evt->pop<int>(), 5);
	Event copy;
	// The source has already read the 5. Its position is not copied: the copy starts again at 5
	// while the source goes on with 6.
	copy = *evt;
	EXPECT_EQ(copy.get_read_pos(), 0);
	EXPECT_EQ(copy.pop<int>(), 5);
	EXPECT_EQ(copy.pop<int>(), 6);
	EXPECT_EQ(evt->pop<int>(), 6);
	evt->return_cell();
}

TEST(EventTest, CellReturnsOnceWhateverTheNumberOfCopies)
{
	for (int nbr_copies = 1; nbr_copies <= 2; ++nbr_copies)
	{
		Event* const evt = Event::get("t");
		evt->push(int(42));
		std::vector<Event*> copies;
		for (int i = 0; i < nbr_copies; ++i)
		{
			copies.push_back(new Event(*evt));
		}
		// The event itself is one user and each copy is another: 2 in the first round, 3 in the
		// second.
		EXPECT_EQ(evt->get_use_count(), 1 + nbr_copies);
		// The loop hands the event back while copies are kept.
		evt->return_cell();
		for (int i = 0; i < nbr_copies; ++i)
		{
			// Checked before each delete, because the cell must stay taken until the last copy is
			// destroyed.
			EXPECT_NE(evt->get_cell(), nullptr) << "returned too early";
			EXPECT_EQ(copies[i]->pop<int>(), 42);  // a kept copy does not dangle
			delete copies[i];
		}
		// Returned exactly once: it is on top of the free stack, and only once.
		EXPECT_EQ(evt->get_cell(), nullptr);
		Event* const a = Event::get("a");
		Event* const b = Event::get("b");
		EXPECT_EQ(a, evt);
		// Had the cell been put on the free stack twice, both calls would have given the same
		// event.
		EXPECT_NE(b, evt);
		a->return_cell();
		b->return_cell();
	}
}

TEST(EventTest, UnpoppedObjectsAreDestroyedAtClean)
{
	Event* const evt = Event::get("t");
	evt->push(Tracked());
	evt->push(std::string(64, 'y'));  // a leak here shows under the leak checker
	evt->push(Tracked());
	EXPECT_EQ(Tracked::_nbr_live, 2);
	// Skipping destroys the entry at once; the other Tracked stays until the event is returned.
	evt->skip<Tracked>();
	EXPECT_EQ(Tracked::_nbr_live, 1);
	evt->return_cell();
	EXPECT_EQ(Tracked::_nbr_live, 0);

	{
		Event free_standing;
		free_standing.push(Tracked());
	}
	EXPECT_EQ(Tracked::_nbr_live, 0);
}

TEST(EventTest, PoolGrowsByZones)
{
	EventProvider& prov = EventProvider::use_instance();
	// Holds only if no earlier test in the process needed more than the first 64 cells at one
	// time.
	EXPECT_EQ(prov.get_nbr_zones(), 1);
	std::vector<Event*> taken;
	for (int i = 0; i < 64; ++i)
	{
		taken.push_back(Event::get("t"));
	}
	EXPECT_EQ(prov.get_nbr_zones(), 1);
	// The 65th event finds the first zone used up. It is the first of the 96 new cells, so 95 more
	// fill the second zone, and the 161st event opens the third.
	taken.push_back(Event::get("t"));
	EXPECT_EQ(prov.get_nbr_zones(), 2);  // 96 more
	for (int i = 0; i < 95; ++i)
	{
		taken.push_back(Event::get("t"));
	}
	EXPECT_EQ(prov.get_nbr_zones(), 2);
	taken.push_back(Event::get("t"));
	EXPECT_EQ(prov.get_nbr_zones(), 3);  // 144 more
	for (Event* e : taken)
	{
		e->return_cell();
	}
}

}  // namespace
}  // namespace task
}  // namespace zolt
