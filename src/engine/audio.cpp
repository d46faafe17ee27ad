#include "engine/audio.h"

#include <algorithm>

#include "engine/log.h"

namespace eng {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

Audio::~Audio() {
  for (int c = 1; c <= kChannels; ++c) backend_->stop(c);
}

void Audio::record(const std::string& op, int channel, const std::string& file, double volume, int loops) {
  log_.push_back({now_, op, channel, file, volume, loops});
  if (log_.size() > 100000) log_.erase(log_.begin(), log_.begin() + 50000);
}

Sound Audio::load(const std::string& path, bool stream) {
  auto s = std::make_shared<SoundData>();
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
  for (int c = 1; c <= kChannels; ++c)
    if (ch_[c].sound == s) stop(c);
  record("dispose", 0, s->path);
  if (!s->released) backend_->release(*s);
  s->released = true;
  s.reset();
}

int Audio::play(const Sound& s, PlayOptions o) {
  if (!s || s->released) return 0;
  int c = o.channel;
  if (c == 0) c = findFreeChannel();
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
  if (allPaused_) {
    backend_->pause(c);
    ch_[c].paused = true;
  }
  return c;
}

void Audio::finish(int c) {
  auto fn = std::move(ch_[c].onComplete);
  ch_[c].onComplete = nullptr;
  ch_[c].sound.reset();
  ch_[c].paused = false;
  if (fn) fn();
}

void Audio::stop(int channel) {
  record("stop", channel);
  if (channel == 0) {
    for (int c = 1; c <= kChannels; ++c) {
      if (!ch_[c].sound) continue;
      backend_->stop(c);
      finish(c);
    }
    return;
  }
  if (channel < 1 || channel > kChannels) return;
  backend_->stop(channel);
  if (ch_[channel].sound) finish(channel);
}

void Audio::fadeOut(int channel, double ms) {
  record("fadeOut", channel, {}, 0, int(ms));
  if (channel == 0) {
    for (int c = 1; c <= kChannels; ++c)
      if (ch_[c].sound) backend_->fadeOut(c, ms);
    return;
  }
  if (channel >= 1 && channel <= kChannels && ch_[channel].sound) backend_->fadeOut(channel, ms);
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
    if (c >= 1 && c <= kChannels && ch_[c].sound) finish(c);
  }
}

}  // namespace eng
