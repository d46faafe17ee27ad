/*
 * Callers append jobs under m_ and one worker, run(), takes them from the front, doing the disk
 * work with the lock released. A job stays in jobs_ until it is finished, so an empty queue means
 * nothing is running either. wake_ tells the worker of new jobs, idle_ tells waiters of finished
 * ones. latest_ answers pending() and outlives a failed write, which failed_ marks for another
 * try.
 */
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

void SaveQueue::pushLocked(Job job) {
  jobs_.push_back(std::move(job));
  // The thread starts with the first job. The caller holds m_, so run() blocks on its first lock
  // until the caller lets go.
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

// A directory sync changes no content and does not count; the running front job does.
bool SaveQueue::busyWithLocked(const std::filesystem::path& target) const {
  for (const Job& j : jobs_)
    if (j.kind != Kind::syncDirectory && j.target == target) return true;
  return false;
}

// Queues the kept content again. The entry in failed_ stays until a write or removal of that file
// succeeds.
void SaveQueue::retryFailedLocked() {
  for (const auto& [target, failed] : failed_) {
    if (busyWithLocked(target)) continue;  // a newer change of it is on its way
    auto it = latest_.find(target);
    if (it == latest_.end() || !it->second) continue;
    pushLocked({Kind::write, target, it->second, failed.name});
  }
}

void SaveQueue::save(const std::filesystem::path& target, std::string bytes, std::string name) {
  auto content = std::make_shared<const std::string>(std::move(bytes));
  {
    std::lock_guard lock(m_);
    // Retries go in before this save. If this file's own retry ends up last, the code below swaps
    // the new bytes into it, and the old content is not written first.
    retryFailedLocked();
    latest_[target] = content;
    // The worker has already copied a running job, so new bytes put into it would be lost. With
    // one job running the save is appended; with a second one waiting behind it, that one may take
    // the bytes. Looking at the tail alone keeps the order: in A, B, A the last A must not move
    // ahead of B.
    const bool tailWaits = !jobs_.empty() && !(running_ && jobs_.size() == 1);
    if (tailWaits && jobs_.back().kind == Kind::write && jobs_.back().target == target) {
      jobs_.back().bytes = content;
    } else {
      pushLocked({Kind::write, target, content, std::move(name)});
    }
  }
  wake_.notify_one();
}

void SaveQueue::remove(const std::filesystem::path& target) {
  {
    std::lock_guard lock(m_);
    latest_[target] = nullptr;
    pushLocked({Kind::remove, target, nullptr, {}});
  }
  wake_.notify_one();
}

void SaveQueue::syncDirectory(const std::filesystem::path& path) {
  {
    std::lock_guard lock(m_);
    pushLocked({Kind::syncDirectory, path, nullptr, {}});
  }
  wake_.notify_one();
}

std::optional<std::shared_ptr<const std::string>> SaveQueue::pending(const std::filesystem::path& target) const {
  std::lock_guard lock(m_);
  auto it = latest_.find(target);
  if (it == latest_.end()) return std::nullopt;
  return it->second;
}

// A write that failed leaves the queue too, so this does not wait for its retry.
void SaveQueue::flush() {
  std::unique_lock lock(m_);
  idle_.wait(lock, [this] { return jobs_.empty(); });
}

void SaveQueue::waitFor(const std::filesystem::path& target) {
  std::unique_lock lock(m_);
  idle_.wait(lock, [&] { return !busyWithLocked(target); });
}

size_t SaveQueue::size() const {
  std::lock_guard lock(m_);
  return jobs_.size();
}

void SaveQueue::onWrittenForTest(std::function<void(const std::string&)> fn) {
  std::lock_guard lock(m_);
  onWritten_ = std::move(fn);
}

void SaveQueue::failWritesForTest(std::string why) {
  std::lock_guard lock(m_);
  failWhy_ = std::move(why);
}

void SaveQueue::run() {
  std::unique_lock lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    // stop_ alone does not end the loop; jobs still queued are done first.
    if (jobs_.empty()) return;  // stopped with nothing left
    running_ = true;
    // The job is copied, not popped, so that size, flush and waitFor still count it while the lock
    // is released.
    const Job job = jobs_.front();
    const double slow = slowMs_;
    const std::string failWhy = failWhy_;
    lock.unlock();
    if (slow > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(slow));
    std::string why;
    switch (job.kind) {
      case Kind::write: why = failWhy.empty() ? replaceFile(job.target, *job.bytes) : failWhy; break;
      case Kind::remove: {
        std::error_code ec;
        std::filesystem::remove(job.target, ec);
        break;
      }
      case Kind::syncDirectory: syncDirectoryOf(job.target); break;
    }
    std::string line;  // logged after the lock is let go: the game's thread may be waiting for it
    bool error = false;
    lock.lock();
    auto latest = latest_.find(job.target);
    // Compares pointers, not text: if B was saved while A was being written, latest_ holds B's
    // pointer, and finishing A must leave it there.
    const bool newest = latest != latest_.end() && latest->second == job.bytes;
    if (job.kind == Kind::write && !why.empty()) {
      // The content stays what a load reads, and is written again with the next save.
      auto f = failed_.find(job.target);
      if (f == failed_.end() || f->second.why != why)
        line = "could not save \"" + job.name + "\": " + why + "; it is tried again with the next save", error = true;
      failed_[job.target] = {why, job.name};
    } else if (job.kind != Kind::syncDirectory) {
      if (failed_.erase(job.target) && job.kind == Kind::write) line = "\"" + job.name + "\" is saved again";
      // Done with this change: a load reads the disk again, unless a newer change is waiting.
      if (newest) latest_.erase(latest);
    }
    // Copied under the lock because the hook runs without it and may be replaced meanwhile.
    auto written = job.kind == Kind::write ? onWritten_ : nullptr;
    lock.unlock();
    if (!line.empty()) error ? logError(line) : logInfo(line);
    if (written) written(job.name);
    // The job leaves the queue once its line is out, so that whoever waited for it sees it logged.
    lock.lock();
    // Others only push at the back, so the front is still this job. Every waiter is woken, since
    // each tests its own condition.
    jobs_.pop_front();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace eng
