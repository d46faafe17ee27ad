/*
 * Keeps its own record of what each numbered channel holds and passes the work to a backend. A
 * channel is busy while its `sound` pointer is set: `play` fills it, and it empties when the sound
 * is stopped, replaced, refused by the backend or reported finished. Completions run from
 * `update`, so they come only while it is being called.
 */
#include "engine/audio.h"

#include <algorithm>
#include <unordered_set>

#include "engine/log.h"

namespace eng {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

// `backend_` is declared before `ch_`, so it is destroyed after the channels' sounds, and their
// deleters can still reach it.
Audio::~Audio() {
  for (int c = 1; c <= kChannels; ++c) backend_->stop(c);
}

void Audio::tick() {
  if (clock) now_ = clock();
  backend_->setTime(now_);
}

namespace {

// A sound path kept once for the whole program, for the log's views.
std::string_view keptPath(const std::string& path) {
  if (path.empty()) return {};
  // Set elements keep their address when the table grows, so the returned view stays valid.
  static std::unordered_set<std::string> paths;
  return *paths.insert(path).first;
}

}  // namespace

void Audio::record(std::string_view op, int channel, const std::string& file, double volume, int loops) {
  tick();
  log_.push_back({.time = now_, .volume = volume, .op = op, .file = keptPath(file), .channel = channel, .loops = loops});
  // The 100001st entry drops the oldest 50000 and leaves 50001, so trimming is rare.
  if (log_.size() > 100000) log_.erase(log_.begin(), log_.begin() + 50000);
}

Sound Audio::load(const std::string& path, bool stream) {
  // A sound dropped without dispose still frees its data, while the backend is there.
  std::weak_ptr<AudioBackend> weakBackend = backend_;
  // The deleter holds the backend weakly, so a sound that outlives it skips the release;
  // `released` prevents a second one after `dispose`.
  auto s = std::shared_ptr<SoundData>(new SoundData, [weakBackend](SoundData* d) {
    if (!d->released)
      if (auto b = weakBackend.lock()) b->release(*d);
    delete d;
  });
  s->path = path;
  s->stream = stream;
  s->fullPath = resolve ? resolve(path) : path;
  record("load", 0, path);
  if (s->fullPath.empty() || !backend_->load(*s)) {
    logError("sound \"" + path + "\" could not be loaded");
    return nullptr;
  }
  return s;
}

Sound Audio::loadSound(const std::string& path) { return load(path, false); }
Sound Audio::loadStream(const std::string& path) { return load(path, true); }

void Audio::dispose(Sound& s) {
  if (!s) return;
  // Channels are stopped before the data is released, since a playing one still uses it. Other
  // copies of the pointer then see `released`, and `play` refuses them.
  for (int c = 1; c <= kChannels; ++c)
    if (ch_[c].sound == s) stop(c);
  record("dispose", 0, s->path);
  if (!s->released) backend_->release(*s);
  s->released = true;
  s.reset();
}

int Audio::play(const Sound& s, PlayOptions o) {
  if (!s || s->released) return 0;
  tick();
  int c = o.channel;
  if (c == 0) c = findFreeChannel();
  // Catches a bad number as well as the 0 that means no free channel.
  if (c < 1 || c > kChannels) return 0;
  if (ch_[c].sound) {
    // A sound already on the channel stops first, without its completion.
    ch_[c].onComplete = nullptr;
    backend_->stop(c);
    ch_[c].sound.reset();
  }
  ch_[c].sound = s;
  ch_[c].onComplete = std::move(o.onComplete);
  ch_[c].paused = false;
  applyVolume(c);
  record("play", c, s->path, ch_[c].volume, o.loops);
  if (!backend_->play(c, *s, o.loops, o.fadeIn)) {
    ch_[c].sound.reset();
    ch_[c].onComplete = nullptr;
    return 0;
  }
  // While everything is paused, a new sound takes its channel but waits for `resume`.
  if (allPaused_) {
    backend_->pause(c);
    ch_[c].paused = true;
  }
  return c;
}

// The channel is free again; `completed` says the sound played to its end.
void Audio::finish(int c, bool completed) {
  // The callback is moved out and the channel emptied first, so the callback can start a new sound
  // on this very channel without it being wiped afterwards.
  auto fn = std::move(ch_[c].onComplete);
  ch_[c].onComplete = nullptr;
  ch_[c].sound.reset();
  ch_[c].paused = false;
  if (fn && completed) fn();
}

void Audio::stop(int channel) {
  record("stop", channel);
  if (channel == 0) {
    for (int c = 1; c <= kChannels; ++c) {
      if (!ch_[c].sound) continue;
      backend_->stop(c);
      finish(c, false);
    }
    return;
  }
  if (channel < 1 || channel > kChannels) return;
  backend_->stop(channel);
  if (ch_[channel].sound) finish(channel, false);
}

void Audio::fadeOut(int channel, double ms) {
  record("fadeOut", channel, {}, 0, int(ms));
  // A sound faded out is stopped on purpose: its completion will not be called.
  if (channel == 0) {
    for (int c = 1; c <= kChannels; ++c)
      if (ch_[c].sound) {
        ch_[c].onComplete = nullptr;
        backend_->fadeOut(c, ms);
      }
    return;
  }
  if (channel >= 1 && channel <= kChannels && ch_[channel].sound) {
    ch_[channel].onComplete = nullptr;
    backend_->fadeOut(channel, ms);
  }
}

void Audio::pause(int channel) {
  record("pause", channel);
  if (channel == 0) {
    allPaused_ = true;
    for (int c = 1; c <= kChannels; ++c) ch_[c].paused = ch_[c].sound != nullptr;
  } else if (channel >= 1 && channel <= kChannels) {
    ch_[channel].paused = ch_[channel].sound != nullptr;
  }
  backend_->pause(channel);
}

void Audio::resume(int channel) {
  record("resume", channel);
  if (channel == 0) {
    // Lifts single-channel pauses too, whereas resuming one channel leaves `allPaused_` set, so
    // new sounds still start paused.
    allPaused_ = false;
    for (int c = 1; c <= kChannels; ++c) ch_[c].paused = false;
  } else if (channel >= 1 && channel <= kChannels) {
    ch_[channel].paused = false;
  }
  backend_->resume(channel);
}

void Audio::setVolume(double v, int channel) {
  v = std::clamp(v, 0.0, 1.0);
  record("volume", channel, {}, v);
  if (channel == 0) {
    master_ = v;
    for (int c = 1; c <= kChannels; ++c) applyVolume(c);
  } else if (channel >= 1 && channel <= kChannels) {
    ch_[channel].volume = v;
    applyVolume(channel);
  }
}

double Audio::volume(int channel) const {
  if (channel == 0) return master_;
  return channel >= 1 && channel <= kChannels ? ch_[channel].volume : 0;
}

// A master of 0.5 and a channel volume of 0.4 reach the backend as 0.2; the two are stored apart
// so either can change alone.
void Audio::applyVolume(int c) { backend_->setVolume(c, master_ * ch_[c].volume); }

void Audio::reserveChannels(int n) {
  reserved_ = std::clamp(n, 0, kChannels);
  record("reserve", reserved_);
}

bool Audio::isChannelActive(int c) {
  return c >= 1 && c <= kChannels && ch_[c].sound != nullptr;
}

bool Audio::isChannelPaused(int c) const { return c >= 1 && c <= kChannels && ch_[c].paused; }

int Audio::findFreeChannel() {
  for (int c = reserved_ + 1; c <= kChannels; ++c)
    if (!ch_[c].sound) return c;
  return 0;
}

void Audio::update(double now) {
  now_ = now;
  for (int c : backend_->finished(now)) {
    // A channel may have been emptied since the backend listed it, for instance by an earlier
    // completion that stopped everything; it is skipped.
    if (c >= 1 && c <= kChannels && ch_[c].sound) finish(c, true);
  }
}

}  // namespace eng
