/*
 * Runs the options widget: a pop-out with settings, help and about zones, a panel with quit,
 * restart and volume, and the plaques and pages these lead to. build makes the widget's own
 * objects once, nearly all hidden, and the other methods show, hide, restack, retext and move
 * them. A press on the shared GUI's widget starts the flow; popOut_, panelOut_ and pageOpen_
 * record how far it has gone, and the hooks let the owner block and free the pyramid meanwhile.
 * build must run first, because the others use the objects it makes, and release takes the
 * widget's listener off again.
 */
#include "board/optionsWidget.h"

#include <algorithm>

#include "build_settings.h"
#include "core/gui/GUI.h"
#include "engine/app.h"

namespace board {

namespace {
constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};
constexpr eng::Color helpColour{0, 0.2f, 0.2f, 1};
}  // namespace

// The order matters: build pairs entry i with mark and zone i and numbers it i + 2, and openTopic
// subtracts the 2 again. The loop in build runs over exactly eight entries, so adding or removing
// a topic also means changing that loop and its dx and dy tables.
const std::vector<std::pair<std::string, std::string>>& OptionsWidget::topics() {
  static const std::vector<std::pair<std::string, std::string>> list{
      {"SAVING THE GAME",
       "THIS GAME SAVES AUTOMATICALLY AS YOU PLAY SO THERE IS NO NEED FOR A SAVE OPTION. YOU CAN QUIT THE GAME USING "
       "YOUR DEVICE'S BUTTONS OR USING THE EXIT BUTTON FOUND IN THE GAME OPTIONS WIDGET, EITHER WAY THE GAME CONTINUES "
       "WHERE YOU LEFT OFF. TIP: IF YOU ARE NOT HAPPY WITH YOUR PROGRESS AND WANT TO QUICKLY START AGAIN THEN THERE IS "
       "A RESTART BUTTON IN THE GAME OPTIONS WIDGET."},
      {"SINGLE PLAYER",
       "SINGLE PLAYER IS THE ONLY WAY TO UNLOCK PYRAMIDS. THE AIM OF THE GAME IS TO CONQUER ALL THREE. ONCE YOU HAVE "
       "COMPLETED A PYRAMID THEN THE NEXT ONE BECOMES UNLOCKED AND YOUR LIVES, PASSES AND OTHER TOKENS ARE TAKEN WITH "
       "YOU TO THE NEXT PYRAMID. TIP: IT HELPS TO TAKE A LOT OF LIVES & PASSES WITH YOU TO THE NEXT PYRAMID SO YOU "
       "MIGHT WANT TO REPLAY THE PREVIOUS PYRAMID AGAIN."},
      {"MULTIPLAYER",
       "PLAYERS TAKE IT IN TURNS, YOU WILL KNOW WHO'S TURN IT IS BECAUSE A FINGER WILL BE POINTING TO THE PLAYERS "
       "NAME. YOU CAN SEE THE OTHER PLAYERS SCORES AND LIVES BY TAPPING ON THEIR NAMES, WAIT A FEW SECONDS AND IT WILL "
       "RETURN TO YOUR SCORE. YOU WILL ALWAYS PLAY THE AZTEC PYRAMID UNTIL A SINGLE PLAYER HAS BEAT IT. THE GAME IS "
       "OVER WHEN ALL PLAYERS HAVE LOST THEIR LIVES OR THE PYRAMID HAS BEEN CONQUERED. NOTE: IN THE INTEREST OF FAIR "
       "PLAY EVERYONE IS GIVEN THE SAME QUESTIONS & PUZZLES."},
      {"CONUNDRUM",
       "THE COMPUTER PICKS A RANDOM WORD AND JUMBLES UP THE LETTERS. YOU THEN HAVE TO FIGURE OUT WHAT THE ORIGINAL "
       "WORD WAS. DON'T PANIC! YOU CAN USE A CLUE TOKEN TO HELP YOU SOLVE IT, ALSO YOU HAVE PLENTY OF TIME IN THIS "
       "GAME. TIP: DON'T FORGET THAT YOU CAN USE A TIME TOKEN IF TIME IS RUNNING OUT, OR PASS IF YOU CAN'T WORK OUT "
       "THE WORD. YOU DON'T WANT TO LOSE A LIFE ON THIS GAME."},
      {"CATCHPHRASE",
       "THE COMPUTER PICKS AN EVERY DAY PHRASE AND TURNS IT INTO PICTURES. FOR EXAMPLE, THE PHRASE 'SITTING DUCK' "
       "WILL BE DEPICTED AS A DUCK SITTING ON A STOOL. SOME ARE THAT SIMPLE, SOME ARE MORE ELUSIVE. TAKE YOUR TIME YOU "
       "HAVE PLENTY OF IT IN THIS GAME. TIP: DON'T FORGET TO USE THE EXTRA TIME, PASS OR CLUE TOKENS IF YOU ARE "
       "STRUGGLING!"},
      {"PRIZE WHEEL",
       "THIS IS A GAME OF SKILL. PRESS & HOLD DOWN THE ROUND BUTTON, BOTTOM LEFT, TO STRETCH THE PLUNGER THEN RELEASE "
       "THE BUTTON TO LET IT FLY. THE LONGER YOU HOLD DOWN THE BUTTON THE FURTHER THE WHEEL SPINS, WITH A BIT OF "
       "PRACTICE YOU CAN CHOOSE YOUR OWN PRIZES! TIP: IF YOU TAP THE BUTTON OR HOLD IT DOWN ALL THE WAY TO THE BOTTOM "
       "THE COMPUTER PICKS A RANDOM PRIZE FOR YOU."},
      {"SHOPS",
       "THERE ARE 3 SHOPS IN EVERY PYRAMID WHERE YOU CAN SPEND YOUR HARD EARNED CASH. IF YOU DON'T HAVE ENOUGH MONEY "
       "TO BUY A LIFE OR A PASS THEN TRY YOUR LUCK WITH A GAMBLE. OR YOU CAN GET A LIFE FOR FREE BY TAPPING THE TWEET "
       "BUTTON. EACH SHOP HAS A DIFFERENT GAMBLE GAME EXCLUSIVE TO EACH PYRAMID. FOR EXAMPLE, YOU WILL ONLY FIND THE "
       "SLOT MACHINE IN VEGAS. TIP: YOUR CASH IS YOUR SCORE, IT'S A TRADE OFF BETWEEN GETTING A HIGH SCORE OR "
       "CONQUERING THE PYRAMID, CHOOSE WISELY."},
      {"OPEN THE BOX",
       "12 BOXES ARE RANDOMLY FILLED WITH PRIZES BEFORE THE GAME STARTS. FIRST YOU CHOOSE YOUR LUCKY BOX THEN PROCEED "
       "TO OPEN THE OTHERS. EACH TIME YOU OPEN A BOX THAT PRIZE IS DISCARDED, THE COMPUTER WILL THEN MAKE YOU AN OFFER "
       "FOR YOUR BOX. DO YOU ACCEPT THE OFFER OR DO YOU GET GREEDY AND TRY FOR MORE? TIP: GETTING RID OF THE LOW "
       "PRIZES VASTLY INCREASES THE OFFERS."},
  };
  return list;
}

