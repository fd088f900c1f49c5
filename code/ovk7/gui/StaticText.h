#pragma once
// A read-only, multi-line text laid out by the widget itself. Inline tags ("<#color=ff0000#>",
// "<#size=1.5#>", "<#font=name#>", "default" or an empty value going back to the widget's
// own) change colour, size and font from the next word on. Lines break at CR, LF and CR LF
// and, with word wrap (or justified formatting), at spaces; a word wider than the widget is
// cut where it overflows. Each line is aligned left, centred, right or justified; the block
// sits at the top, in the middle or at the bottom; vertical scrolling goes by whole lines.
// Scroll bars are adopted once, in Initialize, by the names of the widget with
// "_auto_hscroll" and "_auto_vscroll", found anywhere in the widget's tree. The layout is
// lazy: a change only marks it dirty, and the next UpdateSelf or GetTextHeight lays the text
// out again, reusing its word and line storage. Only the widget's own font and font size are
// used: without a font of its own the widget neither lays out nor draws.
#include "gfx/aTagParser.h"
#include "gui/Color.h"
#include "gui/PartBinding.h"
#include "gui/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class aFont;

namespace GUI {

class Scrollbar;

class StaticText : public Widget {
public:
  enum Formatting : std::int32_t {
    kFormatCenter = 0,
    kFormatLeft = 1,
    kFormatRight = 2,
    kFormatTop = 3,
    kFormatBottom = 4,
    kFormatWidth = 5, // justified
  };
  // Glyph positions rounded to whole pixels (the default), or not.
  static constexpr std::uint32_t kSnapToPixels = 16;
  // A run colour that stands for the widget's own colour.
  static constexpr std::uint32_t kOwnColor = 1;

  // From this many visible characters of the text on (spaces, CR and LF are not visible),
  // the words take this colour, scale (relative to the font size) and font (null: the
  // widget's own font at the time of drawing).
  struct TextRun {
    std::uint32_t visibleIndex = 0;
    std::uint32_t color = kOwnColor;
    float scale = 1.f;
    aFont* font = nullptr;
  };
  // One word of a line; x from the widget's left edge before horizontal scrolling.
  struct TextSegment {
    std::u16string text;
    float x = 0.f;
    std::uint32_t visibleIndex = 0; // of the word's first character
  };
  struct TextLine {
    std::uint32_t firstSegment = 0;
    std::uint32_t segmentCount = 0;
    float height = 0.f;
  };

  // The scroll bars of a whole tree, found by their names in one walk of it once the tree is
  // built. While one stands, the texts of that tree initialised find their bars in it instead
  // of each walking the whole tree again, so that thousands of texts initialise in time linear
  // in the widgets (Server::InitializeWidgets holds one over its pass). It finds what the walk
  // would: the first widget of the name in the tree's order as it stood when the index was made,
  // passing over those deleted since; a widget made after it is not seen.
  class ScrollBarIndex {
  public:
    explicit ScrollBarIndex(Widget& root);
    ~ScrollBarIndex();
    ScrollBarIndex(const ScrollBarIndex&) = delete;
    ScrollBarIndex& operator=(const ScrollBarIndex&) = delete;

    // The index standing for the tree of that root; null when none does.
    static const ScrollBarIndex* For(const Widget* root);
    // The first widget of that name (without regard to case) still alive; null when none.
    Widget* Find(const std::string& name) const;

  private:
    struct Entry {
      Widget* widget;
      std::shared_ptr<bool> alive;
    };
    Widget& m_root;
    std::unordered_map<std::string, std::vector<Entry>> m_byName; // lower-case names, tree order
    const ScrollBarIndex* m_outer;
  };

  explicit StaticText(const std::string& name);
  ~StaticText() override;

  void EndFillProperties() override;
  std::string GetClassName() const override { return "StaticText"; }
  bool IsKindOf(const std::string& className) const override { return className == "StaticText"; }
  // Adopts the scroll bars and sets both scroll offsets to 0.
  void Initialize() override;
  void Draw() override;
  void UpdateSelf(float dt) override;
  // Strips the tags into runs: afterwards GetText gives the text without them.
  void OnTextChanged(WidgetEventArgs& args) override;
  void OnFontChanged(WidgetEventArgs& args) override;
  void OnSized(WidgetEventArgs& args) override;

  // ---- appended virtual operations ----
  // Take the scroll bar's position as the scroll offset.
  virtual bool OnHorzScroll(const EventArgs& args);
  virtual bool OnVertScroll(const EventArgs& args);

  void SetTextColor(std::uint32_t argb) { m_normalColor = Color::FromArgb(argb); }
  void SetTextDisabledColor(std::uint32_t argb) { m_disabledColor = Color::FromArgb(argb); }
  // These four mark the layout dirty only when the value changes.
  void SetHorzFormatting(std::int32_t formatting);
  void SetVertFormatting(std::int32_t formatting);
  void SetWordWrap(bool wrap);
  void SetLineSpacing(float spacing);
  void SetSnapToPixels(bool snap) { m_drawFlags = snap ? kSnapToPixels : 0; }
  // The other's text with its runs as they stand (its tags are not stripped again), its
  // formatting, word wrap, line spacing, snapping and text colours; the layout is made anew
  // at the next update. Font, size and rectangle stay this widget's own.
  void CopyTextFrom(const StaticText& other);

