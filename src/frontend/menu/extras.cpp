// The menu's help topics, the about page and its links, the statistics panel of the selected
// slot, the volume controls and the quit button.
#include "build_settings.h"
#include "core/Stats.h"
#include "core/device.h"
#include "frontend/common.h"
#include "frontend/menu/menu.h"

namespace frontend {

namespace {
constexpr double kTopicRow[5] = {0, -60, 35, 130, 225};

const char* const kHelp[5] = {
    "",
    "ONLY SINGLE PLAYER GAMES CAN UNLOCK THE 3 DIFFERENT PYRAMIDS. THE AIM OF THE GAME IS TO CONQUER ALL THREE. "
    "ONCE YOU HAVE COMPLETED A PYRAMID THE NEXT ONE BECOMES UNLOCKED INCLUDING SIDE GAMES, THE PYRAMIDS ALSO BECOME "
    "UNLOCKED FOR MULTI PLAYER MODE.  LIVES, PASSES, EXTRA TIME AND CLUE TOKENS ROLL OVER TO THE NEXT PYRAMID. "
    "REPLAYING A PREVIOUS PYRAMID IS ALWAYS A GOOD IDEA BECAUSE THE MORE TOKENS YOU HAVE THE EASIER IT IS TO BEAT "
    "THE NEXT ONE.",
    "SELECT & DESELECT PLAYERS BY TAPPING THEIR NAMES IN THE MAIN MENU SCREEN. ONCE YOU'VE CHOSEN THE PLAYERS PICK A "
    "DIFFICULTY LEVEL THAT EVERYONE IS HAPPY WITH  THEN TAP ON THE PLAY BUTTON. ALSO, UNTIL PYRAMIDS ARE UNLOCKED YOU "
    "WILL ALWAYS PLAY THE AZTEC PYRAMID, BUT AT THE DIFFICULTY LEVEL YOU CHOOSE. IN THE INTEREST OF FAIR PLAY "
    "EVERYONE IS ASKED THE SAME QUESTIONS.",
    "THIS GAME SAVES AUTOMATICALLY AS YOU PLAY SO THERE'S NO NEED FOR A SAVE OPTION. YOU CAN QUIT THE GAME AT ANY "
    "TIME AND IT WILL ALWAYS RETURN TO WHERE YOU LEFT OFF.  USE YOUR DEVICE'S BUTTONS TO QUIT OR THE QUIT BUTTON IN "
    "THE OPTIONS WIDGET. TIP: IF YOU'RE NOT HAPPY WITH YOUR PROGRESS & WANT TO QUICKLY START AGAIN THERE'S A "
    "RESTART BUTTON IN THE GAME OPTIONS WIDGET WHICH YOU WILL FIND IN EVERY PYRAMID SCREEN.",
    "A COMBINATION OF SKILL, PUZZLE SOLVING, KNOWLEDGE AND SHEER LUCK IS THE ONLY WAY TO BEAT PALVIRON, JUST LIKE "
    "ANY GAME SHOW ON TV.  USING PASSES, EXTRA TIME AND CLUES AT THE RIGHT TIMES AND IN THE RIGHT GAMES IS ALSO "
    "ESSENTIAL IF YOU WANT TO CONQUER ANY OF THE PYRAMIDS. IN THE PYRAMID SCREEN TAP ON THE OPTIONS COG TO LEARN HOW "
    "TO PLAY THE GAMES."};

const char* const kCredits =
    "PALVIRON\n\nGAME CONCEPT, PROGRAMMING AND GRAPHICS BY TAMBERLIN. MUSIC AND SOUND EFFECTS COMPOSED ON OUR OWN "
    "SYNTHESISER, ADDITIONAL GRAPHICS DRAWN BY OUR OWN PICTURE GENERATOR. QUESTIONS AND CATCHPHRASES SUPPLIED BY "
    "VELLMOOR.\n\nLIKE US ON FACEBOOK, VISIT OUR WEBSITE, SEND US A MESSAGE OR VISIT US ON TWITTER.";

// The panel is 630 high and placed by its centre, so at -500 its lower edge is at -185, out of
// sight above the screen.
constexpr double kStatsRestY = -500;
}  // namespace

void Menu::buildHelp() {
  helpPage_ = view().group({.y = 1070, .name = "helpPage"});
  auto& P = *helpPage_;
  P.image("images/helpMenu.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2});
  for (int t = 1; t <= 4; ++t) {
    // The home rows are kept because the plaques move: topicTapped() slides them away and
    // topicBack() and openHelp() need the way back.
    topicRowY_[t] = h_ / 2 + kTopicRow[t];
    topicPlaque_[t] = P.image("images/topicPlaque" + std::to_string(t) + ".png",
                              {.w = 552, .h = 85, .x = w_ / 2, .y = topicRowY_[t], .name = "topicPlaque" + std::to_string(t)});
  }
  // The fifth plaque is the way back from a topic. It lies on row four, above plaque 4, and is
  // shown only while a topic is open.
  topicPlaque_[5] = P.image("images/topicPlaque5.png", {.w = 552, .h = 85, .x = w_ / 2, .y = topicRowY_[4],
                                                        .visible = false, .name = "topicPlaque5"});
  for (int t = 1; t <= 4; ++t)
    topicText_[t] = P.text({.text = kHelp[t], .x = w_ / 2, .y = h_ / 2 + 40, .w = t == 4 ? 760.0 : 770.0, .h = 400,
                            .size = 26, .visible = false, .name = "topicText" + std::to_string(t)});
  for (int t = 1; t <= 4; ++t)
    zone(topicZone_[t], P, 520, 62, w_ / 2, topicRowY_[t], "topicZone" + std::to_string(t), eng::Phase::ended,
         [this, t] { topicTapped(t); });
  // Shares its place with topic zone 4. topicTapped() and topicBack() swap the two, so that a tap
  // on this row means either topic four or back.
  zone(topicZone_[5], P, 520, 62, w_ / 2, topicRowY_[4], "backZone", eng::Phase::ended, [this] { topicBack(); });
  for (int t = 1; t <= 5; ++t) topicZone_[t].show(false);
}

void Menu::openHelp() {
  helpOpen_ = false;
  closePages();
  helpOpen_ = true;
  // With helpOpen_ down, closePages() has skipped the help page, so a topic that was still open is
  // put away here.
  topicPlaque_[5]->isVisible = false;
  topicZone_[5].show(false);
  topicZone_[5].arm(false);
  for (int t = 1; t <= 4; ++t) topicText_[t]->isVisible = false;
  clickCh2();
  gamedata.wsPlay = 0;
  rightColumnHome();
  for (int t = 1; t <= 4; ++t) {
    topicZone_[t].show(true);
    topicZone_[t].arm(true);
    // Set directly, without a slide, since the page itself is about to slide in.
    topicPlaque_[t]->y = topicRowY_[t];
  }
  slide(helpPage_, std::nullopt, 0);
  helpLamp_.lit(true);
}

// Plaques 1 to 3 gather on row four beneath plaque 5, which leaves the middle of the page free for
// the text. Plaque 4 is already there and need not move.
void Menu::topicTapped(int topic) {
  for (int t = 1; t <= 4; ++t) topicZone_[t].arm(false);
  topicZone_[5].show(true);
  topicZone_[5].arm(true);
  clickCh2();
  for (int t = 1; t <= 3; ++t) slide(topicPlaque_[t], std::nullopt, topicRowY_[4]);
  topicPlaque_[5]->isVisible = true;
  topicText_[topic]->isVisible = true;
}

void Menu::topicBack() {
  for (int t = 1; t <= 4; ++t) topicText_[t]->isVisible = false;
  for (int t = 1; t <= 3; ++t) slide(topicPlaque_[t], std::nullopt, topicRowY_[t]);
  topicPlaque_[5]->isVisible = false;
  clickCh2();
  for (int t = 1; t <= 4; ++t) topicZone_[t].arm(true);
  topicZone_[5].arm(false);
  topicZone_[5].show(false);
}

void Menu::buildAbout() {
  aboutPage_ = view().group({.x = -1500, .name = "aboutPage"});
  auto& P = *aboutPage_;
  P.image("images/helpMenu.png", {.w = 1425, .h = 1070, .x = w_ / 2, .y = h_ / 2});
  P.text({.text = kCredits, .x = w_ / 2, .y = h_ / 2 + 40, .w = 760, .h = 400, .size = 26, .name = "credits"});
  const std::string mail = std::string(settings::supportEmail);
  struct Link {
    const char* file;
    double w, x;
    std::string url;
    const char* name;
  };
  // The address gets a "mailto:" prefix unless it starts with one; rfind() from position 0 tests
  // only the beginning of the string.
  const Link links[4] = {
      {"images/facebookButton.png", 74, -220, settings::facebookUrl, "fbButton"},
      {"images/websiteButton.png", 160, -90, settings::websiteUrl, "websiteButton"},
      {"images/emailButton.png", 160, 90, mail.rfind("mailto:", 0) == 0 ? mail : "mailto:" + mail, "emailButton"},
      {"images/twitterButton.png", 74, 220, settings::twitterUrl, "twitterButton"}};
  for (const Link& l : links) {
    auto b = P.image(l.file, {.w = l.w, .h = 74, .x = w_ / 2 + l.x, .y = h_ / 2 + 250, .name = l.name});
    // The url is copied into the handler because the links array ends with this function, long
    // before a tap.
    b->onTouch([this, url = l.url](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) app().system().openUrl(url);
      return true;
    });
  }
}

void Menu::openAbout() {
  aboutOpen_ = false;
  closePages();
  aboutOpen_ = true;
  clickCh2();
  gamedata.wsPlay = 0;
  // The names stay disarmed after this page closes, until openContestants() or typeOk() arms them.
  setNameZones(false);
  rightColumnHome();
  slide(aboutPage_, 0, std::nullopt);
  aboutLamp_.lit(true);
}

// The panel is a bare picture. The figures on it are shown by core::Stats once the picture has
// come to rest, see openStats().
void Menu::buildStats() {
  statsPanel_ = view().image("images/statsMenu.png", {.w = 1000, .h = 630, .x = w_ / 2, .y = kStatsRestY,
                                                      .name = "statsPanel"});
}

void Menu::openStats() {
  statsOpen_ = false;
  closePages();
  statsOpen_ = true;
  gamedata.wsPlay = 0;
  // The statistics zone opens the page only while this lamp is lit, so putting it out stops a
  // second opening. It is lit again by openContestants() or by a change of selection that leaves
  // one player.
  statsLamp_.lit(false);
  if (panelStandsDown()) panelUp();
  // These buttons would close the page in the middle of its entrance. They are armed again after
  // 3500 ms, well past the 1500 ms slide.
  for (Zone* z : {&mainZone_, &scoresZone_, &helpZone_, &aboutZone_, &bonusZone_}) z->arm(false);
  const int slot = highestFlaggedSlot();
  gamedata.currentlyPlaying = slot;
  // The slot's current figures are overwritten with its all-time ones and saved before core::Stats
  // is loaded. The slot is the highest selected one.
  for (int i = 1; i <= 12; ++i) players->Stats[slot][i] = players->AllTimeStats[slot][i];
  saveGamedata();
  savePlayers();
  core::Stats::load();
  playFree(clickSound_, vol);
  // closePages() leaves the panel at -1070, so it is put back first and each entrance has the same
  // length.
  statsPanel_->y = kStatsRestY;
  // The page may have been closed during the slide, which releases core::Stats, so both conditions
  // are tested before the figures are shown.
  slide(statsPanel_, std::nullopt, h_ / 2 + 150 - core::Stats::menuRaise(h_), 1500, eng::Ease::outBounce, [this] {
    if (statsOpen_ && core::Stats::loaded()) core::Stats::load().showStats();
  });
  timers.after(3500, [this] {
    for (Zone* z : {&mainZone_, &scoresZone_, &helpZone_, &aboutZone_, &bonusZone_}) z->arm(true);
  });
}

void Menu::buildVolume() {
  auto& R = *rightCol_;
  const double x = w_ - 150, y = h_ / 2 + 336;
  R.image("images/volumeButton.png", {.w = 252, .h = 130, .x = x, .y = y, .name = "volumeButton"});
  for (int i = 1; i <= 13; ++i)
    pips_[i] = R.image("images/volumePip.png", {.w = 8, .h = 15, .x = x - 48 + 8 * (i - 1), .y = y + 10,
                                                .name = "volPip" + std::to_string(i)});
  // Touches only set or clear the held flag; the volume itself moves in volumeFrame(). The flag is
  // taken by reference and must therefore be a member, not a local.
  auto hold = [this](Zone& z, bool& held) {
    z.arm(true);
    auto obj = z.rect;
    z.rect->onTouch([this, &held, obj](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began) {
        held = true;
        // The release comes here even when the finger has slid off the zone.
        app().input().setFocus(obj, e.id);
      } else if (e.phase == eng::Phase::ended || e.phase == eng::Phase::cancelled) {
        // A cancelled touch counts as a release too, otherwise the volume would go on running with
        // no finger down.
        held = false;
        app().input().setFocus({}, e.id);
      }
      return true;
    });
  };
  minusZone_.rect = R.rect({.w = 60, .h = 60, .x = x - 100, .y = y, .alpha = 0.01, .name = "volMinus"});
  plusZone_.rect = R.rect({.w = 60, .h = 60, .x = x + 100, .y = y, .alpha = 0.01, .name = "volPlus"});
  hold(minusZone_, minusHeld_);
  hold(plusZone_, plusHeld_);
}

void Menu::drawPips() {
  // Whole tens only: 75 hundredths light 7 pips, and so do 79.
  const int lit = volume_->hundredths() / 10;
  for (int i = 1; i <= 13; ++i) pips_[i]->isVisible = i <= lit;
}

// Runs on each frame and takes one step while a button is held. With both held, plus wins until
// the volume reaches its maximum. Nothing is sent to the audio when no step is due.
void Menu::volumeFrame() {
  int dir = 0;
  if (plusHeld_ && volume_->hundredths() < core::Volume::kMax) dir = +1;
  else if (minusHeld_ && volume_->hundredths() > core::Volume::kMin) dir = -1;
  if (dir == 0) return;
  app().audio().setVolume(volume_->step(dir));
  drawPips();
}

void Menu::exitTouched() {
  // Where there is a device object its quit opener is used, so the button and the device share one
  // dialog; the menu's own quit_ serves otherwise.
  if (core::device()) core::device()->quitOpener().press();
  else quit_.press();
}

}  // namespace frontend
