// The shop's pure rules: which shop a level opens, what it sells and for how much, the game its
// ticket leads to, what the counter shows, the top-up of a lone player in slot 1, the tweet's offer
// and reward, and the marquee's scrolling window.
#pragma once
#include <string>

#include "core/tables/rows.h"
#include "core/tokens.h"

namespace shop {

// The shop number 1..3 of a shop level (AZTEC and EGYPT 5, 9, 12; VEGAS 5, 10, 13); 0 otherwise.
int shopNumber(int difficultyLevel, int level);
// The level at which a pyramid opens shop 1..3 (the price tags are drawn for it).
int shopLevel(int difficultyLevel, int shop);

struct Prices {
  core::Money life = 0, pass = 0, ticket = 0;
};
// The same in every pyramid; the third shop's ticket is the cheapest.
Prices pricesOf(int shop);

// The scene the ticket of a shop opens.
std::string gameOf(int difficultyLevel, int shop);

struct Picture {
  std::string path;
  double w = 0, h = 0;
};
// The game's picture on the counter.
Picture counterPicture(int difficultyLevel, int shop);

struct Offset {
  double x = 0, y = 0;
};
// Places on the counter, as offsets from the centre of the shop picture.
struct CounterLayout {
  Offset game, lifeTag, lifeButton, passTag, passButton, ticketTag, ticketButton, tweet, orSign;
};
CounterLayout counterLayout(int difficultyLevel);

// The slot's counts as the shop sees them.
struct Counts {
  int lives = 0, Pass = 0, clue = 0, timeRewind = 0;
};

// A game started by one player, played in slot 1, is topped up on every shop entry.
bool topsUp(int slot, int startingPlayers);
Counts toppedUp(const Counts& c);

// What may still be bought on this visit: the turn's stock, less what a full count cannot take.
struct Stock {
  bool life = false, pass = false, ticket = false;
};
Stock visitStock(bool shopLife, bool shopPass, bool shopCard, const Counts& c);

// `checkCash`: the buttons that show lit and answer, for the money after every purchase made.
Stock checkCash(const Stock& stock, const Counts& c, core::Money money, const Prices& p);

// The tweet: offered in a game of one starting player while a life or a clue can still be given;
// the reward is decided on the counts when the post succeeds.
enum class Reward { none, life, clue };
Reward tweetReward(const Counts& c);
bool tweetOffered(int startingPlayers, const Counts& c);

// The marquee: a 21-character phrase written twice with a blank between, shown 12 characters
// at a time from position p (counted from 1); after position 23 the window goes back to 2, which
// shows what 1 did, so the text runs on without a jump.
inline constexpr int kMarqueeWidth = 12, kMarqueeLast = 23;
std::string marqueeText(int startingPlayers, const Counts& c);
std::string marqueeWindow(const std::string& text, int p);
int nextMarqueePosition(int p);

// The money count-down after a purchase: one step of $1,000 every 20 ms.
inline constexpr core::Money kCountStep = 1000;
inline constexpr double kCountMs = 20;
int countDownSteps(core::Money price);

}  // namespace shop
