/*
 * Turns recipe files into pictures, redrawing one only when its digest differs from the cached
 * one, its file is missing or a redraw is forced. buildPictures loads and expands the recipes,
 * picks out the stale jobs and hands them to drawAll. That shares them among forked processes,
 * which take indexes from a counter in shared memory and report finished pictures and the first
 * failure through the same block. The parent waits for its children, saves the digests of what was
 * finished, and only then throws the failure.
 */
#include "build.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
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

// Each line is a digest, a space and a picture path; the path runs to the end of the line, so it
// may contain spaces. A file that cannot be opened gives an empty map, which makes every picture
// stale.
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

// Always sixteen digits, so 255 becomes 00000000000000ff; with no spaces inside, readCache can
// take it as one word.
std::string hex(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// What the workers drew: a flag per picture to draw, and the first failure.
struct Drawn {
  std::vector<char> done;
  std::exception_ptr error;
};

// The first failure of a worker process, handed back through shared memory.
struct Failure {
  // Goes from 0 to 1 once; the worker that makes the change is the one that fills in the other
  // fields.
  std::atomic<int> taken{0};
  int kind = 0;  // 1: a recipe fault, 2: any other
  int line = 0;
  // Fixed arrays, because a std::string's heap memory would belong to the child and mean nothing
  // to the parent.
  char file[1024] = {};
  char reason[4096] = {};
};

struct Shared {
  std::atomic<size_t> next{0};
  Failure failure;
  char done[1];  // one per picture, allocated past the end
};

void copyText(char* to, size_t size, const std::string& from) {
  std::snprintf(to, size, "%s", from.c_str());
}

// Draws pictures taken from the shared counter until none are left or one fails. Returns
// normally; a failure is recorded in `failure`.
void drawFrom(const std::vector<const PictureJob*>& todo, const BuildOptions& options, Shared& shared) {
  auto fail = [&](int kind, const std::string& file, int line, const std::string& reason) {
    int expected = 0;
    if (!shared.failure.taken.compare_exchange_strong(expected, 1)) return;
    shared.failure.kind = kind;
    shared.failure.line = line;
    copyText(shared.failure.file, sizeof shared.failure.file, file);
    copyText(shared.failure.reason, sizeof shared.failure.reason, reason);
  };
  try {
    Font font(options.font);
    for (;;) {
      size_t i = shared.next++;
      // The counter runs past the end, as each worker takes one index too many before it stops.
      // After a failure, the others finish the picture in hand and take no more.
      if (i >= todo.size() || shared.failure.taken.load()) break;
      const PictureJob& job = *todo[i];
      Surface s = renderPicture(job, font);
      writePicture(s.get(), (fs::path(options.resDir) / job.path).string());
      // Set last, so a throw while rendering or writing leaves the picture marked as not drawn.
      shared.done[i] = 1;
    }
  } catch (const RecipeError& e) {
    fail(1, e.file, e.line, e.reason);
  } catch (const std::exception& e) {
    fail(2, "", 0, e.what());
  } catch (...) {
    fail(2, "", 0, "drawing failed");
  }
}

// Draws the pictures in `workers` processes (in this one when there is one worker). Processes, not
// threads: Cairo's shared font caches are not safe to use from several threads at once.
Drawn drawAll(const std::vector<const PictureJob*>& todo, const BuildOptions& options, int workers) {
  Drawn out;
  out.done.assign(todo.size(), 0);
  // One byte per picture follows the struct. The size stays above zero even with nothing to draw,
  // as mmap refuses a length of zero.
  size_t bytes = sizeof(Shared) + todo.size();
  void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) throw std::runtime_error("no shared memory for the drawing workers");
  Shared* shared = new (mem) Shared();
  std::memset(shared->done, 0, todo.size());

  std::string crashed;
  if (workers <= 1) {
    drawFrom(todo, options, *shared);
  } else {
    // Pending stdio output would be copied into each child and could then appear twice.
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
      pid_t pid = fork();
      if (pid == 0) {
        drawFrom(todo, options, *shared);
        // Leaves without running the exit handlers and static destructors that the child inherited
        // from the parent.
        std::_Exit(0);
      }
      if (pid < 0) break;  // draw with the workers that started
      children.push_back(pid);
    }
    // When not even one fork succeeded, the parent does all the work itself.
    if (children.empty()) drawFrom(todo, options, *shared);
    for (pid_t pid : children) {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (WIFSIGNALED(status) && crashed.empty())
        crashed = "a drawing worker stopped on signal " + std::to_string(WTERMSIG(status));
      else if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && crashed.empty())
        crashed = "a drawing worker failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    }
  }

  for (size_t i = 0; i < todo.size(); ++i) out.done[i] = shared->done[i];
  const Failure& f = shared->failure;
  // A recorded failure says more than an exit status, so it wins over a crash. The parent reads
  // these fields after the children have been waited for, when none is still writing them.
  if (f.taken.load()) {
    if (f.kind == 1)
      out.error = std::make_exception_ptr(RecipeError(f.file, f.line, f.reason));
    else
      out.error = std::make_exception_ptr(std::runtime_error(f.reason));
  } else if (!crashed.empty()) {
    out.error = std::make_exception_ptr(std::runtime_error(crashed));
  } else {
    for (size_t i = 0; i < todo.size(); ++i)
      if (!out.done[i]) {
        out.error = std::make_exception_ptr(std::runtime_error("not drawn: " + todo[i]->path));
        break;
      }
  }
  shared->~Shared();
  munmap(mem, bytes);
  return out;
}

}  // namespace

