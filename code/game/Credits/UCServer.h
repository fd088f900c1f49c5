#pragma once
// The credits player. It reads the credits script once (an ini file: [Loc], [Fonts],
// [Variables], "Trajectory" and "Style" sections, and the show in [Main], one command per
// key), builds a list of blocks from it and plays them in script order: a block starts when
// its predecessor's trajectory leaves room for it, after a delay, or together with a
// labelled block. The shell restarts it when the credits open, updates it every frame
// until every block is done, and draws it over the credits background. Main thread only.
#include "game/Credits/UCBlock.h"
#include "game/Credits/UCElements.h"
#include "game/Credits/UCTrajectories.h"
#include "util/aOptionsFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class aImageManager;

class UCServer {
public:
  // The [Main] commands.
  enum Command : std::int32_t {
    kImage,
    kText,
    kFloatText,
    kStyle,
    kTrajectory,
    kBlockVert,
    kBlockHor,
    kBlockEnd,
    kLabel,
    kStartFromLabel,
    kStartTime,
    kAlignH,
    kAlignV,
    kInterval,
    kIntervalAsPix,
    kBlendMode,
  };

  // Reads the script and restarts.
  UCServer(const std::string& path, aImageManager* images);
  ~UCServer();
  UCServer(const UCServer&) = delete;
  UCServer& operator=(const UCServer&) = delete;

  // Every block inactive and not finished; the first block's start chain runs.
  void Restart();
  // True once every block reports that it is inactive.
  bool Update(float dt);
  // The blocks in order, each with its blend mode; the blend mode is restored afterwards.
  void Render();

  const std::vector<std::unique_ptr<UC::Block>>& GetBlocks() const { return m_Blocks; }
  // The settings the next block will take.
  const UC::BlockSettings& GetBlockSettings() const { return m_Settings; }

  // The alignment code of an AlignH or AlignV word.
  static std::int32_t AlignCode(const std::string& word);

private:
  void ReadSections();
  void ReadTrajectory();
  void ReadStyle();
  void RunCommand(const std::string& key, const std::string& value);
  void ApplyStyle(const std::string& name);
  void AddElement(std::unique_ptr<UC::ElementBase> element, const std::string& value);
  void FinishBlock();
  void StartChain(std::size_t first);

  UC::BlockSettings m_Settings;
  std::unique_ptr<UC::TrajectoryBase> m_Trajectory;
  std::uint8_t m_Grouping = 0;
  UC::Properties m_Properties;
  UC::FontTable m_Fonts;
  std::map<std::string, std::string> m_Variables;
  std::map<std::string, std::unique_ptr<UC::TrajectoryBase>> m_Trajectories;
  std::map<std::string, std::map<std::string, std::string>> m_Styles;
  std::map<std::string, std::int32_t> m_Keywords;
  std::map<std::string, std::int32_t> m_Labels;
  std::vector<std::unique_ptr<UC::Block>> m_Blocks;
  std::string m_Path;
  aImageManager* m_ImageManager;
  std::unique_ptr<UC::Block> m_Building;
  aOptionsFile m_Script;
  // The styles being applied, so that a style naming itself cannot recurse without end.
  std::set<std::string> m_StylesApplying;
};
