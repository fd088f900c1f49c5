/*
 * Checks the lie detector's chart without a room around it: a machine is built from ini text,
 * driven in fixed frames, told of a lie or a truth, drawn, saved and loaded. Frames push needle
 * samples into the tracks, newest first, and an answer makes some of the tracks swing by that
 * answer's amplitude for a while. The needle draws come from a seed block that all machines in a
 * test share, so a test that compares two runs must rewind the block before each. Loading is held
 * to all or nothing: a record that is cut or holds impossible values must leave the machine's
 * saved bytes as they were.
 */
#include "game/SpyGame/Rooms/Puzzles/CLieDetectorMachine.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "gfx/aGDI.h"
#include "support/TestSupport.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

class CLieDetectorMachineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The bytes wrap at 256 and run 7, 60, 113, 166, 219, 16 and so on, a fixed pattern that gives
    // each test the same draws on every run.
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<std::uint8_t>(i * 53 + 7);
    SetRotatingSeedBlockForTest(block.data());
  }
  // Null takes the block out of use, since its memory ends with the fixture and the next test must
  // not draw from it.
  void TearDown() override { SetRotatingSeedBlockForTest(nullptr); }

  std::unique_ptr<CLieDetectorMachine> make(const std::string& ini) {
    aOptionsFile options;
    options.loadText(ini, "room.ini");
    return std::make_unique<CLieDetectorMachine>(options, nullptr);
  }
  static Bytes save(const CLieDetectorMachine& machine) {
    Bytes bytes;
    SaveWriter out(bytes, 1 << 20);
    machine.Save(out);
    return bytes;
  }
  // Loads the bytes; true when the reader took them whole.
  static bool load(CLieDetectorMachine& machine, const Bytes& bytes, std::size_t size) {
    // The size may be less than the vector holds, which lets the damage test offer every prefix of
    // a record without copying it.
    SaveReader in(bytes.data(), bytes.data() + size);
    machine.Load(in);
    return !in.failed() && in.remaining() == 0;
  }
  // The fixed step makes sample counts follow from frame counts: at the default speed two frames
  // give one sample.
  static void run(CLieDetectorMachine& machine, int frames) {
    for (int i = 0; i < frames; ++i)
      machine.Update(0.05f);
  }

  std::array<std::uint8_t, kRotatingSeedBlockBytes> block{};
  test::LogCapture log;
};

// The default chart is 500 by 400, so four tracks get 100 pixels each. The pen stands at three
// quarters of the width, x = 375, and samples lie two pixels apart, which makes 375 / 2 = 187 of
// them. The oldest is drawn 186 steps back, at 375 - 372 = 3.
TEST_F(CLieDetectorMachineTest, DefaultsGiveFourStripsWhoseTracesReachBackToXThree) {
  const auto machine = make("[Other]\ntrackNumber 9\n");
  EXPECT_TRUE(log.contains("Ini file has not lie detector parameters."));
  const auto& tracks = machine->GetTracks();
  ASSERT_EQ(tracks.size(), 4u);
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    EXPECT_EQ(tracks[k]->GetY(), 100.f * static_cast<float>(k));
    EXPECT_EQ(tracks[k]->GetTrackHeight(), 100.f);
    EXPECT_EQ(tracks[k]->GetSamples().size(), 187u);
    EXPECT_EQ(tracks[k]->GetPenX(), 375.f);
  }
  // A sample every second frame of 0.05 s fills the buffers.
  run(*machine, 2 * 187);
  // New samples enter at the front, so a last place that is no longer empty means the whole buffer
  // has been filled.
  for (const auto& track : tracks)
    EXPECT_NE(track->GetSamples().back(), CPolygraphTrack::kEmptySample);
  aGDI gdi;
  machine->Render(gdi);
  // The drawing position is left where the last line ended, which shows how far back the trace
  // reached.
  EXPECT_EQ(gdi.getCurrentX(), 3.f);
  EXPECT_EQ(machine->GetAnswerState(), CLieDetectorMachine::kNoAnswer);
}

