/*
 * Synthesises mono sound effects and a looping music track, then encodes them as Ogg Vorbis.
 * synthesize picks a routine by the asset's subject, and that routine adds layer upon layer into
 * the single buffer of a Synth. The result is scaled to a fixed peak, faded at the ends unless it
 * is music, and handed by renderSound to writeOgg. Noise and random choices come from one
 * generator seeded with the asset's name, so adding or reordering calls inside a routine also
 * changes the layers after them. Times are in seconds, while the envelope argument u runs from 0
 * to 1 over a layer's length.
 */
#include "tools/assetgen/sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Held as a double so that dividing a sample index by it gives fractional seconds.
constexpr double kRate = kSoundRate;
constexpr double kTau = 2 * kPi;

// A second-order filter that handles one sample per call. z1 and z2 carry its memory, so each
// stream of samples needs its own copy. The default coefficients pass the input through unchanged.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  static Biquad bandpass(double f, double q) { return make(f, q, 0); }
  static Biquad lowpass(double f, double q = 0.707) { return make(f, q, 1); }
  static Biquad highpass(double f, double q = 0.707) { return make(f, q, 2); }
  // Type 0 is bandpass, 1 is lowpass and any other value is highpass.
  static Biquad make(double f, double q, int type) {
    Biquad b;
    b.set(f, q, type);
    return b;
  }
  // Changes the coefficients but leaves z1 and z2 alone, so a running filter can be retuned
  // without restarting.
  void set(double f, double q, int type) {
    // The upper limit stays below half the sample rate. Beyond that point sin(w) turns negative,
    // a2 exceeds 1 and the output would grow without bound.
    f = std::clamp(f, 10.0, kRate * 0.45);
    double w = kTau * f / kRate, cs = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    // The bandpass has gain 1 at its centre, so a higher q narrows the band and lets less noise
    // through instead of boosting the peak.
    if (type == 0) {
      b0 = al / a0;
      b1 = 0;
      b2 = -al / a0;
    } else if (type == 1) {
      b0 = (1 - cs) / 2 / a0;
      b1 = (1 - cs) / a0;
      b2 = b0;
    } else {
      b0 = (1 + cs) / 2 / a0;
      b1 = -(1 + cs) / a0;
      b2 = b0;
    }
    a1 = -2 * cs / a0;
    a2 = (1 - al) / a0;
  }
  double operator()(double x) {
    double y = b0 * x + z1;
    // z1 needs the previous z2, so these two updates cannot change places.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The mixing buffer and its building blocks. The methods add to s instead of overwriting it, so
// layers may overlap freely and the sum may pass 1; synthesize scales it at the end.
struct Synth {
  std::vector<double> s;
  Rng rng;
  Synth(size_t n, Rng r) : s(n, 0.0), rng(r) {}
  size_t n() const { return s.size(); }
  double noise() { return rng.uniform() * 2 - 1; }
  // Turns seconds into a sample index held inside the buffer. Negative times become 0 and times
  // past the end become s.size(), so a layer that starts too late runs its loop zero times. A
  // negative length likewise puts the end at or before the start and adds nothing.
  size_t at(double sec) const { return std::min(s.size(), size_t(std::max(0.0, sec) * kRate)); }

  // Exponentially decaying partial at frequency f starting at t0.
  void ping(double t0, double f, double amp, double decay, double glide = 0) {
    // The phase is summed step by step, so a changing pitch causes no jumps in the wave. Glide is
    // the relative change per second: 500 Hz with glide 6 has reached 620 Hz after 40 ms.
    double ph = 0;
    for (size_t i = at(t0); i < n(); ++i) {
      double t = (i - at(t0)) / kRate;
      double e = std::exp(-t / decay);
      // Stops once the partial is inaudible, after about 9.2 decay times: 0.46 s for a decay of
      // 0.05.
      if (e < 1e-4) break;
      ph += kTau * f * (1 + glide * t) / kRate;
      // The last factor ramps the start up over half a millisecond, which prevents a click.
      s[i] += amp * e * std::sin(ph) * std::min(1.0, t * 2000);
    }
  }
  // Filtered noise burst with attack and decay (seconds).
  void burst(double t0, double len, double amp, Biquad f, double attack = 0.002,
             double decay = 0.05) {
    // The filter arrives by value, so its memory is this burst's own.
    size_t i0 = at(t0), i1 = at(t0 + len);
    for (size_t i = i0; i < i1; ++i) {
      double t = (i - i0) / kRate, rem = (i1 - i) / kRate;
      // Three factors shape the noise: a linear attack, an exponential decay and a 5 ms fade
      // before i1. The fade counts back from the clamped end, so a burst cut short by the buffer
      // also finishes quietly.
      double e = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, rem / 0.005);
      s[i] += amp * e * f(noise());
    }
  }
  // Noise through a bandpass whose centre moves from f0 to f1, with an envelope shape.
  void sweep(double t0, double len, double amp, double f0, double f1, double q,
             const std::function<double(double)>& env) {
    Biquad b;
    size_t i0 = at(t0), i1 = at(t0 + len);
    for (size_t i = i0; i < i1; ++i) {
      double u = double(i - i0) / std::max<size_t>(1, i1 - i0);
      // The centre moves by equal ratios: from 500 to 2000 Hz it stands at 1000 halfway. Retuning
      // every 32 samples saves work, and the first pass tunes the filter before any noise enters
      // it. Both f0 and f1 must be above zero.
      if ((i - i0) % 32 == 0) b.set(f0 * std::pow(f1 / f0, u), q, 0);
      s[i] += amp * env(u) * b(noise());
    }
  }
  // Voiced tone: sawtooth with pitch curve, vibrato, through formants.
  void voice(double t0, double len, double amp, const std::function<double(double)>& pitch,
             std::vector<double> formants, double breath, const std::function<double(double)>& env,
             double vib = 6, double vibDepth = 0.03) {
    std::vector<Biquad> fs;
    // One resonator per formant, all fed the same source and summed, so each adds its own peak to
    // the spectrum.
    for (double f : formants) fs.push_back(Biquad::bandpass(f, 4));
    size_t i0 = at(t0), i1 = at(t0 + len);
    double ph = 0, vph = 0;
    for (size_t i = i0; i < i1; ++i) {
      double u = double(i - i0) / std::max<size_t>(1, i1 - i0);
      vph += kTau * vib / kRate;
      // Vibrato is a slow sine on the pitch; the noise term adds up to 1% of jitter, which keeps
      // the tone from sounding mechanical.
      double f = pitch(u) * (1 + vibDepth * std::sin(vph) + 0.01 * noise());
      ph += f / kRate;
      // The phase counts cycles and is wrapped to 0..1, so 2 * ph - 1 is a sawtooth between -1 and
      // 1. Breath mixes noise in before the formants, so it takes on the same colour.
      ph -= std::floor(ph);
      double src = (2 * ph - 1) + breath * noise();
      double y = 0;
      for (auto& b : fs) y += b(src);
      s[i] += amp * env(u) * y;
    }
  }
  // Creak: a train of friction impulses at a wobbling rate through a resonator.
  void creak(double t0, double len, double amp, double rate0, double rate1, double res) {
    Biquad b1 = Biquad::bandpass(res, 6), b2 = Biquad::bandpass(res * 2.3, 5);
    size_t i0 = at(t0), i1 = at(t0 + len);
    double ph = 0;
    for (size_t i = i0; i < i1; ++i) {
      double u = double(i - i0) / std::max<size_t>(1, i1 - i0);
      // The rate drifts from rate0 to rate1 with a slow wobble of 15 and random jitter of up to 8
      // impulses per second.
      double rate = rate0 + (rate1 - rate0) * u + 15 * std::sin(u * 17) + 8 * noise();
      ph += rate / kRate;
      double imp = 0;
      // An impulse lasts one sample and fires when the phase completes a cycle, about every 10 ms
      // at a rate of 100. Subtracting 1 instead of resetting to 0 keeps the remainder, so the
      // average rate holds.
      if (ph >= 1) {
        ph -= 1;
        imp = 1 + 0.5 * noise();
      }
      double env = std::sin(kPi * u) * (0.6 + 0.4 * std::sin(u * 23 + 1));
      double x = imp + 0.03 * noise();
      // Single-sample impulses lose most of their energy in such narrow bands, hence the large
      // factors.
      s[i] += amp * env * (b1(x) * 12 + b2(x) * 8);
    }
  }
  void thump(double t0, double f, double amp, double decay) {
    // The body falls in pitch by 6% in the first tenth of a second; the muffled noise below
    // supplies the impact.
    ping(t0, f, amp, decay, -0.6);
    burst(t0, decay * 3, amp * 0.5, Biquad::lowpass(400), 0.001, decay * 0.5);
  }
  void metal(double t0, double base, double amp, double decay) {
    // The ratios are not whole numbers, which makes the partials ring like struck metal instead of
    // fusing into one note. Higher ones are weaker and shorter: the fifth has a fifth of the
    // amplitude and decays 2.6 times as fast.
    const double ratios[] = {1.0, 2.76, 5.40, 8.93, 13.3};
    for (int k = 0; k < 5; ++k) ping(t0, base * ratios[k], amp / (k + 1), decay / (1 + k * 0.4));
    burst(t0, 0.03, amp * 0.6, Biquad::highpass(3000), 0.0005, 0.01);
  }
  void clicks(double t0, double len, int count, double amp, double hp) {
    for (int k = 0; k < count; ++k) {
      // Clicks are scattered at random over the window, so they may overlap or bunch up.
      double t = t0 + rng.range(0, len);
      burst(t, 0.012, amp * rng.range(0.4, 1.0), Biquad::highpass(hp), 0.0003, 0.003);
    }
  }
};

