// Oscillators, envelopes, filters, the soft drum kit and the mix's echo and room.
#include "sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {

namespace {

// Turns one event into mono samples and adds echo and reverb to interleaved buffers. A note starts
// either as a kit piece or as a sum of oscillators; both then run through the instrument's
// filters, its formant and a last gain stage, where the envelope applies to oscillator notes only.
// noteLength fixes the size of the oscillator buffer and is also what render uses to size the mix,
// so the two must agree. Random numbers come from one generator seeded by the event, so the order
// in which they are drawn is part of the sound.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kLn100 = 4.605170186;  // a fall by 40 dB

// Reaches 0.01 at t == time and keeps falling. A time of 0 or less means no fall at all, which
// callers use for a steady level.
double fall(double t, double time) { return time > 0 ? std::exp(-kLn100 * t / time) : 1.0; }

// Softens the step of a naive saw or square at its jump, so high notes do not alias.
double polyBlep(double t, double dt) {
  // t is the phase in cycles and dt the step per sample, so only the samples next to the jump
  // change. The correction is -1 just after the jump and nears +1 just before it; subtracted from
  // a saw, it brings both sides to 0. With dt 0.01, t 0.005 gives -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The upper limit stays below half the sample rate, where the filter formulas break down.
double clampFreq(double f) { return std::clamp(f, 20.0, 0.45 * kRate); }

// Formant centres and strengths of the five vowels, for a voice-like filter.
struct VowelShape {
  // Centres and widths are in Hz, gains are linear; renderNote uses centre / width as the filter's
  // q, so 730 over 90 gives about 8.
  std::array<double, 3> freq, gain, width;
};

VowelShape vowelShape(Vowel v) {
  switch (v) {
    case Vowel::a: return {{730, 1090, 2440}, {1, 0.5, 0.25}, {90, 110, 140}};
    case Vowel::e: return {{530, 1840, 2480}, {1, 0.45, 0.3}, {80, 110, 140}};
    case Vowel::i: return {{300, 2290, 3010}, {1, 0.35, 0.3}, {70, 120, 150}};
    case Vowel::o: return {{570, 840, 2410}, {1, 0.6, 0.15}, {80, 90, 140}};
    case Vowel::u: return {{320, 870, 2240}, {1, 0.35, 0.1}, {70, 90, 130}};
  }
  return {};
}

// Seconds. Both noteLength and renderPiece read this, so a changed length reaches the mix size and
// the samples together.
double pieceLength(Piece p) {
  switch (p) {
    case Piece::kick: return 0.5;
    case Piece::snare: return 0.35;
    case Piece::hat: return 0.1;
    case Piece::ohat: return 0.6;
    case Piece::clap: return 0.35;
    case Piece::rim: return 0.08;
    case Piece::shaker: return 0.16;
    case Piece::wood: return 0.15;
    case Piece::tick: return 0.04;
    case Piece::tom1: case Piece::tom2: case Piece::tom3: return 0.6;
    case Piece::conga: return 0.4;
    case Piece::bongo: return 0.3;
    case Piece::cowbell: return 0.5;
    case Piece::brush: return 0.35;
  }
  return 0.3;
}

// The soft kit: short, rounded pieces, tuned by `tune` semitones.
std::vector<float> renderPiece(Piece p, double tune, Noise& rng) {
  // Twelve semitones double the ratio; pitches scale with it, while decay times do not.
  const double r = std::pow(2.0, tune / 12);
  const size_t n = static_cast<size_t>(pieceLength(p) * kRate);
  std::vector<float> out(n);
  Biquad f1, f2;
  double phase = 0, phase2 = 0, lp = 0;
  // Adds up phase in cycles rather than computing it from t, so a gliding pitch does not make the
  // wave jump.
  auto sine = [&](double& ph, double f) {
    ph += f / kRate;
    ph -= std::floor(ph);
    return std::sin(kTwoPi * ph);
  };
  switch (p) {
    case Piece::snare: f1.set(FilterType::highpass, 1200 * r, 0.7); f2.set(FilterType::lowpass, 6000, 0.7); break;
    // The cap on r stops a high tuning from pushing the cutoff past 17.5 kHz and thinning the
    // noise away.
    case Piece::hat: f1.set(FilterType::highpass, 7000 * std::min(r, 2.5), 0.7); break;
    case Piece::ohat: f1.set(FilterType::highpass, 6500 * std::min(r, 2.5), 0.7); break;
    case Piece::clap: f1.set(FilterType::bandpass, 1100 * r, 1.2); break;
    case Piece::rim: f1.set(FilterType::bandpass, 3500 * r, 1.5); break;
    case Piece::shaker: f1.set(FilterType::bandpass, 6500 * std::min(r, 2.5), 0.8); break;
    case Piece::conga: case Piece::bongo: f1.set(FilterType::bandpass, 2000 * r, 1); break;
    case Piece::cowbell: f1.set(FilterType::bandpass, 900 * r, 1.5); break;
    case Piece::brush: f1.set(FilterType::lowpass, 4000 * r, 0.7); break;
    default: f1.set(FilterType::lowpass, 2000, 0.7); break;
  }
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double y = 0;
    switch (p) {
      case Piece::kick: {
        // The pitch drops from 148 Hz towards 48 Hz and is near 85 Hz after 25 ms; the 1 ms ramp
        // below softens the onset.
        double f = (48 + 100 * std::exp(-t / 0.025)) * r;
        y = sine(phase, f) * std::exp(-t / 0.13) * std::min(1.0, t / 0.001);
        y += f1.run(rng.next()) * std::exp(-t / 0.003) * 0.3;
        // Soft saturation that leaves 1 at 1 but lifts 0.5 to about 0.70, adding body without
        // raising the limit.
        y = std::tanh(1.5 * y) / std::tanh(1.5);
        break;
      }
      case Piece::snare: {
        double tone = (0.6 * sine(phase, 185 * r) + 0.3 * sine(phase2, 330 * r)) * std::exp(-t / 0.045);
        // Highpass then lowpass in series leave a band of noise, here from about 1200 to 6000 Hz
        // when untuned.
        double noise = f2.run(f1.run(rng.next())) * std::exp(-t / 0.075);
        y = 0.55 * tone + 0.8 * noise;
        break;
      }
      case Piece::hat: y = f1.run(rng.next()) * std::exp(-t / 0.015); break;
      case Piece::ohat: y = f1.run(rng.next()) * std::exp(-t / 0.12); break;
      case Piece::clap: {
        double env = 0;
        // Three short bursts at 0, 11 and 22 ms, then a longer tail from 33 ms, sound like several
        // hands.
        for (int k = 0; k < 3; ++k) {
          double u = t - k * 0.011;
          if (u >= 0) env += std::exp(-u / 0.004);
        }
        if (t >= 0.033) env += 0.8 * std::exp(-(t - 0.033) / 0.07);
        y = f1.run(rng.next()) * env * 1.5;
        break;
      }
      case Piece::rim:
        y = 0.7 * sine(phase, 1650 * r) * std::exp(-t / 0.007) + 0.5 * f1.run(rng.next()) * std::exp(-t / 0.004);
        break;
      case Piece::shaker: {
        double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.035);
        y = f1.run(rng.next()) * env * 1.5;
        break;
      }
      case Piece::wood:
        y = sine(phase, 880 * r) * std::exp(-t / 0.03) + 0.35 * sine(phase2, 2430 * r) * std::exp(-t / 0.01);
        y += 0.15 * f1.run(rng.next()) * std::exp(-t / 0.002);
        break;
      case Piece::tick:
        y = sine(phase, 2600 * r) * std::exp(-t / 0.004) + 0.4 * sine(phase2, 5200 * r) * std::exp(-t / 0.002);
        break;
      case Piece::tom1: case Piece::tom2: case Piece::tom3: {
        // The pitch starts 35% above the base and settles: 270 Hz down to 200 Hz for tom1.
        double base = (p == Piece::tom1 ? 200 : p == Piece::tom2 ? 150 : 110) * r;
        y = sine(phase, base * (1 + 0.35 * std::exp(-t / 0.03))) * std::exp(-t / 0.16) * std::min(1.0, t / 0.001);
        y += 0.1 * f1.run(rng.next()) * std::exp(-t / 0.01);
        break;
      }
      case Piece::conga: case Piece::bongo: {
        double base = (p == Piece::conga ? 210 : 400) * r;
        double decay = p == Piece::conga ? 0.11 : 0.06;
        y = sine(phase, base * (1 + 0.15 * std::exp(-t / 0.01))) * std::exp(-t / decay) * std::min(1.0, t / 0.0008);
        y += 0.3 * f1.run(rng.next()) * std::exp(-t / 0.004);
        break;
      }
      case Piece::cowbell: {
        phase += 560 * r / kRate;
        phase2 += 845 * r / kRate;
        phase -= std::floor(phase);
        phase2 -= std::floor(phase2);
        // Two square waves at unrelated pitches sum to -2, 0 or 2; the one-pole smoothing below
        // rounds their steps before the bandpass.
        double sq = (phase < 0.5 ? 1 : -1) + (phase2 < 0.5 ? 1 : -1);
        lp += 0.3 * (sq - lp);
        y = f1.run(lp) * (0.3 * std::exp(-t / 0.25) + 0.7 * std::exp(-t / 0.04)) * 2;
        break;
      }
      case Piece::brush: {
        double env = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.08);
        y = f1.run(rng.next()) * env;
        break;
      }
    }
    out[i] = static_cast<float>(y);
  }
  // the last milliseconds fade, so a piece never stops on a step
  size_t fade = std::min<size_t>(n, kRate / 200);
  for (size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / fade;
  return out;
}

