// The game program itself holds every class the data files can name: the game code is linked
// whole, so no file that only registers a class is dropped from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(aObjFactory, TheProgramHoldsTheCreatorOfEveryClass) {
  const std::string command = "nm -C --defined-only '" + std::string(OVK_PROGRAM_DIR) + "/Game.bin' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string symbols;
  char buffer[4096];
  for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    symbols.append(buffer, read);
  pclose(pipe);
  if (symbols.empty())
    GTEST_SKIP() << "no symbol table to read";
  for (const char* creator : {"CSpyObject::Create()", "CSpyObjImage::Create()", "CSpyObjAnimation::Create()",
                              "CSpyObjAdvAnim::Create()", "CSpyObjParticles::Create()", "CSpyObjStrLine::Create()",
                              "CSpyObjText::Create()", "CSpyObjVideo::Create()", "CRoomBase::Create()"})
    EXPECT_NE(symbols.find(creator), std::string::npos) << creator;
}

} // namespace