using SynthFn = void (*)(Synth&, double len);

// Rises until u reaches a, then falls in a line to 0 at the end. With a = 0.2 the value is 0.45 at
// u = 0.1 and peaks at 0.8. The argument a must be above zero.
auto bell(double a = 0.1) {
  return [a](double u) { return std::min(1.0, u / a) * (1 - u); };
}
auto swellEnv() {
  // The exponent moves the peak forward from the middle to about u = 0.37, so the rise is quicker
  // than the fall.
  return [](double u) { return std::sin(kPi * std::pow(u, 0.7)); };
}

// Also serves as the sound for subjects that the table does not list.
void sClick(Synth& s, double) {
  s.ping(0, 1800, 0.5, 0.012);
  s.ping(0, 700, 0.4, 0.02);
  s.burst(0, 0.02, 0.6, Biquad::bandpass(3000, 1), 0.0005, 0.004);
}
void sStep(Synth& s, double len) {
  // The pitch is drawn from the name's seed, so step assets with different names do not sound
  // alike.
  double f = s.rng.range(60, 85);
  s.thump(0.01, f, 0.9, 0.05);
  s.burst(0.0, len * 0.6, 0.5, Biquad::bandpass(s.rng.range(500, 900), 1.2), 0.004, 0.04);
  s.clicks(0.01, 0.05, 3, 0.2, 2500);
}
void sCreak(Synth& s, double len) {
  double r0 = s.rng.range(70, 110), r1 = s.rng.range(110, 190);
  s.creak(0.02, len - 0.05, 0.5, r0, r1, s.rng.range(700, 1100));
}
void sSpikes(Synth& s, double) {
  for (int k = 0; k < 3; ++k) {
    // Each ring starts 60 ms into its 80 ms sweep, so whoosh and strike overlap. The base pitch
    // climbs through 420, 510 and 600 Hz.
    double t = 0.02 + k * 0.09;
    s.sweep(t, 0.08, 0.5, 3000, 8000, 1.5, bell(0.2));
    s.metal(t + 0.06, 420 + 90 * k, 0.35, 0.25);
  }
  s.thump(0.05, 70, 0.5, 0.1);
}
void sBuzzer(Synth& s, double) {
  for (int k = 0; k < 2; ++k) {
    double t0 = k * 0.36;
    size_t i0 = s.at(t0), i1 = s.at(t0 + 0.3);
    for (size_t i = i0; i < i1; ++i) {
      double t = (i - i0) / kRate;
      // Two square waves 11 Hz apart beat against each other 11 times a second, which gives the
      // buzz its roughness. The two bursts last 0.3 s with 0.06 s between them.
      double sq = std::sin(kTau * 196 * t) > 0 ? 1 : -1;
      double sq2 = std::sin(kTau * 207 * t) > 0 ? 1 : -1;
      double e = std::min(1.0, t / 0.005) * std::min(1.0, (0.3 - t) / 0.01);
      s.s[i] += 0.18 * e * (sq + sq2);
    }
  }
}
void sGasp(Synth& s, double len) {
  s.sweep(0.02, 0.45, 0.9, 500, 1800, 2, [](double u) {
    // The square root flattens the top of the sine, so the in-breath stays strong, and the second
    // factor cuts it off over the last 15%.
    return std::pow(std::sin(kPi * u), 0.5) * (u < 0.85 ? 1 : (1 - u) / 0.15);
  });
  // The out-breath falls in pitch where the in-breath rose. A clip shorter than 0.65 s has none,
  // since its length would be negative.
  s.sweep(0.6, len - 0.65, 0.5, 1200, 500, 2, swellEnv());
  s.voice(
      0.1, 0.3, 0.06, [](double u) { return 260 + 120 * u; }, {700, 1200}, 0.8, bell(0.3));
}
void sSting(Synth& s, double len) {
  s.thump(0.0, 45, 1.0, 0.5);
  // The notes form two pairs a semitone apart, 110 with 116.5 and 155.6 with 164.8, and grind
  // against each other. The high pair below does the same.
  for (double f : {110.0, 116.5, 155.6, 164.8})
    s.voice(
        0.0, len, 0.08, [f](double u) { return f * (1 + 0.02 * u); }, {400, 900, 2200}, 0.1,
        [](double u) { return std::min(1.0, u / 0.05) * std::pow(1 - u, 1.5); }, 5, 0.01);
  for (double f : {1760.0, 1864.7})
    s.voice(
        0.05, len * 0.8, 0.05, [f](double u) { return f * (1 - 0.05 * u); }, {f, f * 2}, 0.2,
        swellEnv(), 7, 0.02);
}
void sCry(Synth& s, double len) {
  // The pitch starts at 560 Hz and ends near 333, with a slow waver on the way down.
  s.voice(
      0.0, len, 0.35, [](double u) { return 560 - 260 * u + 80 * std::sin(u * 9); },
      {800, 1250, 2600}, 0.35,
      [](double u) { return std::min(1.0, u / 0.08) * std::pow(1 - u, 0.8); }, 7, 0.05);
}
void sScream(Synth& s, double len) {
  s.voice(
      0.0, len, 0.3, [](double u) { return 900 + 500 * std::sin(u * 6) - 300 * u; },
      {1100, 1900, 3200}, 0.6, swellEnv(), 11, 0.08);
  // Filtered noise under the voice gives the scream its rasp.
  s.sweep(0, len, 0.4, 2500, 600, 3, swellEnv());
  s.thump(0, 50, 0.6, 0.4);
}
void sLock(Synth& s, double) {
  s.clicks(0.02, 0.25, 4, 0.6, 2000);
  s.metal(0.32, 900, 0.3, 0.15);
  s.thump(0.34, 120, 0.6, 0.08);
  s.sweep(0.36, 0.3, 0.2, 3000, 1500, 8, bell(0.05));
}
void sChord(Synth& s, double len) {
  // An A minor chord. The formants are multiples of each note's own frequency, so every note keeps
  // the same timbre.
  for (double f : {220.0, 261.6, 329.6, 440.0, 659.3})
    s.voice(
        0.0, len, 0.06, [f](double) { return f; }, {f * 2, f * 4}, 0.05,
        [](double u) { return std::min(1.0, u / 0.2) * (1 - u); }, 4, 0.004);
  // The pings run twice through 880, 1109 and 1397 Hz.
  for (int k = 0; k < 6; ++k) s.ping(0.1 + k * 0.12, 880 * std::pow(1.26, k % 3), 0.12, 0.6);
}
void sHeavyDoor(Synth& s, double len) {
  s.creak(0.0, len * 0.7, 0.55, 50, 90, 450);
  // Creak and slam are placed as fractions of len, so the slam follows the end of the creak for
  // any duration.
  s.thump(len * 0.72, 55, 1.0, 0.2);
  s.burst(len * 0.72, 0.3, 0.4, Biquad::lowpass(300), 0.002, 0.1);
}
void sGlass(Synth& s, double) {
  // A dense shatter first, then sparser and quieter debris from 0.15 s on.
  s.clicks(0.0, 0.15, 25, 0.7, 4000);
  for (int k = 0; k < 6; ++k) s.ping(s.rng.range(0, 0.1), s.rng.range(2500, 6500), 0.15, 0.25);
  s.clicks(0.15, 0.4, 10, 0.3, 5000);
}
void sBlade(Synth& s, double) {
  // The rising sweep is the swing; the hits at 0.22 s start just before it ends.
  s.sweep(0.0, 0.25, 0.8, 600, 4000, 1.5, bell(0.6));
  s.ping(0.22, 3100, 0.25, 0.3);
  s.ping(0.22, 4700, 0.18, 0.25);
  s.burst(0.22, 0.1, 0.5, Biquad::bandpass(900, 1), 0.001, 0.03);
}
void sFridge(Synth& s, double len) {
  s.burst(0.02, 0.08, 0.8, Biquad::lowpass(600), 0.001, 0.02);
  s.creak(0.08, 0.35, 0.25, 120, 160, 1200);
  size_t i0 = s.at(0.1);
  for (size_t i = i0; i < s.n(); ++i) {
    double t = (i - i0) / kRate, u = t / (len - 0.1);
    // The 60 Hz hum swells and dies away over the clip, with u capped at 1 so that the envelope
    // cannot turn negative. The 120 Hz part stays level and relies on the final fade in
    // synthesize.
    s.s[i] += 0.12 * std::sin(kTau * 60 * t) * std::sin(kPi * std::min(1.0, u)) +
              0.05 * std::sin(kTau * 120 * t);
  }
}
void sCrash(Synth& s, double len) {
  s.thump(0.0, 50, 1.0, 0.3);
  s.burst(0.0, len, 0.9, Biquad::lowpass(1500), 0.001, 0.25);
  s.thump(0.15, 70, 0.6, 0.15);
  s.clicks(0.05, 0.7, 30, 0.4, 1500);
}
void sSuck(Synth& s, double) {
  s.sweep(0.0, 0.35, 0.9, 900, 200, 4, bell(0.3));
  // A short ping with falling pitch makes the pop as the suction ends.
  s.ping(0.35, 420, 0.6, 0.04, -0.8);
  s.burst(0.35, 0.1, 0.4, Biquad::bandpass(1200, 2), 0.0005, 0.02);
}
void sCurtain(Synth& s, double len) {
  s.sweep(0.0, len * 0.8, 0.7, 2500, 4500, 0.8, swellEnv());
  for (int k = 0; k < 6; ++k) s.ping(0.05 + k * 0.08, s.rng.range(2000, 3200), 0.08, 0.03);
}
void sChest(Synth& s, double len) {
  s.clicks(0.0, 0.08, 2, 0.5, 2000);
  s.creak(0.1, len * 0.7, 0.5, 40, 80, 600);
  s.thump(len * 0.85, 90, 0.5, 0.08);
}
void sCut(Synth& s, double len) {
  size_t i1 = s.n();
  Biquad b = Biquad::bandpass(2200, 1.2);
  for (size_t i = 0; i < i1; ++i) {
    double t = i / kRate, u = t / len;
    // The modulation swings the noise between silence and full level, which chops it into strokes.
    double am = 0.5 + 0.5 * std::sin(kTau * (35 + 20 * std::sin(u * 5)) * t);
    s.s[i] += 0.9 * am * std::sin(kPi * u) * b(s.noise());
  }
}
void sCupboard(Synth& s, double len) {
  s.clicks(0.0, 0.05, 2, 0.6, 1500);
  s.creak(0.05, len * 0.6, 0.45, 90, 140, 900);
  s.thump(len * 0.7, 110, 0.4, 0.06);
}
void sUnscrew(Synth& s, double len) {
  // Nine evenly spaced clicks: for len = 1 they come every 0.1 s, from 0.03 to 0.83.
  for (int k = 0; k < 9; ++k)
    s.burst(0.03 + k * (len - 0.1) / 9, 0.02, 0.6, Biquad::bandpass(2600, 3), 0.0005, 0.005);
  s.creak(0.0, len, 0.15, 200, 260, 1800);
}
void sPipes(Synth& s, double) {
  s.metal(0.0, 180, 0.6, 0.35);
  s.metal(0.18, 240, 0.45, 0.3);
  s.thump(0.0, 90, 0.4, 0.06);
}
void sFlush(Synth& s, double len) {
  Biquad lp = Biquad::lowpass(1200), bp = Biquad::bandpass(400, 1.5);
  for (size_t i = 0; i < s.n(); ++i) {
    double u = double(i) / s.n();
    double gurgle = 0.6 + 0.4 * std::sin(kTau * 7 * u * len + 3 * std::sin(u * 20));
    double env = std::min(1.0, u / 0.08) * std::pow(1 - u, 1.3);
    // The noise is drawn once and fed to both filters, so they colour the same signal. Only the
    // bandpass part is gurgled, between 0.2 and 1.0 of its level.
    double x = s.noise();
    s.s[i] += env * (0.7 * lp(x) + 0.9 * gurgle * bp(x));
  }
  s.clicks(0.0, 0.05, 2, 0.4, 1500);
}
void sWater(Synth& s, double) {
  Biquad a = Biquad::bandpass(900, 0.8), b = Biquad::highpass(2000);
  for (size_t i = 0; i < s.n(); ++i) {
    double u = double(i) / s.n();
    double env = std::min(1.0, u / 0.05) * std::min(1.0, (1 - u) / 0.15);
    double x = s.noise();
    s.s[i] += env * (0.6 * a(x) + 0.2 * b(x));
  }
  // Drops are placed within 1.3 s whatever the length; those past the end add nothing. The
  // positive glide bends each one upwards.
  for (int k = 0; k < 12; ++k)
    s.ping(s.rng.range(0.05, 1.3), s.rng.range(600, 1500), 0.08, 0.03, 3);
}
void sDoll(Synth& s, double) {
  s.burst(0.0, 0.3, 0.8, Biquad::lowpass(1800), 0.002, 0.08);
  // The voice starts at 0.25 s, under the end of the opening noise burst.
  s.voice(
      0.25, 0.35, 0.25, [](double u) { return 1300 - 400 * u; }, {1500, 3000}, 0.1, bell(0.2), 9,
      0.04);
}
void sBubble(Synth& s, double len) {
  // A glide of 6 makes each blip rise by 24% within its 40 ms decay, which the ear takes for a
  // bubble.
  for (int k = 0; k < 14; ++k)
    s.ping(s.rng.range(0.0, len - 0.15), s.rng.range(300, 800), 0.35, 0.04, 6);
  s.burst(0.0, len, 0.15, Biquad::lowpass(300), 0.1, len);
}
void sGrating(Synth& s, double len) {
  Biquad b = Biquad::bandpass(500, 2);
  double ph = 0;
  for (size_t i = 0; i < s.n(); ++i) {
    double u = double(i) / s.n();
    // A sawtooth climbing from about 40 to 70 Hz with random jitter; mixed with noise, it suggests
    // a heavy part scraping along.
    ph += (40 + 30 * u + 10 * s.noise()) / kRate;
    ph -= std::floor(ph);
    double env = std::min(1.0, u / 0.05) * std::min(1.0, (1 - u) / 0.1);
    s.s[i] += env * 0.5 * b((2 * ph - 1) + 0.6 * s.noise());
  }
  // Tied to the end of the clip, so the scraping finishes with a knock.
  s.thump(len - 0.15, 80, 0.6, 0.08);
}
void sBeep(Synth& s, double) {
  s.ping(0.0, 880, 0.5, 0.08);
  // The second tone lies a fifth above the first, in the ratio 3 to 2.
  s.ping(0.15, 1320, 0.5, 0.12);
}
void sFrontDoor(Synth& s, double len) {
  s.clicks(0.0, 0.2, 3, 0.6, 1800);
  s.metal(0.25, 600, 0.3, 0.2);
  s.creak(0.4, len * 0.55, 0.5, 45, 80, 500);
  s.thump(len * 0.85, 60, 0.6, 0.15);
}
void sRattle(Synth& s, double len) {
  for (int k = 0; k < 28; ++k)
    s.burst(s.rng.range(0, 0.6), 0.02, 0.5, Biquad::bandpass(s.rng.range(900, 1700), 4), 0.0005,
            0.006);
  // The voice enters at 0.45 s while the rattling bursts, which start within the first 0.6 s, are
  // still going on.
  s.voice(
      0.45, len - 0.45, 0.25, [](double u) { return 700 + 300 * std::sin(u * 5); },
      {900, 1700, 2900}, 0.5, swellEnv(), 9, 0.07);
}
void sSplash(Synth& s, double) {
  s.burst(0.0, 0.5, 0.9, Biquad::lowpass(2500), 0.002, 0.12);
  for (int k = 0; k < 6; ++k) s.ping(s.rng.range(0.05, 0.5), s.rng.range(500, 1100), 0.15, 0.04, 4);
}
void sTreeCreak(Synth& s, double len) {
  s.creak(0.0, len * 0.8, 0.6, 30, 60, 350);
  // The snap comes just before the thump at 0.78 len.
  s.burst(len * 0.75, 0.2, 0.7, Biquad::bandpass(1200, 1), 0.001, 0.05);
  s.thump(len * 0.78, 70, 0.5, 0.1);
}
void sFire(Synth& s, double len) {
  s.sweep(0.0, 0.5, 0.9, 300, 1500, 0.8, bell(0.3));
  // With the decay set to the full length, the rumble fades slowly under the crackle.
  s.burst(0.2, len - 0.2, 0.35, Biquad::lowpass(700), 0.1, len);
  s.clicks(0.2, len - 0.3, 25, 0.35, 2000);
}
void sChew(Synth& s, double len) {
  // Only whole bites are played: len = 1 gives 3, starting at 0.03, 0.35 and 0.67 s. Below 0.32 s
  // there are none and the buffer stays silent.
  int bites = int(len / 0.32);
  for (int k = 0; k < bites; ++k) {
    double t = 0.03 + k * 0.32;
    s.burst(t, 0.2, 0.8, Biquad::bandpass(s.rng.range(600, 1200), 1.5), 0.005, 0.05);
    s.clicks(t, 0.1, 5, 0.3, 2500);
    s.thump(t, 90, 0.3, 0.04);
  }
}
void sWhoosh(Synth& s, double len) { s.sweep(0.0, len, 1.0, 300, 2500, 1.2, swellEnv()); }
void sBleat(Synth& s, double len) {
  s.voice(
      0.0, len * 0.5, 0.3, [](double u) { return 320 + 20 * u; }, {700, 1100, 2400}, 0.1, bell(0.1),
      7, 0.12);
  // Overlaps the first bleat by a tenth of the clip, then climbs from 400 to 900 Hz as a harsher
  // cry.
  s.voice(
      len * 0.4, len * 0.6, 0.35, [](double u) { return 400 + 500 * u; }, {1000, 1800, 3000}, 0.6,
      swellEnv(), 13, 0.1);
}
void sTron(Synth& s, double len) {
  // Runs the spike routine into the same buffer, then lays a falling voice over it from 0.15 s.
  sSpikes(s, len);
  s.voice(
      0.15, len - 0.15, 0.3, [](double u) { return 500 - 250 * u; }, {800, 1250, 2600}, 0.4,
      [](double u) { return std::min(1.0, u / 0.05) * std::pow(1 - u, 0.7); }, 7, 0.06);
}
void sSwell(Synth& s, double len) {
  for (double f : {146.8, 174.6, 220.0, 233.1})
    s.voice(
        0.0, len, 0.07, [f](double u) { return f * (1 + 0.03 * u); }, {f * 2, f * 3}, 0.3,
        swellEnv(), 3, 0.01);
  s.voice(
      0.2, len - 0.2, 0.06, [](double u) { return 900 + 700 * u; }, {1500, 2500}, 0.2, swellEnv(),
      5, 0.02);
}
void sMatch(Synth& s, double len) {
  s.sweep(0.0, 0.12, 0.9, 2000, 5000, 1, bell(0.2));
  // The flare hands over to a quieter, lower burn that starts before the first sweep has ended.
  s.sweep(0.1, len - 0.1, 0.5, 400, 900, 0.7,
          [](double u) { return std::min(1.0, u / 0.1) * (1 - u); });
  s.clicks(0.1, len - 0.2, 8, 0.25, 2500);
}
void sDoorClose(Synth& s, double len) {
  s.creak(0.0, len * 0.35, 0.3, 70, 100, 700);
  s.thump(len * 0.4, 65, 1.0, 0.18);
  s.burst(len * 0.4, 0.25, 0.4, Biquad::lowpass(500), 0.001, 0.07);
  // The latch clicks come after the slam, at 0.55 len.
  s.clicks(len * 0.55, 0.05, 2, 0.4, 2500);
}
void sTooth(Synth& s, double) {
  s.creak(0.0, 0.25, 0.4, 150, 300, 1400);
  s.burst(0.25, 0.05, 0.8, Biquad::bandpass(1500, 1.5), 0.0005, 0.01);
  s.ping(0.26, 500, 0.3, 0.05, -0.5);
}
void sHiss(Synth& s, double) {
  Biquad hp = Biquad::highpass(3000);
  for (size_t i = 0; i < s.n(); ++i) {
    double u = double(i) / s.n();
    double env = std::min(1.0, u / 0.03) * std::pow(1 - u, 1.5);
    // The flutter depends on u, so there are about 14 swings however long the clip is.
    s.s[i] += 0.8 * env * hp(s.noise()) * (0.7 + 0.3 * std::sin(u * 90));
  }
  for (int k = 0; k < 10; ++k)
    s.ping(s.rng.range(0.05, 0.9), s.rng.range(900, 2000), 0.08, 0.02, 5);
}
void sSurface(Synth& s, double len) {
  // The bubbles fill the whole clip; the knock and the sweep are added over them.
  sBubble(s, len);
  s.thump(0.55, 140, 0.5, 0.06);
  s.sweep(0.2, 0.6, 0.4, 200, 500, 2, swellEnv());
}
void sGirlScream(Synth& s, double len) {
  s.voice(
      0.0, len, 0.35, [](double u) { return 1000 + 250 * std::sin(u * 4) - 250 * u; },
      {1200, 2200, 3400}, 0.3,
      [](double u) { return std::min(1.0, u / 0.05) * std::pow(1 - u, 0.6); }, 8, 0.06);
}

