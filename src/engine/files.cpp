/*
 * Turns names into paths inside the resource or documents directory and reads or changes the files
 * there. Saves and removals go through one background SaveQueue, so the disk may lag behind what
 * callers have asked for. Reads and existence tests of documents therefore ask the queue first and
 * look at the disk only when it holds nothing for that path; a pending entry whose pointer is null
 * means the file is being removed. A rename works on the disk directly, so it first waits for the
 * queue to finish with both names.
 */
#include "engine/files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/replace.h"
#include "engine/saveQueue.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Whether the nesting of arrays and objects in JSON text stays within the limit; brackets inside
// strings do not count.
bool nestingWithin(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take the depth below 0; such text is not JSON, and the parser
      // rejects it.
      --depth;
    }
  }
  return true;
}

}  // namespace

Json parseJson(const std::string& text, int maxDepth) {
  // The scan needs no recursion, so it can turn down deep text before any nested value is built.
  if (!nestingWithin(text, maxDepth)) return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

Files::Files(fs::path resourceDir, fs::path documentsDir)
    : resDir_(std::move(resourceDir)), docDir_(std::move(documentsDir)), saves_(std::make_shared<SaveQueue>()) {
  std::error_code ec;
  fs::create_directories(docDir_, ec);
}

std::optional<std::shared_ptr<const std::string>> Files::pendingContent(const fs::path& p) const {
  return saves_->pending(p);
}

void Files::settle(const fs::path& p) const { saves_->waitFor(p); }

void Files::flush() const { saves_->flush(); }

size_t Files::pendingSaves() const { return saves_->size(); }

void Files::syncDirectoryLater(const fs::path& file) const { saves_->syncDirectory(file); }

bool Files::safeName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
  fs::path p(name);
  // Parts are compared whole: "a..b" passes, "a/../b" is refused.
  for (const auto& part : p) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

std::optional<fs::path> Files::path(Dir dir, const std::string& name) const {
  if (!safeName(name)) {
    logError("refused file name \"" + name + "\"");
    return std::nullopt;
  }
  return (dir == Dir::resource ? resDir_ : docDir_) / name;
}

bool Files::exists(Dir dir, const std::string& name) const {
  auto p = path(dir, name);
  if (!p) return false;
  // The queue's answer wins over the disk: a file with a pending removal is already gone for
  // callers, and one with a first save pending already exists.
  if (dir == Dir::documents)
    if (auto content = pendingContent(*p)) return *content != nullptr;
  std::error_code ec;
  return fs::is_regular_file(*p, ec);
}

bool Files::occupied(Dir dir, const std::string& name) const {
  auto p = path(dir, name);
  if (!p) return false;
  if (dir == Dir::documents)
    if (auto content = pendingContent(*p)) return *content != nullptr;
  std::error_code ec;
  // Links are not followed, so a link whose target is missing still counts as occupying the name.
  return fs::symlink_status(*p, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> Files::read(Dir dir, const std::string& name) const {
  auto p = path(dir, name);
  if (!p) return std::nullopt;
  if (dir == Dir::documents) {
    if (auto content = pendingContent(*p)) {
      if (!*content) return std::nullopt;  // being removed
      return **content;
    }
  }
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::vector<std::string>> Files::readLines(Dir dir, const std::string& name) const {
  auto text = read(dir, name);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\n\nb\n" gives "a", "" and "b": after the last line feed start equals the size and the loop
  // ends. Empty text gives no lines.
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool Files::write(const std::string& name, const std::string& data) const {
  auto p = path(Dir::documents, name);
  if (!p) return false;
  if (failWrites_) {
    logError("could not write \"" + name + "\": writes fail (test)");
    return false;
  }
  // From here true means handed to the queue, not yet on the disk.
  saves_->save(*p, data, name);
  return true;
}

bool Files::copy(Dir from, const std::string& fromName, const std::string& toName) const {
  // Reading through read() means a copy of a document with a pending save takes the new content.
  auto data = read(from, fromName);
  if (!data) {
    logError("could not read \"" + fromName + "\" to copy it");
    return false;
  }
  return write(toName, *data);
}

bool Files::remove(const std::string& name) const {
  auto p = path(Dir::documents, name);
  // The existence test takes pending changes into account, so a second remove of the same name
  // returns false even while the first is still queued.
  if (!p || !exists(Dir::documents, name)) return false;
  saves_->remove(*p);
  return true;
}

bool Files::rename(const std::string& from, const std::string& to) const {
  auto a = path(Dir::documents, from);
  auto b = path(Dir::documents, to);
  if (!a || !b) return false;
  // Without these waits a queued save of the old name could recreate it after the rename, or one
  // of the new name could overwrite the renamed file.
  settle(*a);
  settle(*b);
  std::error_code ec;
  fs::rename(*a, *b, ec);
  return !ec;
}

std::optional<Json> Files::loadTable(const std::string& name, std::uintmax_t maxBytes) const {
  auto p = path(Dir::documents, name);
  if (!p) return std::nullopt;
  if (auto content = pendingContent(*p)) {
    // A save still on its way to the disk: its content is what the file will hold.
    if (!*content) return std::nullopt;
    Json j = parseJson(**content);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
  }
  std::error_code ec;
  // A missing file is an ordinary case, such as a first start, and returns without a log line.
  if (!fs::is_regular_file(*p, ec)) return std::nullopt;
  // The size is checked before the read, so an oversized file never gets into memory.
  if (const auto size = fs::file_size(*p, ec); !ec && size > maxBytes) {
    logError("\"" + name + "\" is " + std::to_string(size) + " bytes, larger than any table; not read");
    return std::nullopt;
  }
  auto text = read(Dir::documents, name);
  if (!text) return std::nullopt;
  Json j = parseJson(*text);
  if (j.is_discarded() || !j.is_object()) {
    logError("\"" + name + "\" is not a readable table");
    return std::nullopt;
  }
  return j;
}

bool Files::saveTable(const std::string& name, const Json& table) const {
  const auto began = std::chrono::steady_clock::now();
  std::string text;
  try {
    // Invalid UTF-8 in a string is written as the replacement character; with the default handler
    // dump would throw and the whole table would go unsaved.
    text = table.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    logError("could not encode \"" + name + "\": " + e.what());
    return false;
  }
  return saveEncoded(name, std::move(text),
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

bool Files::saveEncoded(const std::string& name, std::string text, double encodeMs) const {
  // This clock covers only the hand-over; the encoding time arrives in encodeMs and is added
  // below. Saves refused before the hand-over are not counted.
  const auto began = std::chrono::steady_clock::now();
  auto p = path(Dir::documents, name);
  if (!p) return false;
  if (failWrites_) {
    logError("could not write \"" + name + "\": writes fail (test)");
    return false;
  }
  saves_->save(*p, std::move(text), name);
  const double ms =
      encodeMs + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  ++cost_.saves;
  cost_.totalMs += ms;
  cost_.longestMs = std::max(cost_.longestMs, ms);
  return true;
}

}  // namespace eng