TEST_F(CLieDetectorMachineTest, ReadsTheSectionWithPositionsHeldToSixteenBits) {
  const auto machine = make("[LieDetector]\ntrackNumber 3\ntrackSpeed 0.1\ntruthAmplitude 0.3\nlieAmplitude 0.9\n"
                            "amplitude 0.2\ndiagramStart 0.5\nx 70000\ny -5\nwidth 300\nheight 91\n");
  const CLieDetectorMachine::SSettings& s = machine->GetSettings();
  EXPECT_EQ(s.trackNumber, 3u);
  EXPECT_FLOAT_EQ(s.trackSpeed, 0.1f);
  EXPECT_FLOAT_EQ(s.truthAmplitude, 0.3f);
  EXPECT_FLOAT_EQ(s.lieAmplitude, 0.9f);
  EXPECT_FLOAT_EQ(s.amplitude, 0.2f);
  EXPECT_FLOAT_EQ(s.diagramStart, 0.5f);
  EXPECT_EQ(s.x, 32767);
  EXPECT_TRUE(log.contains("room.ini [LieDetector]: x = 70000 is not a number in -32768..32767, 32767 used"));
  EXPECT_EQ(s.y, -5);
  EXPECT_EQ(s.width, 300);
  EXPECT_EQ(s.height, 91);
  // 91 / 3 rounds to strips of 30 pixels, stacked as integers from y.
  const auto& tracks = machine->GetTracks();
  ASSERT_EQ(tracks.size(), 3u);
  // The third strip starts at -5 + 2 * 30 = 55. The one pixel left over from 91 belongs to no
  // strip.
  EXPECT_EQ(tracks[2]->GetY(), 55.f);
  EXPECT_EQ(tracks[2]->GetTrackHeight(), 30.f);
  // The pen follows diagramStart: 300 * 0.5 = 150, and at two pixels a sample that is 75.
  EXPECT_EQ(tracks[0]->GetSamples().size(), 75u);
  EXPECT_FALSE(log.contains("lie detector"));
}

