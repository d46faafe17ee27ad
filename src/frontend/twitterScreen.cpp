// `twitterScreen`: the first start's offer to connect the game with the player's Twitter account
// by posting a first tweet through the posting kit. It always ends in the menu and changes nothing
// in the save tables.
#include <string>

#include "build_settings.h"
#include "core/platform.h"
#include "core/sceneframe.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "frontend/common.h"

namespace {

// A kit that never answers must not hold the screen: the post then counts as failed.
constexpr double kPostTimeoutMs = 30000;

const char* const kBody =
    "Helping to promote this game by posting tweets about it rewards you with free extra lives. "
    " But first you need to authorise this game to post tweets for you. "
    " This game will definitely not post tweets for you unless you press the tweet button in the shops. "
    " This game will not read tweets from your timeline or see who you follow or follow people for you. "
    " This game will absolutely not know your twitter password or update your profile. "
    " Would you like to connect this game with your Twitter account now? You only have to do this once and it "
    "will only take a few seconds. ";
const char* const kTweet = "I've just started playing this amazing quiz and puzzle game @palvironapp";

// Yes leads through the network probe and the post to answered(); no goes straight to the menu.
// Failures come back to the offer through backToOffer(), so the player can try as often as they
// like, and the loop ends only with a sent tweet or a no. listening_ is true only while the offer
// waits for a choice, which keeps a second touch from starting another run.
class TwitterScreen : public core::GameScene {
 public:
  void create() override {
    w_ = app().contentWidth();
    h_ = app().contentHeight();
    view().image("images/logoScreen.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .name = "logoBackground"});
  }

  void show() override {
    enter(false, 0);
    click_ = loadSound("sounds/click.ogg");
    register_ = loadSound("sounds/register.ogg");
    const eng::Color ink{0, 0.2f, 0.2f, 1};
    view().image("images/helpPlaque.jpg", {.w = 640, .h = 421, .x = w_ / 2, .y = 0.4 * h_ - 50, .name = "offerPlaque"});
    view().text({.text = "ABOUT TWITTER", .x = w_ / 2, .y = 0.4 * h_ - 128, .w = 400, .h = 200, .size = 30,
                 .color = ink, .name = "offerTitle"});
    view().text({.text = kBody, .x = w_ / 2, .y = 0.4 * h_ + 230, .w = 560, .h = 800, .size = 20, .color = ink,
                 .name = "offerBody"});
    view().image("images/yesButton.png", {.w = 280, .h = 85, .x = w_ / 2 - 165, .y = 0.4 * h_ + 220, .name = "yesButton"});
    view().image("images/noButton.png", {.w = 280, .h = 85, .x = w_ / 2 + 165, .y = 0.4 * h_ + 220, .name = "noButton"});
    // The button pictures have no handlers; these nearly transparent shapes above them take the
    // touches. Each is a little smaller than its picture, 262 by 72 against 280 by 85.
    yes_ = view().roundedRect({.w = 262, .h = 72, .x = w_ / 2 - 165, .y = 0.4 * h_ + 220, .alpha = 0.01,
                               .fill = {0, 0.8f, 0.2f, 1}, .radius = 12, .name = "yesZone"});
    no_ = view().roundedRect({.w = 262, .h = 72, .x = w_ / 2 + 165, .y = 0.4 * h_ + 220, .alpha = 0.01,
                              .fill = {0.8f, 0, 0.2f, 1}, .radius = 12, .name = "noZone"});
    dim_ = view().rect({.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2, .alpha = 0.8, .visible = false,
                        .fill = eng::Color::grey(0.1f), .name = "dimCover"});
    // The cover takes the touches that would reach the offer below it.
    dim_->onTouch([](const eng::TouchEvent&) { return true; });
    plaque_ = view().image("images/messagePlaque3.png", {.w = 660, .h = 252, .x = w_ / 2, .y = h_ / 2,
                                                         .visible = false, .name = "messagePlaque"});
    // All four messages share one place on the plaque, so no more than one may be visible at a
    // time.
    auto message = [&](const char* text, const char* name) {
      return view().text({.text = text, .x = w_ / 2, .y = h_ / 2 + 40, .w = 600, .h = 200, .size = 44,
                          .color = frontend::plaqueBlue, .visible = false, .name = name});
    };
    connecting_ = message("CONNECTING TO TWITTER, PLEASE WAIT..", "connectingMessage");
    noInternet_ = message("NO INTERNET, PLEASE CHECK YOUR CONNECTION", "noInternetMessage");
    thanks_ = message("SUCCESS, TWEET SENT, THANK YOU!", "successMessage");
    signIn_ = message("YOU DID NOT SIGN IN TO TWITTER, TRY AGAIN?", "signInMessage");

    // The credentials as texts, held only while the scene runs.
    key_ = settings::twitterKey;
    secret_ = settings::twitterSecret;

    // The choice is made when the finger lifts, not when it lands. While listening_ is off the
    // handler returns false and leaves the touch to others.
    yes_->onTouch([this](const eng::TouchEvent& e) {
      if (!listening_) return false;
      if (e.phase == eng::Phase::ended) checkNetwork();
      return true;
    });
    no_->onTouch([this](const eng::TouchEvent& e) {
      if (!listening_) return false;
      if (e.phase == eng::Phase::ended) dontTweet();
      return true;
    });
    // Set last, once everything the two handlers use has been built.
    listening_ = true;
  }

  // Cancels the probe and the post because their callbacks hold this scene and would otherwise act
  // on it after it has gone.
  void hide() override {
    dropCredentials();
    core::GameScene::hide();
    probe_.cancel();
    post_.cancel();
    app().posting().release();
  }

 private:
  // Closes the offer before asking for the network, so one press starts one probe. The plaque
  // stays without a message until the probe answers.
  void checkNetwork() {
    playFree(click_, vol);
    listening_ = false;
    yes_->isVisible = no_->isVisible = false;
    dim_->isVisible = plaque_->isVisible = true;
    // Each toFront() puts its object above the rest, so the order counts: cover, then plaque, then
    // messages. Raising the cover last would dim the text.
    dim_->toFront();
    plaque_->toFront();
    for (auto* t : {&connecting_, &noInternet_, &thanks_, &signIn_}) (*t)->toFront();
    probe_ = core::internetProbe(core::ProbeFor::twitterPost, [this](bool online) {
      if (online) {
        sendTweet();
      } else {
        noInternet_->isVisible = true;
        // Being offline is not final: after three seconds of the message the offer returns.
        timers.after(3000, [this] { backToOffer(); });
      }
    });
  }

  // Starts the post and a timer side by side; whichever finishes first calls answered().
  void sendTweet() {
    connecting_->isVisible = true;
    auto& kit = app().posting();
    kit.setup(key_, secret_, settings::twitterUrl);
    auto picture = app().files().path(eng::Dir::documents, "palvironadvert.png");
    // The picture is optional: when the documents directory gives no path for it, an empty string
    // is passed in its place.
    post_ = kit.post(kTweet, picture ? picture->string() : std::string(), [this](eng::PostResult r) { answered(r); });
    postTimeout_ = timers.after(kPostTimeoutMs, [this] {
      // The post is cancelled before the failure is reported, so that a late reply does not bring
      // a second result.
      post_.cancel();
      answered(eng::PostResult::failure);
    });
  }

  // Stops the timer first, or a post answered after 5 seconds would still be reported as failed at
  // 30. Every result other than success, the timeout included, shows the sign-in message.
  void answered(eng::PostResult r) {
    postTimeout_.cancel();
    connecting_->isVisible = false;
    if (r == eng::PostResult::success) {
      playFree(register_, vol);
      thanks_->isVisible = true;
      timers.after(3000, [this] { thanks_->isVisible = plaque_->isVisible = false; });
      // The offer is not reopened after a success: the zones stay hidden and listening_ stays off
      // until the menu takes over.
      handOver("menu", 5000, 0, [this] { dropCredentials(); });
    } else {
      signIn_->isVisible = true;
      timers.after(3000, [this] { backToOffer(); });
    }
  }

  // Shared by the offline and the failed-post routes, so it hides both messages whichever was up.
  // The credentials are kept, because another yes needs them.
  void backToOffer() {
    plaque_->isVisible = signIn_->isVisible = noInternet_->isVisible = dim_->isVisible = false;
    yes_->isVisible = no_->isVisible = true;
    listening_ = true;
  }

  void dontTweet() {
    playFree(click_, vol);
    // Raises the zone from 0.01 to 0.3, so its red fill shows over the button as the sign of the
    // press.
    no_->alpha = 0.3;
    listening_ = false;
    handOver("menu", 2000, 0, [this] { dropCredentials(); });
  }

  // Overwrites the characters before clear(), which by itself only sets the length to zero. It can
  // run twice, at the handover and again in hide(); the second time the strings are already empty.
  void dropCredentials() {
    key_.assign(key_.size(), '\0');
    secret_.assign(secret_.size(), '\0');
    key_.clear();
    secret_.clear();
  }

  double w_ = 0, h_ = 0;
  eng::Sound click_, register_;
  eng::Ref<eng::RoundedRect> yes_, no_;
  eng::Ref<eng::Rect> dim_;
  eng::Ref<eng::Image> plaque_;
  eng::Ref<eng::Text> connecting_, noInternet_, thanks_, signIn_;
  std::string key_, secret_;
  eng::NetHandle probe_;
  eng::PostHandle post_;
  eng::TimerHandle postTimeout_;
  bool listening_ = false;
};

}  // namespace

ENG_REGISTER_SCENE("twitterScreen", TwitterScreen);