// A minute of slow drone, sparse minor-key bell notes, a heartbeat and wind.
// Rendered with a tail that is crossfaded into the head, so the loop's end
// runs continuously into its start.
void sMusic(Synth& s, double len) {
  const double tail = 3.0;
  // Everything is first rendered 3 s longer than the loop, so there is real material after the end
  // to blend into the start.
  size_t n = s.n(), nt = n + size_t(tail * kRate);
  std::vector<double> m(nt, 0.0);
  // A separate Synth of the extended length, starting from a copy of the generator.
  Synth x(nt, s.rng);
  // drone: A1 and E2 with a slowly opening filter; LFO periods divide len
  Biquad lp;
  double ph[4] = {0, 0, 0, 0};
  // 55 and 54.8 Hz drift against each other once every 5 s, which keeps the drone moving.
  const double fr[4] = {55.0, 82.41, 110.3, 54.8};
  for (size_t i = 0; i < nt; ++i) {
    double t = i / kRate;
    // The period divides len, so the value at len + t equals the one at t and the filter matches
    // across the seam. The cutoff moves between 250 and 750 Hz.
    double lfo = 0.5 + 0.5 * std::sin(kTau * t / (len / 2));
    if (i % 64 == 0) lp.set(250 + 500 * lfo, 1.2, 1);
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      ph[k] += fr[k] / kRate;
      ph[k] -= std::floor(ph[k]);
      v += (2 * ph[k] - 1) * (k == 2 ? 0.4 : 1.0);
    }
    x.s[i] += 0.16 * lp(v) * (0.8 + 0.2 * std::sin(kTau * t / (len / 3)));
  }
  // wind
  Biquad wb;
  for (size_t i = 0; i < nt; ++i) {
    double t = i / kRate;
    // The wind's centre wanders between 100 and 700 Hz, again with a period that divides len.
    if (i % 64 == 0) wb.set(400 + 300 * std::sin(kTau * t / (len / 4)), 3, 0);
    x.s[i] += 0.10 * (0.5 + 0.5 * std::sin(kTau * t / (len / 5) + 1)) * wb(x.noise());
  }
  // heartbeat every 4 s
  for (double t = 1.0; t < len + tail; t += 4.0) {
    x.thump(t, 48, 0.45, 0.12);
    x.thump(t + 0.28, 44, 0.32, 0.12);
  }
  // bell melody in A minor, one phrase per 7.5 s, repeating exactly within len
  const double notes[] = {440, 523.25, 493.88, 329.63, 440, 392, 349.23, 329.63};
  for (int rep = 0; rep * 30.0 < len + tail; ++rep)
    for (int k = 0; k < 8; ++k) {
      // Eight notes take one 30 s round, with gaps alternating between 4.0 and 3.2 s. For len = 60
      // the round starting at 60 s puts its first note at 60.5, which meets the one at 0.5 in the
      // blend.
      double t = rep * 30.0 + 0.5 + k * 3.6 + (k % 2) * 0.4;
      if (t >= len + tail - 0.5) break;
      // Halving plays the listed notes an octave lower.
      double f = notes[k] / 2;
      x.ping(t, f, 0.18, 1.8);
      // The overtones are slightly off whole multiples, which gives the bell a gentle shimmer.
      x.ping(t, f * 2.01, 0.06, 1.0);
      x.ping(t, f * 3.02, 0.03, 0.6);
    }
  // crossfade: the first `tail` seconds become a blend of the head and what
  // came after the end, so sample n-1 runs into sample 0.
  size_t nf = size_t(tail * kRate);
  for (size_t i = 0; i < n; ++i) {
    double v = x.s[i];
    if (i < nf) {
      double w = double(i) / nf;
      // The squares of the two weights add up to 1, which keeps the loudness of unrelated noise
      // even. At i = 0 only the tail counts, so the loop restarts on the very sample that followed
      // n - 1.
      double a = std::sin(0.5 * kPi * w), b = std::cos(0.5 * kPi * w);
      v = x.s[i] * a + x.s[n + i] * b;
    }
    s.s[i] = v;
  }
}