  // Lays the text out first when it is dirty; the widget height when a vertical scroll bar
  // is attached and the text is taller than the widget.
  float GetTextHeight();
  float GetTextWidth() const { return m_textWidth; }
  std::int32_t GetHorzFormatting() const { return m_horzFormatting; }
  std::int32_t GetVertFormatting() const { return m_vertFormatting; }
  bool GetWordWrap() const { return m_wordWrap; }
  float GetLineSpacing() const { return m_lineSpacing; }
  std::uint32_t GetDrawFlags() const { return m_drawFlags; }
  const Color& GetNormalColor() const { return m_normalColor; }
  const Color& GetDisabledColor() const { return m_disabledColor; }
  bool IsLayoutDirty() const { return m_layoutDirty; }

  // The last layout: the runs of the current text, the lines in use and their words.
  const std::vector<TextRun>& GetRuns() const { return m_runs; }
  std::uint32_t GetLineCount() const { return m_lineCount; }
  const TextLine& GetLine(std::uint32_t index) const { return m_lines[index]; }
  const TextSegment& GetSegment(std::uint32_t index) const { return m_segments[index]; }
  // The words of a line, as laid out.
  std::vector<std::u16string> GetLineWords(std::uint32_t index) const;
  // Storage kept for reuse between layouts.
  std::size_t GetSegmentPoolSize() const { return m_segments.size(); }

  Scrollbar* GetHorzScrollbar() const { return m_horzBar; }
  Scrollbar* GetVertScrollbar() const { return m_vertBar; }
  float GetHorzScroll() const { return m_horzScroll; }
  float GetVertScroll() const { return m_vertScroll; }

private:
  // The font, scale and run position a layout pass works with.
  struct RunState {
    std::size_t nextRun = 0;
    aFont* font = nullptr;
    float runScale = 1.f; // the run's own factor
    float scale = 1.f;    // runScale x FontSize
  };
  // The largest scale and font height met on a line.
  struct LineExtent {
    float scale = 0.f;
    float fontHeight = 0.f;
  };

  // How much of a line fits: the characters taken, the gaps between its words and its width.
  struct MeasuredLine {
    std::uint32_t taken = 0;
    std::uint32_t gaps = 0;
    float width = 0.f;
  };

  void Layout();
  // The measuring pass of the line starting at lineStart, with its break decision and the
  // rule that keeps a word's last two characters together; advances the run state and the
  // visible count, and raises the line's extent.
  MeasuredLine MeasureLine(aFont& ownFont, std::size_t lineStart, float width, bool wrap, RunState& measure,
                           std::uint32_t& visible, LineExtent& extent);
  void LayoutIfDirty();
  // Takes every run from the state's position on whose visible index is at most the count;
  // raises the line's extent when one is given.
  void ApplyRuns(RunState& state, std::uint32_t visibleCount, LineExtent* extent) const;
  float Advance(const RunState& state, char16_t character, bool firstOfLine) const;
  // The run's font, the widget's own for a run without one.
  aFont* RunFont(aFont* font) const;
  void PositionLine(std::size_t start, std::uint32_t count, float x, float gap, RunState& state,
                    std::uint32_t& visibleCount, TextLine& line);
  TextSegment& NextSegment(std::uint32_t& used);
  void MarkDirtyIf(bool changed) { m_layoutDirty = m_layoutDirty || changed; }

  struct Slots {
    Property textNormalColor, textDisabledColor, horzFormatting, vertFormatting, lineSpacing, wordWrap;
  } m_slots;

  aTagParserW m_parser;
  std::vector<TextRun> m_runs;
  std::vector<TextSegment> m_segments;
  std::uint32_t m_segmentsUsed = 0;
  std::vector<TextLine> m_lines;
  std::uint32_t m_lineCount = 0;
  std::vector<float> m_advances; // of the line being measured, and then placed
  float m_textHeight = 0.f;
  float m_textWidth = 0.f;
  bool m_layoutDirty = false;
  bool m_strippingTags = false;

  float m_horzScroll = 0.f;
  float m_vertScroll = 0.f;
  Scrollbar* m_horzBar = nullptr;
  Scrollbar* m_vertBar = nullptr;
  PartBindings m_bindings;

  std::int32_t m_horzFormatting = kFormatLeft;
  std::int32_t m_vertFormatting = kFormatTop;
  std::uint32_t m_drawFlags = kSnapToPixels;
  bool m_wordWrap = true;
  float m_lineSpacing = 0.f;
  Color m_normalColor;
  Color m_disabledColor;
};

} // namespace GUI
