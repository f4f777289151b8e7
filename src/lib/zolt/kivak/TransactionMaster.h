// Hands complete transactions from the recording thread to the video thread through a lock-free
// queue of pooled tokens. The video thread replays them at clock stage 0 of each frame, before
// anything is animated or drawn. Transactions sent before the clock was initialised are dropped
// (and logged) when it initialises; what they carried is released.
#pragma once

#include "zolt/conc/CellPool.h"
#include "zolt/conc/LockFreeQueue.h"
#include "zolt/kival/Clock.h"
#include "zolt/kivak/Transaction.h"
#include "zolt/sys/ThreadMgr.h"
#include "zolt/util/SingletonBase.h"

#include <atomic>
#include <cstdint>

namespace zolt
{
namespace kivak
{

class TransactionMaster : public util::SingletonBase<TransactionMaster>, public kival::ClockListener
{
public:
	typedef Transaction Token;

	static constexpr int32_t _clock_stage = 0;
	static constexpr unsigned long _initial_room = 128;

	TransactionMaster();
	~TransactionMaster() override;

	// The transaction the recording thread (the one that built the master) records in.
	static Transaction& use();

	void send();
	// Sends and waits until the video thread has drawn a frame after the request. With no video
	// thread running nobody else holds the scene, so the transaction is replayed at once here.
	void send_wait_vbr();
	void receive();

	// kival::ClockListener, video thread.
	void init(double time) override;
	void tick(double time) override;

	int64_t get_nbr_free_tokens() const;
	unsigned long get_capacity() const;

private:
	Transaction _cur;
	sys::ThreadMgr::ThreadId _thread_id;
	conc::LockFreeQueue<Token> _queue;
	conc::CellPool<Token> _pool;
	std::atomic<int64_t> _nbr_taken { 0 };
};

}  // namespace kivak
}  // namespace zolt
