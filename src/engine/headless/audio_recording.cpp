// The recording backend: plays nothing, knows each sound's length from its file, and reports
// sounds as finished when the app's clock has run past their end (pauses excluded).
#include <vorbis/vorbisfile.h>

#include <map>

#include "engine/audio.h"

namespace eng {
namespace {

double oggLengthMs(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return -1;
  double secs = ov_time_total(&vf, -1);
  ov_clear(&vf);
  return secs > 0 ? secs * 1000 : 0;
}

class RecordingBackend : public AudioBackend {
 public:
  bool load(SoundData& s) override {
    // A file's length is read once: scenes load the same sounds on every entry, and opening an
    // Ogg Vorbis file reads all its headers.
    auto known = lengths_.find(s.fullPath);
    double len = known != lengths_.end() ? known->second : oggLengthMs(s.fullPath);
    if (known == lengths_.end() && len >= 0) lengths_[s.fullPath] = len;
    if (len < 0) {
      // Not an Ogg Vorbis file: still a sound, of unknown length; treat it as short.
      FILE* f = std::fopen(s.fullPath.c_str(), "rb");
      if (!f) return false;
      std::fclose(f);
      len = 500;
    }
    s.durationMs = len;
    return true;
  }
  void release(SoundData&) override {}
  bool play(int c, SoundData& s, int loops, double) override {
    Playing p;
    p.startedAt = now_;
    p.length = loops < 0 ? -1 : s.durationMs * (loops + 1);
    playing_[c] = p;
    return true;
  }
  void stop(int c) override { playing_.erase(c); }
  void fadeOut(int c, double ms) override {
    auto it = playing_.find(c);
    if (it == playing_.end()) return;
    double endAt = now_ + ms;
    it->second.fadeEnd = endAt;
  }
  void pause(int c) override {
    for (auto& [ch, p] : playing_)
      if ((c == 0 || ch == c) && p.pausedAt < 0) p.pausedAt = now_;
  }
  void resume(int c) override {
    for (auto& [ch, p] : playing_)
      if ((c == 0 || ch == c) && p.pausedAt >= 0) {
        double d = now_ - p.pausedAt;
        p.startedAt += d;
        if (p.fadeEnd >= 0) p.fadeEnd += d;
        p.pausedAt = -1;
      }
  }
  void setVolume(int, double) override {}
  void setTime(double now) override { now_ = now; }
  bool playing(int c) override { return playing_.count(c) > 0; }
  std::vector<int> finished(double now) override {
    now_ = now;
    std::vector<int> done;
    for (auto it = playing_.begin(); it != playing_.end();) {
      auto& p = it->second;
      bool over = p.pausedAt < 0 && ((p.length >= 0 && now >= p.startedAt + p.length) ||
                                     (p.fadeEnd >= 0 && now >= p.fadeEnd));
      if (over) {
        done.push_back(it->first);
        it = playing_.erase(it);
      } else {
        ++it;
      }
    }
    return done;
  }

 private:
  struct Playing {
    double startedAt = 0, length = 0, fadeEnd = -1, pausedAt = -1;
  };
  std::map<int, Playing> playing_;
  std::map<std::string, double> lengths_;  // by full path
  double now_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeRecordingBackend() { return std::make_unique<RecordingBackend>(); }

}  // namespace eng