// Maps an asset's subject to its routine; the table is built on the first call and shared
// afterwards.
const std::map<std::string, SynthFn>& synths() {
  static const std::map<std::string, SynthFn> t = {
      {"click", sClick},
      {"step", sStep},
      {"creak", sCreak},
      {"spikes", sSpikes},
      {"buzzer", sBuzzer},
      {"gasp", sGasp},
      {"sting", sSting},
      {"cry", sCry},
      {"scream", sScream},
      {"lock", sLock},
      {"chord", sChord},
      {"heavydoor", sHeavyDoor},
      {"glass", sGlass},
      {"blade", sBlade},
      {"fridge", sFridge},
      {"crash", sCrash},
      {"suck", sSuck},
      {"curtain", sCurtain},
      {"chest", sChest},
      {"cut", sCut},
      {"cupboard", sCupboard},
      {"unscrew", sUnscrew},
      {"pipes", sPipes},
      {"flush", sFlush},
      {"water", sWater},
      {"doll", sDoll},
      {"bubble", sBubble},
      {"grating", sGrating},
      {"beep", sBeep},
      {"frontdoor", sFrontDoor},
      {"rattle", sRattle},
      {"splash", sSplash},
      {"treecreak", sTreeCreak},
      {"fire", sFire},
      {"chew", sChew},
      {"whoosh", sWhoosh},
      {"bleat", sBleat},
      {"tron", sTron},
      {"swell", sSwell},
      {"match", sMatch},
      {"doorclose", sDoorClose},
      {"tooth", sTooth},
      {"hiss", sHiss},
      {"surface", sSurface},
      {"girlscream", sGirlScream},
      {"music", sMusic},
  };
  return t;
}

}  // namespace

