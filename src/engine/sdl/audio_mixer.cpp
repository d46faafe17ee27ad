// SDL_mixer backend: one mixer channel per game channel (game channel c = mixer channel c - 1).
//
// Sounds decode on worker threads, so that a scene loading its effects at entry does not wait for
// them: a sound played before its decoding is done starts the moment it is. Decoded sounds are
// kept across scenes in a cache bounded by bytes; the ones a scene holds stay whole. Music and
// other long sounds are not decoded whole but streamed from their files while they play.
#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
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

// A long sound played from its file: decoded a little at a time on the audio thread, into the
// buffer of a channel that plays a short silent chunk over and over (an effect of that channel
// writes the sound over the silence, before the channel's volume and fades apply).
struct Stream {
  OggVorbis_File vf{};
  bool open = false;
  bool mono = false;               // a mono file: every sample doubled
  int loops = 0;                   // passes still to come after this one; -1 = endless
  std::atomic<bool> ended{false};  // the last pass played out: the channel is stopped next poll
  Sint16 spare[4096];              // mono samples waiting to be doubled
  ~Stream() {
    if (open) ov_clear(&vf);
  }
  // Writes `len` bytes of 16-bit samples into `out`, silence once the sound is over.
  void fill(Uint8* out, int len) {
    int filled = 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    int section = 0;
    while (filled < len && !ended.load(std::memory_order_relaxed)) {
      int want = len - filled;
      if (mono && want < 4) break;  // not a whole frame: left silent
      long n = mono ? ov_read(&vf, reinterpret_cast<char*>(spare), std::min(int(sizeof spare), want / 2), bigEndian, 2, 1, &section)
                    : ov_read(&vf, reinterpret_cast<char*>(out + filled), want, bigEndian, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a damaged page: skipped, as when decoded whole
      if (n < 0 || (n == 0 && loops == 0)) {
        ended.store(true, std::memory_order_release);
        break;
      }
      if (n == 0) {
        if (loops > 0) --loops;
        if (ov_pcm_seek(&vf, 0) != 0) ended.store(true, std::memory_order_release);
        continue;
      }
      if (mono) {
        const Sint16* in = spare;
        auto* to = reinterpret_cast<Sint16*>(out + filled);
        for (long i = 0; i < n / 2; ++i) to[2 * i] = to[2 * i + 1] = in[i];
        filled += int(n) * 2;
      } else {
        filled += int(n);
      }
    }
    if (filled < len) std::memset(out + filled, 0, size_t(len - filled));
  }
};

void streamEffect(int, void* buf, int len, void* udata) {
  (*static_cast<std::shared_ptr<Stream>*>(udata))->fill(static_cast<Uint8*>(buf), len);
}
// The channel stopped, or the effect was taken off it: the audio thread's hold on the stream ends.
void streamDone(int, void* udata) { delete static_cast<std::shared_ptr<Stream>*>(udata); }

// What a loaded sound holds: a decoded sound of the cache, a chunk SDL_mixer loaded itself, or
// the file of a sound played streamed.
struct Handle {
  std::shared_ptr<Decoded> decoded;
  Mix_Chunk* own = nullptr;
  std::string streamed;
};

// Sounds asked for streamed, and any sound longer than this, are played from their file.
constexpr double kStreamLongerThanS = 20;

// Sounds no scene holds any more stay decoded up to this many bytes (short ones: long ones are
// streamed).
constexpr size_t kDecodedCacheBytes = size_t(8) << 20;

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
    streams_.clear();
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
  }
  bool load(SoundData& s) override {
    auto* h = new Handle;
    const bool ogg = s.fullPath.size() > 4 && s.fullPath.compare(s.fullPath.size() - 4, 4, ".ogg") == 0;
    if (ownDecoding_ && ogg) {
      OggFacts facts = oggFacts(s.fullPath);
      if (facts.streamable && (s.stream || facts.frames > kStreamLongerThanS * freq_)) {
        h->streamed = s.fullPath;
        s.durationMs = double(facts.frames) / freq_ * 1000.0;
        s.handle = h;
        return true;
      }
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
        cache_.put(s.fullPath, fresh, facts.frames > 0 ? size_t(facts.frames) * size_t(channels_) * sizeof(Sint16) : 256,
                   tick_);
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
    if (!h->streamed.empty()) return startStream(c, h->streamed, loops, fadeIn);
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
    streams_.erase(c);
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
    // A stream whose last pass played out stops its channel, which reports it finished.
    for (auto it = streams_.begin(); it != streams_.end();) {
      if (it->second->ended.load(std::memory_order_acquire)) {
        int c = it->first;
        it = streams_.erase(it);
        Mix_HaltChannel(c - 1);
      } else if (!Mix_Playing(it->first - 1)) {
        it = streams_.erase(it);  // stopped by a fade-out: already reported
      } else {
        ++it;
      }
    }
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
  // A sound file's length in sample frames, and whether it can be played streamed (the mixer's
  // rate, and a channel layout the stream writes: the mixer's own, or mono into stereo).
  struct OggFacts {
    long long frames = 0;
    bool streamable = false;
  };
  OggFacts oggFacts(const std::string& file) const {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return {};
    OggFacts f;
    f.frames = std::max<ogg_int64_t>(0, ov_pcm_total(&vf, -1));
    const vorbis_info* info = ov_info(&vf, -1);
    f.streamable = info && info->rate == freq_ && ov_seekable(&vf) && ov_streams(&vf) == 1 &&
                   (info->channels == channels_ || (info->channels == 1 && channels_ == 2));
    ov_clear(&vf);
    return f;
  }
  // Plays a sound from its file on channel c: a silent chunk looping endlessly, with the stream
  // written over it by the channel's effect.
  bool startStream(int c, const std::string& file, int loops, double fadeIn) {
    auto st = std::make_shared<Stream>();
    if (ov_fopen(file.c_str(), &st->vf) != 0) return false;
    st->open = true;
    const vorbis_info* info = ov_info(&st->vf, -1);
    st->mono = info && info->channels == 1 && channels_ == 2;
    st->loops = loops;
    if (!silence_) {
      silencePcm_.assign(4096, 0);
      silence_ = Mix_QuickLoad_RAW(silencePcm_.data(), Uint32(silencePcm_.size()));
      if (!silence_) return false;
    }
    // The effect goes on before the channel plays, so that its first buffer is the sound's.
    auto* hold = new std::shared_ptr<Stream>(st);
    if (Mix_RegisterEffect(c - 1, streamEffect, streamDone, hold) == 0) {
      delete hold;
      return false;
    }
    if (!start(c, silence_, -1, fadeIn)) {
      Mix_UnregisterEffect(c - 1, streamEffect);  // calls streamDone
      return false;
    }
    streams_[c] = st;
    return true;
  }
  int freq_ = 44100, channels_ = 2;
  double bytesPerFrame_ = 4;
  bool ownDecoding_ = false;
  long tick_ = 0;
  std::unique_ptr<Decoder> decoder_;
  ByteLru<std::string, std::shared_ptr<Decoded>> cache_{kDecodedCacheBytes};
  std::map<int, Pending> pending_;
  std::map<int, std::shared_ptr<Stream>> streams_;  // the channels playing a stream
  std::vector<Uint8> silencePcm_;
  Mix_Chunk* silence_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerBackend() {
  auto b = std::make_unique<MixerBackend>();
  if (!b->open()) return nullptr;
  return b;
}

}  // namespace eng
