// `GUI`: the shared display group. The heads-up display every scene shows (money, rate and its
// bar, lives, passes, clues, extra-time tokens, the round clock, the two button places in the
// bottom corners, the status line, the frame) and the artwork of one pyramid that the board, the
// rounds, the shop and the side games take from it instead of building their own.
//
// The group is built in one go on its first load, for the pyramid the saved `gamedata` names,
// with nearly every piece hidden. It lies on the app's stage, outside every scene's view, so it
// survives scene changes and carries its state from one scene to the next; scenes show, hide,
// move, fade and retext its pieces. It lives until `guiTeardown`, after which the next load builds
// afresh. A field whose piece the pyramid does not build stays empty for the group's life.
#pragma once
#include <functional>
#include <string>

#include "core/gui/layout.h"
#include "core/gui/pieces.h"
#include "core/tokens.h"
#include "engine/display/image.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/tween.h"

namespace core {

// Colours of the display's texts and covers.
inline constexpr eng::Color hudGreen{0, 0.35f, 0.25f, 1};
inline constexpr eng::Color coverGrey{0.3f, 0.3f, 0.3f, 0.6f};

class GUIGroup {
 public:
  using Image = eng::Ref<eng::Image>;
  using Text = eng::Ref<eng::Text>;
  using Zone = eng::Ref<eng::Rect>;
  using Group = eng::Ref<eng::Group>;

  // The whole group, on the stage.
  Group group;
  // Fixed for the group's life.
  int buildDifficulty = AZTEC;
  GuiLayout layout;

  // Heads-up display.
  Image backDrop;
  Text infoText, scGraphic, perSecText;
  eng::Ref<eng::RoundedRect> perSecBar;
  Group plaqueGroup;
  Image perSecPlaque;
  Text plaqueText;
  // One piece for each count up to the token's cap.
  Pieces<eng::Image, 0, kLivesCap> livesHeart;
  Pieces<eng::Image, 0, kPassCap> passToken;
  Pieces<eng::Image, 1, kClueCap> clueToken;
  Pieces<eng::Image, 1, kTimeCap> timeToken;
  Zone passButton, clueButton, timeButton;
  Image cluesLocked, timeLocked;
  Pieces<eng::Image, 1, 61> clocks;  // clocks[i] shows 61 - i seconds
  Image stoneWheel, stoneWheel2;
  Image treasureScroll1, treasureScroll2, rouletteWheel;
  Pieces<eng::Text, 1, 4> name;
  Pieces<eng::RoundedRect, 1, 4> plaque;
  Image trophy;

  // Button-place pieces: the left place (93, h-97) and the right place (w-94, h-98).
  Image optionsWidget, playButton, playButtonLit, menuButton, menuButtonLit, waitButton, shopdoor, shopdoorLit,
      spinButton, spinButton1, betButton, betButtonLit, stopButton, stopButtonLit, cashWheel;
  Pieces<eng::Image, 1, 5> multiply;
  Image resetButton, resetButtonGreen, backButton, skillOuter, skillOuter2, skillOuter3, skillInner;
  Image M1X, M2X, M3X, M4X;
  Image lowButton, lowlightButton;
  Image statsButton, statsButtonLit, worldSButton, worldSButtonLit, quickButton, quickButtonLit, rateusButton,
      highButton, highlightButton, spinWheel;

  // The board, as one group placed and scaled as a whole.
  Group backDropGroup;
  Image levelbackDrop, tiki, tikiLit, levelCompletePlaque;
  PieceList<eng::Image> tickGraphic, roundGraphic;
  Image sensusOverlay1, sensusOverlay2, gambitOverlay1, gambitOverlay2;
  Image shopGraphic, shopGraphic2, shopGraphic3;

  // Island and the board's options widget.
  Image island, mapTarget, gameOptions, widgetPopout;

  // Question round: answer panels, tints, betting controls, cash ladder, prize wheel.
  Image button1, button2, button3, button4, button5;
  Image button1Red, button1Green, button2Red, button2Green, button3Red, button3Green, button4Red, button4Green;
  Image minusButton1, plusButton1, minusButton2, plusButton2, minusButton3, plusButton3, minusButton4, plusButton4;
  Image millPlaque1, millPlaque2, millPlaque3, millPlaque4;
  Image cashSlider, cashSlider2, cashbackground;
  Image wheel, wheelBase, wheelBaseLegs, pointer, forceMeter, forceBar;

  // Shop and side games.
  Image shop, wallLeft, wallRight;
  Image reel1, reel2, reel3, slotBackground;
  Image pacMarkBackground, LRDirect, UDDirect;
  Image monkeyRight, monkeyLeft, monkeyUpLeft, monkeyUpRight, SmonkeyLeft, SmonkeyRight, grass;
  Image riverBackdrop, topBank, bottomBank;
  Pieces<eng::Image, 1, 8> splash;
  Image log1, log2, log3, log4;
  Pieces<eng::Image, 1, 8> turtle1, turtle2, turtle3, turtle4;
  Image frog, frog2, frog3, foliage, foliage2;
  // Heights of the river's four lanes, lowest first (AZTEC only).
  double logPos1 = 0, logPos2 = 0, logPos3 = 0, logPos4 = 0;

  // The number a bet button carries: `minusButtonK` 2k - 1, `plusButtonK` 2k; 0 for any other piece.
  int valueOf(const eng::DisplayObject* piece) const;

  // Whole-group operations.
  void show();
  void hide();
  void toBack();   // below every scene's view
  void toFront();  // above the scene's view

  // The rate plaque's flight when the rate bar fills: up 100, raised to the top of the group, onto
  // the rate figure at offset (-66, 16), then hidden for the group's life. Runs on the caller's
  // transitions, so the caller's clean-up stops it.
  void flyRatePlaque(eng::Tweens& tweens, std::function<void()> done = {});

  // The full clock: every face hidden but `clocks[1]`, shown. Rounds leave the clock so.
  void showFullClock();

  // Empties every field and removes the group, with all its pieces, from the display.
  void cleanUP();

 private:
  friend GUIGroup& loadGUI();
  GUIGroup();
  void build();
};

// The loaded group, or null while it is absent.
GUIGroup* GUI();
// Loads the module: the first load builds the group from the saved `gamedata`; later loads return
// the same group with its state, until `guiTeardown`. Every loader shows the whole group, so the
// load does that too.
GUIGroup& loadGUI();
// The release: `cleanUP`, then the module is dropped, so that the next load builds afresh.
void guiTeardown();

}  // namespace core