const std::string& OptionsWidget::credits() {
  static const std::string text =
      "PALVIRON IS PRODUCED BY PALVIRON GAMES. CONCEPT, GRAPHICS AND PROGRAMMING BY PALVIRON GAMES. THANK YOU TO THE "
      "CONTRIBUTORS OF THE OPEN CLIP ART LIBRARY FOR ADDITIONAL GRAPHICS. THANK YOU TO THE STAFF OF OUR ENGINE'S MAKER "
      "FOR ALL THEIR HELP. QUESTIONS AND CATCHPHRASES SUPPLIED BY QUIZWRIGHTS LTD.";
  return text;
}

// Makes a round touch area that starts hidden and without a listener. It draws into scene_'s view,
// so scene_ must be set before the first call.
eng::Ref<eng::Circle> OptionsWidget::zone(double r, double x, double y, double alpha, const std::string& name) {
  return scene_->view().circle(
      {.x = x, .y = y, .alpha = alpha, .visible = false, .fill = {1, 1, 1, 1}, .radius = r, .name = name});
}

// Call it before any other method here. The listeners and timers it leads to hold this, so the
// widget has to live as long as they can fire.
void OptionsWidget::build(eng::Scene& scene, OptionsHooks hooks) {
  scene_ = &scene;
  hooks_ = std::move(hooks);
  eng::App& app = scene.app();
  const double w = app.contentWidth(), h = app.contentHeight();
  auto& view = scene.view();

  // The zones stand still while the pictures move, so their places match where the pictures come
  // to rest: the pop-out at (197, h - 200) and the panel at (246, h - 246). Changing a tween's
  // target in openPopout or openPanel means moving these too.
  settingsZone_ = zone(28, 146, h - 246, 0.04, "settingsZone");
  helpZone_ = zone(30, 206, h - 204, 0.01, "helpZone");
  aboutZone_ = zone(30, 244, h - 143, 0.01, "aboutZone");
  quitZone_ = zone(30, 141, h - 345, 0.01, "quitZone");
  restartZone_ = zone(30, 220, h - 318, 0.01, "restartZone");
  upZone_ = zone(40, 284, h - 266, 0.01, "volumeUp");
  downZone_ = zone(60, 344, h - 140, 0.01, "volumeDown");

  shade = view.rect({.w = 1425, .h = 1070, .x = w / 2, .y = h / 2, .alpha = 0.8, .visible = false,
                     .fill = {0.1f, 0.1f, 0.1f, 1}, .name = "shade"});

  // The quit and restart plaques share one picture and its yes and no zones, out of sight above.
  plaque_ = view.group({.x = 0, .y = -1400, .alpha = 0, .name = "optionsPlaque"});
  // The picture is centred on the screen inside the group, so group y = 0 shows it in the middle
  // and y = -1400 lifts it out of sight.
  plaque_->image("images/messagePlaque.jpg", {.w = 660, .h = 280, .x = w / 2, .y = h / 2});
  plaqueText_ = plaque_->text({.text = "", .x = w / 2, .y = h / 2 - 30, .w = 600, .h = 200, .size = 40,
                               .color = plaqueBlue, .name = "plaqueText"});
  // The answer zones belong to the view and not to the plaque's group, so they do not drop with
  // it. They lie where the picture's buttons end up once the group reaches y = 0.
  yes_ = view.roundedRect({.w = 122, .h = 54, .x = w / 2 - 139, .y = h / 2 + 74, .alpha = 0.01, .visible = false,
                           .radius = 6, .name = "plaqueYes"});
  no_ = view.roundedRect({.w = 123, .h = 54, .x = w / 2 + 129, .y = h / 2 + 74, .alpha = 0.01, .visible = false,
                          .radius = 6, .name = "plaqueNo"});

  helpPlaque_ = view.image("images/helpPlaque.jpg",
                           {.w = 660, .h = 632, .x = w / 2, .y = h / 2, .visible = false, .name = "helpPlaque"});
  title_ = view.text({.text = "TAP A BUTTON", .x = w / 2, .y = h / 2 - 170, .w = 400, .h = 200, .size = 40,
                      .color = helpColour, .visible = false, .name = "helpTitle"});
  // The marks alternate left and right of the centre. dy climbs by 60, the spacing of the titles:
  // the last is -168 + 7 * 60 = 252, and its title stands at -214 + 8 * 60 = 266.
  const double dx[8] = {-210, 180, -170, 154, -174, 186, -100, 180};
  const double dy[8] = {-168, -108, -48, 12, 72, 132, 192, 252};
  for (int i = 0; i < 8; ++i) {
    const int topic = i + 2;
    // The list's rows are counted from 1 at its first topic, so each title stands beside its own
    // mark and zone (the zone 14 units higher), and the last clears the close button.
    const int row = i + 1;
    listTitles_.push_back(view.text({.text = topics()[i].first, .x = w / 2, .y = h / 2 - 214 + 60.0 * row,
                                     .size = 30, .color = helpColour, .visible = false,
                                     .name = "topicTitle" + std::to_string(topic)}));
    marks_.push_back(view.image("images/greenbuttonon.png",
                                {.w = 60, .h = 60, .x = w / 2 + dx[i], .y = h / 2 + dy[i], .visible = false}));
    auto z = view.roundedRect({.w = 80, .h = 50, .x = w / 2 + dx[i], .y = h / 2 + dy[i], .alpha = 0.1,
                               .visible = false, .radius = 6, .name = "topic" + std::to_string(topic)});
    // The number is captured by value, since the loop variable is gone by the time a zone is
    // touched.
    z->onTouch([this, topic](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) openTopic(topic);
      return true;
    });
    topicZones_.push_back(z);
  }
  topicText_ = view.text({.text = "", .x = w / 2, .y = h / 2 + 100, .w = 580, .h = 600, .size = 26,
                          .color = helpColour, .visible = false, .name = "topicText"});
  creditsText_ = view.text({.text = credits(), .x = w / 2, .y = h / 2 + 100, .w = 580, .h = 600, .size = 30,
                            .color = helpColour, .visible = false, .name = "creditsText"});
  // The list and about close buttons share one spot, which works because only one of the two pages
  // is open at a time. Their visibility also serves as state: openTopic reads listClose_ to learn
  // whether the list is showing.
  listClose_ = view.image("images/closeButton.png",
                          {.w = 200, .h = 74, .x = w / 2, .y = h / 2 + 314, .visible = false, .name = "helpClose"});
  aboutClose_ = view.image("images/closeButton.png",
                           {.w = 200, .h = 74, .x = w / 2, .y = h / 2 + 314, .visible = false, .name = "aboutClose"});
  topicClose_ = view.image("images/closeButton.png",
                           {.w = 200, .h = 74, .x = w / 2, .y = h / 2 + 254, .visible = false, .name = "topicClose"});
  const struct {
    const char* picture;
    double w, x;
    const char* url;
    const char* name;
  } links[] = {{"images/facebookButton.png", 74, -220, settings::facebookUrl, "facebookLink"},
               {"images/websiteButton.png", 160, -90, settings::websiteUrl, "websiteLink"},
               {"images/emailButton.png", 160, 90, settings::supportEmail, "emailLink"},
               {"images/twitterButton.png", 74, 220, settings::twitterUrl, "twitterLink"}};
  for (const auto& l : links) {
    auto b = view.image(l.picture,
                        {.w = l.w, .h = 74, .x = w / 2 + l.x, .y = h / 2 + 236, .visible = false, .name = l.name});
    // Each listener owns a copy of its address, because the links table ends with build. With an
    // empty address a tap is taken but opens nothing.
    std::string url = l.url;
    b->onTouch([url](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && !url.empty()) eng::app().system().openUrl(url);
      return true;
    });
    links_.push_back(b);
  }

  // Touches.
  if (auto* gui = core::GUI(); gui && gui->optionsWidget) {
    auto widget = gui->optionsWidget;
    // The widget belongs to the shared GUI and not to this scene's view, so a listener left from
    // an earlier build could still be on it. Clearing first means one press calls press() once.
    widget->clearTouchListeners();
    widget->onTouch([this](const eng::TouchEvent& e) {
      // While a page is open the widget ignores presses, so the pop-out cannot come out over a
      // help or about page.
      if (e.phase == eng::Phase::began && enabled_ && !pageOpen_) press();
      return true;
    });
  }
  // The function is copied into the listener, so the temporaries passed below may end with their
  // statements. Acting on the ended phase makes one tap one call.
  auto onEnded = [](eng::Ref<eng::Circle> z, std::function<void()> fn) {
    z->onTouch([fn](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended) fn();
      return true;
    });
  };
  // One zone both opens and closes the panel, choosing by panelOut_ at the moment of the tap.
  // Closed this way, the panel shrinks back towards the bottom left corner.
  onEnded(settingsZone_, [this] { panelOut_ ? closePanel(0, eng::app().contentHeight()) : openPanel(); });
  onEnded(helpZone_, [this] { openHelp(); });
  onEnded(aboutZone_, [this] { openAbout(); });
  onEnded(quitZone_, [this] { openPlaque(false); });
  onEnded(restartZone_, [this] { openPlaque(true); });
  // The touch only records a direction, 1 or -1, and the update listener below does the work, so
  // the volume keeps moving while the finger rests.
  for (auto [z, dir] : {std::pair{upZone_, 1}, std::pair{downZone_, -1}}) {
    z->onTouch([this, dir](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began) holding_ = dir;
      if (e.phase == eng::Phase::ended || e.phase == eng::Phase::cancelled) holding_ = 0;
      return true;
    });
  }
  // Each update moves the volume by 0.01, so the way from 0.1 to 1 takes about 90 updates whatever
  // time they span. The min and max catch the last partial step: 0.995 becomes 1 and not 1.005.
  // Holding down stops at 0.1, so this control does not mute the game.
  scene.listeners.add(app.onUpdate([this](double) {
    if (holding_ == 0) return;
    auto& audio = eng::app().audio();
    double v = audio.volume();
    if (holding_ > 0 && v < 1) v = std::min(1.0, v + 0.01);
    if (holding_ < 0 && v > 0.1) v = std::max(0.1, v - 0.01);
    audio.setVolume(v);
  }));
  yes_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::ended) return true;
    // Both zones go before the hook runs, so a second tap cannot answer the plaque again.
    yes_->isVisible = no_->isVisible = false;
    if (restartPlaque_) {
      // The pop-out and the panel live in the shared GUI and would keep their open places after a
      // restart. They are put straight to the places where closePopout(false) and closePanel(0, h)
      // would have sent them, without a tween.
      if (auto* gui = core::GUI()) {
        if (gui->gameOptions) gui->gameOptions->alpha = 0, gui->gameOptions->x = 0,
                                                    gui->gameOptions->y = eng::app().contentHeight();
        if (gui->widgetPopout) gui->widgetPopout->alpha = 0, gui->widgetPopout->x = -100,
                                                       gui->widgetPopout->y = eng::app().contentHeight() + 100;
      }
      if (hooks_.restart) hooks_.restart();
    } else if (hooks_.quit) {
      hooks_.quit();
    }
    return true;
  });
  no_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::ended) answerNo();
    return true;
  });
  listClose_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::ended && listClose_->isVisible) closeHelp();
    return true;
  });
  // For the 300 ms before the list returns neither close button is visible, and openTopic refuses
  // as well, so nothing on the page can be tapped twice. The topic's title stays until
  // showTopicList resets it.
  topicClose_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::ended || !topicClose_->isVisible) return true;
    if (hooks_.click) hooks_.click();
    topicText_->isVisible = false;
    topicClose_->isVisible = false;
    scene_->timers.after(300, [this] { showTopicList(true); });
    return true;
  });
  aboutClose_->onTouch([this](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::ended && aboutClose_->isVisible) closeAbout();
    return true;
  });
}

