// `shopRound`: the shop the board opens on a shop turn. The player may buy one life, one pass and
// one ticket for the shop's game with money, and a lone player may tweet for a free life or clue.
// The ticket leads to the game 4000 ms after it is bought; every game comes back here, and the
// shop then runs its whole entry again. Only the door ends the turn and goes back to the board.
//
// Every purchase is taken from the money at once and saved with what it bought in one save; the
// figure at the top then counts down to it, $1,000 a step.
#include <algorithm>
#include <string>
#include <vector>

#include "build_settings.h"
#include "core/gui/GUI.h"
#include "core/gui/status.h"
#include "core/platform.h"
#include "core/sceneframe.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/log.h"
#include "rounds/mechanics/money.h"
#include "shop/shopRound/rules.h"

namespace shop {
namespace {

using eng::Phase;

constexpr eng::Color kPlaqueBlue{0, 0, 0.2f, 1};
const char* const kTweet = "This is an amazing new game for Android and Kindle, you've got to try it! @palvironapp";
// A kit that never answers must not hold the tweet: the post then counts as failed.
constexpr double kPostTimeoutMs = 30000;
constexpr double kTicketMs = 4000, kDoorMs = 1100, kMessageMs = 3000;
constexpr double kLifeFadeMs = 2500, kPassFadeMs = 2000, kClueFlyMs = 3000;

enum class Item { life, pass, ticket };

// One buy button: the lit face over its dark twin at the same place; exactly one shows.
struct BuyButton {
  eng::Ref<eng::Image> lit, dark;
  bool armed = false;
  void set(bool on) {
    armed = on;
    lit->isVisible = on;
    dark->isVisible = !on;
  }
  // Keeps the look but stops answering.
  void disarm() { armed = false; }
};

class ShopRound : public core::GameScene {
 public:
  void show() override;
  // Scripted play: a win buys the ticket when the money allows it (the game is then played and
  // comes back here), then a life and a pass, and leaves by the door when nothing more can be
  // bought; a loss leaves by the door at once.
  std::vector<std::string> playMoves(bool win) override;

 private:
  core::GUIGroup& gui() { return *core::GUI(); }
  Counts counts() const {
    return {.lives = gamedata.lives[slot_], .Pass = gamedata.Pass[slot_], .clue = gamedata.clue[slot_],
            .timeRewind = gamedata.timeRewind[slot_]};
  }
  double chinkVolume() const { return std::min(1.0, vol + 0.04); }
  BuyButton& button(Item i) { return i == Item::life ? life_ : i == Item::pass ? pass_ : ticket_; }

  void buildCounter();
  void buildTweet();
  void buildPlaque();
  void armDoor();
  void checkCash();
  void allDark();
  void updateScore(bool counting);
  void countDown(core::Money price);
  void buy(Item item);
  void buyCards();
  void leaveShop();
  void tweetTouched();
  void sendTweet();
  void tweetAnswered(eng::PostResult r);
  void giveReward();
  void message(const eng::Ref<eng::Text>& text, bool rearm);
  void marqueeStep();

