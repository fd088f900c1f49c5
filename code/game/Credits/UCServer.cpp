/*
 * Turns a credits script into a list of blocks and plays them. The constructor stores fonts,
 * variables, trajectory prototypes and styles, then runs the "Main" commands in order; these
 * change the current settings, properties and trajectory, from which elements and blocks take
 * their values as they are made. Restart stops the blocks and starts the first chain, and Update
 * starts later chains from the flags the blocks return. Blocks refer to each other by their index
 * in the list, so its order must not change.
 */
#include "game/Credits/UCServer.h"

#include "gfx/aGraphServer.h"
#include "gfx/a_font.h"
#include "kernel/a_log.h"
#include "util/aLocaleServer.h"
#include "util/a_checked.h"

#include <cstdlib>
#include <functional>

namespace {

// A key outside this table is taken as a trajectory parameter or an element property, so adding a
// word here takes it away from those.
const std::pair<const char*, UCServer::Command> kKeywordTable[] = {
    {"Image", UCServer::kImage},
    {"Text", UCServer::kText},
    {"FloatText", UCServer::kFloatText},
    {"Style", UCServer::kStyle},
    {"Trajectory", UCServer::kTrajectory},
    {"BlockVert", UCServer::kBlockVert},
    {"BlockHor", UCServer::kBlockHor},
    {"BlockEnd", UCServer::kBlockEnd},
    {"Label", UCServer::kLabel},
    {"StartFromLabel", UCServer::kStartFromLabel},
    {"StartTime", UCServer::kStartTime},
    {"AlignH", UCServer::kAlignH},
    {"AlignV", UCServer::kAlignV},
    {"Interval", UCServer::kInterval},
    {"IntervalAsPix", UCServer::kIntervalAsPix},
    {"BlendMode", UCServer::kBlendMode},
};

// One table serves both directions. "Top" given to AlignH shifts nothing in PlaceElements and so
// acts like "Left".
const std::pair<const char*, std::int32_t> kAlignWords[] = {
    {"Left", UC::kAlignLeft},
    {"Right", UC::kAlignRight},
    {"Top", UC::kAlignTop},
    {"Bottom", UC::kAlignBottom},
};

using TrajectoryMaker = std::function<std::unique_ptr<UC::TrajectoryBase>()>;
const std::pair<const char*, TrajectoryMaker> kTrajectoryClasses[] = {
    {"Curve", [] { return std::make_unique<UC::TrCurve>(); }},
    {"GhostCurve", [] { return std::make_unique<UC::TrGhostCurve>(); }},
    {"Position", [] { return std::make_unique<UC::TrPos>(); }},
    {"RandomPosition", [] { return std::make_unique<UC::TrRandomPos>(); }},
    {"CascadePosition", [] { return std::make_unique<UC::TrCascadePos>(); }},
};

// Gives the first section of that name only. Trajectory and Style sections may repeat and are
// therefore walked one by one in ReadSections.
const aOptionsFile::Section* findSection(const aOptionsFile& script, const char* name) {
  for (const aOptionsFile::Section& section : script.getSections())
    if (section.name == name)
      return &section;
  return nullptr;
}

} // namespace

UCServer::UCServer(const std::string& path, aImageManager* images)
    : m_Path(path), m_ImageManager(images), m_Building(std::make_unique<UC::Block>()), m_Script(path) {
  for (const auto& [name, code] : kKeywordTable)
    m_Keywords[name] = code;
  // The complaints below name a font, a style or a label; a line after them names the file.
  std::uint64_t logged = a_logLineCount();
  // The sections come first because the commands look up fonts, variables, styles and trajectories
  // by name as they run.
  ReadSections();
  if (a_logLineCount() != logged)
    a_log("UC: errors in the sections of \"%s\"", m_Path.c_str());
  if (const aOptionsFile::Section* main = findSection(m_Script, "Main")) {
    for (const aOptionsFile::KeyValue& command : main->keys) {
      logged = a_logLineCount();
      RunCommand(command.key, command.value);
      if (a_logLineCount() != logged)
        a_log("UC: error in \"%s\" at %s = %s", m_Path.c_str(), command.key.c_str(), command.value.c_str());
    }
  }
  logged = a_logLineCount();
  // Closes a group that the script left open at its end.
  FinishBlock();
  if (a_logLineCount() != logged)
    a_log("UC: error at the end of \"%s\"", m_Path.c_str());
  Restart();
}

