// Mixing the notes of a score into a finished, normalised sound.
#include "sounds/render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sounds/synth.h"

namespace sounds {

namespace {

// Renders a score in one buffer long enough for its last note and longest tails. Each instrument's
// notes are summed on a mono bus, panned and given that instrument's echo, then added to the mix.
// The mix passes through the score's filters, echo and reverb in that order. Only then is it cut
// to length, faded unless it loops, and scaled to the wanted peak, so the measured peak includes
// what the effects added.
constexpr double kSilent = 0.001;  // -60 dB below the peak counts as died away

// Repeats shrink by the feedback, so log(kSilent) / log(feedback) counts those needed to fall by
// 60 dB. With time 0.25 and feedback 0.5 that is about 10, plus the first: 2.74 s.
double echoTail(const Echo& e) {
  if (!e.on()) return 0;
  if (e.feedback <= 0) return e.time;
  return e.time * (1 + std::log(kSilent) / std::log(e.feedback));
}

// Both ramps start from gain 0 at the outermost frame. On a sound shorter than a ramp the count is
// cut to its frames, and overlapping ramps multiply.
void fadeEdges(Audio& a, double in, double out) {
  const size_t frames = a.frames();
  auto ramp = [&](size_t count, bool atEnd) {
    count = std::min(count, frames);
    for (size_t i = 0; i < count; ++i) {
      float g = static_cast<float>(i) / static_cast<float>(count);
      size_t f = atEnd ? frames - 1 - i : i;
      for (int c = 0; c < a.channels; ++c) a.samples[f * a.channels + c] *= g;
    }
  };
  if (in > 0) ramp(static_cast<size_t>(in * a.rate), false);
  if (out > 0) ramp(static_cast<size_t>(out * a.rate), true);
}

}  // namespace

double peakOf(const Audio& a) {
  double p = 0;
  for (float s : a.samples) p = std::max(p, static_cast<double>(std::abs(s)));
  return p;
}

Audio render(const Score& score) {
  const int ch = score.channels;
  // A loop is played twice and its second pass kept: that pass carries the first one's tails.
  std::vector<Event> events = score.events;
  if (score.loop) {
    size_t n = events.size();
    for (size_t i = 0; i < n; ++i) {
      Event e = events[i];
      e.start += score.length;
      // Other noise in the second pass, yet the same on every render.
      e.seed ^= 0xA5A5A5A5u;
      events.push_back(e);
    }
  }
  double end = 0;
  for (auto& e : events) end = std::max(end, e.start + noteLength(score.instruments[e.instrument], e));
  double tail = echoTail(score.echo);
  for (auto& ins : score.instruments) tail = std::max(tail, echoTail(ins.echo));
  if (score.reverb.on()) tail += 1 + 3 * score.reverb.size;
  double total = std::max(end + tail, score.loop ? 2 * score.length : score.length);
  // The extra frame covers rounding in the loop cut: a length of 100.5 frames rounds to 101, and
  // two passes need 202, which is 201 + 1.
  const size_t frames = static_cast<size_t>(std::ceil(total * kRate)) + 1;

  std::vector<float> mix(frames * ch, 0.f);
  std::vector<float> bus(frames);
  for (size_t k = 0; k < score.instruments.size(); ++k) {
    const Instrument& ins = score.instruments[k];
    std::fill(bus.begin(), bus.end(), 0.f);
    bool any = false;
    for (auto& e : events) {
      if (e.instrument != static_cast<int>(k)) continue;
      std::vector<float> note = renderNote(ins, e);
      size_t at = static_cast<size_t>(std::llround(e.start * kRate));
      // Testing frames > at first keeps the unsigned subtraction from wrapping.
      size_t count = std::min(note.size(), frames > at ? frames - at : 0);
      for (size_t i = 0; i < count; ++i) bus[at + i] += note[i];
      any = true;
    }
    if (!any) continue;
    // Place the instrument (equal-power pan), then give it its own echo.
    double left = 1, right = 1;
    if (ch == 2) {
      double angle = (ins.pan + 1) * 3.14159265358979 / 4;
      // Pan 0 gives 1 on both sides; pan -1 gives 1.414 on the left and 0 on the right.
      left = std::cos(angle) * std::sqrt(2.0);
      right = std::sin(angle) * std::sqrt(2.0);
    }
    std::vector<float> placed;
    if (ins.echo.on()) placed.assign(frames * ch, 0.f);
    // An instrument with echo needs a buffer of its own, or the echo would also repeat the
    // instruments mixed before it.
    std::vector<float>& dest = ins.echo.on() ? placed : mix;
    for (size_t i = 0; i < frames; ++i) {
      if (ch == 2) {
        dest[2 * i] += static_cast<float>(bus[i] * left);
        dest[2 * i + 1] += static_cast<float>(bus[i] * right);
      } else {
        dest[i] += bus[i];
      }
    }
    if (ins.echo.on()) {
      applyEcho(placed, ch, ins.echo);
      for (size_t i = 0; i < mix.size(); ++i) mix[i] += placed[i];
    }
  }

  for (const Filter& f : score.filters) {
    for (int c = 0; c < ch; ++c) {
      // A filter remembers past samples, so each channel gets its own.
      Biquad bq;
      bq.set(f.type, f.from.value, f.q);
      for (size_t i = 0; i < frames; ++i) mix[i * ch + c] = static_cast<float>(bq.run(mix[i * ch + c]));
    }
  }
  applyEcho(mix, ch, score.echo);
  applyReverb(mix, ch, score.reverb);

  Audio out;
  out.channels = ch;
  // A loop gets no edge fades, which would leave a dip at the join.
  if (score.loop) {
    const size_t len = static_cast<size_t>(std::llround(score.length * kRate));
    out.samples.assign(mix.begin() + static_cast<long>(len * ch), mix.begin() + static_cast<long>(2 * len * ch));
  } else {
    size_t len = 0;
    if (score.length > 0) {
      len = static_cast<size_t>(std::llround(score.length * kRate));
    } else {
      // Until it has died away: the last sample above -60 dB of the peak.
      double peak = 0;
      for (float s : mix) peak = std::max(peak, static_cast<double>(std::abs(s)));
      size_t last = 0;
      for (size_t i = 0; i < mix.size(); ++i)
        if (std::abs(mix[i]) > peak * kSilent) last = i / ch;
      len = last + 1;
    }
    // Cuts a longer mix and pads a shorter one with zeros.
    mix.resize(len * ch, 0.f);
    out.samples = std::move(mix);
    // Reversing comes before the fades, so they land on the edges as heard.
    if (score.reverse) {
      const size_t n = out.frames();
      for (size_t i = 0; i < n / 2; ++i)
        for (int c = 0; c < ch; ++c) std::swap(out.samples[i * ch + c], out.samples[(n - 1 - i) * ch + c]);
    }
    // Never start or stop on a step: at least 2 ms in and 5 ms out.
    fadeEdges(out, std::max(score.fadeIn, score.reverse ? 0.002 : 0.0), std::max(score.fadeOut, 0.005));
  }

  const double peak = peakOf(out);
  // Also keeps the division below away from zero.
  if (peak < 1e-6) throw std::runtime_error(score.name + " renders silence");
  // With peakDb -6 and a measured peak of 2, the gain is 0.501 / 2 = 0.25.
  const float gain = static_cast<float>(std::pow(10.0, score.peakDb / 20) / peak);
  for (float& s : out.samples) s *= gain;
  out.gain = gain;
  return out;
}

}  // namespace sounds