// With no sustain level the note rings out by its decay, and the event's hold does not shorten it.
bool percussive(const Instrument& ins) { return ins.env.sustain <= 0; }

}  // namespace

// Changes the coefficients but leaves the two state values alone, so a sweep can call it in
// mid-note without a click. q must be above 0, as it divides.
void Biquad::set(FilterType type, double freq, double q, double rate) {
  double w = kTwoPi * std::clamp(freq, 10.0, 0.45 * rate) / rate;
  double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  double a0 = 1 + alpha;
  switch (type) {
    case FilterType::lowpass:
      b0_ = (1 - cw) / 2, b1_ = 1 - cw, b2_ = (1 - cw) / 2;
      break;
    case FilterType::highpass:
      b0_ = (1 + cw) / 2, b1_ = -(1 + cw), b2_ = (1 + cw) / 2;
      break;
    case FilterType::bandpass:  // peak gain 1 at the centre
      b0_ = alpha, b1_ = 0, b2_ = -alpha;
      break;
  }
  a1_ = -2 * cw, a2_ = 1 - alpha;
  // Dividing by a0 here spares run() a division per sample.
  b0_ /= a0, b1_ /= a0, b2_ /= a0, a1_ /= a0, a2_ /= a0;
}

double noteLength(const Instrument& ins, const Event& e) {
  if (ins.kit) return pieceLength(e.piece);
  if (percussive(ins)) {
    // 1.5 decays is a fall by 60 dB, since one decay is 40 dB. Attack 0.01 and decay 0.4 give 0.61
    // s. A plucked string may need longer, and the longest wins.
    double ring = ins.env.attack + 1.5 * ins.env.decay;
    for (auto& o : ins.oscs)
      if (o.wave == Wave::pluck) ring = std::max(ring, 1.2 * (o.decay > 0 ? o.decay : 1.5));
    return ring;
  }
  return e.hold + ins.env.release;
}

