// SDL_mixer backend: one mixer channel per game channel (game channel c = mixer channel c - 1).
//
// Sounds decode on worker threads, so that a scene loading its music and effects at entry does not
// wait for them: a sound played before its decoding is done starts the moment it is. Decoded
// sounds are kept across scenes in a cache bounded by bytes; the ones a scene holds stay whole.
#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/lru.h"

namespace eng {
namespace {

std::mutex finishedMutex;
std::vector<int> finishedChannels;  // filled on the audio thread

void onChannelFinished(int mixChannel) {
  std::lock_guard lock(finishedMutex);
  finishedChannels.push_back(mixChannel + 1);
}

// One sound file decoded to the mixer's own format (16-bit samples at its rate and channels).
struct Decoded {
  std::string file;
  int channels = 2, rate = 44100;  // the mixer's
  std::vector<Sint16> pcm;          // written by the worker until `done`
  std::atomic<bool> done{false};
  bool ok = false;
  Mix_Chunk* chunk = nullptr;  // made on the main thread from `pcm` once done
  ~Decoded() {
    if (chunk) Mix_FreeChunk(chunk);  // halts any channel still playing it
  }
  size_t bytes() const { return pcm.size() * sizeof(Sint16) + 256; }
  // Main thread: the playable chunk, or nullptr while decoding or after a failure.
  Mix_Chunk* ready() {
    if (!chunk && ok && done.load(std::memory_order_acquire) && !pcm.empty())
      chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), Uint32(pcm.size() * sizeof(Sint16)));
    return chunk;
  }
};

