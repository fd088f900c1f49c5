// soundgen: writes a WAV (16-bit PCM) or Ogg Vorbis file of synthesised voices.
//
//   soundgen --out FILE.wav|FILE.ogg [--rate 22050] [--channels 1|2] [--duration SECONDS]
//            [--normalize PEAK] [--quality 0..1] [--score FILE] --voice "VOICE" ...
//
// A VOICE is blank-separated key=value pairs:
//   at=START dur=SECONDS wave=sine|square|saw|triangle|noise|pink
//   notes=A4,C#5,... or freq=HZ,HZ,...   (several give a chord; noise needs neither)
//   vol=0.5 pan=-1..1 a=ATTACK d=DECAY s=SUSTAIN_LEVEL r=RELEASE   (the envelope, seconds)
//   lp=HZ (one-pole low-pass) vib=RATE_HZ:DEPTH_SEMITONES seed=N (noise)
// The release follows the held duration. A score file holds one VOICE per line; blank
// lines and lines starting with '#' are skipped. Without --duration the file lasts
// until the last release ends. Without --normalize samples beyond full scale are clipped.
#include "ToolCommon.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Turns text descriptions of voices into one sound file. The run function gathers the voice lines,
// has parseVoice turn each into a Voice, and lets renderVoice add them one after another into a
// shared interleaved float buffer. That buffer is then scaled, clamped and handed to libsndfile.
// Parsing of every line ends before the buffer is made, because its length may depend on the
// latest voice end. A failed step leaves a message in an error string, which goes out through
// media::failure.
const char* const kTool = "soundgen";

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pink };

// Must keep the order of Wave, since parseVoice casts the index found here straight to the enum.
const char* const kWaveNames[] = {"sine", "square", "saw", "triangle", "noise", "pink"};

// A field keeps its default when the voice line does not name its key. Attack and decay count from
// the voice's own start, not from the start of the file.
struct Voice {
  double at = 0, duration = 1, volume = 0.5, pan = 0;
  double attack = 0.01, decay = 0.05, sustain = 0.8, release = 0.1;
  double lowPassHz = 0, vibratoHz = 0, vibratoSemitones = 0;
  Wave wave = Wave::Sine;
  std::vector<double> frequencies;
  unsigned seed = 1;

  // The release is added to the held duration, so the defaults end at 0 + 1 + 0.1 = 1.1 seconds.
  double end() const { return at + duration + release; }
};

// "A4" = 440 Hz, equal temperament; sharps with '#', flats with 'b'.
bool noteFrequency(const std::string& name, double& hz) {
  // Semitones are counted from C because octave numbers change at C, which puts A at 9.
  static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    return false;
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  size_t pos = 1;
  if (name[pos] == '#' || name[pos] == 'b')
    semitone += name[pos++] == '#' ? 1 : -1;
  char* end = nullptr;
  long octave = std::strtol(name.c_str() + pos, &end, 10);
  // Refuses a name without an octave, such as "A#", and one with trailing text, such as "A4x".
  if (end == name.c_str() + pos || *end != '\0')
    return false;
  // C#5 gives (5 + 1) * 12 + 1 = 73, four semitones above A4 at 69, so about 554.4 Hz.
  int midi = static_cast<int>((octave + 1) * 12 + semitone);
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// The whole text must be consumed. Empty text needs its own test, because strtod stops at its
// terminator too. The value is overwritten even when the result is false.
bool toNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

// Items are applied as they are read, so a repeated key overwrites the earlier value, except that
// pitches add up. On failure the voice may be half filled.
bool parseVoice(const std::string& text, Voice& voice, std::string& error) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) {
      error = "voice item '" + word + "' has no '='";
      return false;
    }
    std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    double number = 0;
    struct NumberKey {
      const char* key;
      // A pointer to member lets one lookup and one assignment serve all the plain number keys.
      double Voice::*field;
    };
    static const NumberKey kNumbers[] = {
        {"at", &Voice::at},          {"dur", &Voice::duration}, {"vol", &Voice::volume},
        {"pan", &Voice::pan},        {"a", &Voice::attack},     {"d", &Voice::decay},
        {"s", &Voice::sustain},      {"r", &Voice::release},    {"lp", &Voice::lowPassHz},
    };
    auto numeric = std::find_if(std::begin(kNumbers), std::end(kNumbers),
                                [&](const NumberKey& k) { return key == k.key; });
    if (numeric != std::end(kNumbers)) {
      if (!toNumber(value, number)) {
        error = "voice item '" + word + "' needs a number";
        return false;
      }
      voice.*(numeric->field) = number;
    } else if (key == "wave") {
      auto name = std::find(std::begin(kWaveNames), std::end(kWaveNames), value);
      if (name == std::end(kWaveNames)) {
        error = "unknown wave '" + value + "'";
        return false;
      }
      voice.wave = static_cast<Wave>(name - std::begin(kWaveNames));
    } else if (key == "seed") {
      voice.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (key == "vib") {
      if (std::sscanf(value.c_str(), "%lf:%lf", &voice.vibratoHz, &voice.vibratoSemitones) != 2) {
        error = "voice item '" + word + "' needs RATE:DEPTH";
        return false;
      }
    } else if (key == "notes" || key == "freq") {
      std::istringstream items(value);
      std::string item;
      // Both keys append to the same list, so "notes=A4 freq=660" gives a chord of two pitches.
      while (std::getline(items, item, ',')) {
        bool good = key == "notes" ? noteFrequency(item, number) : toNumber(item, number);
        if (!good || number <= 0) {
          error = "voice item '" + word + "': bad pitch '" + item + "'";
          return false;
        }
        voice.frequencies.push_back(number);
      }
    } else {
      error = "unknown voice item '" + key + "'";
      return false;
    }
  }
  // Checked after the loop so that wave= may stand before or after the pitches. It also keeps
  // renderVoice from dividing by a pitch count of zero.
  bool noise = voice.wave == Wave::Noise || voice.wave == Wave::Pink;
  if (!noise && voice.frequencies.empty()) {
    error = "voice '" + text + "' needs notes= or freq=";
    return false;
  }
  // A held duration of zero is refused as well, while attack, decay and release may be zero. A
  // negative start would index before the mix.
  if (voice.duration <= 0 || voice.at < 0 || voice.attack < 0 || voice.decay < 0 || voice.release < 0) {
    error = "voice '" + text + "' has a negative time";
    return false;
  }
  return true;
}

