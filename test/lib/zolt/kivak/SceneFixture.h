// Helpers of the layer-kit tests: frames run by hand (replay, then the animator's tick) and the
// atoms of the current transaction read back.
#pragma once

#include "zolt/kivak/Animator.h"
#include "zolt/kivak/Transaction.h"
#include "zolt/kivak/TransactionMaster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zolt::kivak::test
{

inline void replay()
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.send();
	m.receive();
}

inline void frame(double t)
{
	replay();
	Animator::use_instance().tick(t);
}

struct Atom
{
	Transaction::Proc proc;
	void* target;
	std::vector<uint8_t> payload;
};

// The atoms recorded so far in the current transaction, which is left as it is.
inline std::vector<Atom> list_atoms()
{
	const std::vector<uint8_t>& b = TransactionMaster::use().use_bytes();
	std::vector<Atom> atoms;
	size_t pos = 0;
	while (pos < b.size())
	{
		uintptr_t head [3];
		std::memcpy(head, b.data() + pos, sizeof(head));
		pos += sizeof(head);
		atoms.push_back({ reinterpret_cast<Transaction::Proc>(head [0]), reinterpret_cast<void*>(head [1]),
		                  std::vector<uint8_t>(b.begin() + long(pos), b.begin() + long(pos + head [2])) });
		pos += head [2];
	}
	return atoms;
}

// The same, then the current transaction is emptied.
inline std::vector<Atom> take_atoms()
{
	std::vector<Atom> atoms = list_atoms();
	TransactionMaster::use().clear();
	return atoms;
}

// Each test starts with nothing recorded or queued and the animator at time 0.
class SceneTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		TransactionMaster::use().clear();
		TransactionMaster::use_instance().receive();
		Animator::use_instance().tick(0.0);
	}
};

}  // namespace zolt::kivak::test