UCServer::~UCServer() = default;

std::int32_t UCServer::AlignCode(const std::string& word) {
  for (const auto& [text, code] : kAlignWords)
    if (word == text)
      return code;
  return UC::kAlignCenter;
}

void UCServer::ReadSections() {
  // The text file is added before any command runs, since a text element looks up its words while
  // it loads.
  aLocaleServer* texts = aLocaleServer::getInstance();
  if (texts && m_Script.hasSectionKey("Loc", "File"))
    texts->addFile(m_Script.getSectionValue("Loc", "File"));
  // Text elements keep plain pointers to these fonts, so an entry must not be replaced once
  // elements exist.
  if (const aOptionsFile::Section* fonts = findSection(m_Script, "Fonts"))
    for (const aOptionsFile::KeyValue& font : fonts->keys)
      m_Fonts[font.key] = std::make_unique<aFont>(font.value);
  if (const aOptionsFile::Section* variables = findSection(m_Script, "Variables"))
    for (const aOptionsFile::KeyValue& variable : variables->keys)
      m_Variables[variable.key] = variable.value;
  for (m_Script.firstSection(); !m_Script.isSectionEnd(); m_Script.nextSection()) {
    const std::string name = m_Script.getSectionName();
    if (name == "Trajectory")
      ReadTrajectory();
    else if (name == "Style")
      ReadStyle();
  }
}

// The current section of the script is a "Trajectory" section.
void UCServer::ReadTrajectory() {
  const std::string className = m_Script.getValue("Class");
  for (const auto& [name, make] : kTrajectoryClasses) {
    if (className != name)
      continue;
    std::unique_ptr<UC::TrajectoryBase> prototype = make();
    prototype->SetSource(m_Path);
    prototype->Load(m_Script);
    // A later section with the same name replaces the earlier prototype.
    m_Trajectories[m_Script.getValue("Name")] = std::move(prototype);
    return;
  }
  a_log("UC: trajectory class '%s' not found!", className.c_str());
}

// The current section of the script is a "Style" section.
void UCServer::ReadStyle() {
  // The map sorts the entries, so a style's commands run in order of their keys, not in script
  // order, and a repeated key keeps its last value. "Trajectory" sorts before "Trajectory.Time",
  // so the trajectory is chosen before its parameter is set.
  std::map<std::string, std::string> entries;
  if (m_Script.firstKey())
    for (; !m_Script.isKeyEnd(); m_Script.nextKey())
      if (m_Script.getKeyName() != "Name")
        entries[m_Script.getKeyName()] = m_Script.getKeyValue();
  m_Styles[m_Script.getValue("Name")] = std::move(entries);
}