std::vector<float> renderNote(const Instrument& ins, const Event& e) {
  Noise rng(e.seed);
  std::vector<float> out;
  const double len = noteLength(ins, e);
  // At least one sample, so an oscillator note is not empty.
  const size_t n = std::max<size_t>(1, static_cast<size_t>(std::ceil(len * kRate)));
  const double hold = e.hold;
  const double over = std::max(hold, 0.001);  // sweeps and morphs without a time of their own

  if (ins.kit) {
    out = renderPiece(e.piece, e.tune, rng);
  } else {
    out.assign(n, 0.f);
    struct OscState {
      double phase = 0, modPhase = 0, mul = 1;
      std::vector<float> line;  // pluck: the string
      double loss = 1, delay = 0;
    };
    std::vector<OscState> st(ins.oscs.size());
    for (size_t k = 0; k < ins.oscs.size(); ++k) {
      const Osc& o = ins.oscs[k];
      // Detune is in cents: 1200 doubles the frequency.
      st[k].mul = o.ratio * std::pow(2.0, o.detune / 1200);
      if (o.wave == Wave::pluck) {
        double f = std::min(e.freq * st[k].mul, 0.25 * kRate);
        // The string is a delay line fed back through the average of two neighbouring samples,
        // which itself delays by half a sample. For a period of 100 samples the delay is 99.5, and
        // reading at 99.5 and 100.5 back centres on 100. The cap on f keeps the delay at 3.5 or
        // more.
        st[k].delay = kRate / f - 0.5;
        double decay = o.decay > 0 ? o.decay : 1.5;
        // The loss applies once per period, and decay * f periods pass in decay seconds, so the
        // string is then down to 0.01 before the averaging's own loss.
        st[k].loss = std::pow(10.0, -2.0 / (decay * f));
        st[k].line.assign(n + 2, 0.f);
        // Fills just the samples that the feedback reads first; later ones are computed from them.
        size_t excite = std::min(n, static_cast<size_t>(st[k].delay) + 2);
        // bright 1 gives a = 1, plain noise; bright 0 gives a = 0.1, a dull pluck.
        double a = 0.1 + 0.9 * o.bright, y = 0;
        for (size_t i = 0; i < excite; ++i) {
          y += a * (rng.next() - y);
          st[k].line[i] = static_cast<float>(y);
        }
      }
    }
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double semis = 0;
      // A bend starts off pitch and settles on the note; a slide starts on the note, reaches
      // slideTo and stays there. Both are in semitones, vibrato depth in cents.
      if (ins.bendFrom != 0) semis += ins.bendFrom * fall(t, ins.bendTime);
      if (ins.slideTo != 0) semis += ins.slideTo * std::min(1.0, t / (ins.slideOver > 0 ? ins.slideOver : over));
      if (ins.vibDepth > 0) {
        double ramp = ins.vibDelay > 0 ? std::min(1.0, t / ins.vibDelay) : 1.0;
        semis += ins.vibDepth / 100 * ramp * std::sin(kTwoPi * ins.vibRate * t);
      }
      const double f = e.freq * std::pow(2.0, semis / 12);
      double sum = 0;
      for (size_t k = 0; k < ins.oscs.size(); ++k) {
        const Osc& o = ins.oscs[k];
        OscState& s = st[k];
        const double fo = f * s.mul;
        // Half a cycle per sample is the highest pitch that samples can hold.
        const double dt = std::min(fo / kRate, 0.5);
        double y = 0;
        switch (o.wave) {
          case Wave::sine: y = std::sin(kTwoPi * s.phase); break;
          case Wave::triangle: y = s.phase < 0.5 ? 4 * s.phase - 1 : 3 - 4 * s.phase; break;
          case Wave::saw: y = 2 * s.phase - 1 - polyBlep(s.phase, dt); break;
          case Wave::square: {
            double p2 = s.phase + 0.5;
            p2 -= std::floor(p2);
            // A square jumps up at phase 0 and down at 0.5, hence two corrections of opposite
            // sign, the second taken half a cycle away.
            y = (s.phase < 0.5 ? 1 : -1) + polyBlep(s.phase, dt) - polyBlep(p2, dt);
            break;
          }
          case Wave::noise: y = rng.next(); break;
          case Wave::fm: {
            // The modulation fades with idecay, so the tone starts bright and grows purer; an
            // idecay of 0 keeps it steady.
            double index = o.index * fall(t, o.idecay);
            y = std::sin(kTwoPi * s.phase + index * std::sin(kTwoPi * s.modPhase));
            s.modPhase += fo * o.mod / kRate;
            s.modPhase -= std::floor(s.modPhase);
            break;
          }
          case Wave::pluck: {
            double base = static_cast<double>(i) - s.delay;
            // Until this index the line holds the initial noise. From here on base - 1 is above 0,
            // so both reads stay inside the samples already written. The delay was set at the
            // onset, so bends, slides and vibrato do not move a plucked string.
            if (base >= 1 && i >= static_cast<size_t>(s.delay) + 2) {
              auto at = [&](double x) {
                size_t j = static_cast<size_t>(x);
                double fr = x - static_cast<double>(j);
                return (1 - fr) * s.line[j] + fr * s.line[j + 1];
              };
              s.line[i] = static_cast<float>(s.loss * 0.5 * (at(base) + at(base - 1)));
            }
            y = s.line[i];
            break;
          }
        }
        s.phase += dt;
        s.phase -= std::floor(s.phase);
        sum += o.level * y * (o.wave == Wave::pluck ? 1.0 : fall(t, o.decay));  // a string rings by its own loss
      }
      out[i] = static_cast<float>(sum);
    }
  }

  // Filters follow the note: fixed, swept over a time, or keyed to its pitch.
  for (const Filter& flt : ins.filters) {
    Biquad bq;
    // A keyed value is a multiple of the note's frequency: 2 on a 440 Hz note is 880 Hz. An event
    // without a frequency counts as 440.
    auto at = [&](const Freq& fr) { return fr.keyed ? fr.value * (e.freq > 0 ? e.freq : 440) : fr.value; };
    double f0 = at(flt.from), f1 = flt.to ? at(*flt.to) : f0;
    double sweep = flt.over > 0 ? flt.over : over;
    for (size_t i = 0; i < out.size(); ++i) {
      // Coefficients are costly, so a sweep renews them once in 32 samples, and a fixed filter
      // only at the start.
      if (i % 32 == 0 && (i == 0 || f0 != f1)) {
        double u = std::min(1.0, static_cast<double>(i) / kRate / sweep);
        // Sweeps by equal ratios, as pitch is heard: from 200 to 3200 Hz the halfway point is 800.
        // Both ends must be above 0.
        bq.set(flt.type, clampFreq(f0 * std::pow(f1 / f0, u)), flt.q);
      }
      out[i] = static_cast<float>(bq.run(out[i]));
    }
  }
  if (ins.formant) {
    const Formant& fm = *ins.formant;
    VowelShape a = vowelShape(fm.from), b = vowelShape(fm.to);
    // Three bandpasses side by side, summed; in series they would block one another.
    std::array<Biquad, 3> bands;
    std::array<double, 3> gains{};
    double morph = fm.over > 0 ? fm.over : over;
    for (size_t i = 0; i < out.size(); ++i) {
      if (i % 32 == 0) {
        double u = std::min(1.0, static_cast<double>(i) / kRate / morph);
        // Eases the morph in and out: a quarter of the way in time is 0.16 of the way between the
        // vowels.
        u = u * u * (3 - 2 * u);
        for (int k = 0; k < 3; ++k) {
          double f = a.freq[k] + (b.freq[k] - a.freq[k]) * u;
          double w = a.width[k] + (b.width[k] - a.width[k]) * u;
          gains[k] = a.gain[k] + (b.gain[k] - a.gain[k]) * u;
          bands[k].set(FilterType::bandpass, clampFreq(f), f / w);
        }
      }
      double x = out[i], y = 0;
      for (int k = 0; k < 3; ++k) y += gains[k] * bands[k].run(x);
      out[i] = static_cast<float>(y * 2);
    }
  }

  // Envelope, tremolo, velocity and gain.
  const Env& env = ins.env;
  // The shortest attack, 0.5 ms, avoids a click and a division by zero.
  const double attack = std::max(env.attack, 0.0005);
  auto level = [&](double t) {
    if (t < attack) return t / attack;
    return env.sustain + (1 - env.sustain) * fall(t - attack, env.decay);
  };
  // The release starts from the level actually reached. With attack 0.1 and hold 0.05 that is 0.5,
  // so letting go early causes no jump.
  const double atHold = level(hold);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double g = 1;
    if (!ins.kit) {
      if (percussive(ins) || t < hold) {
        g = level(t);
      } else {
        double u = std::min(1.0, (t - hold) / env.release);
        // The factor 1 - u brings the release to exactly 0 at its end, where the fall alone would
        // stop at 0.01. Halfway it is 0.1 * 0.5 = 0.05.
        g = atHold * fall(u, 1.0) * (1 - u);
      }
    }
    // Starts at full level and dips to 1 - tremDepth; kit pieces get it too.
    if (ins.tremDepth > 0) g *= 1 - ins.tremDepth * (0.5 - 0.5 * std::cos(kTwoPi * ins.tremRate * t));
    out[i] = static_cast<float>(out[i] * g * e.vel * ins.gain);
  }
  if (!ins.kit && percussive(ins)) {  // a ringing note ends on a short fade rather than a step
    size_t fade = std::min<size_t>(out.size(), kRate / 100);
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  return out;
}