  double w_ = 0, h_ = 0;
  int slot_ = 1, shop_ = 1;
  Prices prices_;
  Stock stock_;
  core::Money shown_ = 0;
  bool counting_ = false;
  // Buttons stay dark while a bought life or pass fades in, and for good once the ticket is sold
  // or the door is pressed.
  bool buying_ = false, leaving_ = false, doorArmed_ = false;
  BuyButton life_, pass_, ticket_;
  eng::Ref<eng::Image> tweet_, plaque_;
  eng::Ref<eng::RoundedRect> tweetCover_;
  bool tweetArmed_ = false, tweetWaiting_ = false;
  eng::Ref<eng::Text> connecting_, noInternet_, thanks_, signIn_;
  bool probeAnswered_ = false, online_ = false;
  eng::NetHandle probe_;
  eng::PostHandle post_;
  eng::TimerHandle postTimeout_;
  std::string marquee_;
  int marqueeAt_ = 1;
  eng::Sound chink_, register_, click_, flipcard_, doorbell_, music_;
};

void ShopRound::show() {
  w_ = app().contentWidth();
  h_ = app().contentHeight();
  // The probe answers on a later frame; a tweet asked for meanwhile waits for it.
  probe_ = core::internetProbe(core::ProbeFor::shop, [this](bool online) {
    probeAnswered_ = true;
    online_ = online;
    if (tweetWaiting_) {
      tweetWaiting_ = false;
      sendTweet();
    }
  });
  enter(true, 3);
  if (!players) players.emplace();
  chink_ = loadSound("sounds/chink.ogg");
  register_ = loadSound("sounds/register.ogg");
  click_ = loadSound("sounds/click.ogg");
  flipcard_ = loadSound("sounds/flipcard.ogg");
  doorbell_ = loadSound("sounds/doorbell.ogg");
  music_ = loadSound("sounds/shop.ogg");

  if (!core::GUI()) core::loadGUI();
  auto& g = gui();
  g.show();
  g.toBack();
  g.backDrop->isVisible = true;
  g.shop->isVisible = true;
  for (auto* wall : {&g.wallLeft, &g.wallRight})
    if (*wall) (*wall)->isVisible = true;
  onRelease([this] {
    probe_.cancel();
    post_.cancel();
    if (eng::hasApp()) app().posting().release();
    core::GUIGroup* g = core::GUI();
    if (!g) return;
    if (g->shopdoor) g->shopdoor->clearTouchListeners();
    for (auto* piece : {&g->backDrop, &g->shopdoorLit, &g->shopdoor, &g->shop, &g->wallLeft, &g->wallRight})
      if (*piece) (*piece)->isVisible = false;
  });

  slot_ = std::clamp(gamedata.currentlyPlaying, 1, 4);
  shop_ = shopNumber(gamedata.difficultyLevel, gamedata.level);
  if (shop_ == 0) {
    eng::logWarn("shopRound: level " + std::to_string(gamedata.level) + " opens no shop; the first shop serves");
    shop_ = 1;
  }
  prices_ = pricesOf(shop_);
  gamedata.GBS = false;

  core::namePlate(view(), *players).setCovers(gamedata);

  // A lone player in slot 1 finds every count full, before anything is decided on the counts.
  if (topsUp(slot_, gamedata.startingPlayers)) {
    const Counts full = toppedUp(counts());
    gamedata.lives[slot_] = full.lives;
    gamedata.Pass[slot_] = full.Pass;
    gamedata.clue[slot_] = full.clue;
    gamedata.timeRewind[slot_] = full.timeRewind;
  }
  saveGamedata();
  stock_ = visitStock(gamedata.shopLife[slot_] == 1, gamedata.shopPass[slot_] == 1, gamedata.shopCard[slot_] == 1,
                      counts());
  marquee_ = marqueeText(gamedata.startingPlayers, counts());

  buildCounter();
  if (tweetOffered(gamedata.startingPlayers, counts())) buildTweet();
  buildPlaque();
  armDoor();
  if (g.clocks[1]) g.clocks[1]->isVisible = false;
  if (g.stoneWheel2) g.stoneWheel2->isVisible = true;

  core::StatusSteps steps;
  steps.money = false;
  core::showTokens(gamedata, slot_, steps);

  shown_ = gamedata.score[slot_];
  updateScore(false);
  checkCash();
  counting_ = true;

  playMusic(music_, vol);
  g.infoText->isVisible = true;
  g.infoText->setText(marqueeWindow(marquee_, marqueeAt_));
  marqueeAt_ = nextMarqueePosition(marqueeAt_);
  timers.every(200, 0, [this](int) { marqueeStep(); });
  core::shovelCount(view(), gamedata, *players);
  installHooks(core::Hooks::audio);
}

void ShopRound::buildCounter() {
  const CounterLayout at = counterLayout(gamedata.difficultyLevel);
  const double cx = w_ / 2, cy = h_ - 390;
  const int d = std::clamp(gamedata.difficultyLevel, 1, 3);
  const Picture game = counterPicture(d, shop_);
  view().image(game.path, {.w = game.w, .h = game.h, .x = cx + at.game.x, .y = cy + at.game.y, .name = "gamePicture"});
  const std::string level = std::to_string(shopLevel(d, shop_));
  auto tag = [&](const char* kind, Offset o, const char* name) {
    view().image(std::string("images/") + kind + level + ".png",
                 {.w = 185, .h = 50, .x = cx + o.x, .y = cy + o.y, .name = name});
  };
  tag("lifeCost", at.lifeTag, "lifeTag");
  tag("passCost", at.passTag, "passTag");
  tag("gambleCost", at.ticketTag, "ticketTag");
  auto make = [&](BuyButton& b, Item item, Offset o, const std::string& name) {
    const std::string n = std::to_string(d);
    b.dark = view().image("images/buyButtonDark" + n + ".png",
                          {.w = 145, .h = 42, .x = cx + o.x, .y = cy + o.y, .name = name + "Dark"});
    b.lit = view().image("images/buyButton" + n + ".png",
                         {.w = 145, .h = 42, .x = cx + o.x, .y = cy + o.y, .visible = false, .name = name});
    b.lit->onTouch([this, item](const eng::TouchEvent& e) {
      if (e.phase == Phase::ended) {
        if (item == Item::ticket) buyCards();
        else buy(item);
      }
      return true;
    });
  };
  make(life_, Item::life, at.lifeButton, "buyLife");
  make(pass_, Item::pass, at.passButton, "buyPass");
  make(ticket_, Item::ticket, at.ticketButton, "buyTicket");
}

void ShopRound::buildTweet() {
  const CounterLayout at = counterLayout(gamedata.difficultyLevel);
  const double x = w_ / 2 + at.tweet.x, y = h_ - 390 + at.tweet.y;
  tweet_ = view().image("images/tweetButton.png", {.w = 74, .h = 74, .x = x, .y = y, .name = "tweetButton"});
  tweetCover_ = view().roundedRect({.w = 76, .h = 76, .x = x, .y = y, .alpha = 0.6, .visible = false,
                                    .fill = {0, 0, 0, 1}, .radius = 8, .name = "tweetCover"});
  view().image("images/or.png", {.w = 50, .h = 32, .x = w_ / 2 + at.orSign.x, .y = h_ - 390 + at.orSign.y,
                                 .name = "orSign"});
  tweet_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::ended && tweetArmed_) tweetTouched();
    return true;
  });
  tweetArmed_ = true;
}