void UCServer::RunCommand(const std::string& key, const std::string& rawValue) {
  // A variable stands for a whole value, not for a part of one, and its text is not looked up
  // again.
  const auto variable = m_Variables.find(rawValue);
  const std::string& value = variable == m_Variables.end() ? rawValue : variable->second;

  const auto keyword = m_Keywords.find(key);
  if (keyword == m_Keywords.end()) {
    // The part before the dot is not checked: "Trajectory.Time" hands "Time" to the current
    // trajectory. Finished blocks hold their own clones, so the change reaches only blocks
    // finished later.
    const std::size_t dot = key.find('.');
    if (dot == std::string::npos) {
      // A property stays in force for the elements that follow until it is set again.
      m_Properties[key] = value;
    } else if (m_Trajectory) {
      m_Trajectory->SetParam(key.substr(dot + 1), value);
    } else {
      a_log("UC: no trajectory for '%s'!", key.c_str());
    }
    return;
  }

  switch (keyword->second) {
  case kImage:
    AddElement(std::make_unique<UC::ElementImage>(m_ImageManager), value);
    break;
  case kText:
    AddElement(std::make_unique<UC::ElementText>(m_Fonts), value);
    break;
  case kFloatText:
    AddElement(std::make_unique<UC::ElementFloatText>(m_Fonts), value);
    break;
  case kStyle:
    ApplyStyle(value);
    break;
  case kTrajectory: {
    // Dropped before the lookup, so an unknown name leaves no trajectory rather than the previous
    // one. The clone keeps later parameters from altering the prototype.
    m_Trajectory.reset();
    const auto prototype = m_Trajectories.find(value);
    if (prototype != m_Trajectories.end())
      m_Trajectory = prototype->second->Clone();
    else
      a_log("UC: trajectory '%s' not found!", value.c_str());
    break;
  }
  case kBlockVert:
  case kBlockHor:
    // The open block is finished before the direction changes, because it copies the settings at
    // that moment and would otherwise take the new direction.
    FinishBlock();
    m_Settings.direction = keyword->second == kBlockVert ? UC::kColumn : UC::kRow;
    m_Grouping = 1;
    break;
  case kBlockEnd:
    // Settings changed inside the group up to this point apply to the whole block, not just to the
    // elements after them.
    FinishBlock();
    m_Grouping = 0;
    break;
  case kLabel:
    // The label names the next block to be finished, which inside a group is the one being built:
    // with three blocks finished it stores 3.
    m_Labels[value] = static_cast<std::int32_t>(m_Blocks.size());
    break;
  case kStartFromLabel: {
    // The link is stored in the labelled block and points forward. If the label is 3 and seven
    // blocks are finished, block 3 gets link 7 and starts block 7 along with itself. A second use
    // of the same label replaces the first link.
    const auto label = m_Labels.find(value);
    if (label == m_Labels.end())
      a_log("UC: label '%s' not found!", value.c_str());
    else if (static_cast<std::size_t>(label->second) >= m_Blocks.size())
      a_log("UC: label '%s' has no block yet!", value.c_str());
    else
      m_Blocks[static_cast<std::size_t>(label->second)]->GetSettings().link =
          static_cast<std::int32_t>(m_Blocks.size());
    break;
  }
  case kStartTime:
    m_Settings.startTime = a_dataFloat(value, 0.f, m_Path, key);
    break;
  case kAlignH:
    m_Settings.alignH = AlignCode(value);
    break;
  case kAlignV:
    m_Settings.alignV = AlignCode(value);
    break;
  case kInterval:
    m_Settings.interval = a_dataFloat(value, 0.f, m_Path, key);
    break;
  case kIntervalAsPix:
    m_Settings.intervalAsPix = std::atoi(value.c_str()) != 0;
    break;
  case kBlendMode:
    m_Settings.blendMode = a_dataIntOf<std::int32_t>(value, 0, m_Path, key);
    break;
  }
}

void UCServer::ApplyStyle(const std::string& name) {
  const auto style = m_Styles.find(name);
  if (style == m_Styles.end()) {
    a_log("UC: style '%s' not found!", name.c_str());
    return;
  }
  // Holds the styles now being applied, so a style that reaches itself through others is stopped
  // instead of recursing without end. The name is removed afterwards and the style can be used
  // again.
  if (!m_StylesApplying.insert(name).second) {
    a_log("UC: style '%s' applies itself!", name.c_str());
    return;
  }
  for (const auto& [key, value] : style->second)
    RunCommand(key, value);
  m_StylesApplying.erase(name);
}

