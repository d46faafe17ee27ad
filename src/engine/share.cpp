/*
 * Settles a post's result at once but hands it over from a later frame's update. The kit and the
 * caller's handle share one record, whose finished flag marks it answered, cancelled or released
 * and keeps its callback from running again.
 */
#include "engine/share.h"

#include <algorithm>

#include "engine/net.h"
#include "engine/system.h"

namespace eng {

namespace detail {
struct PostPending {
  std::function<void(PostResult)> done;
  PostResult result = PostResult::failure;
  long frame = 0;
  bool finished = false;
  bool never = false;  // a scripted kit that does not answer
};
}  // namespace detail

void PostHandle::cancel() {
  if (p_) p_->finished = true;
}

bool PostHandle::pending() const { return p_ && !p_->finished; }

PostingKit::PostingKit(System& system, bool scripted, std::function<long()> frameNumber)
    : system_(system), scriptedMode_(scripted), frameNumber_(std::move(frameNumber)) {}

void PostingKit::setup(const std::string& /*key*/, const std::string& /*secret*/, const std::string& pageUrl) {
  // The web page signs the user in itself: the credentials are not needed here, and not kept.
  setUp_ = true;
  page_ = pageUrl;
}

void PostingKit::release() {
  // Handles may outlive the list, so each record is marked before the kit lets go of it.
  for (auto& p : pending_) p->finished = true;
  pending_.clear();
  setUp_ = false;
  page_.clear();
}

std::string PostingKit::intentUrl(const std::string& pageUrl, const std::string& message) {
  std::string host = "https://twitter.com";
  if (pageUrl.rfind("https://", 0) == 0) {
    // Searching from 8 skips the scheme, so the slash found ends the host; with none, the whole
    // string is taken. A bare scheme is 8 long and keeps the default.
    auto slash = pageUrl.find('/', 8);
    std::string h = pageUrl.substr(0, slash);
    if (h.size() > 8) host = h;
  }
  return host + "/intent/tweet?text=" + percentEncode(message);
}

PostHandle PostingKit::post(const std::string& message, const std::string& picturePath,
                            std::function<void(PostResult)> done) {
  auto p = std::make_shared<detail::PostPending>();
  p->done = std::move(done);
  p->frame = frame();
  posts_.push_back({message, picturePath});
  if (!setUp_) p->result = PostResult::failure;
  else if (scriptedMode_) {
    p->result = scripted_;
    p->never = silent_;
  }
  else p->result = system_.openUrl(intentUrl(page_, message)) ? PostResult::success : PostResult::failure;
  pending_.push_back(p);
  return PostHandle(p);
}

bool PostingKit::busy() const {
  return std::any_of(pending_.begin(), pending_.end(), [](auto& p) { return !p->finished; });
}

void PostingKit::update() {
  long current = frame();
  // Callbacks may post or release, which changes the list, so the loop walks a copy; records
  // released meanwhile are seen as finished and skipped.
  auto due = pending_;
  for (auto& p : due) {
    if (p->finished || p->never || p->frame >= current) continue;
    p->finished = true;
    if (p->done) p->done(p->result);
  }
  std::erase_if(pending_, [](auto& p) { return p->finished; });
  // Without a frame function this count is the clock: a post made at count 0 is passed over by the
  // next update and answered by the one after.
  ++updates_;
}

}  // namespace eng