// The widget's listener holds this, so it must be off before this object goes away. Clearing
// holding_ also ends a volume change still under way.
void OptionsWidget::release() {
  holding_ = 0;
  if (auto* gui = core::GUI(); gui && gui->optionsWidget) gui->optionsWidget->clearTouchListeners();
}

// These zones are switched by visibility alone; their listeners stay attached from build on. Null
// references are skipped.
void OptionsWidget::showZones(const std::vector<eng::Ref<eng::Circle>>& zones, bool on) {
  for (auto& z : zones)
    if (z) z->isVisible = on;
}

// busy_ stays set while the pop-out is out. It is cleared half a second after a plain close, or at
// once when a help or about page takes over.
void OptionsWidget::press() {
  if (hooks_.pyramidTaps) hooks_.pyramidTaps(false);
  busy_ = true;
  if (!popOut_) openPopout();
  else closePopout(false);
}

// The tween bounces for 2000 ms, but popOut_ turns true after 500, and only from then on does a
// press count as a close. The zones are live from the start.
void OptionsWidget::openPopout() {
  auto* gui = core::GUI();
  const double h = scene_->app().contentHeight();
  if (gui && gui->widgetPopout) {
    gui->widgetPopout->isVisible = true;
    scene_->tweens.to(gui->widgetPopout, {.time = 2000, .x = 197, .y = h - 200, .alpha = 1, .ease = eng::Ease::outBounce});
  }
  scene_->timers.after(500, [this] {
    if (hooks_.hold) hooks_.hold(6);
    popOut_ = true;
  });
  showZones({settingsZone_, helpZone_, aboutZone_}, true);
}

