// System links, device facts and the posting kit; the script commands that drive them headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/headless/script.h"
#include "engine/log.h"
#include "support/fixture_resources.h"

using namespace eng;
using testing_support::FixtureResources;
using testing_support::Harness;
using testing_support::TempDir;

// Each address goes through linkAllowed and openUrl, and both must give the same verdict. The
// launcher lambda takes the place of a real program start: it keeps every argv it is handed and
// returns true for "started".
TEST(SystemLinks, OnlyWebAndMailAddressesReachTheOpener) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // The allowed half shows that the scheme may be in capitals and that percent escapes, queries
  // and fragments pass. The refused half covers other schemes, a leading dash, a web address with
  // an empty host, and blanks or line breaks anywhere in the address.
  const Case cases[] = {
      {"https://www.palviron.com", true},
      {"http://scores.test/add/A%201/0/1/GB", true},
      {"HTTPS://Example.com/page?x=1#top", true},
      {"mailto:support@palviron.com", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://files.test/x", false},
      {"-e http://x.test", false},
      {"--help", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http:/x.test", false},
      {"//x.test", false},
      {"https://x.test/a b", false},
      {"https://x.test/\nrm", false},
      {"mailto:", false},
      {"xdg-open", false},
  };
  std::vector<std::vector<std::string>> started;
  System sys(true, {});
  sys.setLauncher([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  std::vector<std::vector<std::string>> expected;
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(System::linkAllowed(c.url), c.allowed);
    EXPECT_EQ(sys.openUrl(c.url), c.allowed);
    // Filled in table order, so the comparison after the loop also fails on a refused link that
    // reached the launcher, a second start of the same link or a changed order.
    if (c.allowed) expected.push_back({"xdg-open", c.url});
  }
  EXPECT_EQ(started, expected) << "the opener gets the address as its one argument, and only allowed ones";

  // An opener that cannot start: the link counts as not opened.
  sys.setLauncher([](const std::vector<std::string>&) { return false; });
  // The count is read after the loop, so the check compares before and after and does not depend
  // on how many addresses the table allows.
  size_t opened = sys.openedUrls().size();
  // This address passed in the loop above. The false result therefore comes from the launcher, and
  // a failed start must not add to the recorded list.
  EXPECT_FALSE(sys.openUrl("https://www.palviron.com"));
  EXPECT_EQ(sys.openedUrls().size(), opened);
}

TEST(SystemLinks, SpawnStartsProgramsWithoutAShellAndReportsMissingOnes) {
  TempDir dir;
  // A shell would end the command at the semicolon and expand the $( ) part, so a file of exactly
  // this name appears only if the argument is passed on as it stands.
  auto marker = dir.path() / "a file; with $(odd) name";
  EXPECT_TRUE(spawnDetached({"touch", marker.string()}));
  // The program runs on its own after the call returns, so the file is polled for: up to 200 waits
  // of 5 ms, one second in all, ending as soon as it exists.
  for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) usleep(5000);
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the argument arrived whole, unparsed by any shell";
  // A program that cannot be found has to show in the return value, and so does an empty argument
  // list, which names nothing to start.
  EXPECT_FALSE(spawnDetached({"palviron-no-such-program"}));
  EXPECT_FALSE(spawnDetached({}));
}

TEST(SystemLocale, CountryFromTheLocaleName) {
  // The country is the two letters after the underscore, up to a dot or an at sign, in capitals:
  // "fr_fr.utf8" gives "FR". Three letters, as in "en_GBR", or no underscore give an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"en_GB.UTF-8", "GB"}, {"de_DE@euro", "DE"}, {"pt_BR", "BR"}, {"fr_fr.utf8", "FR"},
      {"C", ""},             {"POSIX", ""},         {"en", ""},      {"", ""},
      {"en_GBR", ""},
  };
  for (auto& [locale, country] : cases) EXPECT_EQ(System::countryOfLocale(locale), country) << locale;

  // The value is copied into a string because a later setenv may invalidate the pointer from
  // getenv. The optional keeps "not set" apart from "set to nothing".
  auto keep = [](const char* v) { const char* s = std::getenv(v); return s ? std::optional<std::string>(s) : std::nullopt; };
  auto all = keep("LC_ALL"), lang = keep("LANG");
  System sys(false, {});
  // Set to an empty value and not removed: an empty LC_ALL has to count as absent, or LANG would
  // never be looked at.
  setenv("LC_ALL", "", 1);
  setenv("LANG", "en_AU.UTF-8", 1);
  EXPECT_EQ(sys.localeCountry(), "AU") << "an empty LC_ALL gives way to LANG";
  setenv("LC_ALL", "nl_NL.UTF-8", 1);
  EXPECT_EQ(sys.localeCountry(), "NL") << "LC_ALL overrides LANG";
  // The environment belongs to the whole process, so both variables go back to their old value, or
  // are removed again if they were not set, before other tests run.
  all ? setenv("LC_ALL", all->c_str(), 1) : unsetenv("LC_ALL");
  lang ? setenv("LANG", lang->c_str(), 1) : unsetenv("LANG");
}

