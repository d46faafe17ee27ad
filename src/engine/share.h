// The posting kit: posts a message with a picture to the game's social page and answers once
// with success, failure or cancellation by the user.
//
// The desktop has no signed-in app to post through: it opens the web posting page with the
// message filled in (the picture cannot travel that way) and answers success once the page is
// opened. Headless runs answer what the test or script asks for (failure unless told).
//
// The two credentials are accepted for the set-up and never logged, shown or kept.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class System;

enum class PostResult { success, failure, cancelled };

namespace detail {
struct PostPending;
}

class PostHandle {
 public:
  PostHandle() = default;
  explicit PostHandle(std::shared_ptr<detail::PostPending> p) : p_(std::move(p)) {}
  void cancel();
  bool pending() const;

 private:
  std::shared_ptr<detail::PostPending> p_;
};

class PostingKit {
 public:
  // `scripted`: answers come from `scriptAnswer` instead of the web page.
  // `frameNumber`: as for `Net`, so that no answer comes in the frame that posted.
  PostingKit(System& system, bool scripted, std::function<long()> frameNumber = {});

  void setup(const std::string& key, const std::string& secret, const std::string& pageUrl);
  bool isSetUp() const { return setUp_; }
  // Forgets the set-up and drops every answer still to come.
  void release();

  // Answers once, in a later frame; a kit that is not set up answers failure.
  PostHandle post(const std::string& message, const std::string& picturePath, std::function<void(PostResult)> done);
  bool busy() const;

  // The web posting page for a message: the intent address on the page's host.
  static std::string intentUrl(const std::string& pageUrl, const std::string& message);

  // Headless: the answer later posts get, and the posts asked for. `scriptSilence` makes later
  // posts never answer, as a kit that hangs would (callers must time out on their own).
  void scriptAnswer(PostResult r) {
    scripted_ = r;
    silent_ = false;
  }
  void scriptSilence() { silent_ = true; }
  struct Post {
    std::string message, picture;
  };
  const std::vector<Post>& posts() const { return posts_; }

  // Delivers the answers due (called once a frame).
  void update();

 private:
  System& system_;
  bool scriptedMode_;
  PostResult scripted_ = PostResult::failure;
  bool silent_ = false;
  bool setUp_ = false;
  std::string page_;
  std::vector<Post> posts_;
  std::vector<std::shared_ptr<detail::PostPending>> pending_;
  long frame() const { return frameNumber_ ? frameNumber_() : updates_; }
  std::function<long()> frameNumber_;
  long updates_ = 0;
};

}  // namespace eng