// Decodes a whole Ogg Vorbis file of the mixer's rate into its channel count (mono doubled).
bool decodeOgg(Decoded& d) {
  OggVorbis_File vf;
  if (ov_fopen(d.file.c_str(), &vf) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && info->rate == d.rate && (info->channels == d.channels || (info->channels == 1 && d.channels == 2));
  if (ok) {
    const int from = info->channels;
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (frames > 0) d.pcm.reserve(size_t(frames) * size_t(d.channels));
    char buf[8192];
    int section = 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    while (true) {
      long n = ov_read(&vf, buf, sizeof buf, bigEndian, 2, 1, &section);
      if (n == 0) break;
      if (n < 0) continue;  // a damaged page: skip it, as players do
      const auto* in = reinterpret_cast<const Sint16*>(buf);
      const size_t samples = size_t(n) / sizeof(Sint16);
      if (from == d.channels) {
        d.pcm.insert(d.pcm.end(), in, in + samples);
      } else {
        for (size_t i = 0; i < samples; ++i) {
          d.pcm.push_back(in[i]);
          d.pcm.push_back(in[i]);
        }
      }
    }
  }
  ov_clear(&vf);
  return ok;
}

// Worker threads that decode queued sounds in order.
class Decoder {
 public:
  explicit Decoder(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
  }
  ~Decoder() {
    {
      std::lock_guard lock(m_);
      quit_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void add(const std::shared_ptr<Decoded>& d) {
    {
      std::lock_guard lock(m_);
      queue_.push_back(d);
    }
    cv_.notify_one();
  }

 private:
  void run() {
    while (true) {
      std::shared_ptr<Decoded> d;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        d = queue_.front().lock();
        queue_.pop_front();
      }
      if (!d) continue;  // dropped before its turn
      d->ok = decodeOgg(*d);
      if (!d->ok) d->pcm = {};
      d->done.store(true, std::memory_order_release);
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::weak_ptr<Decoded>> queue_;
  std::vector<std::thread> threads_;
  bool quit_ = false;
};

// What a loaded sound holds: a decoded sound of the cache, or a chunk SDL_mixer loaded itself.
struct Handle {
  std::shared_ptr<Decoded> decoded;
  Mix_Chunk* own = nullptr;
};

// Sounds no scene holds any more stay decoded up to this many bytes.
constexpr size_t kDecodedCacheBytes = size_t(24) << 20;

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
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq_, &fmt, &channels_);
    // Decoding ourselves needs 16-bit samples in one or two channels; anything else loads
    // through SDL_mixer, which converts.
    ownDecoding_ = fmt == AUDIO_S16SYS && (channels_ == 1 || channels_ == 2);
    bytesPerFrame_ = channels_ * (SDL_AUDIO_BITSIZE(fmt) / 8);
    if (ownDecoding_) decoder_ = std::make_unique<Decoder>(2);
    return true;
  }
  ~MixerBackend() override {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    pending_.clear();
    decoder_.reset();  // the workers finish what they decode
    cache_.clear();
    Mix_CloseAudio();
  }
  bool load(SoundData& s) override {
    auto* h = new Handle;
    const bool ogg = s.fullPath.size() > 4 && s.fullPath.compare(s.fullPath.size() - 4, 4, ".ogg") == 0;
    if (ownDecoding_ && ogg) {
      if (auto* d = cache_.get(s.fullPath, ++tick_)) {
        h->decoded = *d;
      } else {
        auto fresh = std::make_shared<Decoded>();
        fresh->file = s.fullPath;
        fresh->channels = channels_;
        fresh->rate = freq_;
        decoder_->add(fresh);
        h->decoded = fresh;
        // Counted at its decoded size before it is decoded: the file's length says little.
        cache_.put(s.fullPath, fresh, estimateBytes(s.fullPath), tick_);
      }
      if (h->decoded->done.load(std::memory_order_acquire))
        s.durationMs = double(h->decoded->pcm.size()) / channels_ / freq_ * 1000.0;
    } else {
      h->own = Mix_LoadWAV(s.fullPath.c_str());
      if (!h->own) {
        delete h;
        return false;
      }
      s.durationMs = h->own->alen / bytesPerFrame_ / freq_ * 1000.0;
    }
    s.handle = h;
    return true;
  }
  void release(SoundData& s) override {
    auto* h = static_cast<Handle*>(s.handle);
    if (!h) return;
    if (h->own) Mix_FreeChunk(h->own);
    delete h;
    s.handle = nullptr;
  }
  bool play(int c, SoundData& s, int loops, double fadeIn) override {
    auto* h = static_cast<Handle*>(s.handle);
    if (!h) return false;
    stop(c);
    Mix_Chunk* chunk = h->own;
    if (h->decoded) {
      chunk = h->decoded->ready();
      if (!chunk) {
        if (h->decoded->done.load(std::memory_order_acquire)) return false;  // could not be decoded
        pending_[c] = Pending{h->decoded, loops, fadeIn, false};  // starts once decoded
        return true;
      }
    }
    return start(c, chunk, loops, fadeIn);
  }
  void stop(int c) override {
    pending_.erase(c);
    Mix_HaltChannel(c - 1);
    drop(c);  // the halt reported the channel finished; the caller already knows
  }
  // Forgets a queued "finished" of a channel (a halt calls back on this thread at once).
  static void drop(int c) {
    std::lock_guard lock(finishedMutex);
    std::erase(finishedChannels, c);
  }
  void fadeOut(int c, double ms) override {
    if (pending_.erase(c)) {
      // Not started yet: it fades out of silence, and is over at once.
      std::lock_guard lock(finishedMutex);
      finishedChannels.push_back(c);
      return;
    }
    Mix_FadeOutChannel(c - 1, int(ms));
  }
  void pause(int c) override {
    for (auto& [ch, p] : pending_)
      if (c == 0 || ch == c) p.paused = true;
    Mix_Pause(c == 0 ? -1 : c - 1);
  }
  void resume(int c) override {
    for (auto& [ch, p] : pending_)
      if (c == 0 || ch == c) p.paused = false;
    Mix_Resume(c == 0 ? -1 : c - 1);
  }
  void setVolume(int c, double v) override { Mix_Volume(c - 1, int(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME))); }
  bool playing(int c) override { return pending_.count(c) || Mix_Playing(c - 1) != 0; }
  std::vector<int> finished(double) override {
    std::vector<int> failed;
    for (auto it = pending_.begin(); it != pending_.end();) {
      auto& [c, p] = *it;
      if (p.paused || !p.decoded->done.load(std::memory_order_acquire)) {
        ++it;
        continue;
      }
      Mix_Chunk* chunk = p.decoded->ready();
      int ch = c;
      Pending go = p;
      it = pending_.erase(it);
      if (!chunk || !start(ch, chunk, go.loops, go.fadeIn)) failed.push_back(ch);
    }
    std::lock_guard lock(finishedMutex);
    auto out = std::exchange(finishedChannels, {});
    out.insert(out.end(), failed.begin(), failed.end());
    return out;
  }

 private:
  struct Pending {
    std::shared_ptr<Decoded> decoded;
    int loops = 0;
    double fadeIn = 0;
    bool paused = false;
  };
  static bool start(int c, Mix_Chunk* chunk, int loops, double fadeIn) {
    if (!chunk) return false;
    int r = fadeIn > 0 ? Mix_FadeInChannel(c - 1, chunk, loops, int(fadeIn)) : Mix_PlayChannel(c - 1, chunk, loops);
    return r >= 0;
  }
  // The decoded size of a sound file, from its length and rate.
  size_t estimateBytes(const std::string& file) const {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return 256;
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    ov_clear(&vf);
    return frames > 0 ? size_t(frames) * size_t(channels_) * sizeof(Sint16) : 256;
  }
  int freq_ = 44100, channels_ = 2;
  double bytesPerFrame_ = 4;
  bool ownDecoding_ = false;
  long tick_ = 0;
  std::unique_ptr<Decoder> decoder_;
  ByteLru<std::string, std::shared_ptr<Decoded>> cache_{kDecodedCacheBytes};
  std::map<int, Pending> pending_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerBackend() {
  auto b = std::make_unique<MixerBackend>();
  if (!b->open()) return nullptr;
  return b;
}

}  // namespace eng