// forPage tells whether a page follows. If so, the timer only clears popOut_ and leaves the
// pyramid blocked, since closeHelp or closeAbout will free it later; otherwise the pyramid is
// freed here.
void OptionsWidget::closePopout(bool forPage) {
  if (hooks_.click) hooks_.click();
  auto* gui = core::GUI();
  const double h = scene_->app().contentHeight();
  if (gui && gui->widgetPopout)
    scene_->tweens.to(gui->widgetPopout, {.time = 2000, .x = -100, .y = h + 100, .alpha = 0, .ease = eng::Ease::outBounce});
  scene_->timers.after(500, [this, forPage] {
    popOut_ = false;
    if (forPage) return;
    // pageOpen_ is read when the timer fires and not when the close began, so a page opened in
    // between keeps the pyramid blocked.
    if (!pageOpen_) busy_ = false;
    if (hooks_.pyramidTaps && !pageOpen_) hooks_.pyramidTaps(true);
  });
  // An open panel cannot stay behind without its pop-out. For a page it is sent further out, to
  // (-200, h + 200), than for a plain close.
  if (panelOut_) {
    if (forPage) closePanel(-200, h + 200);
    else closePanel(0, h);
  }
  showZones({settingsZone_, helpZone_, aboutZone_}, false);
}

