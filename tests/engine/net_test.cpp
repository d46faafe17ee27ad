// Web requests and the connectivity probe: scripted on the virtual clock, and the real libcurl
// and socket path against a small server on 127.0.0.1.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;

namespace {

// Drives downloads, plain requests and probes through the app's Net object, and checks what the
// callbacks receive and what is left in the documents directory. Tests on NetTest script an answer
// per URL, start a call and then move the virtual clock with frame() or advance(), since callbacks
// arrive in a later frame and not inside the call. RealNetTest swaps in the real transport before
// each test body and talks to LocalServer, which answers from its own thread. There framesUntil()
// mixes frames with short real sleeps until a callback has come.
class NetTest : public ::testing::Test {
 protected:
  FixtureResources res;
  // Members are built in declaration order, so res has to stand before h, which takes its path; h
  // is also destroyed first, while the resources still exist.
  Harness h{{.resourceDir = res.path()}};
  Net& net() { return h.app().net(); }
  // Refers to the transport the harness starts with. Tests on RealNetTest replace that transport
  // and do not call this.
  ScriptedTransport& script() { return *net().scripted(); }

  // Nothing but the named files in the documents directory: no temporary file is left over.
  std::vector<std::string> docs() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(h.docs())) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no fixed order; sorted, they can be compared with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(NetTest, ScriptedDownloadsReplaceTheFileOnlyOn2xx) {
  struct Case {
    const char* what;
    // Sets up the answer for the case's own URL. The last case arranges nothing, so its URL is
    // unknown to the transport and must fail like a refused one, with status 0.
    std::function<void(ScriptedTransport&, const std::string&)> arrange;
    bool error;
    long status;
    const char* content;
  };
  // content is what board.json must hold afterwards. A 204 counts as success, so its empty body
  // replaces the old text, while a 404 leaves the old text in place.
  const Case cases[] = {
      {"200", [](auto& t, auto& u) { t.answer(u, "new list"); }, false, 200, "new list"},
      {"204", [](auto& t, auto& u) { t.answer(u, "", 204); }, false, 204, ""},
      {"404", [](auto& t, auto& u) { t.answer(u, "not here", 404); }, true, 404, "old list"},
      {"refused", [](auto& t, auto& u) { t.fail(u); }, true, 0, "old list"},
      {"no answer scripted", [](auto&, auto&) {}, true, 0, "old list"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, because the successful ones change the file.
    h.writeDoc("board.json", "old list");
    std::string url = std::string("http://scores.test/") + c.what;
    c.arrange(script(), url);
    std::optional<NetEvent> got;
    net().download(url, "board.json", [&](const NetEvent& e) { got = e; });
    EXPECT_FALSE(got) << "never inside the call";
    h.frame();
    ASSERT_TRUE(got) << "answered in the next frame";
    EXPECT_EQ(got->isError, c.error);
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->file, "board.json");
    EXPECT_EQ(h.readDoc("board.json"), c.content);
    EXPECT_EQ(docs(), std::vector<std::string>{"board.json"});
  }
  // A URL counts as requested even when it fails or has no scripted answer, so five cases give
  // five entries.
  EXPECT_EQ(script().requested().size(), std::size(cases));
}

TEST_F(NetTest, TimeOutsRunOnTheVirtualClockAndAnswersComeInALaterFrame) {
  h.writeDoc("board.json", "old list");
  // No answer will come for this URL, so the 1000 ms limit given with the download is what ends
  // it.
  script().silent("http://scores.test/json");
  script().answer("http://scores.test/slow", "late list", 200, 2000);
  std::optional<NetEvent> silent, slow;
  net().download("http://scores.test/json", "board.json", [&](const NetEvent& e) { silent = e; },
                 {.timeoutMs = 1000});
  net().download("http://scores.test/slow", "other.json", [&](const NetEvent& e) { slow = e; });
  EXPECT_TRUE(net().busy());
  // Counted from the two calls, the checks fall at 990, 1040 and 2040 ms: short of the 1000 ms
  // time-out, past it, and past the slow answer's delay of 2000 ms.
  h.advance(990);
  EXPECT_FALSE(silent) << "not before the time-out";
  h.advance(50);
  ASSERT_TRUE(silent);
  EXPECT_TRUE(silent->isError);
  EXPECT_EQ(h.readDoc("board.json"), "old list");
  EXPECT_FALSE(slow);
  h.advance(1000);
  ASSERT_TRUE(slow);
  EXPECT_FALSE(slow->isError);
  EXPECT_EQ(h.readDoc("other.json"), "late list");
  EXPECT_FALSE(net().busy());
  EXPECT_EQ(docs(), (std::vector<std::string>{"board.json", "other.json"}));

  // A download started inside a callback is answered a frame later still, never in the same one.
  script().answer("http://scores.test/a", "a");
  script().answer("http://scores.test/b", "b");
  std::vector<std::string> order;
  // Both answers are scripted without delay, so b could be ready at once; that it waits for the
  // second frame comes from its start inside a callback. The inner callback keeps a reference to
  // order, which outlives both frames.
  net().download("http://scores.test/a", "a.txt", [&](const NetEvent&) {
    order.push_back("a");
    net().download("http://scores.test/b", "b.txt", [&](const NetEvent&) { order.push_back("b"); });
  });
  h.frame();
  EXPECT_EQ(order, std::vector<std::string>{"a"});
  h.frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NetTest, CancelledAndOwnedRequestsNeverCallBack) {
  // The 500 ms delay keeps the downloads and the request in flight while they are cancelled below.
  script().answer("http://scores.test/json", "new list", 200, 500);
  int calls = 0;
  {
    // The block ends this object's life with a download and a probe still pending. Its destruction
    // must cancel both, or calls would not stay 0.
    NetRequests scene(net());  // as a scene holds it
    scene.download("http://scores.test/json", "board.json", [&](const NetEvent&) { ++calls; });
    scene.probe("probe.test", 80, 2000, [&](bool) { ++calls; });
    EXPECT_TRUE(scene.busy());
  }  // the scene is left
  auto handle = net().download("http://scores.test/json", "kept.json", [&](const NetEvent&) { ++calls; });
  EXPECT_TRUE(handle.pending());
  handle.cancel();
  EXPECT_FALSE(handle.pending());
  // The returned handle is dropped, which does not cancel a request (other tests here drop theirs
  // and are still called back), so cancelAll() is what has to end this one.
  net().request("http://scores.test/json", [&](const NetEvent&) { ++calls; });
  net().cancelAll();
  // Long enough for the 500 ms answers and the probe's 2000 ms limit, so a callback that survived
  // its cancelling would have run by now.
  h.advance(2000);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(net().busy());
  EXPECT_FALSE(h.readDoc("board.json")) << "a cancelled download writes nothing";
  EXPECT_TRUE(docs().empty());
}

TEST_F(NetTest, RequestsReportTransferFailuresOnlyAndRefusedNamesWriteNothing) {
  script().answer("http://scores.test/add/A/1/1/GB", "OK", 200);
  script().answer("http://scores.test/add/B/1/1/GB", "no", 404);
  std::vector<NetEvent> got;
  for (const char* u : {"http://scores.test/add/A/1/1/GB", "http://scores.test/add/B/1/1/GB", "http://nowhere.test/"})
    net().request(u, [&](const NetEvent& e) { got.push_back(e); });
  // One frame delivers all three answers, in the order of the calls, which the indices below rely
  // on.
  h.frame();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_FALSE(got[0].isError);
  // A request hands the body over in response, while a download puts it in its file.
  EXPECT_EQ(got[0].response, "OK");
  EXPECT_FALSE(got[1].isError) << "a request's status is for the caller to read";
  EXPECT_EQ(got[1].status, 404);
  EXPECT_TRUE(got[2].isError);

  // The transfer itself would succeed, so the error below can come only from the file name. The
  // refusal too arrives through the callback in the next frame.
  script().answer("http://scores.test/json", "list");
  std::optional<NetEvent> refused;
  net().download("http://scores.test/json", "../outside.json", [&](const NetEvent& e) { refused = e; });
  h.frame();
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->isError);
  EXPECT_FALSE(std::filesystem::exists(h.docs().parent_path() / "outside.json"));
}