void UCServer::AddElement(std::unique_ptr<UC::ElementBase> element, const std::string& value) {
  element->SetSource(m_Path);
  element->Load(value, m_Properties);
  m_Building->AddElement(std::move(element));
  // Outside a group each element becomes a block of its own.
  if (!m_Grouping)
    FinishBlock();
}

void UCServer::FinishBlock() {
  if (m_Building->IsEmpty())
    return;
  if (!m_Trajectory)
    a_log("UC: block %u has no trajectory!", static_cast<unsigned>(m_Blocks.size()));
  // The block gets a clone, so the current trajectory remains for the blocks after it.
  m_Building->Finish(m_Settings, m_Trajectory ? m_Trajectory->Clone() : nullptr);
  m_Blocks.push_back(std::move(m_Building));
  m_Building = std::make_unique<UC::Block>();
  m_Settings.link = -1;
}

void UCServer::Restart() {
  // Every block is stopped first because Start passes over those that are active or finished.
  for (const auto& block : m_Blocks)
    block->Stop();
  if (!m_Blocks.empty())
    StartChain(0);
}

void UCServer::StartChain(std::size_t first) {
  // A chain starts the chain its block links to (always a later block) before it goes on.
  // A script may link thousands of blocks one after another: the chains waiting to go on
  // are kept in a list, not on the stack.
  constexpr std::size_t kChainEnds = static_cast<std::size_t>(-1);
  std::vector<std::size_t> waiting;
  std::size_t index = first;
  for (;;) {
    if (index < m_Blocks.size()) {
      UC::Block& block = *m_Blocks[index];
      block.Start();
      // A chain ends after a block with a delay, at the last block, or before a block with a
      // negative start time. With start times -1, 0, 2, 0, -1 the first chain starts blocks 0 to
      // 2; block 3 follows when the two seconds are over, and block 4 waits for kNextMayStart.
      const bool ends = block.GetSettings().startTime > 0.f || index + 1 == m_Blocks.size() ||
                        m_Blocks[index + 1]->GetSettings().startTime < 0.f;
      const std::int32_t link = block.GetSettings().link;
      // Following links only to later blocks keeps a path from running in a circle.
      if (link > static_cast<std::int32_t>(index) && static_cast<std::size_t>(link) < m_Blocks.size()) {
        waiting.push_back(ends ? kChainEnds : index + 1);
        index = static_cast<std::size_t>(link);
        continue;
      }
      if (!ends) {
        ++index;
        continue;
      }
    }
    // The chain put off last goes on first, as if the linked chain had been a nested call; entries
    // with nothing left to start are skipped.
    do {
      if (waiting.empty())
        return;
      index = waiting.back();
      waiting.pop_back();
    } while (index == kChainEnds);
  }
}

bool UCServer::Update(float dt) {
  bool allInactive = true;
  for (std::size_t i = 0; i < m_Blocks.size(); ++i) {
    const int flags = m_Blocks[i]->Update(dt);
    if (flags != UC::TrajectoryBase::kAlreadyDone)
      allInactive = false;
    // Blocks started here have higher indices, so this loop still reaches them and updates them
    // with the same dt. Starting one that already runs or has finished changes nothing.
    const bool hasNext = i + 1 < m_Blocks.size();
    if ((flags & UC::TrajectoryBase::kNextMayStart) && hasNext)
      StartChain(i + 1);
    else if ((flags & UC::Block::kDelayOver) && hasNext && m_Blocks[i + 1]->GetSettings().startTime >= 0.f)
      StartChain(i + 1);
  }
  return allInactive;
}

void UCServer::Render() {
  aGraphServer* graphics = aGraphServer::getInstance();
  // Each block sets its own blend mode, so the previous one is kept and put back after the last
  // block.
  const std::int32_t blendMode = graphics ? graphics->getBlendMode() : 0;
  for (const auto& block : m_Blocks)
    block->Render();
  if (graphics)
    graphics->setBlendMode(blendMode);
}
