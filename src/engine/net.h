// Web requests and the connectivity probe.
//
// Work runs off the main thread (or, scripted, on the virtual clock) and every answer is delivered
// on the main thread in a later frame by `Net::update`. A download writes the answer to a
// temporary file and puts it in place of the target only when the transfer completed with a 2xx
// status; otherwise the old file stays and the error flag is set.
//
// Answers are tied to an owner: a `NetRequests` (like `Timers`) cancels everything it started
// when it is cleared or destroyed, and every call returns a handle that can cancel one request.
// A cancelled request never calls back.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Files;

struct NetEvent {
  // Download: the transfer failed, timed out or did not answer 2xx. Request: the transfer failed.
  bool isError = false;
  long status = 0;  // the HTTP status, 0 when none arrived
  std::string url;
  std::string file;      // download: the documents file asked for
  std::string response;  // request: the answer's body
  std::string message;   // what went wrong, for the log
};

struct NetOptions {
  long connectTimeoutMs = 10000;
  long timeoutMs = 30000;  // the whole transfer
};

// Letters, digits and "-_~" stay; every other byte becomes "%XX" (upper-case hexadecimal).
std::string percentEncode(const std::string& s);

// One job for a transport. `cancelled` may be set from the main thread at any time.
struct NetJob {
  enum class Kind { download, request, probe } kind = Kind::download;
  std::string url;                     // download, request
  std::filesystem::path tempFile;      // download: where the body goes
  std::string host;                    // probe
  int port = 80;
  NetOptions options;                  // probe: timeoutMs is the connect time-out
  std::atomic<bool> cancelled{false};
};

struct NetOutcome {
  bool completed = false;  // the transfer ran to its end (download, request); connected (probe)
  long status = 0;
  std::string body;        // request only
  std::string message;
};

// Does the work of a job and reports once through `done`, from any thread.
class NetTransport {
 public:
  virtual ~NetTransport() = default;
  virtual void start(std::shared_ptr<NetJob> job, std::function<void(NetOutcome)> done) = 0;
  // Called once a frame on the main thread (scripted answers that wait for the clock).
  virtual void poll() {}
  // The clock that time-outs are measured on, in ms.
  virtual double clockMs() const = 0;
  // Waits for work still running (before the transport is destroyed).
  virtual void shutdown() {}
};

// libcurl and TCP sockets on worker threads; real time. Shutting down waits for the workers: a
// cancelled transfer stops within a second, but a probe's name lookup runs to its own end.
std::unique_ptr<NetTransport> makeRealTransport();

// Answers by address for tests and headless runs. Without an answer a download or request
// fails at once, and the probe answers offline at once unless the transport is set online.
class ScriptedTransport : public NetTransport {
 public:
  explicit ScriptedTransport(std::function<double()> clock) : clock_(std::move(clock)) {}

  void setOnline(bool online) { online_ = online; }
  // A probe that gets no answer at all: it reports offline at its time-out.
  void setProbeSilent(bool silent) { probeSilent_ = silent; }
  void answer(const std::string& url, const std::string& body, long status = 200, double delayMs = 0);
  // Serves a file's bytes (read when the request is made); a missing file fails the request.
  void answerFile(const std::string& url, const std::filesystem::path& file, long status = 200);
  void fail(const std::string& url);
  // No answer: the request runs into its time-out.
  void silent(const std::string& url);
  // Every address asked for, and every probed host, in order.
  const std::vector<std::string>& requested() const { return requested_; }
  const std::vector<std::string>& probed() const { return probed_; }

  void start(std::shared_ptr<NetJob> job, std::function<void(NetOutcome)> done) override;
  void poll() override;
  double clockMs() const override { return clock_(); }

 private:
  struct Answer {
    enum class Kind { body, file, fail, silent } kind = Kind::fail;
    std::string body;
    std::filesystem::path file;
    long status = 200;
    double delayMs = 0;
  };
  struct Waiting {
    double due;
    std::shared_ptr<NetJob> job;
    Answer answer;
    std::function<void(NetOutcome)> done;
  };
  void finish(NetJob& job, const Answer& a, const std::function<void(NetOutcome)>& done);
  std::function<double()> clock_;
  bool online_ = false, probeSilent_ = false;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requested_, probed_;
  std::vector<Waiting> waiting_;
};

namespace detail {
struct NetPending;
}

class NetHandle {
 public:
  NetHandle() = default;
  explicit NetHandle(std::shared_ptr<detail::NetPending> p) : p_(std::move(p)) {}
  void cancel();
  bool pending() const;  // started, not yet answered and not cancelled

 private:
  std::shared_ptr<detail::NetPending> p_;
};

class Net {
 public:
  // `frameNumber` tells which frame is running, so that no answer comes in the frame that asked
  // for it; without it every update counts as a frame of its own.
  Net(const Files& files, std::unique_ptr<NetTransport> transport, std::function<long()> frameNumber = {});
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  // HTTP GET of `url` into the documents file `file`.
  NetHandle download(const std::string& url, const std::string& file, std::function<void(const NetEvent&)> done,
                     NetOptions options = {});
  // HTTP GET whose answer is handed to the callback; isError only when the transfer failed.
  NetHandle request(const std::string& url, std::function<void(const NetEvent&)> done, NetOptions options = {});
  // A TCP connection to host:port within `timeoutMs`; reports whether it connected. The
  // connection carries nothing and is closed at once.
  NetHandle probe(const std::string& host, int port, double timeoutMs, std::function<void(bool online)> done);

  bool busy() const;
  void cancelAll();
  // Delivers the answers that have arrived and the time-outs that have passed.
  void update();

  // Swaps the transport (cancelling everything pending).
  void setTransport(std::unique_ptr<NetTransport> transport);
  NetTransport& transport() { return *transport_; }
  // The scripted transport, or nullptr when the real one is in use.
  ScriptedTransport* scripted() { return dynamic_cast<ScriptedTransport*>(transport_.get()); }

 private:
  NetHandle begin(std::shared_ptr<detail::NetPending> p);
  void finish(detail::NetPending& p, NetOutcome outcome);
  const Files& files_;
  std::unique_ptr<NetTransport> transport_;
  std::vector<std::shared_ptr<detail::NetPending>> pending_;
  // Outcomes reported by the transport, waiting for the main thread.
  struct Inbox {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, NetOutcome>> items;
  };
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  long frame() const { return frameNumber_ ? frameNumber_() : updates_; }
  std::function<long()> frameNumber_;
  long updates_ = 0;
  unsigned long tempCounter_ = 0;
};

// An owner of requests: clearing or destroying it cancels every request it started.
class NetRequests {
 public:
  NetRequests();
  explicit NetRequests(Net& net) : net_(&net) {}
  ~NetRequests() { cancelAll(); }
  NetRequests(const NetRequests&) = delete;
  NetRequests& operator=(const NetRequests&) = delete;

  NetHandle download(const std::string& url, const std::string& file, std::function<void(const NetEvent&)> done,
                     NetOptions options = {});
  NetHandle request(const std::string& url, std::function<void(const NetEvent&)> done, NetOptions options = {});
  NetHandle probe(const std::string& host, int port, double timeoutMs, std::function<void(bool online)> done);
  bool busy() const;
  void cancelAll();

 private:
  NetHandle keep(NetHandle h);
  Net* net_;
  std::vector<NetHandle> handles_;
};

}  // namespace eng