namespace {

class HeadlessSystemTest : public ::testing::Test {
 protected:
  // Declared before the harness because members are built in this order and the harness takes its
  // resource folder from res.path().
  FixtureResources res;
  Harness h{{.screenWidth = 2560, .screenHeight = 1600, .resourceDir = res.path()}};
  System& sys() { return h.app().system(); }
  PostingKit& kit() { return h.app().posting(); }
};

}  // namespace

TEST_F(HeadlessSystemTest, LinksAreRecordedNotOpenedAndTheDeviceIsTheOptions) {
  // Any call of this launcher throws, so the true result of the next line shows that the link was
  // accepted and recorded without a start.
  sys().setLauncher([](const std::vector<std::string>&) -> bool { throw std::logic_error("a headless run opened a link"); });
  EXPECT_TRUE(sys().openUrl("https://www.palviron.com"));
  EXPECT_FALSE(sys().openUrl("file:///etc/passwd"));
  EXPECT_EQ(sys().openedUrls(), std::vector<std::string>{"https://www.palviron.com"});
  EXPECT_FALSE(sys().dpi()) << "a headless device reports no density";
  EXPECT_EQ(sys().pixelSize(), (std::pair<int, int>{2560, 1600}));
  // The first argument is the density: dpi() is empty before this call and 320 after it.
  sys().setScreen(320, 1280, 800);
  EXPECT_EQ(sys().dpi(), 320);
  sys().setImmersive(true);
  sys().setKeepAwake(true);
  EXPECT_TRUE(sys().immersive() && sys().keepAwake());
  EXPECT_FALSE(h.app().exitRequested());
  sys().requestExit();
  EXPECT_TRUE(h.app().exitRequested());
}

// post() only queues an answer, and h.frame() delivers it. The test follows that path without a
// setup, with each scripted result, after a cancel and after a release, while the log sink
// collects every message for the search at the end.
TEST_F(HeadlessSystemTest, PostingKitAnswersOnceInALaterFrameAndKeepsNoCredentials) {
  std::vector<std::string> logged;
  setLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
  std::vector<PostResult> answers;
  auto record = [&](PostResult r) { answers.push_back(r); };

  kit().post("hello", "palvironadvert.png", record);
  h.frame();
  EXPECT_EQ(answers, std::vector<PostResult>{PostResult::failure}) << "not set up";

  // Both values begin with a prefix that is easy to find, which the last loop looks for in the
  // log.
  kit().setup("KEY-0123456789abcdefghijk", "SECRET-0123456789abcdefghijklmnopqrstuvwxyz0123", "https://twitter.com/palviron");
  EXPECT_TRUE(kit().isSetUp());
  for (PostResult r : {PostResult::success, PostResult::cancelled, PostResult::failure}) {
    answers.clear();
    kit().scriptAnswer(r);
    kit().post("hello", "palvironadvert.png", record);
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // Two frames are run: the first delivers the answer, and the second would show a repeated one.
    h.frame();
    h.frame();
    EXPECT_EQ(answers, std::vector<PostResult>{r}) << "exactly one answer";
  }
  answers.clear();
  kit().scriptAnswer(PostResult::success);
  // Both posts would answer with success, so it is the number of answers, one and not two, that
  // shows the cancel worked.
  auto handle = kit().post("one", "p.png", record);
  kit().post("two", "p.png", record);
  handle.cancel();
  h.frame();
  EXPECT_EQ(answers, std::vector<PostResult>{PostResult::success}) << "a cancelled post does not answer";
  kit().post("three", "p.png", record);
  // The third post is still waiting here, and release drops its answer. The list of posts outlives
  // the release and still ends with "three".
  kit().release();
  h.frame();
  EXPECT_EQ(answers.size(), 1u) << "a released kit answers nothing more";
  EXPECT_FALSE(kit().isSetUp());
  ASSERT_FALSE(kit().posts().empty());
  EXPECT_EQ(kit().posts().back().message, "three");
  EXPECT_EQ(kit().posts().back().picture, "p.png");
  // The sink refers to the local vector, so it is detached before that vector is read and goes out
  // of scope.
  setLogSink(nullptr);
  for (auto& m : logged) {
    EXPECT_EQ(m.find("KEY-"), std::string::npos) << m;
    EXPECT_EQ(m.find("SECRET-"), std::string::npos) << m;
  }
}