std::vector<float> synthesize(const Asset& a) {
  size_t n = size_t(std::llround(a.durationMs * kRate / 1000.0));
  Synth s(n, Rng::forName(a.name));
  // Taken from the rounded sample count, so routines work with the buffer's true length.
  double len = n / kRate;
  auto it = synths().find(a.subject);
  if (it != synths().end()) it->second(s, len);
  else sClick(s, len);
  // The tiny starting value avoids a division by zero when a routine leaves the buffer silent.
  double peak = 1e-9;
  for (double v : s.s) peak = std::max(peak, std::abs(v));
  // Amplitudes inside a routine therefore matter only relative to each other: a peak of 2.8 gets
  // gain 0.25 and ends at 0.7.
  double gain = (a.kind == "music" ? 0.6 : 0.7) / peak;
  std::vector<float> out(n);
  // Music gets no fades, because they would cut a dip into the loop's seam.
  size_t fadeIn = a.kind == "music" ? 0 : size_t(0.002 * kRate),
         fadeOut = a.kind == "music" ? 0 : size_t(0.01 * kRate);
  for (size_t i = 0; i < n; ++i) {
    double e = 1;
    if (i < fadeIn) e = double(i) / fadeIn;
    // The last sample gets factor 0. Taking the smaller factor lets both fades overlap in very
    // short clips, and with fadeOut at 0 the test is never true, so nothing is divided by zero.
    if (n - 1 - i < fadeOut) e = std::min(e, double(n - 1 - i) / fadeOut);
    out[i] = float(std::clamp(s.s[i] * gain * e, -1.0, 1.0));
  }
  return out;
}