// Linear attack to 1, decay to the sustain level, hold; after the held duration a
// linear release from wherever the envelope was.
double heldLevel(const Voice& v, double t) {
  // With a zero attack or decay the matching test fails for t >= 0, so neither division by zero is
  // reached.
  if (t < v.attack)
    return t / v.attack;
  if (t < v.attack + v.decay)
    return 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  return v.sustain;
}

// The release starts from the level at the end of the hold, so a voice cut off during its attack
// fades without a jump: dur=0.005 with a=0.01 releases from 0.5.
double envelope(const Voice& v, double t) {
  if (t < 0)
    return 0;
  if (t <= v.duration)
    return heldLevel(v, t);
  if (v.release <= 0)
    return 0;
  return heldLevel(v, v.duration) * std::max(0.0, 1 - (t - v.duration) / v.release);
}

// The phase counts cycles and only its fraction matters, so callers may let it grow. The triangle
// runs from -1 at 0 to 1 at 0.5 and back.
double oscillator(Wave wave, double phase) {
  double f = phase - std::floor(phase);
  if (wave == Wave::Square)
    return f < 0.5 ? 1 : -1;
  if (wave == Wave::Saw)
    return 2 * f - 1;
  if (wave == Wave::Triangle)
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
  return std::sin(2 * M_PI * f);
}

// Adds one voice into the interleaved mix.
void renderVoice(const Voice& v, int rate, int channels, std::vector<float>& mix) {
  const long frames = static_cast<long>(mix.size() / channels);
  const long first = static_cast<long>(v.at * rate);
  // A voice that outlasts the mix is cut at its end, and one that starts beyond it leaves the loop
  // with nothing to do.
  const long last = std::min(frames, static_cast<long>(std::ceil(v.end() * rate)));
  std::vector<double> phases(v.frequencies.size(), 0.0);
  // The noise depends only on the seed, so the same voice line gives the same samples on each run.
  unsigned state = v.seed * 2654435761u + 1;
  double pink[3] = {0, 0, 0}, lowPass = 0;
  const bool noise = v.wave == Wave::Noise || v.wave == Wave::Pink; // pitches, when given, are ignored
  // An alpha of 1 makes the filter pass samples unchanged. With lp=1000 at 22050 Hz it is about
  // 0.25, so each step covers a quarter of the distance to the new sample.
  const double lowPassAlpha = v.lowPassHz > 0 ? 1 - std::exp(-2 * M_PI * v.lowPassHz / rate) : 1;
  // Equal-power panning. The later factor of sqrt(2) brings a centred voice to 1 on both sides, as
  // loud as in mono, and a fully panned one to about 1.41 on one side.
  const double left = std::sqrt((1 - v.pan) / 2), right = std::sqrt((1 + v.pan) / 2);
  for (long i = first; i < last; ++i) {
    double t = static_cast<double>(i - first) / rate;
    double sample = 0;
    if (noise) {
      state = state * 1664525u + 1013904223u;
      // Uses the upper 24 bits, since the low bits of such a generator repeat quickly. The result
      // lies from -1 to just below 1.
      double white = static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
      if (v.wave == Wave::Pink) {
        // Three-pole approximation of a 1/f spectrum.
        pink[0] = 0.99765 * pink[0] + white * 0.0990460;
        pink[1] = 0.96300 * pink[1] + white * 0.2965164;
        pink[2] = 0.57000 * pink[2] + white * 1.0526913;
        sample = (pink[0] + pink[1] + pink[2] + white * 0.1848) / 3.5;
      } else {
        sample = white;
      }
    } else {
      // The depth swings both ways in semitones: vib=5:1 moves A4 between about 415 and 466 Hz,
      // five times a second.
      double bend = v.vibratoHz > 0 ? std::pow(2.0, v.vibratoSemitones * std::sin(2 * M_PI * v.vibratoHz * t) / 12) : 1;
      for (size_t k = 0; k < phases.size(); ++k) {
        sample += oscillator(v.wave, phases[k]);
        // The phase is accumulated rather than computed from t, so a changing pitch bends the wave
        // without breaking it.
        phases[k] += v.frequencies[k] * bend / rate;
      }
      // Averaging keeps a chord within the range of a single pitch.
      sample /= static_cast<double>(phases.size());
    }
    lowPass += lowPassAlpha * (sample - lowPass);
    // The envelope comes after the filter, so the filter's tail cannot sound past the release.
    double value = lowPass * envelope(v, t) * v.volume;
    if (channels == 1) {
      mix[i] += static_cast<float>(value);
    } else {
      mix[i * 2] += static_cast<float>(value * left * std::sqrt(2.0));
      mix[i * 2 + 1] += static_cast<float>(value * right * std::sqrt(2.0));
    }
  }
}

