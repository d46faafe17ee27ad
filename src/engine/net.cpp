/*
 * Runs downloads, requests and connection probes beside the frame loop and reports back inside it.
 * A transport does the work, on worker threads or from scripted answers, and its callback only
 * puts the outcome into a locked inbox. Net::update takes the inbox, matches outcomes to pending
 * entries by id and calls the game's callbacks, in a later frame than the one that started them. A
 * download is written to a temporary file that takes its final name only on success. A cancelled
 * or timed-out entry stays listed until its transport has reported, so that its file can be
 * removed.
 */
#include "engine/net.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/replace.h"

namespace eng {
namespace fs = std::filesystem;

std::string percentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Bytes are encoded one by one: a space becomes %20, a dot %2E, and a two-byte UTF-8 letter two
  // groups. The unsigned type matters, since a negative char would make `c >> 4` a negative index
  // into `hex`.
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// ---- The real transport ----

namespace {

// The steady clock does not jump when the system time is changed. Only differences between two
// readings mean anything.
double steadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A request's answer kept in memory is capped; nothing the game asks for comes near it.
constexpr size_t kMaxResponseBytes = 4 << 20;

// One of the two is set: the file for a download, the body for a request.
struct CurlSink {
  FILE* file = nullptr;
  std::string* body = nullptr;
};

// Returning fewer bytes than curl handed over makes it stop with a write error. That is how the
// 4,194,304-byte cap on a body and a failed write to the file both end the transfer; a download's
// size is not capped here.
size_t curlWrite(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<CurlSink*>(user);
  size_t bytes = size * n;
  if (sink->file) return std::fwrite(data, 1, bytes, sink->file);
  if (sink->body->size() + bytes > kMaxResponseBytes) return 0;
  sink->body->append(data, bytes);
  return bytes;
}

// A non-zero return makes curl abort, which is how a cancel reaches a running transfer. curl calls
// this only because CURLOPT_NOPROGRESS is set to 0.
int curlProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<NetJob*>(user)->cancelled.load() ? 1 : 0;
}

NetOutcome runCurl(NetJob& job) {
  NetOutcome out;
  CurlSink sink;
  if (job.kind == NetJob::Kind::download) {
    sink.file = std::fopen(job.tempFile.c_str(), "wb");
    if (!sink.file) {
      out.message = "cannot write " + job.tempFile.string();
      return out;
    }
  } else {
    sink.body = &out.body;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    if (sink.file) std::fclose(sink.file);
    out.message = "curl_easy_init failed";
    return out;
  }
  char err[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
  // This runs on a worker thread, and without the option curl may use signals for time-outs, which
  // does not work well with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // curl reads 0 as its own long default for the connect and as no limit for the whole transfer,
  // so 1 ms is the least passed on.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1L, job.options.connectTimeoutMs)));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(std::max(1L, job.options.timeoutMs)));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "palviron");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, curlWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, curlProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &job);
  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(c);
  bool closed = true;
  // Closing writes out what is still buffered, so a full disk may show only now. It must also come
  // before the sync, which would otherwise miss those bytes.
  if (sink.file) closed = std::fclose(sink.file) == 0;
  // The download's bytes reach the disk here, on the worker, before the answer is handed over.
  if (sink.file && closed && rc == CURLE_OK) closed = syncFile(job.tempFile);
  // Completed means that the exchange ran to its end, whatever the server said: a 404 is completed
  // too, with its status left for Net::finish to judge.
  out.completed = rc == CURLE_OK && closed;
  out.status = status;
  if (rc != CURLE_OK) out.message = err[0] ? err : curl_easy_strerror(rc);
  else if (!closed) out.message = "cannot write " + job.tempFile.string();
  return out;
}

// A TCP connect within the time-out, in slices so that a cancel is noticed.
NetOutcome runProbe(NetJob& job) {
  NetOutcome out;
  double deadline = steadyMs() + std::max(1L, job.options.timeoutMs);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(job.port);
  if (int rc = getaddrinfo(job.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    out.message = gai_strerror(rc);
    return out;
  }
  // A host may have several addresses, IPv4 and IPv6. They are tried in turn until one accepts,
  // and they share one deadline.
  for (addrinfo* ai = found; ai && !out.completed && !job.cancelled; ai = ai->ai_next) {
    // On a non-blocking socket connect returns at once, normally with EINPROGRESS, and the waiting
    // is left to the loop below.
    int fd = socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
      out.completed = true;
    } else if (errno == EINPROGRESS) {
      while (!job.cancelled) {
        double left = deadline - steadyMs();
        if (left <= 0) break;
        pollfd p{fd, POLLOUT, 0};
        // A slice is at most 51 ms: with 120 ms left it waits 51, with 10.4 left 11. Adding 1
        // keeps a rest below a millisecond from becoming a wait of 0 that spins.
        int r = poll(&p, 1, int(std::min(50.0, left) + 1));
        if (r < 0 && errno != EINTR) break;
        if (r > 0) {
          int soErr = 0;
          socklen_t len = sizeof soErr;
          // A writable socket only means that the attempt is over; SO_ERROR tells whether it
          // succeeded.
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len);
          out.completed = soErr == 0;
          if (!out.completed) out.message = std::strerror(soErr);
          break;
        }
      }
    } else {
      out.message = std::strerror(errno);
    }
    close(fd);
    if (steadyMs() >= deadline) break;
  }
  freeaddrinfo(found);
  if (!out.completed && out.message.empty()) out.message = "timed out";
  return out;
}

// Gives each job a thread of its own. `done` is called on that thread, so what it touches must be
// guarded.
class RealTransport : public NetTransport {
 public:
  RealTransport() {
    static std::once_flag once;
    // curl's global set-up is done once in the program's life and before any worker here uses
    // curl, even if several transports are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  ~RealTransport() override { shutdown(); }

  void start(std::shared_ptr<NetJob> job, std::function<void(NetOutcome)> done) override {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The thread shares ownership of the job, so the job outlives the request's own entry if need
    // be.
    std::thread t([job, done = std::move(done), finished] {
      NetOutcome o = job->kind == NetJob::Kind::probe ? runProbe(*job) : runCurl(*job);
      done(std::move(o));
      // Set last, so that poll joins only threads with nothing left to do and does not hold up the
      // frame.
      finished->store(true);
    });
    workers_.push_back({std::move(t), finished});
  }

  void poll() override {
    std::erase_if(workers_, [](Worker& w) {
      if (!w.finished->load()) return false;
      w.thread.join();
      return true;
    });
  }

  double clockMs() const override { return steadyMs(); }

  void shutdown() override {
    // Waits for jobs that are still running. Net cancels them first, which lets transfers and
    // probes end early.
    for (auto& w : workers_) w.thread.join();
    workers_.clear();
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::vector<Worker> workers_;
};

}  // namespace

std::unique_ptr<NetTransport> makeRealTransport() { return std::make_unique<RealTransport>(); }

// ---- The scripted transport ----

void ScriptedTransport::answer(const std::string& url, const std::string& body, long status, double delayMs) {
  answers_[url] = {Answer::Kind::body, body, {}, status, delayMs};
}

void ScriptedTransport::answerFile(const std::string& url, const fs::path& file, long status) {
  answers_[url] = {Answer::Kind::file, {}, file, status, 0};
}

void ScriptedTransport::fail(const std::string& url) { answers_[url] = {Answer::Kind::fail}; }

void ScriptedTransport::silent(const std::string& url) { answers_[url] = {Answer::Kind::silent}; }

void ScriptedTransport::start(std::shared_ptr<NetJob> job, std::function<void(NetOutcome)> done) {
  if (job->kind == NetJob::Kind::probe) {
    probed_.push_back(job->host);
    // A due time of -1 never comes; poll keeps such an entry until its job is cancelled.
    if (probeSilent_) waiting_.push_back({-1, job, {}, std::move(done)});
    else done({.completed = online_, .message = online_ ? "" : "offline"});
    return;
  }
  requested_.push_back(job->url);
  auto it = answers_.find(job->url);
  Answer a = it == answers_.end() ? Answer{} : it->second;
  if (a.kind == Answer::Kind::silent) {
    waiting_.push_back({-1, job, a, std::move(done)});
  } else if (a.delayMs > 0) {
    waiting_.push_back({clock_() + a.delayMs, job, a, std::move(done)});
  } else {
    // Answering inside start is fine for Net, because its callback only fills the inbox.
    finish(*job, a, done);
  }
}

void ScriptedTransport::poll() {
  double now = clock_();
  // The list is moved out before the walk and entries not yet due are put back in their order, so
  // a callback that starts another job cannot disturb the loop.
  auto due = std::move(waiting_);
  waiting_.clear();
  for (auto& w : due) {
    if (w.job->cancelled) {  // no one waits for the answer, but the facade lets go of the job
      w.done({.message = "cancelled"});
      continue;
    }
    if (w.due < 0 || w.due > now) {
      waiting_.push_back(std::move(w));
      continue;
    }
    finish(*w.job, w.answer, w.done);
  }
}

// Calls `done` exactly once on every path, as the pending entry is not released before an answer
// arrives.
void ScriptedTransport::finish(NetJob& job, const Answer& a, const std::function<void(NetOutcome)>& done) {
  NetOutcome o;
  std::string body;
  if (a.kind == Answer::Kind::body) {
    body = a.body;
  } else if (a.kind == Answer::Kind::file) {
    // Read when the answer is given, not when it was set up, so a later change to the file is
    // served.
    std::ifstream in(a.file, std::ios::binary);
    if (!in) {
      done({.message = "no such file " + a.file.string()});
      return;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    body = ss.str();
  } else {
    done({.message = "connection refused"});
    return;
  }
  if (job.kind == NetJob::Kind::download) {
    std::ofstream out(job.tempFile, std::ios::binary);
    out << body;
    // Closed before the test, so that an error in writing out the last buffered bytes is seen as
    // well.
    out.close();
    if (!out) {
      done({.message = "cannot write " + job.tempFile.string()});
      return;
    }
  } else {
    o.body = std::move(body);
  }
  o.completed = true;
  o.status = a.status;
  done(std::move(o));
}

// ---- The facade ----

namespace detail {

// `done` means that the game is owed no further callback, `arrived` that the transport has
// reported. After a cancel or a time-out `done` comes first, while a worker may still be writing
// the temporary file; the entry is dropped only when both are set.
struct NetPending {
  uint64_t id = 0;
  std::shared_ptr<NetJob> job;
  std::function<void(const NetEvent&)> onEvent;
  std::function<void(bool)> onProbe;
  std::string file;    // download: the documents name
  fs::path target;     // download: its full path
  double deadline = 0;
  long frame = 0;      // the frame it was started in
  bool done = false;   // answered, timed out or cancelled
  bool arrived = false;
  NetOutcome outcome;

  // After a successful download the file has already been renamed away, so there is nothing to
  // remove and the error code is ignored.
  void discardTemp() const {
    if (job->kind != NetJob::Kind::download || job->tempFile.empty()) return;
    std::error_code ec;
    fs::remove(job->tempFile, ec);
  }
};

}  // namespace detail

using detail::NetPending;

// The callback is not run for a cancelled entry, because update skips entries that are done. The
// flag on the job is what stops the worker.
void NetHandle::cancel() {
  if (!p_ || p_->done) return;
  p_->done = true;
  p_->job->cancelled = true;
}

bool NetHandle::pending() const { return p_ && !p_->done; }

Net::Net(const Files& files, std::unique_ptr<NetTransport> transport, std::function<long()> frameNumber)
    : files_(files), transport_(std::move(transport)), frameNumber_(std::move(frameNumber)) {}

Net::~Net() {
  // The order matters: the cancel lets workers stop early, and shutdown waits for them, so their
  // reports are in the inbox for the last update.
  cancelAll();
  transport_->shutdown();
  update();  // takes in what the workers reported and removes their temporary files
}

NetHandle Net::begin(std::shared_ptr<NetPending> p) {
  static uint64_t nextId = 0;
  p->id = ++nextId;
  p->frame = frame();
  // Net keeps its own deadline beside the transport's, so a transport that never answers still
  // ends in a time-out.
  p->deadline = transport_->clockMs() + std::max(1.0, double(p->job->options.timeoutMs));
  pending_.push_back(p);
  // The callback holds the inbox and an id, not the Net or the entry, so a worker never touches
  // `pending_`.
  transport_->start(p->job, [inbox = inbox_, id = p->id](NetOutcome o) {
    std::lock_guard<std::mutex> lock(inbox->mutex);
    inbox->items.push_back({id, std::move(o)});
  });
  return NetHandle(p);
}

NetHandle Net::download(const std::string& url, const std::string& file, std::function<void(const NetEvent&)> done,
                        NetOptions options) {
  auto p = std::make_shared<NetPending>();
  p->job = std::make_shared<NetJob>();
  p->job->kind = NetJob::Kind::download;
  p->job->url = url;
  p->job->options = options;
  p->onEvent = std::move(done);
  p->file = file;
  auto target = files_.path(Dir::documents, file);
  if (!target) {
    // Refused at once, and still answered in a later frame like any other failure.
    p->frame = frame();
    // No transport was started, so nothing else would ever mark this entry as arrived.
    p->arrived = true;
    p->outcome.message = "refused file name";
    pending_.push_back(p);
    return NetHandle(p);
  }
  p->target = *target;
  std::error_code ec;
  fs::create_directories(p->target.parent_path(), ec);
  // The temporary file lies beside the target, so that the final step is a rename within one
  // directory. The counter keeps two downloads of the same name apart: at 3, "a.json" is written
  // as "a.json.download-3.tmp".
  p->job->tempFile = p->target;
  p->job->tempFile += ".download-" + std::to_string(++tempCounter_) + ".tmp";
  return begin(p);
}

NetHandle Net::request(const std::string& url, std::function<void(const NetEvent&)> done, NetOptions options) {
  auto p = std::make_shared<NetPending>();
  p->job = std::make_shared<NetJob>();
  p->job->kind = NetJob::Kind::request;
  p->job->url = url;
  p->job->options = options;
  p->onEvent = std::move(done);
  return begin(p);
}

NetHandle Net::probe(const std::string& host, int port, double timeoutMs, std::function<void(bool)> done) {
  auto p = std::make_shared<NetPending>();
  p->job = std::make_shared<NetJob>();
  p->job->kind = NetJob::Kind::probe;
  p->job->host = host;
  p->job->port = port;
  p->job->options.timeoutMs = long(std::max(1.0, timeoutMs));
  p->job->options.connectTimeoutMs = p->job->options.timeoutMs;
  p->onProbe = std::move(done);
  return begin(p);
}

// Entries that are done but still wait for their transport's report do not count.
bool Net::busy() const {
  return std::any_of(pending_.begin(), pending_.end(), [](auto& p) { return !p->done; });
}

void Net::cancelAll() {
  for (auto& p : pending_) NetHandle(p).cancel();
}

// The old transport is emptied before it is replaced: its requests are cancelled without a
// callback, and none carries over to the new one.
void Net::setTransport(std::unique_ptr<NetTransport> transport) {
  cancelAll();
  transport_->shutdown();
  update();
  transport_ = std::move(transport);
}

void Net::finish(NetPending& p, NetOutcome o) {
  // Set before the callback runs, so the handle is no longer pending inside it and a cancel there
  // does nothing.
  p.done = true;
  if (p.job->kind == NetJob::Kind::probe) {
    if (p.onProbe) p.onProbe(o.completed);
    return;
  }
  NetEvent e;
  e.url = p.job->url;
  e.status = o.status;
  e.message = o.message;
  if (p.job->kind == NetJob::Kind::request) {
    // An HTTP error status does not make a request fail: a 404 arrives with isError false, and the
    // callback has to look at the status. Downloads are stricter.
    e.isError = !o.completed;
    e.response = std::move(o.body);
  } else {
    e.file = p.file;
    // Only 200 to 299 will do, otherwise a server's error page would replace the file. A 404
    // without a message is reported as "status 404".
    bool ok = o.completed && o.status >= 200 && o.status < 300;
    if (ok) {
      // The worker synced the bytes; the rename is done here, where the answer is handed over, and
      // the directory's sync goes to the background writer so that this frame does not wait.
      const std::string why = commitFile(p.job->tempFile, p.target, {.durable = false});
      if (why.empty()) files_.syncDirectoryLater(p.target);
      if (!why.empty()) {
        ok = false;
        e.message = why;
      }
    }
    if (!ok) {
      p.discardTemp();
      if (e.message.empty()) e.message = "status " + std::to_string(o.status);
    }
    e.isError = !ok;
  }
  if (e.isError) logWarn("web request failed: " + e.message);
  if (p.onEvent) p.onEvent(e);
}

void Net::update() {
  transport_->poll();
  std::vector<std::pair<uint64_t, NetOutcome>> items;
  {
    // The lock covers just the swap, so workers do not wait while callbacks run.
    std::lock_guard<std::mutex> lock(inbox_->mutex);
    items.swap(inbox_->items);
  }
  for (auto& [id, outcome] : items) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id = id](auto& p) { return p->id == id; });
    if (it == pending_.end()) continue;
    NetPending& p = **it;
    if (p.done) {
      p.discardTemp();  // cancelled or timed out before the answer came
      p.arrived = true;
      continue;
    }
    p.arrived = true;
    p.outcome = std::move(outcome);
  }
  double now = transport_->clockMs();
  long current = frame();
  // A copy, because a callback may start a request and so grow `pending_` during the loop.
  auto snapshot = pending_;
  for (auto& p : snapshot) {
    // A request started in frame 7 is answered in frame 8 at the earliest, even if its outcome is
    // already here. An outcome that has arrived is used even when the deadline has passed.
    if (p->done || p->frame >= current) continue;  // answers come in a later frame
    if (p->arrived) {
      finish(*p, std::move(p->outcome));
    } else if (now >= p->deadline) {
      // The game hears of the time-out now, but `arrived` stays false, so the entry remains until
      // the worker has stopped and reported.
      p->job->cancelled = true;
      finish(*p, {.message = "timed out"});
    }
  }
  // A request leaves the list once it is done and its transport has let go of its file.
  std::erase_if(pending_, [](auto& p) {
    if (!p->done || !p->arrived) return false;
    p->discardTemp();
    return true;
  });
  ++updates_;
}

