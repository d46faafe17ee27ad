// File access: the read-only resource directory shipped with the app and the writable documents
// directory, plus the JSON table store over the documents directory.
//
// Names are relative paths inside their directory ("gamedata.json", "images/a.png"). A name that
// is absolute, holds "..", a backslash or a NUL, or is empty is refused: no outside text can make
// a path leave its directory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class SaveQueue;

using Json = nlohmann::ordered_json;

enum class Dir { resource, documents };

// The deepest nesting of arrays and objects any of our tables needs is a handful of levels; text
// nested deeper is refused before it is parsed, since a value nested thousands deep would
// overflow the stack when it is copied or printed.
inline constexpr int maxJsonDepth = 64;
// A table the game writes stays well under this; a larger file is refused unread, so that a
// damaged save cannot stall every start.
inline constexpr std::uintmax_t maxTableBytes = 2u << 20;

// Parses JSON text nested at most `maxDepth` deep; a discarded value when it is deeper or is not
// JSON.
Json parseJson(const std::string& text, int maxDepth = maxJsonDepth);

class Files {
 public:
  Files(std::filesystem::path resourceDir, std::filesystem::path documentsDir);

  const std::filesystem::path& resourceDir() const { return resDir_; }
  const std::filesystem::path& documentsDir() const { return docDir_; }

  // True when the name may be used inside a directory.
  static bool safeName(const std::string& name);
  // The full path of a name, or nullopt when the name is refused.
  std::optional<std::filesystem::path> path(Dir dir, const std::string& name) const;

  bool exists(Dir dir, const std::string& name) const;
  // True when anything at all stands under the name: a file, a directory, a link...
  bool occupied(Dir dir, const std::string& name) const;
  std::optional<std::string> read(Dir dir, const std::string& name) const;
  // Lines split at "\n" (a trailing "\r" is dropped); a final line feed does not add an empty line.
  std::optional<std::vector<std::string>> readLines(Dir dir, const std::string& name) const;
  // Writes the documents file whole, as the table store saves a table: in the background and in
  // turn, a temporary file synced and renamed over the old one. False when the name is refused.
  bool write(const std::string& name, const std::string& data) const;
  // Copies a file byte for byte into the documents directory.
  bool copy(Dir from, const std::string& fromName, const std::string& toName) const;
  // Removes a documents file in turn with the saves (true when there was one to remove).
  bool remove(const std::string& name) const;
  // Renames at once, after the pending changes of both names are done.
  bool rename(const std::string& from, const std::string& to) const;

  // The table store: whole JSON tables in the documents directory.
  // load: nullopt when the file is missing, larger than `maxBytes`, nested too deep or is not a
  // JSON object (logged).
  std::optional<Json> loadTable(const std::string& name, std::uintmax_t maxBytes = maxTableBytes) const;
  // Saves atomically without waiting on the disk: the table is encoded now, then written, synced
  // and renamed in the background, in the order of the saves. Until it is done, a load, a read or
  // an existence test of the file sees the new content; any other change of that file waits for
  // it first. False (logged) when the table cannot be encoded or the name is refused; a failed
  // write in the background leaves the old file untouched, is logged once and is tried again with
  // the next save (see SaveQueue).
  bool saveTable(const std::string& name, const Json& table) const;
  // The same with the table already encoded as JSON text (the typed tables write their own);
  // `encodeMs` is what the encoding took, counted in the saves' cost.
  bool saveEncoded(const std::string& name, std::string text, double encodeMs = 0) const;
  // Waits until every save handed to the background is on the disk (suspend, exit, the end).
  void flush() const;
  // Saves waiting or being written.
  size_t pendingSaves() const;
  // What the saves cost the calling thread (the encoding and the hand-over), for `--stats`.
  struct SaveCost {
    long saves = 0;
    double longestMs = 0, totalMs = 0;
  };
  SaveCost saveCost() const { return cost_; }
  // Makes a rename done elsewhere durable: the directory is synced in turn with the saves.
  void syncDirectoryLater(const std::filesystem::path& file) const;
  // The background writer itself, for the tests' hooks.
  SaveQueue& saveQueue() const { return *saves_; }

  // Test hook: makes every write fail at once, as a refused name would (the background writer's
  // own failures: saveQueue().failWritesForTest).
  void failWritesForTest(bool fail) { failWrites_ = fail; }

 private:
  // What a pending change will leave under a documents path (null: no file), if any.
  std::optional<std::shared_ptr<const std::string>> pendingContent(const std::filesystem::path& p) const;
  // Waits for the pending changes of this path before the file is changed another way.
  void settle(const std::filesystem::path& p) const;

  std::filesystem::path resDir_, docDir_;
  bool failWrites_ = false;
  std::shared_ptr<SaveQueue> saves_;
  mutable SaveCost cost_;
};

}  // namespace eng
