// SDL_mixer backend: one mixer channel per game channel (game channel c = mixer channel c - 1).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/audio.h"
#include "engine/log.h"

namespace eng {
namespace {

std::mutex finishedMutex;
std::vector<int> finishedChannels;  // filled on the audio thread

void onChannelFinished(int mixChannel) {
  std::lock_guard lock(finishedMutex);
  finishedChannels.push_back(mixChannel + 1);
}

class MixerBackend : public AudioBackend {
 public:
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      logWarn(std::string("no audio device: ") + Mix_GetError());
      return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(onChannelFinished);
    return true;
  }
  ~MixerBackend() override {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  bool load(SoundData& s) override {
    Mix_Chunk* chunk = Mix_LoadWAV(s.fullPath.c_str());
    if (!chunk) return false;
    int freq = 44100, channels = 2;
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq, &fmt, &channels);
    double bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(fmt) / 8);
    s.durationMs = chunk->alen / bytesPerFrame / freq * 1000.0;
    s.handle = chunk;
    return true;
  }
  void release(SoundData& s) override {
    if (s.handle) Mix_FreeChunk(static_cast<Mix_Chunk*>(s.handle));
    s.handle = nullptr;
  }
  bool play(int c, SoundData& s, int loops, double fadeIn) override {
    auto* chunk = static_cast<Mix_Chunk*>(s.handle);
    if (!chunk) return false;
    stop(c);
    int r = fadeIn > 0 ? Mix_FadeInChannel(c - 1, chunk, loops, int(fadeIn)) : Mix_PlayChannel(c - 1, chunk, loops);
    return r >= 0;
  }
  void stop(int c) override {
    Mix_HaltChannel(c - 1);
    drop(c);  // the halt reported the channel finished; the caller already knows
  }
  // Forgets a queued "finished" of a channel (a halt calls back on this thread at once).
  static void drop(int c) {
    std::lock_guard lock(finishedMutex);
    std::erase(finishedChannels, c);
  }
  void fadeOut(int c, double ms) override { Mix_FadeOutChannel(c - 1, int(ms)); }
  void pause(int c) override { Mix_Pause(c == 0 ? -1 : c - 1); }
  void resume(int c) override { Mix_Resume(c == 0 ? -1 : c - 1); }
  void setVolume(int c, double v) override { Mix_Volume(c - 1, int(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME))); }
  bool playing(int c) override { return Mix_Playing(c - 1) != 0; }
  std::vector<int> finished(double) override {
    std::lock_guard lock(finishedMutex);
    return std::exchange(finishedChannels, {});
  }
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerBackend() {
  auto b = std::make_unique<MixerBackend>();
  if (!b->open()) return nullptr;
  return b;
}

}  // namespace eng
