// Sound on numbered channels (1..32), as the game's scenes use it: reservation of the first
// channels, free-channel look-up, master and channel volume, loops, fades, pause and resume.
// The SDL_mixer backend plays; the recording backend plays nothing and logs every call, keeping
// time on the app's clock so that "sound finished" callbacks still come when they would.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr int kChannels = 32;

struct SoundData;
using Sound = std::shared_ptr<SoundData>;

struct PlayOptions {
  int channel = 0;      // 0: the first free channel
  int loops = 0;        // extra passes; -1 = endless
  double fadeIn = 0;    // ms
  // When the sound has played to its end; not when it is stopped, faded out, replaced or
  // disposed of, so that "stop everything" never starts a chained sound.
  std::function<void()> onComplete;
};

// One call as the log keeps it. The views stay valid for the whole program: `op` is one of the
// names below and `file` one of the sound paths the log keeps once each.
struct AudioEvent {
  double time = 0;
  double volume = 0;
  std::string_view op;    // "play", "stop", "fadeOut", "pause", "resume", "volume", "load", "dispose", "reserve"
  std::string_view file;
  int channel = 0;        // 0 = all / master
  int loops = 0;
};
// In blocks, so that a long game's log grows without copying itself.
using AudioLog = std::deque<AudioEvent>;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a sound; returns false when it cannot. `durationMs` is its length.
  virtual bool load(SoundData& s) = 0;
  virtual void release(SoundData& s) = 0;
  virtual bool play(int channel, SoundData& s, int loops, double fadeInMs) = 0;
  virtual void stop(int channel) = 0;
  virtual void fadeOut(int channel, double ms) = 0;
  virtual void pause(int channel) = 0;   // 0 = all
  virtual void resume(int channel) = 0;  // 0 = all
  virtual void setVolume(int channel, double effective) = 0;
  virtual bool playing(int channel) = 0;
  // The clock time of the calls that follow (the recording backend keeps time by it).
  virtual void setTime(double) {}
  // Channels whose sound ended since the last poll.
  virtual std::vector<int> finished(double now) = 0;
};

struct SoundData {
  std::string path;       // relative to the resource directory
  std::string fullPath;
  bool stream = false;
  double durationMs = 0;
  void* handle = nullptr;  // backend data
  bool released = false;
};

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend);
  // The clock that stamps the log and tells the backend the time of each call.
  std::function<double()> clock;
  ~Audio();

  // Loads whole / streamed. A sound the build did not make is an error (see App::missing).
  Sound loadSound(const std::string& path);
  Sound loadStream(const std::string& path);
  void dispose(Sound& s);

  // Returns the channel used, or 0 when nothing could play.
  int play(const Sound& s, PlayOptions o = {});
  void stop(int channel = 0);                // 0 = every channel
  void fadeOut(int channel, double ms);      // 0 = every channel
  void pause(int channel = 0);
  void resume(int channel = 0);
  void setVolume(double v, int channel = 0);  // 0 = master; clamped to 0..1
  double volume(int channel = 0) const;
  void reserveChannels(int n);
  int reserved() const { return reserved_; }
  // The first channel above the reserved ones that plays nothing; 0 when all are busy.
  int findFreeChannel();
  bool isChannelActive(int channel);
  bool isChannelPaused(int channel) const;

  // Called each frame with the clock time: completions and the log's time stamps.
  void update(double now);
  const AudioLog& log() const { return log_; }
  void clearLog() { log_.clear(); }
  AudioBackend& backend() { return *backend_; }

  // Set by the app: turns a path into a full path, or reports it missing.
  std::function<std::string(const std::string&)> resolve;

 private:
  struct Channel {
    double volume = 1;
    bool paused = false;
    Sound sound;
    std::function<void()> onComplete;
  };
  void tick();
  Sound load(const std::string& path, bool stream);
  void record(std::string_view op, int channel, const std::string& file = {}, double volume = 0, int loops = 0);
  void applyVolume(int channel);
  void finish(int channel, bool completed);
  std::shared_ptr<AudioBackend> backend_;  // shared with the sounds, which free their data
  Channel ch_[kChannels + 1];
  double master_ = 1;
  int reserved_ = 0;
  double now_ = 0;
  bool allPaused_ = false;
  AudioLog log_;
};

// The backends.
std::unique_ptr<AudioBackend> makeMixerBackend();           // SDL_mixer; nullptr when no device
std::unique_ptr<AudioBackend> makeRecordingBackend();       // plays nothing

}  // namespace eng