// ---- Owners ----

NetRequests::NetRequests() : net_(&app().net()) {}

// Finished handles are cleared out whenever a new one is added, so the list does not grow over a
// long-lived owner.
NetHandle NetRequests::keep(NetHandle h) {
  std::erase_if(handles_, [](const NetHandle& k) { return !k.pending(); });
  handles_.push_back(h);
  return h;
}

NetHandle NetRequests::download(const std::string& url, const std::string& file,
                                std::function<void(const NetEvent&)> done, NetOptions options) {
  return keep(net_->download(url, file, std::move(done), options));
}

NetHandle NetRequests::request(const std::string& url, std::function<void(const NetEvent&)> done,
                               NetOptions options) {
  return keep(net_->request(url, std::move(done), options));
}

NetHandle NetRequests::probe(const std::string& host, int port, double timeoutMs, std::function<void(bool)> done) {
  return keep(net_->probe(host, port, timeoutMs, std::move(done)));
}

bool NetRequests::busy() const {
  return std::any_of(handles_.begin(), handles_.end(), [](const NetHandle& h) { return h.pending(); });
}

// Reaches only the requests made through this object; others on the same Net go on.
void NetRequests::cancelAll() {
  for (auto& h : handles_) h.cancel();
  handles_.clear();
}

}  // namespace eng