// Like the pop-out, the panel counts as out after 500 ms although its tween runs for 2000. The
// alpha of 0.2 passed to firstTickAlpha lasts until closePanel passes hooks_.tickAlpha.
void OptionsWidget::openPanel() {
  auto* gui = core::GUI();
  const double h = scene_->app().contentHeight();
  if (gui && gui->gameOptions) {
    gui->gameOptions->isVisible = true;
    scene_->tweens.to(gui->gameOptions, {.time = 2000, .x = 246, .y = h - 246, .alpha = 1, .ease = eng::Ease::outBounce});
  }
  scene_->timers.after(500, [this] {
    if (hooks_.hold) hooks_.hold(7);
    panelOut_ = true;
  });
  showZones({quitZone_, restartZone_, upZone_, downZone_}, true);
  if (hooks_.hasTicks && hooks_.firstTickAlpha) hooks_.firstTickAlpha(0.2);
}

void OptionsWidget::closePanel(double toX, double toY) {
  if (hooks_.click) hooks_.click();
  if (auto* gui = core::GUI(); gui && gui->gameOptions)
    scene_->tweens.to(gui->gameOptions, {.time = 2000, .x = toX, .y = toY, .alpha = 0, .ease = eng::Ease::outBounce});
  scene_->timers.after(500, [this] { panelOut_ = false; });
  showZones({quitZone_, restartZone_, upZone_, downZone_}, false);
  // The volume zones have just been hidden, so a finger still on one may never report its end
  // here. Without this line the update listener would go on changing the volume.
  holding_ = 0;
  if (hooks_.hasTicks && hooks_.firstTickAlpha) hooks_.firstTickAlpha(hooks_.tickAlpha);
}

