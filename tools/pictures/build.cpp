#include "build.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "draw.h"
#include "engine/replace.h"
#include "recipe.h"

namespace pics {

namespace fs = std::filesystem;

namespace {

// Raised whenever drawing changes so that pictures drawn by an older tool are redrawn.
constexpr const char* kToolVersion = "pictures-7";

std::map<std::string, std::string> readCache(const std::string& path) {
  std::map<std::string, std::string> out;
  if (path.empty()) return out;
  std::ifstream in(path);
  std::string digest, name;
  while (in >> digest && std::getline(in >> std::ws, name)) out[name] = digest;
  return out;
}

void writeCache(const std::string& path, const std::map<std::string, std::string>& entries) {
  if (path.empty()) return;
  std::string text;
  for (const auto& [name, digest] : entries) text += digest + ' ' + name + '\n';
  const std::string why = eng::replaceFile(path, text, {.durable = false});
  if (!why.empty()) throw std::runtime_error("cannot write " + path + ": " + why);
}

std::string hex(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::vector<std::string> findRecipes(const std::vector<std::string>& inputs) {
  std::vector<std::string> out;
  for (const auto& in : inputs) {
    if (fs::is_directory(in)) {
      std::vector<std::string> found;
      for (const auto& e : fs::directory_iterator(in))
        if (e.is_regular_file() && e.path().extension() == ".recipe") found.push_back(e.path().string());
      std::sort(found.begin(), found.end());
      out.insert(out.end(), found.begin(), found.end());
    } else {
      out.push_back(in);
    }
  }
  return out;
}

BuildResult buildPictures(const std::vector<std::string>& recipeFiles, const BuildOptions& options) {
  std::vector<Recipe> recipes;
  recipes.reserve(recipeFiles.size());
  for (const auto& f : recipeFiles) recipes.push_back(loadRecipe(f));
  std::vector<PictureJob> jobs = expandRecipes(recipes);

  std::string fontId = options.font + ":" + std::to_string(fs::exists(options.font) ? fs::file_size(options.font) : 0);
  auto cache = readCache(options.cache);
  std::map<std::string, std::string> next;
  std::vector<const PictureJob*> todo;
  BuildResult result;
  for (const auto& job : jobs) {
    std::uint64_t d = job.digest();
    for (char c : std::string(kToolVersion) + fontId) d = (d ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string digest = hex(d);
    next[job.path] = digest;
    fs::path out = fs::path(options.resDir) / job.path;
    auto it = cache.find(job.path);
    if (!options.force && it != cache.end() && it->second == digest && fs::exists(out)) {
      ++result.upToDate;
    } else {
      todo.push_back(&job);
    }
  }

  std::atomic<size_t> nextJob{0};
  std::mutex errorLock;
  std::exception_ptr error;
  std::vector<std::string> done(todo.size());
  int threads = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min<int>(threads, static_cast<int>(std::max<size_t>(1, todo.size())));
  auto worker = [&] {
    try {
      Font font(options.font);
      for (;;) {
        size_t i = nextJob++;
        if (i >= todo.size()) break;
        {
          std::lock_guard<std::mutex> g(errorLock);
          if (error) break;
        }
        const PictureJob& job = *todo[i];
        Surface s = renderPicture(job, font);
        writePicture(s.get(), (fs::path(options.resDir) / job.path).string());
        done[i] = job.path;
      }
    } catch (...) {
      std::lock_guard<std::mutex> g(errorLock);
      if (!error) error = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  // Keep the digests of what was drawn even when a later picture failed, so a fix redraws little.
  std::map<std::string, std::string> kept;
  for (const auto& [path, digest] : next) {
    bool drawnNow = std::find(done.begin(), done.end(), path) != done.end();
    bool wasUpToDate = std::none_of(todo.begin(), todo.end(), [&](const PictureJob* j) { return j->path == path; });
    if (drawnNow || wasUpToDate) kept[path] = digest;
  }
  writeCache(options.cache, kept);
  if (error) std::rethrow_exception(error);
  result.drawn = static_cast<int>(todo.size());
  return result;
}

}  // namespace pics
