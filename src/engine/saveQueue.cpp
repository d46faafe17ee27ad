#include "engine/saveQueue.h"

#include <chrono>

#include "engine/log.h"
#include "engine/replace.h"

namespace eng {

SaveQueue::~SaveQueue() {
  flush();
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveQueue::startLocked() {
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void SaveQueue::save(const std::filesystem::path& target, std::string bytes, std::string name) {
  auto content = std::make_shared<const std::string>(std::move(bytes));
  {
    std::lock_guard lock(m_);
    latest_[target] = content;
    const bool tailWaits = !jobs_.empty() && !(running_ && jobs_.size() == 1);
    if (tailWaits && jobs_.back().bytes && jobs_.back().target == target) {
      jobs_.back().bytes = content;
    } else {
      jobs_.push_back({target, content, std::move(name)});
    }
    startLocked();
  }
  wake_.notify_one();
}

void SaveQueue::syncDirectory(const std::filesystem::path& path) {
  {
    std::lock_guard lock(m_);
    jobs_.push_back({path, nullptr, {}});
    startLocked();
  }
  wake_.notify_one();
}

std::optional<std::shared_ptr<const std::string>> SaveQueue::pending(const std::filesystem::path& target) const {
  std::lock_guard lock(m_);
  auto it = latest_.find(target);
  if (it == latest_.end()) return std::nullopt;
  return it->second;
}

void SaveQueue::flush() {
  std::unique_lock lock(m_);
  idle_.wait(lock, [this] { return jobs_.empty(); });
}

size_t SaveQueue::size() const {
  std::lock_guard lock(m_);
  return jobs_.size();
}

void SaveQueue::onWrittenForTest(std::function<void(const std::string&)> fn) {
  std::lock_guard lock(m_);
  onWritten_ = std::move(fn);
}

void SaveQueue::run() {
  std::unique_lock lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopped with nothing left
    running_ = true;
    const Job job = jobs_.front();
    const double slow = slowMs_;
    lock.unlock();
    if (slow > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(slow));
    if (job.bytes) {
      const std::string why = replaceFile(job.target, *job.bytes);
      if (!why.empty()) logError("could not write \"" + job.name + "\": " + why);
    } else {
      syncDirectoryOf(job.target);
    }
    lock.lock();
    // Done with these bytes: a load reads the file again, unless a newer save is waiting.
    if (job.bytes) {
      auto it = latest_.find(job.target);
      if (it != latest_.end() && it->second == job.bytes) latest_.erase(it);
    }
    if (job.bytes && onWritten_) onWritten_(job.name);
    jobs_.pop_front();
    running_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace eng