// Directory order is unspecified, so each directory's finds are sorted on their own; the inputs
// keep their given order, and subdirectories are not searched.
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

  // The font counts by path and size. A missing one counts as size 0 here, where file_size would
  // throw.
  std::string fontId = options.font + ":" + std::to_string(fs::exists(options.font) ? fs::file_size(options.font) : 0);
  auto cache = readCache(options.cache);
  std::map<std::string, std::string> next;
  std::vector<const PictureJob*> todo;
  BuildResult result;
  for (const auto& job : jobs) {
    std::uint64_t d = job.digest();
    // Carries the job's digest on with FNV-1a steps, so a new tool version or another font makes
    // every picture stale.
    for (char c : std::string(kToolVersion) + fontId) d = (d ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string digest = hex(d);
    // Holds this run's pictures only, so those dropped from the recipes also leave the cache.
    next[job.path] = digest;
    fs::path out = fs::path(options.resDir) / job.path;
    auto it = cache.find(job.path);
    if (!options.force && it != cache.end() && it->second == digest && fs::exists(out)) {
      ++result.upToDate;
    } else {
      // Points into `jobs`, which must not grow or move until the drawing and the cache update are
      // over.
      todo.push_back(&job);
    }
  }

  // hardware_concurrency may return 0, hence the floor of one. With 8 processors and 3 stale
  // pictures, 3 workers start; with none stale, one worker means no fork.
  int workers = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  workers = std::min<int>(workers, static_cast<int>(std::max<size_t>(1, todo.size())));
  Drawn drawn = drawAll(todo, options, workers);
  const std::vector<char>& done = drawn.done;
  // Keep the digests of what was drawn even when a later picture failed, so a fix redraws little.
  std::map<std::string, std::string> kept;
  for (const auto& [path, digest] : next) {
    kept[path] = digest;
  }
  for (size_t i = 0; i < todo.size(); ++i)
    if (!done[i]) kept.erase(todo[i]->path);
  // Must come before the rethrow, or a failed run would forget the pictures it did finish.
  writeCache(options.cache, kept);
  if (drawn.error) std::rethrow_exception(drawn.error);
  result.drawn = static_cast<int>(todo.size());
  return result;
}

}  // namespace pics