void applyEcho(std::vector<float>& buf, int channels, const Echo& echo) {
  if (!echo.on()) return;
  // A delay of at least one frame means that wet is read only where it is already written.
  const size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(echo.time * kRate)));
  const size_t frames = buf.size() / channels;
  std::vector<float> wet(buf.size(), 0.f);
  std::vector<double> lp(channels, 0.0);
  const double soften = 0.35;  // each repeat a little darker, as from a tape
  for (size_t i = d; i < frames; ++i) {
    const size_t j = i - d;
    if (channels == 2 && echo.spread) {
      double in = 0.5 * (buf[2 * j] + buf[2 * j + 1]);
      // The input, folded to mono, enters on the left only, and each side feeds the other: the
      // first repeat is heard left, the second right, the third left.
      double l = in + echo.feedback * wet[2 * j + 1];
      double r = echo.feedback * wet[2 * j];
      lp[0] += soften * (l - lp[0]);
      lp[1] += soften * (r - lp[1]);
      wet[2 * i] = static_cast<float>(lp[0]);
      wet[2 * i + 1] = static_cast<float>(lp[1]);
    } else {
      for (int c = 0; c < channels; ++c) {
        double x = buf[j * channels + c] + echo.feedback * wet[j * channels + c];
        lp[c] += soften * (x - lp[c]);
        wet[i * channels + c] = static_cast<float>(lp[c]);
      }
    }
  }
  // The dry signal is changed only after the loop, so echo.mix sets how loud the repeats are, not
  // how long they last.
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += static_cast<float>(echo.mix * wet[i]);
}