TEST_F(NetTest, ScriptedProbeIsOfflineUnlessToldAndTimesOutOnTheClock) {
  std::vector<bool> answers;
  auto record = [&](bool online) { answers.push_back(online); };
  net().probe("www.example.test", 80, 2000, record);
  h.frame();
  EXPECT_EQ(answers, std::vector<bool>{false}) << "headless runs have no network by default";
  script().setOnline(true);
  net().probe("www.example.test", 80, 2000, record);
  h.frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  // Silence outweighs the online setting made above: the probe gets no answer and reports offline
  // when its 3000 ms are over. The checks fall at 2950 and 3050 ms.
  script().setProbeSilent(true);
  net().probe("twitter.test", 80, 3000, record);
  h.advance(2950);
  EXPECT_EQ(answers.size(), 2u) << "a host that does not answer is offline only after the time-out";
  h.advance(100);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  // Each probe is listed in call order, repeated hosts and the silent one included.
  EXPECT_EQ(script().probed(), (std::vector<std::string>{"www.example.test", "www.example.test", "twitter.test"}));
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(percentEncode("PLAYER 1"), "PLAYER%201");
  // The dot is escaped too, while the hyphen, underscore and tilde below pass unchanged.
  EXPECT_EQ(percentEncode(".."), "%2E%2E");
  EXPECT_EQ(percentEncode("a/b?c=d&e"), "a%2Fb%3Fc%3Dd%26e");
  EXPECT_EQ(percentEncode("Az09-_~"), "Az09-_~");
  EXPECT_EQ(percentEncode("\xC3\xA9"), "%C3%A9") << "UTF-8 bytes one by one";
}

// ---- The real transport against a server on 127.0.0.1 ----