bool writeOgg(const std::vector<float>& samples, int rate, const std::string& name,
              const std::string& path, std::string* error) {
  // Opened before the encoder is set up, so an unwritable path fails early; an encoder failure
  // after this leaves an empty file behind.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  // One channel at variable bit rate with quality 0.3; rates the encoder does not support fail
  // here.
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.3f) != 0) {
    if (error) *error = "vorbis_encode_init_vbr failed";
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  uint32_t serial = 0x51554f56u;  // "QUOV", mixed with the name
  // The serial depends only on the name, so it is the same on each run. Unsigned arithmetic wraps
  // harmlessly on long names, and the mask below keeps the result from going negative.
  for (unsigned char c : name) serial = serial * 31 + c;
  ogg_stream_init(&os, int(serial & 0x7fffffff));
  ogg_packet h, hc, hcode;
  vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
  // A decoder needs the three header packets first and in this order.
  ogg_stream_packetin(&os, &h);
  ogg_stream_packetin(&os, &hc);
  ogg_stream_packetin(&os, &hcode);
  ogg_page og;
  // Flushing forces the headers out even if the page is not full, so that audio data starts on a
  // page of its own.
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 2500 samples go in as 1024, 1024 and 452, followed by an empty round that ends the stream.
    // Empty input goes straight to that last round.
    size_t chunk = std::min<size_t>(1024, samples.size() - pos);
    if (chunk == 0) {
      // Writing zero samples tells the encoder that the input is over, so it releases its last
      // blocks and marks the final packet.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(chunk));
      std::copy(samples.begin() + pos, samples.begin() + pos + chunk, buf[0]);
      vorbis_analysis_wrote(&vd, int(chunk));
      pos += chunk;
    }
    // The encoder buffers ahead, so a chunk may yield no block at all or several.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // A page comes out only when enough data has gathered; otherwise the packets wait in the
        // stream for a later round.
        while (!eos && ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, og.header_len, f);
          std::fwrite(og.body, 1, og.body_len, f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (chunk == 0 && !eos) {  // flush any last page
      while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
        if (ogg_page_eos(&og)) eos = true;
      }
      // Ends the loop even if no page carried the end mark, since there is no more input to send.
      eos = true;
    }
  }
  // The block refers to the dsp state and that to the info, so they are released in this order.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // fclose writes out whatever stdio still buffers, so a failure here counts as a failed write.
  bool ok = std::fclose(f) == 0;
  if (!ok && error) *error = "write failed: " + path;
  return ok;
}

bool renderSound(const Asset& a, const std::string& path, std::string* error) {
  // The rate passed on must be the one the samples were made at, and kRate is derived from the
  // same constant.
  return writeOgg(synthesize(a), kSoundRate, a.name, path, error);
}

}  // namespace assetgen