TEST(PostingKitDesktop, OpensTheWebPostingPageAndAnswersWhetherItOpened) {
  EXPECT_EQ(PostingKit::intentUrl("https://twitter.com/palviron", "Try it! @palvironapp"),
            "https://twitter.com/intent/tweet?text=Try%20it%21%20%40palvironapp");
  EXPECT_EQ(PostingKit::intentUrl("http://elsewhere.test/x", "a"), "https://twitter.com/intent/tweet?text=a")
      << "the posting page is always https";

  System sys(true, {});
  std::vector<std::string> opened;
  bool opens = true;
  sys.setLauncher([&](const std::vector<std::string>& argv) {
    // Element 0 is the opener's name and element 1 the address.
    opened.push_back(argv.at(1));
    return opens;
  });
  // No app drives this kit, so the test calls update() itself where the headless tests run a
  // frame.
  PostingKit kit(sys, false);
  kit.setup("k", "s", "https://twitter.com/palviron");
  std::vector<PostResult> answers;
  kit.post("a & b", "pic.png", [&](PostResult r) { answers.push_back(r); });
  // The launcher reads this flag by reference. As the first post still answers success, the page
  // must be opened inside post() and not in a later update.
  opens = false;
  kit.post("c", "pic.png", [&](PostResult r) { answers.push_back(r); });
  kit.update();
  EXPECT_TRUE(answers.empty()) << "answers wait for the next frame";
  kit.update();
  EXPECT_EQ(answers, (std::vector<PostResult>{PostResult::success, PostResult::failure}));
  // The ampersand is sent as %26; left as it is, it would end the text parameter after "a ".
  EXPECT_EQ(opened, (std::vector<std::string>{"https://twitter.com/intent/tweet?text=a%20%26%20b",
                                               "https://twitter.com/intent/tweet?text=c"}));
}

// One script prepares the replies, the calls are then made from code, and a second script only
// lets time pass so that the callbacks arrive.
TEST_F(HeadlessSystemTest, ScriptCommandsDriveTheNetworkPostingKitAndLinks) {
  TempDir dir;
  auto served = dir.path() / "scores.json";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // script names it.
  std::ofstream(served) << R"({"dreamlo":{}})";
  h.writeDoc("board.json", "old");
  // Empty until a callback runs, so a missing answer cannot be mistaken for "offline" or
  // "cancelled".
  std::optional<bool> online;
  std::vector<NetEvent> events;
  std::optional<PostResult> posted;
  kit().setup("k", "s", "https://twitter.com/palviron");
  auto run = [&](const std::string& text) { return runScript(h.app(), text, dir.path()); };

  ASSERT_TRUE(run("net online\nnet http://scores.test/json " + served.string() + "\nnet http://scores.test/add fail\n"
                  "post cancelled\n").ok);
  h.app().net().probe("www.example.test", 80, 2000, [&](bool o) { online = o; });
  h.app().net().download("http://scores.test/json", "board.json", [&](const NetEvent& e) { events.push_back(e); });
  h.app().net().request("http://scores.test/add", [&](const NetEvent& e) { events.push_back(e); });
  kit().post("m", "p.png", [&](PostResult r) { posted = r; });
  ASSERT_TRUE(run("wait 100\n").ok);
  EXPECT_EQ(online, true);
  // An ASSERT, since both events are indexed below; they arrive in the order of the calls,
  // download first.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].isError);
  EXPECT_EQ(h.readDoc("board.json"), R"({"dreamlo":{}})");
  EXPECT_TRUE(events[1].isError);
  EXPECT_EQ(posted, PostResult::cancelled);

  h.app().system().openUrl("mailto:support@palviron.com");
  EXPECT_TRUE(run("expect link mailto:support@palviron.com\n").ok);
  EXPECT_FALSE(run("expect link https://www.palviron.com\n").ok);
  // A missing argument, a reply file that does not exist and an unknown answer word must each fail
  // the script.
  for (const char* bad : {"net\n", "net http://x.test/ /no/such/file\n", "post maybe\n"})
    EXPECT_FALSE(run(bad).ok) << bad;
}