// No tracks, or a chart of no width or height, would leave the player nothing to read: such a
// count or size is refused, with the file named, for its default, and the chart draws.
TEST_F(CLieDetectorMachineTest, ACountOrSizeTheChartCannotUseIsRefusedForItsDefault) {
  struct Case {
    const char* keys;
    const char* line; // after "room.ini [LieDetector]: "
  };
  const Case cases[] = {
      {"trackNumber 0\n", "trackNumber = 0 is not a number in 1..32767, 4 used"},
      {"trackNumber -2\n", "trackNumber = -2 is not a number in 1..32767, 4 used"},
      {"width -320\n", "width = -320 is not a number in 1..32767, 500 used"},
      {"width 0\n", "width = 0 is not a number in 1..32767, 500 used"},
      {"height -1\n", "height = -1 is not a number in 1..32767, 400 used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The log is emptied for each case so that a line from an earlier case cannot satisfy this
    // one.
    log.clear();
    const auto machine = make(std::string("[LieDetector]\n") + c.keys);
    EXPECT_TRUE(log.contains(std::string("room.ini [LieDetector]: ") + c.line));
    ASSERT_EQ(machine->GetTracks().size(), 4u);
    EXPECT_EQ(machine->GetTracks()[0]->GetSamples().size(), 187u);
    run(*machine, 2 * 187);
    aGDI gdi;
    machine->Render(gdi);
    EXPECT_EQ(gdi.getCurrentX(), 3.f) << "the traces reach back across the chart";
  }
}

TEST_F(CLieDetectorMachineTest, StripsBelowTwentyPixelsBuildAnEmptyChart) {
  // Both settings are valid numbers on their own; it is the division that fails. 79 pixels over
  // four tracks give 19, and the default 400 over fifty give 8, both under the limit of twenty.
  for (const char* keys : {"height 79\n", "trackNumber 50\n"}) {
    SCOPED_TRACE(keys);
    log.clear();
    const auto machine = make(std::string("[LieDetector]\n") + keys);
    EXPECT_TRUE(machine->GetTracks().empty());
    EXPECT_TRUE(log.contains("Track width of lie detector is very little."));
    // The answer is stored by the machine itself, so it must be kept, and updates must run, with
    // no track there to react.
    machine->SetLie();
    run(*machine, 3);
    EXPECT_EQ(machine->GetAnswerState(), CLieDetectorMachine::kLie);
    aGDI gdi;
    // An arbitrary colour set beforehand shows whether Render touches the drawing state; an empty
    // chart must leave it alone.
    gdi.setColor(0x12345678);
    machine->Render(gdi);
    EXPECT_EQ(gdi.getColor(), 0x12345678u);
  }
}

TEST_F(CLieDetectorMachineTest, TheReadingScalesOneDrawByTheAmplitudeOfTheAnswer) {
  const auto machine = make("[LieDetector]\namplitude 0.1\nlieAmplitude 1.0\ntruthAmplitude 0.25\n");
  // Each reading is one seeded draw; rewinding the seed block repeats it.
  const auto reading = [&](bool active, bool reacting) {
    SetRotatingSeedBlockForTest(block.data());
    return machine->GetValue(active, reacting);
  };
  const float rest = reading(false, false);
  // A draw of zero would make every comparison below hold whatever the amplitude, so the test
  // stops here in that case.
  ASSERT_GT(rest, 0.f);
  // The resting reading is the draw times amplitude 0.1, so dividing by 0.1 gives back the bare
  // draw that the later readings are measured against.
  const float draw = rest / 0.1f;
  EXPECT_EQ(reading(true, true), 0.f); // no answer yet
  machine->SetLie();
  EXPECT_NEAR(reading(true, true), draw * 1.f, 1e-6);
  // The answer's amplitude needs both flags. With either one false the reading falls back to the
  // resting 0.1, even though a lie has been told.
  EXPECT_NEAR(reading(true, false), draw * 0.1f, 1e-6);
  EXPECT_NEAR(reading(false, true), draw * 0.1f, 1e-6);
  machine->SetTruth();
  EXPECT_EQ(machine->GetAnswerState(), CLieDetectorMachine::kTruth);
  EXPECT_NEAR(reading(true, true), draw * 0.25f, 1e-6);
}

TEST_F(CLieDetectorMachineTest, AnAnswerSwingsTheReactingTracksByItsAmplitude) {
  // Sixteen 100-pixel strips: a reading of 1 swings the needle by the 50-pixel half strip.
  struct Case {
    const char* name;
    void (CLieDetectorMachine::*answer)();
    float highest; // of a reacting track while its reaction runs
    float large;   // a swing at least this large counts
  };
  // The bounds are amplitude times half strip plus 0.1 for rounding: a lie gives 1.0 * 50 = 50 and
  // a truth 0.25 * 50 = 12.5. The third number is a swing near enough to that bound to prove the
  // amplitude was used.
  const Case cases[] = {{"lie", &CLieDetectorMachine::SetLie, 50.1f, 40.f},
                        {"truth", &CLieDetectorMachine::SetTruth, 12.6f, 9.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto machine = make("[LieDetector]\ntrackNumber 16\nheight 1600\n");
    run(*machine, 40);
    ((*machine).*c.answer)();
    std::vector<float> swing(16, 0.f);
    for (int frame = 0; frame < 80; ++frame) { // the longest reaction, 4 s
      machine->Update(0.05f);
      for (std::size_t k = 0; k < 16; ++k) {
        const CPolygraphTrack& track = *machine->GetTracks()[k];
        // A reacting track counts only while its timer runs, because afterwards it swings at rest
        // again. The drift is taken off so that the strip's slow wander is not measured as swing.
        if (!track.IsReacting() || track.GetReactionTimer() > 0.f)
          swing[k] = std::max(swing[k], std::abs(track.GetSamples()[0] - track.GetDrift()));
      }
    }
    int reacting = 0, large = 0;
    for (std::size_t k = 0; k < 16; ++k) {
      const CPolygraphTrack& track = *machine->GetTracks()[k];
      EXPECT_EQ(track.GetReactionTimer(), 0.f);
      if (!track.IsReacting()) {
        EXPECT_LE(swing[k], 5.1f) << k; // the rest amplitude 0.1
        continue;
      }
      ++reacting;
      EXPECT_LE(swing[k], c.highest) << k;
      large += swing[k] >= c.large ? 1 : 0;
    }
    // Which tracks react is left to the generator, so the test asks for a band around half of the
    // sixteen. At least two large swings are wanted too, since the upper bounds alone would also
    // pass on tracks that hardly move.
    EXPECT_GE(reacting, 4);
    EXPECT_LE(reacting, 12);
    EXPECT_GE(large, 2);
  }
}

TEST_F(CLieDetectorMachineTest, ARoundTripInTheMiddleOfAReactionGoesOnWhereItWas) {
  const std::string ini = "[LieDetector]\ntrackNumber 4\n";
  const auto original = make(ini);
  run(*original, 30);
  original->SetLie();
  // 21 frames are 1.05 s, well inside the longest reaction of 4 s. With the 30 before them they
  // make an odd number, so the record is also taken between two samples.
  run(*original, 21);
  const Bytes bytes = save(*original);
  // The answer state and the track count take four bytes each. Every track then has 29 bytes of
  // its own state, the last four being its sample count, followed by 187 floats.
  ASSERT_EQ(bytes.size(), 4u + 4u + 4u * (29u + 187u * 4u));
  bool midReaction = false;
  for (const auto& track : original->GetTracks())
    midReaction = midReaction || track->GetReactionTimer() > 0.f;
  ASSERT_TRUE(midReaction);

  const auto loaded = make(ini);
  ASSERT_TRUE(load(*loaded, bytes, bytes.size()));
  EXPECT_EQ(save(*loaded), bytes);
  EXPECT_EQ(loaded->GetAnswerState(), CLieDetectorMachine::kLie);
  SetRotatingSeedBlockForTest(block.data());
  run(*original, 25);
  // Both charts draw from the same generator, so it is rewound again; otherwise the loaded one
  // would go on with later draws and differ from the original for no fault of its record.
  SetRotatingSeedBlockForTest(block.data());
  run(*loaded, 25);
  EXPECT_EQ(save(*loaded), save(*original));
}

TEST_F(CLieDetectorMachineTest, ARecordOfOtherSettingsFitsTheBuiltChart) {
  // Six strips over 600 pixels are 100 high, the same as four over 400, so the first four tracks
  // of both charts have equal positions and can be compared.
  const auto wide = make("[LieDetector]\ntrackNumber 6\nheight 600\nwidth 600\n"); // 225 samples
  run(*wide, 10);
  const Bytes bytes = save(*wide);
  const auto chart = make("[LieDetector]\n");
  ASSERT_TRUE(load(*chart, bytes, bytes.size())); // the two extra tracks are read and dropped
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(chart->GetTracks()[k]->GetY(), wide->GetTracks()[k]->GetY());
  // This is a reference into the chart's first track, so after the second load it shows the
  // samples of the narrow record.
  const std::vector<float>& taken = chart->GetTracks()[0]->GetSamples();
  EXPECT_EQ(taken.size(), 187u);
  EXPECT_EQ(taken[4], wide->GetTracks()[0]->GetSamples()[4]);

  const auto narrow = make("[LieDetector]\nwidth 20\n"); // 7 samples
  narrow->GetTracks()[0]->PushSample(0.f);
  const Bytes narrowBytes = save(*narrow);
  ASSERT_TRUE(load(*chart, narrowBytes, narrowBytes.size()));
  EXPECT_EQ(taken[0], 0.f);
  EXPECT_EQ(taken[7], CPolygraphTrack::kEmptySample);
}

TEST_F(CLieDetectorMachineTest, ACutOrDamagedRecordFailsAndChangesNothing) {
  // The narrow chart has 30 / 2 = 15 samples a track, so a record is only 8 + 4 * (29 + 60) = 364
  // bytes and every possible cut can be tried.
  const auto source = make("[LieDetector]\nwidth 40\n");
  run(*source, 9);
  source->SetTruth();
  const Bytes good = save(*source);
  const auto target = make("[LieDetector]\nwidth 40\n");
  // The target is given a state of its own, different from the source's, so that even a partly
  // applied load would show in its saved bytes.
  run(*target, 4);
  const Bytes before = save(*target);
  for (std::size_t size = 0; size < good.size(); ++size) {
    ASSERT_FALSE(load(*target, good, size)) << size;
    ASSERT_EQ(save(*target), before) << size;
  }
  struct Damage {
    const char* name;
    std::size_t offset;
    std::uint32_t value;
  };
  // The first track starts at byte 8, after the answer state and the track count, and its samples
  // follow its 29 bytes of state. The other offsets count from the same start: the drift at 8 + 12
  // and the sample count at 8 + 25.
  const std::size_t firstSample = 8 + 29;
  const Damage damages[] = {
      {"answer state 3", 0, 3}, {"negative track count", 4, 0xFFFFFFFF}, {"huge sample count", 8 + 25, 0x7FFFFFFF},
      {"a drift that is no number", 8 + 12, 0x7FC00000}, {"a sample that is no number", firstSample, 0x7F800000}};
  for (const Damage& d : damages) {
    // Each case damages a new copy of the good record, so exactly one field is wrong. The value
    // goes in lowest byte first, as the record stores it: 3 becomes 03 00 00 00.
    Bytes bad = good;
    for (int i = 0; i < 4; ++i)
      bad[d.offset + i] = static_cast<std::uint8_t>(d.value >> (8 * i));
    EXPECT_FALSE(load(*target, bad, bad.size())) << d.name;
    EXPECT_EQ(save(*target), before) << d.name;
  }
}

} // namespace