void ShopRound::buildPlaque() {
  plaque_ = view().image("images/messagePlaque3.png",
                         {.w = 660, .h = 252, .x = w_ / 2, .y = h_ / 2, .visible = false, .name = "messagePlaque"});
  auto text = [&](const char* t, const char* name) {
    return view().text({.text = t, .x = w_ / 2, .y = h_ / 2 + 40, .w = 600, .h = 200, .size = 44,
                        .color = kPlaqueBlue, .visible = false, .name = name});
  };
  connecting_ = text("CONNECTING TO TWITTER, PLEASE WAIT..", "connectingMessage");
  noInternet_ = text("NO INTERNET, PLEASE CHECK YOUR CONNECTION", "noInternetMessage");
  thanks_ = text("SUCCESS, TWEET SENT, THANK YOU!", "successMessage");
  signIn_ = text("FAILED TO SIGN IN TO TWITTER, TRY AGAIN?", "signInMessage");
}

void ShopRound::armDoor() {
  auto& g = gui();
  if (g.shopdoorLit) g.shopdoorLit->isVisible = false;
  if (!g.shopdoor) return;
  g.shopdoor->isVisible = true;
  g.shopdoor->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == Phase::began && doorArmed_) leaveShop();
    return true;
  });
  doorArmed_ = true;
}

void ShopRound::checkCash() {
  if (leaving_) return;
  buying_ = false;
  stock_ = visitStock(stock_.life, stock_.pass, stock_.ticket, counts());
  const Stock lit = shop::checkCash(stock_, counts(), gamedata.score[slot_], prices_);
  life_.set(lit.life);
  pass_.set(lit.pass);
  ticket_.set(lit.ticket);
}

void ShopRound::allDark() {
  life_.set(false);
  pass_.set(false);
  ticket_.set(false);
}

void ShopRound::updateScore(bool counting) {
  auto& money = gui().scGraphic;
  money->isVisible = false;
  playFree(chink_, chinkVolume());
  // The figure never passes the saved money, however the count-downs overlap.
  if (counting) shown_ = std::max(shown_ - kCountStep, gamedata.score[slot_]);
  money->setText(rounds::plainMoneyText(shown_));
  money->isVisible = true;
}

void ShopRound::countDown(core::Money price) {
  timers.every(kCountMs, countDownSteps(price), [this](int) { updateScore(counting_); });
}

// A life or a pass: taken once, only while it is in stock, the count below its cap and the money
// enough; the count, the stock flag and the money go out in one save.
void ShopRound::buy(Item item) {
  BuyButton& b = button(item);
  if (!b.armed || buying_ || leaving_) return;
  allDark();
  buying_ = true;
  playFree(register_, vol);
  const bool isLife = item == Item::life;
  const core::Money price = isLife ? prices_.life : prices_.pass;
  if (gamedata.score[slot_] < price) return checkCash();
  int& count = isLife ? gamedata.lives[slot_] : gamedata.Pass[slot_];
  // A life won by the tweet has just filled the count: the buttons come back with the check that
  // follows its heart.
  if (!core::awardToken(count, isLife ? core::Token::life : core::Token::pass)) return;
  (isLife ? gamedata.shopLife : gamedata.shopPass)[slot_] = 0;
  (isLife ? stock_.life : stock_.pass) = false;
  gamedata.score[slot_] -= price;
  gamedata.inPlay = true;
  saveGamedata();
  countDown(price);
  auto icon = isLife ? gui().livesHeart[count] : gui().passToken[count];
  icon->alpha = 0;
  icon->isVisible = true;
  tweens.to(icon, {.time = isLife ? kLifeFadeMs : kPassFadeMs, .alpha = 1}, [this] { checkCash(); });
}

