// The table store's writer: saves handed over by the game's thread are written, synced and
// renamed on one background thread, strictly in the order they were given (for one file and
// across files), so that no frame waits on the disk.
//
// While a save of a file is waiting or being written, the queue holds its bytes: a load of that
// file reads them, as it would read the finished file. `flush` waits until every save handed over
// is on the disk; suspend, exit and the end of the program call it. A kill at any moment leaves
// each file whole, old or new, since every write goes through `replaceFile`.
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

class SaveQueue {
 public:
  SaveQueue() = default;
  ~SaveQueue();  // flushes, then stops the thread
  SaveQueue(const SaveQueue&) = delete;
  SaveQueue& operator=(const SaveQueue&) = delete;

  // Hands over the whole new content of `target`. A save of the same file that is still waiting
  // at the end of the queue is replaced (the file ends the same, the order stays).
  void save(const std::filesystem::path& target, std::string bytes, std::string name);
  // Syncs the directory of `path` in turn (a rename done on the game's thread, made durable).
  void syncDirectory(const std::filesystem::path& path);
  // The content a waiting or running save will leave in `target`; nullopt when none is pending.
  std::optional<std::shared_ptr<const std::string>> pending(const std::filesystem::path& target) const;
  // Waits until every save handed over is done.
  void flush();
  // How many saves are waiting or running.
  size_t size() const;

  // Test hooks: a delay before each write (a slow disk), and a call after each write is done
  // with the file's name.
  void slowForTest(double ms) { slowMs_ = ms; }
  void onWrittenForTest(std::function<void(const std::string& name)> fn);

 private:
  struct Job {
    std::filesystem::path target;
    std::shared_ptr<const std::string> bytes;  // null: a directory sync only
    std::string name;
  };
  void run();
  void startLocked();

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool running_ = false;  // the front job is being written
  bool stop_ = false;
  std::map<std::filesystem::path, std::shared_ptr<const std::string>> latest_;
  std::function<void(const std::string&)> onWritten_;
  double slowMs_ = 0;
  std::thread thread_;
};

}  // namespace eng
