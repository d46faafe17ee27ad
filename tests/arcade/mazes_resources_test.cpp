// The maze games' shipped files and pictures: every layout reads cleanly, every pyramid maze can
// be walked from its start to its exit, the mummies walk the corridors, the chase's floor picture
// shows the layout's walls, and each corridor picture is drawn from the window its number stands for.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "arcade/egyptMaze/rules.h"
#include "arcade/pacMark/rules.h"

namespace {

std::string readRes(const std::string& name) {
  std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const std::string& name) {
    SDL_Surface* raw = IMG_Load((std::string(PALVIRON_RES_DIR) + "/" + name).c_str());
    if (raw) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  SDL_Color at(int x, int y) const {
    auto* p = static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace

TEST(MazeFiles, EveryPyramidMazeReadsAndLeadsToItsExit) {
  namespace em = arcade::egyptMaze;
  for (int n = 1; n <= em::kMazes; ++n) {
    std::string why;
    auto m = em::parseMaze(readRes(em::mazeFile(n)), &why);
    ASSERT_TRUE(m) << em::mazeFile(n) << ": " << why;
    auto path = em::pathToExit(*m);
    ASSERT_FALSE(path.empty()) << em::mazeFile(n) << " has no way from the start to the exit";
    EXPECT_EQ(path.front(), m->start);
    EXPECT_EQ(path.back(), m->exit);
    EXPECT_NE(m->start, m->exit);
    // The heart and the chest can be reached too, and neither lies on the exit.
    for (int item : {m->heart, m->chest}) {
      em::Maze to = *m;
      to.exit = item;
      EXPECT_FALSE(em::pathToExit(to).empty()) << em::mazeFile(n) << " item " << item;
      EXPECT_NE(item, m->exit);
    }
    EXPECT_NE(em::neighbour(m->start, m->facing), 0);
    EXPECT_TRUE(m->isOpen(em::neighbour(m->start, m->facing))) << em::mazeFile(n) << " starts facing a wall";
  }
}

TEST(MazeFiles, TheChaseLayoutAndTheMummiesPaths) {
  namespace pm = arcade::pacMark;
  std::string why;
  auto b = pm::parseBoard(readRes("pacMaze.txt"), &why);
  ASSERT_TRUE(b) << why;
  EXPECT_EQ(pm::layingOrder(*b).size(), 81u);
  // Every open cell can be reached from the start, so every coin can be eaten.
  std::vector<bool> seen(pm::kCells + 1);
  std::vector<int> todo{pm::kStartCell};
  seen[pm::kStartCell] = true;
  int reached = 0;
  while (!todo.empty()) {
    int c = todo.back();
    todo.pop_back();
    ++reached;
    for (auto d : {pm::Dir::up, pm::Dir::down, pm::Dir::left, pm::Dir::right})
      if (int n = b->stepTo(c, d); n && !seen[n]) seen[n] = true, todo.push_back(n);
  }
  EXPECT_EQ(reached, 84);
  // Each mummy walks from its home to an open neighbouring cell at every step and ends its round
  // at home, so its glide never crosses a wall.
  for (auto [file, home] : {std::pair{"pacPath1.txt", pm::kHome1}, std::pair{"pacPath2.txt", pm::kHome2}}) {
    auto path = pm::parsePath(readRes(file), &why);
    ASSERT_TRUE(path) << file << ": " << why;
    EXPECT_TRUE(b->isOpen(home));
    int at = home;
    for (int next : *path) {
      bool step = false;
      for (auto d : {pm::Dir::up, pm::Dir::down, pm::Dir::left, pm::Dir::right}) step |= b->stepTo(at, d) == next;
      EXPECT_TRUE(step) << file << ": " << at << " to " << next;
      at = next;
    }
    EXPECT_EQ(at, home) << file;
  }
}

TEST(MazeFiles, TheChaseFloorShowsTheLayoutsWalls) {
  namespace pm = arcade::pacMark;
  auto b = pm::parseBoard(readRes("pacMaze.txt"));
  ASSERT_TRUE(b);
  Picture floor("images/pacmaze.png");
  ASSERT_TRUE(floor.s);
  ASSERT_EQ(floor.s->w, 900);
  ASSERT_EQ(floor.s->h, 603);
  for (int c = 1; c <= pm::kCells; ++c) {
    // The cell's centre on the picture, which is centred on the screen.
    int x = static_cast<int>(pm::centreX(c, 900)), y = static_cast<int>(pm::centreY(c, 603));
    SDL_Color p = floor.at(x, y);
    bool wall = p.b > p.r;  // lapis stone against sand
    EXPECT_EQ(wall, !b->isOpen(c)) << "cell " << c;
  }
}

// Each corridor picture is drawn from a window of walls that the view choice maps to that very
// picture (or, for a walking frame, from the window of the picture it walks from), so the walls a
// player sees are the walls around them.
TEST(MazePictures, EveryCorridorViewIsDrawnFromItsOwnWindow) {
  namespace em = arcade::egyptMaze;
  std::ifstream in(std::string(PALVIRON_SOURCE_DIR) + "/resources/pictures/mazes.recipe");
  ASSERT_TRUE(in);
  // Lines `use view N "CELLS" step=S`: the view's number, its cells without spaces, its step.
  const std::string head = "use view ";
  std::map<int, std::pair<std::string, double>> views;
  std::string text;
  while (std::getline(in, text)) {
    if (text.rfind(head, 0) != 0) continue;
    const size_t open = text.find('"'), close = text.find('"', open + 1), step = text.find(" step=", close);
    if (open == std::string::npos || close == std::string::npos || step != close + 1) continue;
    std::string cells;
    for (char c : text.substr(open + 1, close - open - 1))
      if (c != ' ') cells += c;
    if (cells.find_first_not_of("#.XD") != std::string::npos) continue;
    views[std::stoi(text.substr(head.size()))] = {cells, std::stod(text.substr(step + 6))};
  }
  ASSERT_EQ(views.size(), 109u);
  // A maze holding the window around cell 136 facing north; X marks the exit.
  auto chosen = [](const std::string& cells) {
    em::Maze m;
    auto w = em::window(136, em::north);
    for (int k = 1; k <= 12; ++k) {
      m.open[w[k]] = cells[k - 1] == '.' || cells[k - 1] == 'X';
      if (cells[k - 1] == 'X') m.exit = w[k];
    }
    return em::chooseView(m, 136, em::north, 0, 0).picture;
  };
  for (auto& [n, v] : views) {
    auto& [cells, step] = v;
    ASSERT_EQ(cells.size(), 12u) << n;
    int stands = chosen(cells);
    if (step == 0) {
      EXPECT_EQ(stands, n) << "view" << n << " is drawn from a window that shows view" << stands;
    } else {
      // A walking frame: the eye a third or two thirds on from the picture that lends it.
      em::Walk w = em::walkFrom(stands);
      EXPECT_TRUE((w.frame1 == n && std::abs(step - 1.0 / 3) < 1e-3) || (w.frame2 == n && std::abs(step - 2.0 / 3) < 1e-3))
          << "view" << n << " at step " << step << " is not a walking frame of view" << stands;
    }
  }
  // Each picture the game opens was drawn at its size.
  for (int n : {1, 31, 48, 98, 109}) {
    Picture p("images/eMaze/view" + std::to_string(n) + ".jpg");
    ASSERT_TRUE(p.s) << n;
    EXPECT_EQ(p.s->w, 414);
    EXPECT_EQ(p.s->h, 588);
  }
}
