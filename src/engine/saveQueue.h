// The table store's writer: saves handed over by the game's thread are written, synced and
// renamed on one background thread, strictly in the order they were given (for one file and
// across files), so that no frame waits on the disk.
//
// While a save or a removal of a file is waiting or being done, the queue holds what the file
// will be: a load of that file reads it, as it would read the finished file. `flush` waits until
// every change handed over is on the disk (suspend, exit and the end of the program call it);
// `waitFor` waits only for the changes of one file. A kill at any moment leaves each file whole,
// old or new, since every write goes through `replaceFile`.
//
// A write that fails (a full or read-only disk) is logged once with its cause, not again while the
// same file keeps failing the same way. Its content stays what a load of the file reads, and it
// is written again when the next save is handed over (of any file, ahead of that save), so a disk
// that has room again gets the game's state without waiting for that file's own next save.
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
  // Removes `target` in turn, after the saves handed over before.
  void remove(const std::filesystem::path& target);
  // Syncs the directory of `path` in turn (a rename done on the game's thread, made durable).
  void syncDirectory(const std::filesystem::path& path);
  // What `target` will hold once the queue is done with it: its content, or a null pointer when
  // it is being removed; nullopt when nothing of it is pending (the disk is the truth).
  std::optional<std::shared_ptr<const std::string>> pending(const std::filesystem::path& target) const;
  // Waits until every change handed over is done.
  void flush();
  // Waits until the changes of `target` handed over are done; the other files' go on.
  void waitFor(const std::filesystem::path& target);
  // How many changes are waiting or running.
  size_t size() const;

  // Test hooks: a delay before each write (a slow disk), a call after each write is done with
  // the file's name, and a cause that makes every write fail (empty: writes work again).
  void slowForTest(double ms) { slowMs_ = ms; }
  void onWrittenForTest(std::function<void(const std::string& name)> fn);
  void failWritesForTest(std::string why);

 private:
  enum class Kind { write, remove, syncDirectory };
  struct Job {
    Kind kind;
    std::filesystem::path target;
    std::shared_ptr<const std::string> bytes;  // the content of a write
    std::string name;
  };
  void run();
  void pushLocked(Job job);
  void retryFailedLocked();
  bool busyWithLocked(const std::filesystem::path& target) const;

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool running_ = false;  // the front job is being done
  bool stop_ = false;
  // What each file with a pending change will hold (null: removed).
  std::map<std::filesystem::path, std::shared_ptr<const std::string>> latest_;
  // Files whose last write failed, with its cause and name; their content stays in `latest_`.
  struct Failed {
    std::string why, name;
  };
  std::map<std::filesystem::path, Failed> failed_;
  std::function<void(const std::string&)> onWritten_;
  std::string failWhy_;
  double slowMs_ = 0;
  std::thread thread_;
};

}  // namespace eng