bool readScore(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read score " + path;
    return false;
  }
  std::string line;
  // The blank test must come first: on a line of blanks the second search finds nothing and would
  // give an invalid index. Indented '#' lines are skipped too.
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos && line[line.find_first_not_of(" \t")] != '#')
      lines.push_back(line);
  return true;
}

int run(int argc, char** argv) {
  media::Options options(argc, argv, {"out", "rate", "channels", "duration", "normalize", "quality", "score", "voice"}, {});
  const std::string out = options.get("out");
  const int rate = static_cast<int>(options.integer("rate", 22050));
  const int channels = static_cast<int>(options.integer("channels", 1));
  const double quality = options.number("quality", 0.4);
  double duration = options.number("duration", 0);
  const double normalize = options.number("normalize", 0);
  if (!options.ok())
    return media::failure(kTool, options.error());
  if (out.empty())
    return media::failure(kTool, "--out is missing");
  if (rate < 8000 || rate > 96000 || (channels != 1 && channels != 2))
    return media::failure(kTool, "--rate must lie in 8000..96000 and --channels be 1 or 2");

  std::string error;
  // Score lines are appended to the voices from the command line, so both may be used together.
  std::vector<std::string> lines = options.all("voice");
  if (options.has("score") && !readScore(options.get("score"), lines, error))
    return media::failure(kTool, error);
  if (lines.empty())
    return media::failure(kTool, "no voice given");
  std::vector<Voice> voices(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!parseVoice(lines[i], voices[i], error))
      return media::failure(kTool, error);
    // Without the option, duration starts at 0 and grows to the latest voice end.
    if (!options.has("duration"))
      duration = std::max(duration, voices[i].end());
  }
  if (duration <= 0)
    return media::failure(kTool, "--duration must be above 0");

  const long frames = std::lround(duration * rate);
  std::vector<float> mix(static_cast<size_t>(frames) * channels, 0.0f);
  for (const Voice& voice : voices)
    renderVoice(voice, rate, channels, mix);
  float peak = 0;
  for (float s : mix)
    peak = std::max(peak, std::fabs(s));
  // A silent mix keeps a gain of 1 instead of dividing by zero. A peak of 0.25 with --normalize
  // 0.9 gives 3.6.
  const float gain = normalize > 0 && peak > 0 ? static_cast<float>(normalize / peak) : 1.0f;
  for (float& s : mix)
    s = std::clamp(s * gain, -1.0f, 1.0f);

  // The comparison is case-sensitive, and a bare ".wav" counts as having no extension.
  std::string extension = out.size() > 4 ? out.substr(out.size() - 4) : "";
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  if (extension == ".wav")
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  else if (extension == ".ogg")
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  else
    return media::failure(kTool, "--out must end in .wav or .ogg");
  if (!media::makeParentFolder(out, error))
    return media::failure(kTool, error);
  SNDFILE* file = sf_open(out.c_str(), SFM_WRITE, &info);
  if (!file)
    return media::failure(kTool, "cannot write " + out + ": " + sf_strerror(nullptr));
  // The quality applies to Vorbis alone and has to be set before the first samples are written.
  if (info.format & SF_FORMAT_VORBIS) {
    double q = std::clamp(quality, 0.0, 1.0);
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
  }
  sf_count_t written = sf_writef_float(file, mix.data(), frames);
  // Closing comes before the check so the file is closed even after a short write, and because
  // finishing the file can itself fail.
  int closed = sf_close(file);
  if (written != frames || closed != 0)
    return media::failure(kTool, "cannot write " + out);
  return 0;
}

} // namespace

int main(int argc, char** argv) { return run(argc, argv); }
