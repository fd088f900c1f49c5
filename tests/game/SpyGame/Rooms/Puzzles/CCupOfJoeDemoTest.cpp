// The diner's word machine on the built demo data: each of its tests opens exactly its five
// autoshow letters for free, so the letters a player still has to find are fixed, as the
// end-to-end scenario relies on.
#include "game/SpyGame/Rooms/Puzzles/CCupOfJoe.h"

#include "PuzzleRoomFixture.h"

#include <string>

namespace {

class CCupOfJoeDemoTest : public test::GaslightRoomFixture {};

TEST_F(CCupOfJoeDemoTest, EveryTestOpensItsFiveAutoshowLettersAndNothingElse) {
  auto& machine = playCaseRoom<CCupOfJoe>("DinerMachine");
  ASSERT_EQ(machine.GetTests().size(), 3u);
  ASSERT_EQ(machine.GetOpenAtStartChars(), 5);
  for (std::uint16_t test = 0; test < 3; ++test) {
    SCOPED_TRACE(test);
    machine.StartTest(test);
    const CCupOfJoe::TestGroup& group = machine.GetTests()[test];
    ASSERT_EQ(group.autoShowLetters.size(), 5u);
    ASSERT_EQ(group.words.size(), machine.GetWordNames().size());
    for (std::size_t word = 0; word < group.words.size(); ++word) {
      const std::string& text = group.words[word].text;
      const std::string shown = machine.GetBoard().GetWordText(machine.GetWordNames()[word]);
      ASSERT_EQ(shown.size(), text.size());
      for (std::size_t at = 0; at < text.size(); ++at) {
        const bool free = group.autoShowLetters.find(text[at]) != std::string::npos;
        EXPECT_EQ(shown[at], free ? text[at] : '#') << text;
      }
    }
  }
  EXPECT_EQ(complaintsAbout({"DinerMachine", "CCupOfJoe"}), std::vector<std::string>{});
}

} // namespace
