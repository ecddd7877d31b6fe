/*
 * Builds the fixed set of synthesizer patches and looks them up by name. Five Add functions fill
 * in their patches from literal numbers: Patch sets name, partials, envelope and level, LowPass
 * and Noise make the filter and noise parts, and Percussive marks a patch as one that rings out.
 * BuildLibrary runs them in turn into one vector, which InstrumentLibrary builds once and then
 * shares read-only. FindInstrument and InstrumentNames walk that vector, so a patch is available
 * as soon as an Add function pushes it and needs no other registration.
 */
#include "art/sound/InstrumentLibrary.h"

namespace sky {
namespace {

using W = Waveform;

// Whatever is not passed here keeps the defaults of Instrument, which leave noise, filter, pitch
// drop, modulation, vibrato and body switched off (gain or depth 0, mode None). Callers then turn
// on just the parts a patch needs.
Instrument Patch(std::string name, std::vector<Partial> partials, Adsr amp, float gain = 1.0f) {
  Instrument i;
  i.name = std::move(name);
  i.partials = std::move(partials);
  i.amp = amp;
  i.gain = gain;
  return i;
}

// Works on a copy and returns it, so the result is what must be pushed; the caller's local stays
// unmarked. `defaultMidi` counts in MIDI notes, where 69 is 440 Hz, so 72 is about 523 Hz. Patches
// that skip this call keep 60 and follow the note length.
Instrument Percussive(Instrument i, float defaultMidi) {
  i.percussive = true;
  i.defaultMidi = defaultMidi;
  return i;
}

// The braces fill FilterSpec by position, so reordering its fields would silently swap these
// values.
FilterSpec LowPass(float cutoffHz, float resonance = 0.0f, float keyTrack = 0.0f, float envOctaves = 0.0f,
                   float envSeconds = 0.2f) {
  return {FilterMode::LowPass, cutoffHz, resonance, keyTrack, envOctaves, envSeconds};
}

// The argument order is not that of NoiseSpec: the decay stands before resonance and keyTrack here
// but is the last field there. The kind is fixed to White, so patches with stepped noise write the
// struct out themselves.
NoiseSpec Noise(float gain, FilterMode mode, float cutoffHz, float decaySeconds, float resonance = 0.0f,
                float keyTrack = 0.0f) {
  return {gain, NoiseKind::White, mode, cutoffHz, resonance, keyTrack, decaySeconds};
}

// Melodic patches: keys, mallets, plucks, leads.
void AddMelodic(std::vector<Instrument>& out) {
  // Each partial reads wave, ratio, cents, gain: the second sine is an octave up and 3 cents
  // sharp, so it drifts slowly against the first instead of staying locked to it.
  Instrument epiano = Patch("epiano", {{W::Sine, 1, 0, 1}, {W::Sine, 2, 3, 0.12f}}, {0.003f, 1.6f, 0.25f, 0.45f}, 0.7f);
  epiano.fm = {1.0f, 1.3f, 0.35f};
  epiano.noise = Noise(0.05f, FilterMode::BandPass, 2500, 0.01f);
  out.push_back(epiano);

  Instrument marimba = Patch("marimba", {{W::Sine, 1, 0, 1}, {W::Sine, 3.93f, 0, 0.22f}}, {0.001f, 0.7f, 0, 0.15f});
  marimba.fm = {1.0f, 0.6f, 0.03f};
  // The click's band moves with the note: at the default 72 (about 523 Hz) it sits at 1800 + 1.5 *
  // 523, about 2585 Hz.
  marimba.noise = Noise(0.12f, FilterMode::BandPass, 1800, 0.006f, 0.3f, 1.5f);
  out.push_back(Percussive(marimba, 72));

  Instrument kalimba = Patch("kalimba", {{W::Sine, 1, 0, 1}, {W::Sine, 5.4f, 0, 0.12f}}, {0.001f, 1.1f, 0, 0.2f}, 0.9f);
  kalimba.fm = {2.0f, 0.5f, 0.05f};
  out.push_back(Percussive(kalimba, 72));

  // 2.76 is not a whole multiple, so the overtone does not blend into the fundamental and the tone
  // rings like metal. At note 84 (about 1047 Hz) it lies near 2888 Hz.
  Instrument bell = Patch("bell", {{W::Sine, 1, 0, 1}, {W::Sine, 2.76f, 0, 0.2f}}, {0.001f, 2.2f, 0, 0.5f}, 0.6f);
  bell.fm = {3.5f, 1.4f, 0.4f};
  out.push_back(Percussive(bell, 84));

  Instrument glock = Patch("glock", {{W::Sine, 1, 0, 1}, {W::Sine, 2.71f, 0, 0.25f}}, {0.001f, 1.0f, 0, 0.3f}, 0.55f);
  glock.fm = {5.0f, 0.8f, 0.04f};
  out.push_back(Percussive(glock, 96));

  Instrument musicBox = Patch("music_box", {{W::Sine, 1, 0, 1}, {W::Sine, 3, 0, 0.1f}}, {0.001f, 1.4f, 0, 0.3f}, 0.6f);
  musicBox.fm = {7.0f, 0.9f, 0.02f};
  out.push_back(Percussive(musicBox, 84));

  Instrument pluck = Patch("pluck", {{W::Saw, 1, 0, 0.7f}, {W::Square, 1, 7, 0.3f}}, {0.002f, 0.45f, 0.0f, 0.15f}, 0.6f);
  // For a 440 Hz note the cutoff settles at 300 + 440 = 740 Hz but starts 3.5 octaves higher, near
  // 8400 Hz; that fast fall is the pluck.
  pluck.filter = LowPass(300, 0.15f, 1.0f, 3.5f, 0.12f);
  out.push_back(pluck);

  Instrument harp = Patch("harp", {{W::Triangle, 1, 0, 0.8f}, {W::Sine, 2, 0, 0.25f}}, {0.002f, 0.9f, 0, 0.3f}, 0.8f);
  harp.filter = LowPass(1200, 0, 1.5f, 1.5f, 0.08f);
  out.push_back(Percussive(harp, 72));

  Instrument flute = Patch("flute", {{W::Sine, 1, 0, 1}, {W::Triangle, 2, 0, 0.12f}}, {0.06f, 0.3f, 0.85f, 0.18f}, 0.6f);
  flute.vibrato = {12, 5.0f, 0.25f};
  // With a base cutoff of 0 the breath band comes from keyTrack alone, at twice the note: 880 Hz
  // for a 440 Hz note. Without keyTrack it would have no usable frequency.
  flute.noise = Noise(0.05f, FilterMode::BandPass, 0, 0, 0.2f, 2.0f);
  out.push_back(flute);

  Instrument squareLead = Patch("square_lead", {{W::Square, 1, 0, 0.6f}, {W::Square, 1, -9, 0.4f}},
                                {0.01f, 0.3f, 0.6f, 0.15f}, 0.35f);
  squareLead.filter = LowPass(1400, 0.1f, 1.5f, 1.0f, 0.15f);
  squareLead.vibrato = {15, 5.5f, 0.3f};
  out.push_back(squareLead);

  Instrument chipLead = Patch("chip_lead", {{W::Pulse25, 1, 0, 1}}, {0.002f, 0.15f, 0.6f, 0.06f}, 0.45f);
  chipLead.vibrato = {20, 6.0f, 0.2f};
  out.push_back(chipLead);

  Instrument chipSquare = Patch("chip_square", {{W::Square, 1, 0, 1}}, {0.002f, 0.25f, 0.4f, 0.05f}, 0.25f);
  out.push_back(chipSquare);

  // Two equal saws 12 cents apart beat against each other, about 3 times a second at 440 Hz. Cents
  // are a ratio, so the beating doubles in speed with each octave up.
  Instrument sawLead = Patch("saw_lead", {{W::Saw, 1, -6, 0.5f}, {W::Saw, 1, 6, 0.5f}}, {0.01f, 0.4f, 0.7f, 0.2f}, 0.35f);
  sawLead.filter = LowPass(900, 0.2f, 1.2f, 1.5f, 0.25f);
  sawLead.vibrato = {10, 5.0f, 0.35f};
  out.push_back(sawLead);

  Instrument brass = Patch("brass", {{W::Saw, 1, -4, 0.5f}, {W::Saw, 1, 4, 0.5f}}, {0.03f, 0.3f, 0.75f, 0.2f}, 0.4f);
  brass.filter = LowPass(500, 0.1f, 1.0f, 2.0f, 0.12f);
  brass.vibrato = {8, 5.0f, 0.3f};
  out.push_back(brass);

  // The partial gains add up to 1.95, so the patch gain of 0.4 holds their sum to 0.78 at most;
  // adding a drawbar means lowering it.
  Instrument organ = Patch("organ", {{W::Sine, 1, 0, 1}, {W::Sine, 2, 0, 0.5f}, {W::Sine, 3, 0, 0.3f}, {W::Sine, 4, 0, 0.15f}},
                           {0.01f, 0.1f, 0.9f, 0.1f}, 0.4f);
  organ.vibrato = {6, 6.5f, 0.0f};
  out.push_back(organ);

  Instrument woodblock = Patch("woodblock", {{W::Sine, 1, 0, 1}, {W::Triangle, 2.8f, 0, 0.25f}}, {0.001f, 0.09f, 0, 0.03f});
  woodblock.drop = {5.0f, 0.008f};
  woodblock.noise = Noise(0.35f, FilterMode::BandPass, 3000, 0.004f, 0.4f);
  out.push_back(Percussive(woodblock, 79));
}

// Sustained patches: chords and beds.
void AddPads(std::vector<Instrument>& out) {
  // The third saw, at ratio 0.5, lies an octave under the note and gives the chord weight. The
  // filter has no envelope, so the tone colour holds still while the level swells.
  Instrument pad = Patch("pad", {{W::Saw, 1, -8, 0.35f}, {W::Saw, 1, 8, 0.35f}, {W::Saw, 0.5f, 0, 0.3f}},
                         {0.6f, 1.0f, 0.8f, 0.7f}, 0.22f);
  pad.filter = LowPass(900, 0.05f, 0.5f);
  out.push_back(pad);

  Instrument warmPad = Patch("warm_pad", {{W::Triangle, 1, -7, 0.5f}, {W::Triangle, 1, 7, 0.5f}, {W::Sine, 0.5f, 0, 0.4f}},
                             {0.8f, 1.5f, 0.85f, 0.8f}, 0.3f);
  out.push_back(warmPad);

  // The detuning is uneven on purpose of sound: at 440 Hz the outer saws beat with the middle one
  // at about 2.5 and 2.8 Hz, so no single regular pulse stands out.
  Instrument strings = Patch("strings", {{W::Saw, 1, -10, 0.4f}, {W::Saw, 1, 0, 0.3f}, {W::Saw, 1, 11, 0.4f}},
                             {0.25f, 0.8f, 0.85f, 0.6f}, 0.2f);
  strings.filter = LowPass(1400, 0.1f, 0.8f);
  strings.vibrato = {9, 5.2f, 0.4f};
  out.push_back(strings);

  Instrument choir = Patch("choir", {{W::Sine, 1, -6, 0.6f}, {W::Sine, 1, 6, 0.6f}, {W::Triangle, 2, 0, 0.2f}},
                           {0.5f, 1.0f, 0.8f, 0.7f}, 0.35f);
  choir.vibrato = {10, 4.5f, 0.3f};
  choir.noise = Noise(0.03f, FilterMode::BandPass, 0, 0, 0.5f, 3.0f);
  out.push_back(choir);

  Instrument chipChord = Patch("chip_chord", {{W::Pulse25, 1, 0, 1}}, {0.002f, 0.12f, 0.3f, 0.04f}, 0.22f);
  out.push_back(chipChord);
}

// Bass patches.
void AddBasses(std::vector<Instrument>& out) {
  Instrument sub = Patch("sub_bass", {{W::Sine, 1, 0, 1}, {W::Triangle, 2, 0, 0.15f}}, {0.008f, 0.5f, 0.7f, 0.12f}, 0.9f);
  // A sine and a faint triangle have hardly any overtones of their own, so a small speaker would
  // lose this bass without the body. The saw-based basses, pick_bass and synth_bass, are rich
  // enough to go without it.
  sub.body = {3.0f, 6.0f};
  out.push_back(sub);

  Instrument pick = Patch("pick_bass", {{W::Saw, 1, 0, 0.6f}, {W::Sine, 1, 0, 0.6f}}, {0.003f, 0.6f, 0.35f, 0.1f}, 0.6f);
  pick.filter = LowPass(180, 0.15f, 1.0f, 2.5f, 0.09f);
  out.push_back(pick);

  Instrument round = Patch("round_bass", {{W::Triangle, 1, 0, 1}, {W::Sine, 1, 0, 0.5f}}, {0.005f, 0.8f, 0.5f, 0.12f}, 0.8f);
  round.filter = LowPass(600, 0, 0.5f, 1.0f, 0.1f);
  round.body = {1.0f, 4.0f};
  out.push_back(round);

  Instrument chipBass = Patch("chip_bass", {{W::Triangle, 1, 0, 1}}, {0.002f, 0.2f, 0.8f, 0.04f}, 0.7f);
  chipBass.body = {1.0f, 4.0f};
  out.push_back(chipBass);

  Instrument synthBass = Patch("synth_bass", {{W::Square, 1, 0, 0.5f}, {W::Saw, 1, 5, 0.5f}}, {0.004f, 0.3f, 0.5f, 0.08f}, 0.45f);
  // On a 55 Hz note the cutoff falls from about 1660 Hz to 250 + 0.8 * 55 = 294 Hz.
  synthBass.filter = LowPass(250, 0.35f, 0.8f, 2.5f, 0.1f);
  out.push_back(synthBass);
}

// Drums: the pitch is the body tone (or the noise band for the noisy ones).
void AddDrums(std::vector<Instrument>& out) {
  Instrument kick = Patch("kick", {{W::Sine, 1, 0, 1}}, {0.001f, 0.35f, 0, 0.05f}, 1.0f);
  // The drop is added to the pitch: the default note 31 starts at 61, about 277 Hz, and falls to
  // about 49 Hz. The fast sweep makes the beat's punch.
  kick.drop = {30.0f, 0.025f};
  kick.noise = Noise(0.15f, FilterMode::LowPass, 3000, 0.003f);
  kick.body = {1.5f, 4.0f};
  out.push_back(Percussive(kick, 31));

  Instrument softKick = Patch("soft_kick", {{W::Sine, 1, 0, 1}}, {0.002f, 0.28f, 0, 0.05f}, 0.9f);
  softKick.drop = {18.0f, 0.03f};
  softKick.body = {1.0f, 4.0f};
  out.push_back(Percussive(softKick, 33));

  Instrument snare = Patch("snare", {{W::Sine, 1, 0, 0.6f}, {W::Sine, 1.6f, 0, 0.25f}}, {0.001f, 0.12f, 0, 0.05f}, 0.55f);
  snare.drop = {7.0f, 0.015f};
  // The noise outweighs the two tones (1.1 against 0.6 + 0.25), so the rattle leads and the tones
  // only give it a body.
  snare.noise = Noise(1.1f, FilterMode::HighPass, 1500, 0.18f);
  out.push_back(Percussive(snare, 54));

  // With no partials the noise is the whole sound. Its own decay is 0, so the amp envelope alone
  // shapes it, and with keyTrack 0 the band stays at 4000 Hz whatever the pitch. The clap, hats
  // and shaker are built the same way.
  Instrument brush = Patch("brush", {}, {0.015f, 0.22f, 0, 0.08f}, 0.35f);
  brush.noise = Noise(1.0f, FilterMode::BandPass, 4000, 0, 0.1f);
  out.push_back(Percussive(brush, 60));

  Instrument clap = Patch("clap", {}, {0.001f, 0.2f, 0, 0.05f}, 0.5f);
  clap.noise = Noise(1.0f, FilterMode::BandPass, 1400, 0, 0.3f);
  out.push_back(Percussive(clap, 60));

  Instrument hat = Patch("hat", {}, {0.001f, 0.05f, 0, 0.02f}, 0.3f);
  hat.noise = Noise(1.0f, FilterMode::HighPass, 7500, 0);
  out.push_back(Percussive(hat, 60));

  Instrument openHat = Patch("open_hat", {}, {0.001f, 0.35f, 0, 0.08f}, 0.22f);
  openHat.noise = Noise(1.0f, FilterMode::HighPass, 7000, 0);
  out.push_back(Percussive(openHat, 60));

  Instrument shaker = Patch("shaker", {}, {0.012f, 0.06f, 0, 0.03f}, 0.22f);
  shaker.noise = Noise(1.0f, FilterMode::HighPass, 5500, 0);
  out.push_back(Percussive(shaker, 60));

  Instrument rim = Patch("rim", {{W::Sine, 1, 0, 0.8f}, {W::Sine, 2.3f, 0, 0.3f}}, {0.001f, 0.04f, 0, 0.02f}, 0.5f);
  rim.noise = Noise(0.5f, FilterMode::BandPass, 2200, 0.01f, 0.5f);
  out.push_back(Percussive(rim, 77));

  Instrument tom = Patch("tom", {{W::Sine, 1, 0, 1}}, {0.001f, 0.35f, 0, 0.05f}, 0.8f);
  tom.drop = {7.0f, 0.05f};
  tom.noise = Noise(0.1f, FilterMode::LowPass, 2000, 0.01f);
  out.push_back(Percussive(tom, 45));

  Instrument chipNoise = Patch("chip_noise", {}, {0.001f, 0.12f, 0, 0.03f}, 0.35f);
  // Written out by position because Noise makes only white noise; with mode None the cutoff and
  // resonance have no filter to act on.
  chipNoise.noise = {1.0f, NoiseKind::Stepped, FilterMode::None, 0, 0, 0, 0};
  out.push_back(Percussive(chipNoise, 96));

  Instrument chipKick = Patch("chip_kick", {{W::Triangle, 1, 0, 1}}, {0.001f, 0.15f, 0, 0.03f}, 0.9f);
  chipKick.drop = {24.0f, 0.03f};
  out.push_back(Percussive(chipKick, 36));
}

// Patches made for the sound effects: impacts, air and grit.
void AddEffectPatches(std::vector<Instrument>& out) {
  Instrument thud = Patch("thud", {{W::Sine, 1, 0, 1}, {W::Triangle, 1.5f, 0, 0.2f}}, {0.001f, 0.22f, 0, 0.05f}, 1.0f);
  thud.drop = {12.0f, 0.02f};
  thud.noise = Noise(0.5f, FilterMode::LowPass, 900, 0.04f);
  // Much more body than the drums get (gain 8 against 1 to 1.5), as the default note 40 is only
  // about 82 Hz and the hit must still carry on a small speaker.
  thud.body = {8.0f, 10.0f};
  out.push_back(Percussive(thud, 40));

  Instrument rumble = Patch("rumble", {{W::Sine, 1, 0, 0.4f}}, {0.005f, 0.7f, 0, 0.2f}, 1.0f);
  rumble.drop = {5.0f, 0.1f};
  rumble.noise = Noise(1.0f, FilterMode::LowPass, 260, 0, 0.2f);
  rumble.body = {8.0f, 10.0f};
  out.push_back(Percussive(rumble, 30));

  Instrument gravel = Patch("gravel", {}, {0.002f, 0.25f, 0, 0.05f}, 0.5f);
  // Stepped noise again, now through a band centred on the note itself (0 + 1.0 * frequency):
  // about 2093 Hz at the default note 96.
  gravel.noise = {1.0f, NoiseKind::Stepped, FilterMode::BandPass, 0, 0.3f, 1.0f, 0};
  out.push_back(Percussive(gravel, 96));

  // Not marked percussive, so the note length decides how long the air blows, and its band follows
  // the note.
  Instrument whoosh = Patch("whoosh", {}, {0.08f, 0.1f, 0.9f, 0.12f}, 0.9f);
  whoosh.noise = Noise(1.0f, FilterMode::BandPass, 0, 0, 0.45f, 1.0f);
  out.push_back(whoosh);

  Instrument crack = Patch("crack", {{W::Square, 1, 0, 0.3f}}, {0.0005f, 0.05f, 0, 0.02f}, 0.8f);
  crack.drop = {12.0f, 0.005f};
  crack.noise = Noise(1.0f, FilterMode::HighPass, 1800, 0, 0.2f);
  out.push_back(Percussive(crack, 67));

  Instrument sparkle = Patch("sparkle", {{W::Sine, 1, 0, 1}, {W::Sine, 4.2f, 0, 0.15f}}, {0.001f, 0.5f, 0, 0.2f}, 0.45f);
  sparkle.fm = {6.0f, 1.0f, 0.03f};
  out.push_back(Percussive(sparkle, 96));

  Instrument buzz = Patch("buzz", {{W::Saw, 1, -12, 0.5f}, {W::Square, 1, 12, 0.5f}}, {0.005f, 0.2f, 0.8f, 0.05f}, 0.45f);
  // Band-passed: a nasal "no" that says its meaning on a small speaker and has no boom on a big one.
  buzz.filter = {FilterMode::BandPass, 900, 0.1f, 0, 0, 0.2f};
  // At 28 Hz the vibrato is too fast to follow as a wobble and is heard as roughness; the zero
  // delay puts it there from the onset.
  buzz.vibrato = {30, 28.0f, 0.0f};
  out.push_back(buzz);

  Instrument boing = Patch("boing", {{W::Triangle, 1, 0, 1}, {W::Sine, 2, 0, 0.2f}}, {0.003f, 0.25f, 0.4f, 0.08f}, 0.7f);
  boing.vibrato = {35, 14.0f, 0.05f};
  out.push_back(boing);

  Instrument shimmer = Patch("shimmer", {}, {0.05f, 0.4f, 0.2f, 0.3f}, 0.25f);
  shimmer.noise = Noise(1.0f, FilterMode::BandPass, 0, 0, 0.7f, 1.0f);
  out.push_back(shimmer);
}

// The order of these calls is the order of the names in InstrumentNames.
std::vector<Instrument> BuildLibrary() {
  std::vector<Instrument> out;
  AddMelodic(out);
  AddPads(out);
  AddBasses(out);
  AddDrums(out);
  AddEffectPatches(out);
  return out;
}

}  // namespace

// The static is built on the first call, once even if several threads arrive together. Being const
// it never reallocates, so references and pointers into it hold until the program shuts down.
const std::vector<Instrument>& InstrumentLibrary() {
  static const std::vector<Instrument> library = BuildLibrary();
  return library;
}

// Matches the exact name, case included, by a linear search. If two patches shared a name the
// first pushed would win and the later one could not be reached here. The pointer belongs to the
// library and must not be deleted.
const Instrument* FindInstrument(std::string_view name) {
  for (const Instrument& instrument : InstrumentLibrary()) {
    if (instrument.name == name) return &instrument;
  }
  return nullptr;
}

std::string InstrumentNames() {
  std::string names;
  for (const Instrument& instrument : InstrumentLibrary()) {
    if (!names.empty()) names += ", ";
    names += instrument.name;
  }
  return names;
}

}  // namespace sky
