// A modal thing's script: the answers a test queued and the records of what
// each call was shown, under one lock.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace win32standin::detail {

template <typename Answer, typename Entry>
class Script {
 public:
  // Adds an answer for a later call.
  void Queue(const Answer& answer) {
    std::lock_guard lock(mMutex);
    mAnswers.push_back(answer);
  }
  // The next queued answer, or none.
  std::optional<Answer> Next() {
    std::lock_guard lock(mMutex);
    if (mAnswers.empty()) return std::nullopt;
    Answer answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
  }
  // Records what a call was shown.
  void Record(Entry entry) {
    std::lock_guard lock(mMutex);
    mRecords.push_back(std::move(entry));
  }
  // The records so far, forgetting them.
  std::vector<Entry> Take() {
    std::lock_guard lock(mMutex);
    return std::exchange(mRecords, {});
  }
  // Forgets answers and records.
  void Reset() {
    std::lock_guard lock(mMutex);
    mAnswers.clear();
    mRecords.clear();
  }

 private:
  std::mutex mMutex;
  std::deque<Answer> mAnswers;
  std::vector<Entry> mRecords;
};

}  // namespace win32standin::detail
