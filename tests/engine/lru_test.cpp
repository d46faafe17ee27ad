// The byte-bounded cache behind decoded pictures: what it keeps, what gives way, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/lru.h"

using eng::ByteLru;

namespace {

struct Cache {
  std::vector<std::string> disposed;
  ByteLru<std::string, std::string> lru{100, [this](std::string& v) { disposed.push_back(v); }};
};

}  // namespace

TEST(ByteLru, LeastRecentlyUsedGiveWayPastTheLimit) {
  Cache c;
  c.lru.put("a", "A", 40, 1);
  c.lru.put("b", "B", 40, 2);
  ASSERT_NE(c.lru.get("a", 3), nullptr);  // a is now the more recent of the two
  c.lru.put("c", "C", 40, 4);             // 120 bytes: b goes, a and c stay
  EXPECT_EQ(c.disposed, std::vector<std::string>{"B"});
  EXPECT_EQ(c.lru.get("b", 5), nullptr);
  ASSERT_NE(c.lru.get("a", 5), nullptr);
  EXPECT_EQ(*c.lru.get("c", 5), "C");
  EXPECT_EQ(c.lru.bytes(), 80u);
  EXPECT_EQ(c.lru.size(), 2u);
}

TEST(ByteLru, EntriesOfTheFrameBeingDrawnStayEvenOverTheLimit) {
  Cache c;
  c.lru.put("old", "OLD", 60, 1);
  // Frame 2 shows three pictures that together pass the limit: the older one goes, they all stay.
  c.lru.put("x", "X", 60, 2);
  c.lru.put("y", "Y", 60, 2);
  c.lru.put("z", "Z", 60, 2);
  EXPECT_EQ(c.disposed, std::vector<std::string>{"OLD"});
  EXPECT_EQ(c.lru.size(), 3u);
  EXPECT_EQ(c.lru.bytes(), 180u);
  // A later frame that uses only z brings the cache back within the limit, oldest first.
  ASSERT_NE(c.lru.get("z", 3), nullptr);
  c.lru.trim(3);
  EXPECT_EQ(c.disposed, (std::vector<std::string>{"OLD", "X", "Y"}));
  EXPECT_EQ(c.lru.bytes(), 60u);
}

TEST(ByteLru, ReplacedErasedAndClearedEntriesAreDisposedOnce) {
  Cache c;
  c.lru.put("a", "A1", 10, 1);
  c.lru.put("a", "A2", 30, 1);  // replaced: the first value goes, the bytes follow the new one
  EXPECT_EQ(c.lru.bytes(), 30u);
  EXPECT_EQ(*c.lru.get("a", 2), "A2");
  c.lru.put("b", "B", 5, 2);
  c.lru.erase("b");
  c.lru.erase("missing");
  EXPECT_FALSE(c.lru.contains("b"));
  c.lru.put("c", "C", 5, 3);
  c.lru.clear();
  std::sort(c.disposed.begin() + 2, c.disposed.end());  // clearing has no order of its own
  EXPECT_EQ(c.disposed, (std::vector<std::string>{"A1", "B", "A2", "C"}));
  EXPECT_EQ(c.lru.bytes(), 0u);
  EXPECT_EQ(c.lru.size(), 0u);
  // A lower limit takes effect at the next trim.
  c.lru.put("d", "D", 50, 4);
  c.lru.put("e", "E", 50, 5);
  c.lru.setLimit(60);
  c.lru.trim(6);
  EXPECT_FALSE(c.lru.contains("d"));
  EXPECT_TRUE(c.lru.contains("e"));
}

TEST(ByteLru, RoomMadeAheadForWhatComesKeepsTheEntriesOfTheFrame) {
  Cache c;
  c.lru.put("a", "A", 30, 1);
  c.lru.put("b", "B", 30, 2);
  c.lru.put("c", "C", 30, 3);
  ASSERT_NE(c.lru.get("a", 4), nullptr);  // frame 4 draws a
  // 50 bytes are on their way: b and c give way now, oldest first; a, drawn in frame 4, stays.
  c.lru.trim(4, 50);
  EXPECT_EQ(c.disposed, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(c.lru.bytes(), 30u);
  c.lru.put("d", "D", 50, 4);
  EXPECT_EQ(c.disposed.size(), 2u) << "the newcomer found its room";
  // More on the way than the limit holds: all but the frame's own entries go, and no more.
  c.lru.trim(4, 500);
  EXPECT_EQ(c.lru.size(), 2u);
}
