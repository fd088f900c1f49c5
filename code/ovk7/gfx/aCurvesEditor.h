#pragma once
// A store of named curves read from trajectory files, anchored to an area of the screen,
// with the two context menus of a developer curve editor. The game uses it as a store only:
// the menus are built and laid out, and no operation opens, draws or answers them.
#include "gfx/aContextMenu.h"
#include "gfx/aCurve.h"
#include "gfx/aGDI.h"
#include "kernel/a_types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class aCurvesEditor {
public:
  // Menu command ids; kSeparator draws a separator line.
  enum Command : int {
    CMD_SHOW_ALL_NODES = 0,
    CMD_HIDE_NODES = 1,
    CMD_SHOW_SELECTED_NODES = 2,
    CMD_SMOOTH_NODE = 3,
    CMD_STRAIGHT_NODE = 4,
    CMD_CORNER_NODE = 5,
    CMD_FIX = 6,
    CMD_DELETE_NODE = 7,
    CMD_ADD_SIMPLE_CURVE = 8,
    CMD_ADD_BEZIER_CURVE = 9,
    CMD_ADD_POLYLINE = 10,
    CMD_DELETE = 11,
    CMD_COPY = 12,
    CMD_SHOW_PATH = 13,
    CMD_CLOSED_CURVE = 14,
    CMD_DELETE_ALL = 15,
    CMD_SAVE = 16,
    CMD_ADD_FROM_FILE = 17,
    CMD_EXIT = 18,
    CMD_DISPLAY = 19,
    CMD_SEPARATOR = 255,
  };

  // Logs a missing application, graphics server or input server; the area is the screen.
  aCurvesEditor();
  aCurvesEditor(const aCurvesEditor&) = delete;
  aCurvesEditor& operator=(const aCurvesEditor&) = delete;

  // Reads a trajectory file, moves its nodes (fixed ones too) by the area's corner and
  // appends it as a curve named by the path. False, nothing added, when the file cannot be
  // read or its block is refused.
  bool AddCurveFromFile(const std::string& path);
  // Null when the index is not that of a curve.
  aCurve* GetCurve(int index) const;
  const std::string* GetCurveName(int index) const;
  std::size_t GetCurveCount() const { return m_curves.size(); }
  // Moves every curve with its walked path by the move of the area's corner, then takes the area.
  void SetArea(const aRect& area);
  const aRect& GetArea() const { return m_area; }

  const std::map<int, std::string>& GetCommandTexts() const { return m_commandTexts; }
  const aContextMenu& GetMainMenu() const { return m_mainMenu; }
  const aContextMenu& GetDisplayMenu() const { return m_displayMenu; }

private:
  struct NamedCurve {
    std::unique_ptr<aCurve> curve;
    std::string name;
  };

  std::map<int, std::string> m_commandTexts;
  aContextMenu m_displayMenu;
  aContextMenu m_mainMenu;
  aRect m_area;
  // The editor's own primitive drawer, kept for drawing curves in the developer tool.
  aGDI m_gdi;
  std::vector<NamedCurve> m_curves;
};
