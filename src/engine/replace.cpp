/*
 * Both replaceFile overloads end in commitFile: the one taking bytes wraps them in a stdio writer
 * for the one taking a callback, which makes the parent directories and runs the writer. Errors
 * travel back as text, and failed() deletes the temporary on the way out. An exception from the
 * writer is passed on after the same clean-up.
 */
#include "engine/replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Appends to the file name, so "a.json" gives "a.json.tmp" in the same directory, where a rename
// need not cross file systems.
fs::path tempOf(const fs::path& target, const ReplaceOptions& o) {
  fs::path tmp = target;
  tmp += o.suffix;
  return tmp;
}

std::string failed(const fs::path& temp, std::string why) {
  std::error_code ec;
  fs::remove(temp, ec);
  return why.empty() ? "failed" : why;
}

}  // namespace

bool syncFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // The close comes first in the expression, so the descriptor is released even when fsync failed.
  return (::close(fd) == 0) && ok;
}

bool syncDirectoryOf(const fs::path& path) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return (::close(fd) == 0) && ok;
}

std::string commitFile(const fs::path& temp, const fs::path& target, const ReplaceOptions& o) {
  // Syncing has to precede the rename, or a power loss could leave the target's name on content
  // that was not yet stored.
  if (o.durable && !syncFile(temp)) return failed(temp, "cannot sync " + temp.string() + ": " + std::strerror(errno));
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) return failed(temp, "cannot replace " + target.string() + ": " + ec.message());
  // The rename is done and every reader sees the new file; the directory's sync makes it last
  // through a power loss. A directory that cannot be synced (some file systems refuse) does not
  // undo it.
  if (o.durable) syncDirectoryOf(target);
  return {};
}

std::string replaceFile(const fs::path& target, const std::function<bool(const fs::path&)>& write,
                        const ReplaceOptions& o) {
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = tempOf(target, o);
  bool ok = false;
  // Cleared so that a writer failing without a system error does not report a stale cause.
  errno = 0;
  try {
    ok = write(temp);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
  if (!ok) {
    const int err = errno;
    return failed(temp, "cannot write " + temp.string() + (err ? std::string(": ") + std::strerror(err) : ""));
  }
  return commitFile(temp, target, o);
}

std::string replaceFile(const fs::path& target, std::string_view bytes, const ReplaceOptions& o) {
  return replaceFile(
      target,
      [bytes](const fs::path& temp) {
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // Buffered bytes may meet a full disk only at the flush or the close, so both results
        // count.
        ok = (std::fflush(f) == 0) && ok;
        return (std::fclose(f) == 0) && ok;
      },
      o);
}

}  // namespace eng