namespace {

// A tiny HTTP server: "/ok" answers 200, "/missing" 404, "/hang" never answers.
class LocalServer {
 public:
  LocalServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so runs side by side do not collide;
    // getsockname() below reads back the one chosen.
    a.sin_port = 0;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, once fd_ and port_ are set. A client that connects before the thread reaches
    // accept4() waits in the listen queue.
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: the flag ends the loop, join() waits for it, and only then are the sockets
  // closed, because until then the thread still uses fd_ and may add to hanging_.
  ~LocalServer() {
    stop_ = true;
    thread_.join();
    for (int c : hanging_) close(c);
    close(fd_);
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // A port on 127.0.0.1 with nothing listening.
  static int closedPort() {
    // Binds to get a free port number but never listens, then closes the socket, so a connection
    // to that port is refused.
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waiting at most 20 ms lets the loop look at stop_ again, without which the destructor's
      // join() could wait for ever on an idle server.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string req;
      char buf[1024];
      // A request may arrive in pieces, so reading goes on to the blank line that ends the
      // headers. A second of silence, a closed connection or an error leaves the loop with what
      // has come so far, which for a probe is nothing.
      while (req.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 1000) <= 0) break;
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, size_t(n));
      }
      if (req.rfind("GET ", 0) != 0) {  // a probe connects and says nothing
        close(c);
        continue;
      }
      // In "GET /ok HTTP/1.1" the path starts at 4 and the next space is at 7, so three characters
      // are taken: "/ok".
      std::string path = req.substr(4, req.find(' ', 4) - 4);
      if (path == "/hang") {
        // Kept open, so the client sees neither an answer nor a close and has to run into its own
        // time-out.
        hanging_.push_back(c);
        continue;
      }
      std::string body = path == "/ok" ? "fresh list" : "not here";
      std::string status = path == "/ok" ? "200 OK" : "404 Not Found";
      // Content-Length tells the client when the body is complete, so it must match: 10 for "fresh
      // list". The connection is closed after one answer, as the header announces.
      std::string answer = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n" + body;
      ssize_t sent = write(c, answer.data(), answer.size());
      (void)sent;
      close(c);
    }
  }
  int fd_ = -1, port_ = 0;
  // Written by the test's thread and read by the server's, hence atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> hanging_;
};

class RealNetTest : public NetTest {
 protected:
  void SetUp() override { net().setTransport(makeRealTransport()); }
  // Runs frames (with real time passing) until `done`, for at most `maxMs` of real time.
  int framesUntil(const std::function<bool()>& done, double maxMs = 3000) {
    // The condition is tested before the first frame, so the result is 0 if it already holds.
    // Running out of time is not reported; callers check their own result afterwards.
    auto t0 = std::chrono::steady_clock::now();
    int frames = 0;
    while (!done() && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() < maxMs) {
      h.frame();
      ++frames;
      // The virtual clock does not move the real transfer or the server's thread; this pause gives
      // them time.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
  }
};

}  // namespace

TEST_F(RealNetTest, DownloadsReplaceOnlyOnACompleted2xx) {
  LocalServer server;
  struct Case {
    const char* what;
    std::string url;
    bool error;
    long status;
    const char* content;
  };
  // The status is 0 where no HTTP answer came at all, as with a refused connection or a time-out.
  const Case cases[] = {
      {"200", server.url("/ok"), false, 200, "fresh list"},
      {"404", server.url("/missing"), true, 404, "old list"},
      {"refused", "http://127.0.0.1:" + std::to_string(LocalServer::closedPort()) + "/ok", true, 0, "old list"},
      {"time-out", server.url("/hang"), true, 0, "old list"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.writeDoc("board.json", "old list");
    std::optional<NetEvent> got;
    // The hanging server does accept the connection, so it is the 400 ms limit on the whole
    // transfer that ends that case, well within the 3000 ms framesUntil() allows.
    net().download(c.url, "board.json", [&](const NetEvent& e) { got = e; }, {.connectTimeoutMs = 500, .timeoutMs = 400});
    framesUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->isError, c.error) << got->message;
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(h.readDoc("board.json"), c.content);
    EXPECT_EQ(docs(), std::vector<std::string>{"board.json"});
  }
}

TEST_F(RealNetTest, ProbeAnswersOffTheMainThreadWhileFramesRun) {
  LocalServer server;
  // Empty means not answered yet, which differs from an answer of false: the wait below tests for
  // presence, the later checks for the value.
  std::optional<bool> closed, open;
  auto t0 = std::chrono::steady_clock::now();
  net().probe("127.0.0.1", LocalServer::closedPort(), 2000, [&](bool online) { closed = online; });
  net().probe("127.0.0.1", server.port(), 2000, [&](bool online) { open = online; });
  double callMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(callMs, 200) << "the probe does not hold the frame";
  int frames = framesUntil([&] { return closed && open; });
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_TRUE(closed && open);
  EXPECT_FALSE(*closed);
  EXPECT_TRUE(*open);
  EXPECT_LT(ms, 2000) << "a refused connection answers within the time-out";
  // Zero frames would mean that both callbacks had run before the first frame, inside the probe()
  // calls.
  EXPECT_GE(frames, 1);
}