void ShopRound::buyCards() {
  if (!ticket_.armed || leaving_) return;
  leaving_ = true;
  doorArmed_ = false;
  ticket_.set(false);
  playFree(register_, vol);
  if (gamedata.score[slot_] < prices_.ticket) return;  // never reached: the button was lit only when affordable
  gamedata.score[slot_] -= prices_.ticket;
  countDown(prices_.ticket);
  gamedata.shopCard[slot_] = 0;
  stock_.ticket = false;
  gamedata.inPlay = true;
  saveGamedata();
  life_.disarm();
  pass_.disarm();
  play(flipcard_, 2, vol);
  handOver(gameOf(gamedata.difficultyLevel, shop_), kTicketMs, 3000, [this] {
    ticket_.set(false);
    gui().scGraphic->isVisible = false;
    saveGamedata();
  });
}

void ShopRound::leaveShop() {
  if (leaving_) return;
  leaving_ = true;
  doorArmed_ = false;
  allDark();
  auto& g = gui();
  g.shopdoor->isVisible = false;
  if (g.shopdoorLit) g.shopdoorLit->isVisible = true;
  play(doorbell_, 3, vol);
  gamedata.shopCard[slot_] = 0;
  gamedata.levelComplete = true;
  saveGamedata();
  handOver("levelScreen", kDoorMs, 1000);
}

void ShopRound::tweetTouched() {
  tweetArmed_ = false;
  tweetCover_->isVisible = true;
  plaque_->isVisible = true;
  connecting_->isVisible = true;
  playFree(click_, vol);
  if (!probeAnswered_) {
    tweetWaiting_ = true;
    return;
  }
  sendTweet();
}

void ShopRound::sendTweet() {
  if (!online_) {
    message(noInternet_, true);
    return;
  }
  auto& kit = app().posting();
  kit.setup(settings::twitterKey, settings::twitterSecret, settings::twitterUrl);
  auto picture = app().files().path(eng::Dir::documents, "palvironadvert.png");
  post_ = kit.post(kTweet, picture ? picture->string() : std::string(),
                   [this](eng::PostResult r) { tweetAnswered(r); });
  postTimeout_ = timers.after(kPostTimeoutMs, [this] {
    post_.cancel();
    tweetAnswered(eng::PostResult::failure);
  });
}

void ShopRound::tweetAnswered(eng::PostResult r) {
  postTimeout_.cancel();
  if (r != eng::PostResult::success) {
    message(signIn_, true);
    return;
  }
  playFree(register_, vol);
  message(thanks_, false);
  giveReward();
}

// Shows one message on the plaque in place of "connecting"; 3000 ms later the plaque goes, and
// with `rearm` the tweet is offered again.
void ShopRound::message(const eng::Ref<eng::Text>& text, bool rearm) {
  connecting_->isVisible = false;
  text->isVisible = true;
  timers.after(kMessageMs, [this, text, rearm] {
    plaque_->isVisible = false;
    text->isVisible = false;
    if (!rearm) return;
    tweetCover_->isVisible = false;
    tweetArmed_ = true;
  });
}

void ShopRound::giveReward() {
  const Reward r = tweetReward(counts());
  if (r == Reward::none) return;
  auto& g = gui();
  if (r == Reward::life) {
    core::awardToken(gamedata.lives[slot_], core::Token::life);
    const int n = gamedata.lives[slot_];
    gamedata.inPlay = true;
    saveGamedata();
    auto heart = g.livesHeart[n];
    heart->alpha = 0;
    heart->isVisible = true;
    tweens.to(heart, {.time = kLifeFadeMs, .alpha = 1}, [this] { checkCash(); });
    return;
  }
  core::awardToken(gamedata.clue[slot_], core::Token::clue);
  const int n = gamedata.clue[slot_];
  gamedata.inPlay = true;
  saveGamedata();
  auto token = g.clueToken[n];
  const double x = token->x, y = token->y;
  token->x = w_ / 2;
  token->y = h_ - 370;
  token->alpha = 0;
  token->isVisible = true;
  tweens.to(token, {.time = kClueFlyMs, .x = x, .y = y, .alpha = 1});
}

void ShopRound::marqueeStep() {
  gui().infoText->setText(marqueeWindow(marquee_, marqueeAt_));
  marqueeAt_ = nextMarqueePosition(marqueeAt_);
}

std::vector<std::string> ShopRound::playMoves(bool win) {
  if (dimmed() || leaving_ || buying_) return {};
  if (!doorArmed_) return {};
  if (!win) return {"shopdoor"};
  for (auto* b : {&ticket_, &life_, &pass_})
    if (b->armed) return {b->lit->name};
  return {"shopdoor"};
}

}  // namespace
}  // namespace shop

ENG_REGISTER_SCENE("shopRound", shop::ShopRound);
