#pragma once

#include <vector>

namespace rezi {

// A voice as the allocator sees it.
class SVoiceEvalInterface {
public:
  virtual ~SVoiceEvalInterface() = default;
  virtual bool is_active() const = 0;
  virtual bool is_key_on() const = 0;
  // Lower values are better candidates for stealing; 999 or more is never stolen.
  virtual float do_evaluate_activity() = 0;
};

class SVoiceAllocator;

class SVoiceAllocAlgoInterface {
public:
  virtual ~SVoiceAllocAlgoInterface() = default;
  int allocate_voice() { return do_allocate_voice(); }
  void set_allocator(const SVoiceAllocator& alloc) { _allocator = &alloc; }
  const SVoiceAllocator* use_allocator() const { return _allocator; }

protected:
  virtual int do_allocate_voice() = 0;

private:
  const SVoiceAllocator* _allocator = nullptr;
};

// Takes the next free voice going round from the one chosen last; when all play, steals the
// least active one.
class SVoiceAllocAlgoStealLast : public SVoiceAllocAlgoInterface {
public:
  bool find_free_voice();
  bool find_released_voice();
  int get_last_voice() const { return _last; }

protected:
  int do_allocate_voice() override;

private:
  int _last = 0;
};

// Takes the next free voice going round from the one chosen last; when all play, none
// (-1): no voice is ever stolen.
class SVoiceAllocAlgoSimple : public SVoiceAllocAlgoInterface {
protected:
  int do_allocate_voice() override;

private:
  int _start = 0;
};

// The voice table and the polyphony (1 .. maximum; 0 or less is taken as 1).
class SVoiceAllocator {
public:
  explicit SVoiceAllocator(int nbr_voices);
  SVoiceAllocator(int nbr_voices, SVoiceAllocAlgoInterface& algo);
  virtual ~SVoiceAllocator() = default;

  void set_algo(SVoiceAllocAlgoInterface& algo);
  void set_polyphony(int polyphony);
  int get_polyphony() const { return _polyphony; }
  int get_max_voices() const { return _max_voices; }
  // An index outside the table is ignored (set) or answers null (use).
  void set_voice(int index, SVoiceEvalInterface& voice);
  SVoiceEvalInterface* use_voice(int index) const;
  void clear_voice_list();
  // The voice to play the new note; -1 only when no rule is set.
  int allocate_voice();

private:
  int _max_voices;
  int _polyphony;
  std::vector<SVoiceEvalInterface*> _voices;
  SVoiceAllocAlgoInterface* _algo = nullptr;
};

}  // namespace rezi