void applyReverb(std::vector<float>& buf, int channels, const Reverb& rv) {
  if (!rv.on()) return;
  // Delay lengths in samples. The eight combs run in parallel and build the decay; the four
  // allpasses run in series and blur it into a dense tail.
  static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int passes[4] = {556, 441, 341, 225};
  // size from 0 to 1 gives a feedback of 0.7 to 0.98; it must stay below 1 or the tail would grow.
  const double feedback = 0.7 + 0.28 * rv.size, damp = 0.4 * rv.damp;
  const size_t frames = buf.size() / channels;
  std::vector<float> wet(buf.size(), 0.f);
  for (int c = 0; c < channels; ++c) {
    // The second channel's delays are 23 samples longer, so the two tails differ and sound wide
    // although both are fed the same mono sum.
    const int spread = c == 1 ? 23 : 0;
    std::vector<std::vector<float>> cb(8), ap(4);
    std::vector<size_t> ci(8, 0), ai(4, 0);
    std::vector<double> store(8, 0);
    for (int k = 0; k < 8; ++k) cb[k].assign(combs[k] + spread, 0.f);
    for (int k = 0; k < 4; ++k) ap[k].assign(passes[k] + spread, 0.f);
    for (size_t i = 0; i < frames; ++i) {
      double in = 0;
      for (int cc = 0; cc < channels; ++cc) in += buf[i * channels + cc];
      in *= 0.015 / channels * 2;
      double out = 0;
      for (int k = 0; k < 8; ++k) {
        // The slot is read before it is overwritten, so the delay equals the line's length.
        double y = cb[k][ci[k]];
        // A lowpass inside the loop: high tones lose more on each pass, as in a furnished room.
        store[k] = y * (1 - damp) + store[k] * damp;
        cb[k][ci[k]] = static_cast<float>(in + store[k] * feedback);
        if (++ci[k] == cb[k].size()) ci[k] = 0;
        out += y;
      }
      for (int k = 0; k < 4; ++k) {
        double b = ap[k][ai[k]];
        ap[k][ai[k]] = static_cast<float>(out + b * 0.5);
        out = b - out;
        if (++ai[k] == ap[k].size()) ai[k] = 0;
      }
      wet[i * channels + c] = static_cast<float>(out * 3);
    }
  }
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += static_cast<float>(rv.mix * wet[i]);
}

}  // namespace sounds
