/*
 * Keeps curves loaded from trajectory files in load order and shifts them along with a screen
 * area. Loaded nodes are taken as offsets from the area's corner, so loading adds the current
 * corner and SetArea later adds just the difference between corners. The constructor also lays out
 * two menus from one command table: the display menu first, then the main menu, which holds a
 * pointer to it as its submenu.
 */
#include "gfx/aCurvesEditor.h"

#include "kernel/aApplication.h"
#include "kernel/aDisplay.h"
#include "kernel/a_log.h"

namespace {

// One row per command. The constructor reads the table twice, first for the id to text map and
// then for the main menu's item kinds, so a new command needs an enum value and a row here.
struct CommandSpec {
  int id;
  const char* text; // UTF-8
  std::uint8_t kind; // in the main menu
};

// clang-format off
constexpr CommandSpec kCommands[] = {
  {aCurvesEditor::CMD_SHOW_ALL_NODES,      "Показать все узлы",          aContextMenu::KIND_RADIO},
  {aCurvesEditor::CMD_HIDE_NODES,          "Не показывать узлы",         aContextMenu::KIND_RADIO},
  {aCurvesEditor::CMD_SHOW_SELECTED_NODES, "Показывать выделенные узлы", aContextMenu::KIND_RADIO},
  {aCurvesEditor::CMD_SMOOTH_NODE,         "Гладкий узел",               aContextMenu::KIND_RADIO},
  {aCurvesEditor::CMD_STRAIGHT_NODE,       "Прямой узел",                aContextMenu::KIND_RADIO},
  {aCurvesEditor::CMD_CORNER_NODE,         "Угловой узел",               aContextMenu::KIND_RADIO},
  {aCurvesEditor::CMD_FIX,                 "Зафиксировать",              aContextMenu::KIND_CHECK},
  {aCurvesEditor::CMD_DELETE_NODE,         "Удалить узел",               aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_ADD_SIMPLE_CURVE,    "Добавить простую кривую",    aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_ADD_BEZIER_CURVE,    "Добавить кривую Безье",      aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_ADD_POLYLINE,        "Добавить ломаную кривую",    aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_DELETE,              "Удалить",                    aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_COPY,                "Копировать",                 aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_SHOW_PATH,           "Показать путь",              aContextMenu::KIND_CHECK},
  {aCurvesEditor::CMD_CLOSED_CURVE,        "Замкнутая кривая",           aContextMenu::KIND_CHECK},
  {aCurvesEditor::CMD_DELETE_ALL,          "Удалить всё",                aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_SAVE,                "Сохранить",                  aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_ADD_FROM_FILE,       "Добавить из файла",          aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_EXIT,                "Выйти",                      aContextMenu::KIND_PLAIN},
  {aCurvesEditor::CMD_DISPLAY,             "Отображение",                aContextMenu::KIND_SUBMENU},
  {aCurvesEditor::CMD_SEPARATOR,           "",                           aContextMenu::KIND_PLAIN},
};
// clang-format on

// The display menu: how nodes are shown.
constexpr int kDisplayCommands[] = {aCurvesEditor::CMD_SHOW_ALL_NODES, aCurvesEditor::CMD_HIDE_NODES,
                                    aCurvesEditor::CMD_SHOW_SELECTED_NODES};

} // namespace

aCurvesEditor::aCurvesEditor() {
  if (!g_application)
    a_log("aCurvesEditor. Error, aApplication object not created!");
  else if (!g_application->getGraphServer())
    a_log("aCurvesEditor. Error, aGraphServer object not created!");
  else if (!g_application->getInputServer())
    a_log("aCurvesEditor. Error, aInputServer object not created!");
  // Without a graphics server the area keeps its default-constructed value, and the menus below
  // are still built.
  if (g_application && g_application->getGraphServer()) {
    const aDisplay& screen = *g_application->getGraphServer();
    m_area = aRect(0, 0, screen.getGameWidth(), screen.getGameHeight());
  }

  // Both Build calls take this map, so it has to be filled before them.
  for (const CommandSpec& command : kCommands)
    m_commandTexts[command.id] = command.text;

  m_displayMenu.Build(m_commandTexts, CMD_SEPARATOR, 0, 0);
  // The kinds in the table go to the main menu, so the display menu's radio items are set from
  // their own list.
  for (const int id : kDisplayCommands)
    m_displayMenu.SetItemKind(id, aContextMenu::KIND_RADIO);
  // The entries are spelled out one by one: a fourth id in kDisplayCommands would get its kind
  // from the loop above but would not be shown until it is added here.
  m_displayMenu.Show({kDisplayCommands[0], kDisplayCommands[1], kDisplayCommands[2], aContextMenu::kEndOfList});

  m_mainMenu.Build(m_commandTexts, CMD_SEPARATOR, 0, 0);
  for (const CommandSpec& command : kCommands) {
    // The submenu is passed by address and is a member of the same object; the deleted copy
    // operations keep that pointer from ending up in another editor.
    if (command.kind == aContextMenu::KIND_SUBMENU)
      m_mainMenu.SetSubmenu(command.id, &m_displayMenu);
    else
      m_mainMenu.SetItemKind(command.id, command.kind);
  }

  m_displayMenu.SetItemValue(CMD_SHOW_SELECTED_NODES, aContextMenu::VALUE_CHECKED, 1);
}

bool aCurvesEditor::AddCurveFromFile(const std::string& path) {
  aTrajectory trajectory;
  if (!trajectory.loadFromFile(path))
    return false;
  // Shifted before setTrajectory, so the curve builds its polyline from the final positions. With
  // the area's corner at (100, 50), a node stored at (10, 20) lands at (110, 70).
  trajectory.moveNodes(m_area.x, m_area.y, true);
  auto curve = std::make_unique<aCurve>();
  curve->setTrajectory(trajectory);
  // The curve sits behind a unique_ptr, so a pointer from GetCurve survives growth of the vector;
  // one from GetCurveName points into the element itself and does not.
  m_curves.push_back(NamedCurve{std::move(curve), path});
  return true;
}

aCurve* aCurvesEditor::GetCurve(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_curves.size() ? m_curves[index].curve.get() : nullptr;
}

const std::string* aCurvesEditor::GetCurveName(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_curves.size() ? &m_curves[index].name : nullptr;
}

void aCurvesEditor::SetArea(const aRect& area) {
  // Just the corner counts, so a change of size alone moves nothing. A corner going from (100, 50)
  // to (140, 30) shifts the curves by (40, -20).
  const float dx = static_cast<float>(area.x - m_area.x), dy = static_cast<float>(area.y - m_area.y);
  for (auto curve = m_curves.rbegin(); curve != m_curves.rend(); ++curve)
    curve->curve->moveNodes(dx, dy, true);
  // Replaced after the difference is taken; the next call measures from this corner.
  m_area = area;
}
