#pragma once

namespace sky {

// Attack-decay-sustain-release times in seconds; sustain is a level in [0, 1].
struct Adsr {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 0.7f;
  float release = 0.2f;
};

// Walks an Adsr sample by sample. The attack is linear; decay and release are exponential, as struck and plucked
// sounds die away. The gate closes at `gateSamples`; release starts from whatever level was reached.
class Envelope {
 public:
  Envelope(const Adsr& shape, float sampleRate, int gateSamples);
  float Next() {
    if (position_ < gate_) {
      if (attacking_) {
        level_ += attackStep_;
        if (level_ >= 1.0f) {
          level_ = 1.0f;
          attacking_ = false;
        }
      } else {
        level_ = sustain_ + (level_ - sustain_) * decayCoeff_;
      }
    } else {
      level_ *= releaseCoeff_;
    }
    ++position_;
    return level_;
  }
  // Samples until the release has faded below audibility.
  int TailSamples() const { return releaseSamples_; }

 private:
  float attackStep_;
  float decayCoeff_;
  float releaseCoeff_;
  float sustain_;
  int gate_;
  int releaseSamples_;
  int position_ = 0;
  float level_ = 0.0f;
  bool attacking_ = true;
};

}  // namespace sky