// Serves both questions: the flag kept in restartPlaque_ is what yes_ later reads to pick the
// restart or the quit hook, so it must be set on each opening.
void OptionsWidget::openPlaque(bool restart) {
  restartPlaque_ = restart;
  if (restart && hooks_.removeMapFinger) hooks_.removeMapFinger();
  const double h = scene_->app().contentHeight();
  shade->isVisible = true;
  shade->alpha = 0.8;
  // The order of these calls is the stacking order. The shade has to go first, or it would cover
  // the plaque and its answer zones.
  shade->toFront();
  plaque_->toFront();
  yes_->toFront();
  no_->toFront();
  // With these two hidden, a tap cannot open a second plaque while the first waits for its answer.
  quitZone_->isVisible = restartZone_->isVisible = false;
  yes_->isVisible = no_->isVisible = true;
  if (hooks_.pyramidTaps) hooks_.pyramidTaps(false);
  if (hooks_.click) hooks_.click();
  plaqueText_->setText(restart ? "QUIT AND QUICKLY RESTART THE GAME?" : "PROGRESS WILL BE SAVED. QUIT THE APP?");
  plaqueText_->setSize(restart ? 42 : 40);
  // Starts the drop exactly one screen height up, wherever the last tween left the group, so the
  // picture's centre travels from -h / 2 to h / 2.
  plaque_->y = -h;
  scene_->tweens.to(plaque_, {.time = 1000, .y = 0, .alpha = 1, .ease = eng::Ease::outBounce});
  scene_->timers.after(1100, [this] { showZones({upZone_, downZone_}, false); });
}

// Undoes openPlaque: the panel is still out beneath the shade, so its four zones come back, and
// the plaque returns to its parking place at y = -1400.
void OptionsWidget::answerNo() {
  if (hooks_.click) hooks_.click();
  shade->isVisible = false;
  showZones({quitZone_, restartZone_, upZone_, downZone_}, true);
  yes_->isVisible = no_->isVisible = false;
  scene_->tweens.to(plaque_, {.time = 1000, .y = -1400, .alpha = 0});
  // The pop-out and the panel stay out: the pyramid answers once the widget has been closed.
  scene_->timers.after(500, [this] {
    if (hooks_.pyramidTaps) hooks_.pyramidTaps(true);
  });
}

