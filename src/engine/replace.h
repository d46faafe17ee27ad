// Replacing a file whole, so that a crash or a power loss leaves either the old file or the new
// one and never a part: the new content goes into a temporary file beside the target, is synced,
// renamed over the target, and the directory is synced so that the rename itself is on the disk.
// Every writer of a whole file (the table store, downloads, the build's generators) goes through
// here. It needs nothing but the standard library and POSIX, so the build tools link it alone.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct ReplaceOptions {
  std::string suffix = ".tmp";  // the temporary's name: the target's followed by this
  // Sync the temporary and the directory. The build's outputs, made again by the next build,
  // skip it; the game's own files never do.
  bool durable = true;
};

// Fills the temporary through `write` (false: it failed), then commits it over `target`. On any
// failure the temporary is removed, the target is left as it was and the reason is returned;
// an empty string means done.
std::string replaceFile(const std::filesystem::path& target,
                        const std::function<bool(const std::filesystem::path& temp)>& write,
                        const ReplaceOptions& options = {});
// The same with the bytes to write.
std::string replaceFile(const std::filesystem::path& target, std::string_view bytes,
                        const ReplaceOptions& options = {});

// The second half alone, for a temporary filled elsewhere (a download): syncs it (when durable),
// renames it over the target and syncs the directory. The temporary is removed on failure.
std::string commitFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                       const ReplaceOptions& options = {});

// fsync of one file, and of the directory that holds a path. False when it could not be done.
bool syncFile(const std::filesystem::path& file);
bool syncDirectoryOf(const std::filesystem::path& path);

}  // namespace eng