// closePopout(true) clears away the pop-out and any open panel first, and leaves it to closeHelp
// to free the pyramid. From then on pageOpen_ keeps the widget from reacting, so busy_ can be
// dropped.
void OptionsWidget::openHelp() {
  closePopout(true);
  pageOpen_ = true;
  busy_ = false;
  if (hooks_.pyramidTaps) hooks_.pyramidTaps(false);
  shade->isVisible = true;
  shade->alpha = 0.8;
  // Raised from back to front: shade, plaque, then the texts, marks and zones that must lie on it.
  // Anything new on this page needs its own toFront after helpPlaque_, or the plaque hides it.
  shade->toFront();
  helpPlaque_->toFront();
  helpPlaque_->isVisible = true;
  title_->toFront();
  for (auto& t : listTitles_) t->toFront();
  for (auto& m : marks_) m->toFront();
  for (auto& z : topicZones_) z->toFront();
  topicText_->toFront();
  listClose_->toFront();
  topicClose_->toFront();
  showTopicList(true);
}

// Sets the heading each time, because openTopic and openAbout write their own text into the same
// title_.
void OptionsWidget::showTopicList(bool on) {
  title_->setText("TAP A BUTTON");
  title_->isVisible = on;
  listClose_->isVisible = on;
  for (auto& t : listTitles_) t->isVisible = on;
  for (auto& m : marks_) m->isVisible = on;
  for (auto& z : topicZones_) z->isVisible = on;
}

// Topics run from 2 to 9, so topic 5 reads entry 3, the CONUNDRUM page. The visible close button
// proves that the list is showing, which stops a second zone from opening over a topic.
void OptionsWidget::openTopic(int topic) {
  if (!pageOpen_ || !listClose_->isVisible) return;
  if (hooks_.click) hooks_.click();
  listClose_->isVisible = false;
  topicClose_->isVisible = true;
  // The list is hidden piece by piece and not through showTopicList(false), since that would hide
  // title_ too, which now carries the topic's name.
  for (auto& t : listTitles_) t->isVisible = false;
  for (auto& m : marks_) m->isVisible = false;
  for (auto& z : topicZones_) z->isVisible = false;
  title_->setText(topics()[topic - 2].first);
  topicText_->setText(topics()[topic - 2].second);
  topicText_->isVisible = true;
}

// Clears the topic's text and button along with the list, so the page ends up hidden whichever of
// the two was showing. The widget answers again at once, the pyramid 500 ms later.
void OptionsWidget::closeHelp() {
  if (hooks_.click) hooks_.click();
  shade->isVisible = false;
  helpPlaque_->isVisible = false;
  showTopicList(false);
  topicClose_->isVisible = false;
  topicText_->isVisible = false;
  pageOpen_ = false;
  scene_->timers.after(500, [this] {
    if (hooks_.pyramidTaps) hooks_.pyramidTaps(true);
  });
}

// Borrows the help page's plaque and title_, so the two pages cannot be shown together. The
// heading written here stays in title_ until showTopicList replaces it.
void OptionsWidget::openAbout() {
  closePopout(true);
  pageOpen_ = true;
  busy_ = false;
  if (hooks_.pyramidTaps) hooks_.pyramidTaps(false);
  shade->isVisible = true;
  shade->alpha = 0.8;
  shade->toFront();
  helpPlaque_->toFront();
  helpPlaque_->isVisible = true;
  title_->toFront();
  title_->setText("ABOUT THIS GAME");
  title_->isVisible = true;
  creditsText_->toFront();
  creditsText_->isVisible = true;
  aboutClose_->toFront();
  aboutClose_->isVisible = true;
  for (auto& l : links_) {
    l->toFront();
    l->isVisible = true;
  }
}

// Hides what openAbout showed, including the borrowed plaque and title. The pyramid gets its taps
// back after 1000 ms, twice the wait of closeHelp.
void OptionsWidget::closeAbout() {
  if (hooks_.click) hooks_.click();
  shade->isVisible = false;
  helpPlaque_->isVisible = false;
  title_->isVisible = false;
  creditsText_->isVisible = false;
  aboutClose_->isVisible = false;
  for (auto& l : links_) l->isVisible = false;
  pageOpen_ = false;
  scene_->timers.after(1000, [this] {
    if (hooks_.pyramidTaps) hooks_.pyramidTaps(true);
  });
}

}  // namespace board
