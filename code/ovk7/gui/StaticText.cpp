/*
 * Shows text that may carry colour, size and font tags, broken into lines and scrolled by optional
 * bars. OnTextChanged strips the tags into runs, each tied to a count of visible characters, and
 * stores the plain text back in the widget. Changes to text, font, size or formatting only mark
 * the layout dirty; UpdateSelf or GetTextHeight then rebuilds lines and word segments. Draw uses
 * that finished layout and replays the runs against it. Runs take effect only at line starts and
 * spaces, and measuring, positioning and drawing must agree on this.
 */
#include "gui/StaticText.h"

#include "gfx/a_font.h"
#include "gui/ClipScope.h"
#include "gui/FontPainter.h"
#include "gui/Scrollbar.h"
#include "gui/WidgetHost.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace GUI {

namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

bool isBreak(char16_t character) { return character == kCR || character == kLF; }
bool isVisible(char16_t character) { return character != kSpace && !isBreak(character); }

// Runs are placed by this count rather than by text index, so spaces dropped at a line wrap do not
// shift them.
std::uint32_t countVisible(const std::u16string& text) {
  return static_cast<std::uint32_t>(std::count_if(text.begin(), text.end(), isVisible));
}

// A tag value that asks for the widget's own setting.
bool isDefaultValue(const std::u16string& value) { return value.empty() || value == u"default"; }

// The tallest glyph of the font, unscaled; 0 for a font without data.
float fontHeightOf(const aFont* font) { return font && font->getFontData() ? font->getFontHeight() : 0.f; }

// Formatting words of the script properties, compared without regard to case.
std::int32_t formattingFromWord(const std::string& word, const std::pair<const char*, std::int32_t>* table,
                                std::size_t count, std::int32_t fallback) {
  for (std::size_t i = 0; i < count; ++i)
    if (a_iequals(word, table[i].first))
      return table[i].second;
  return fallback;
}

constexpr std::pair<const char*, std::int32_t> kHorzWords[] = {
    {"left", StaticText::kFormatLeft},
    {"center", StaticText::kFormatCenter},
    {"right", StaticText::kFormatRight},
    {"width", StaticText::kFormatWidth},
};
constexpr std::pair<const char*, std::int32_t> kVertWords[] = {
    {"top", StaticText::kFormatTop},
    {"center", StaticText::kFormatCenter},
    {"bottom", StaticText::kFormatBottom},
};

// The widget at the top of the tree the widget is in.
Widget* treeRoot(Widget* widget) {
  while (widget->GetParent())
    widget = widget->GetParent();
  return widget;
}

// The endings of a text's scroll bars' names, lower case.
constexpr const char* kHorzBarSuffix = "_auto_hscroll";
constexpr const char* kVertBarSuffix = "_auto_vscroll";

// The size test comes first because the subtraction would wrap round for a text shorter than the
// suffix.
bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The index standing now (the innermost, when several are nested).
const StaticText::ScrollBarIndex* g_standingIndex = nullptr;

} // namespace

// Walks the tree once and notes the widgets whose lower-case names end like a scroll bar's, so
// that many texts can look up their bars without a search each. The new index then stands in front
// of the one before it.
StaticText::ScrollBarIndex::ScrollBarIndex(Widget& root) : m_root(root), m_outer(g_standingIndex) {
  // The order of FindChild: each child, then its subtree, then the next child.
  std::vector<Widget*> pending(root.GetChildren().rbegin(), root.GetChildren().rend());
  while (!pending.empty()) {
    Widget* widget = pending.back();
    pending.pop_back();
    std::string name = a_toLower(widget->GetName());
    if (endsWith(name, kHorzBarSuffix) || endsWith(name, kVertBarSuffix))
      m_byName[std::move(name)].push_back({widget, widget->AliveToken()});
    // Children go on the stack in reverse so that the first is taken next: with children A and B,
    // where A holds A1, the order is A, A1, B.
    pending.insert(pending.end(), widget->GetChildren().rbegin(), widget->GetChildren().rend());
  }
  g_standingIndex = this;
}

// Puts the outer index back, so indexes must end in the reverse order of their making, as nested
// scopes do.
StaticText::ScrollBarIndex::~ScrollBarIndex() { g_standingIndex = m_outer; }

// Goes from the innermost index outwards and compares roots by address: an index made for another
// tree must not answer for this one.
const StaticText::ScrollBarIndex* StaticText::ScrollBarIndex::For(const Widget* root) {
  for (const ScrollBarIndex* index = g_standingIndex; index; index = index->m_outer)
    if (&index->m_root == root)
      return index;
  return nullptr;
}

Widget* StaticText::ScrollBarIndex::Find(const std::string& name) const {
  const auto found = m_byName.find(a_toLower(name));
  if (found == m_byName.end())
    return nullptr;
  // A widget may have been destroyed since the index was made, so its alive token is checked
  // before the pointer is used. With equal names the first one still alive wins, in FindChild's
  // order.
  for (const Entry& entry : found->second)
    if (*entry.alive)
      return entry.widget;
  return nullptr;
}

// The three strings are the tag's opening, its closing and the sign between key and value, as in
// <#color=ff00ff00#>.
StaticText::StaticText(const std::string& name) : Widget(name), m_parser(u"<#", u"#>", u"=") {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"TextNormalColor", &Slots::textNormalColor}, {"TextDisabledColor", &Slots::textDisabledColor},
      {"HorzFormatting", &Slots::horzFormatting},   {"VertFormatting", &Slots::vertFormatting},
      {"LineSpacing", &Slots::lineSpacing},         {"WordWrap", &Slots::wordWrap},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

StaticText::~StaticText() = default;

void StaticText::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.textNormalColor.IsChanged())
    SetTextColor(m_slots.textNormalColor.AsHex());
  if (m_slots.textDisabledColor.IsChanged())
    SetTextDisabledColor(m_slots.textDisabledColor.AsHex());
  if (m_slots.horzFormatting.IsChanged())
    SetHorzFormatting(
        formattingFromWord(m_slots.horzFormatting.GetValue(), kHorzWords, std::size(kHorzWords), kFormatLeft));
  if (m_slots.vertFormatting.IsChanged())
    SetVertFormatting(
        formattingFromWord(m_slots.vertFormatting.GetValue(), kVertWords, std::size(kVertWords), kFormatTop));
  if (m_slots.lineSpacing.IsChanged())
    SetLineSpacing(m_slots.lineSpacing.AsFloat());
  if (m_slots.wordWrap.IsChanged())
    SetWordWrap(m_slots.wordWrap.AsBool());
}

void StaticText::Initialize() {
  Widget::Initialize();
  Widget* root = treeRoot(this);
  // The index saves a search of the whole tree; when none stands for this root, FindChild does the
  // search.
  const ScrollBarIndex* index = ScrollBarIndex::For(root);
  const std::pair<Scrollbar**, const char*> bars[] = {{&m_horzBar, kHorzBarSuffix}, {&m_vertBar, kVertBarSuffix}};
  for (const auto& [bar, suffix] : bars) {
    const std::string name = GetName() + suffix;
    *bar = dynamic_cast<Scrollbar*>(index ? index->Find(name) : root->FindChild(name, true));
    // The bar may sit anywhere in the tree; it is made a child of this text. A text named Log
    // looks for Log_auto_hscroll and Log_auto_vscroll.
    if (*bar && (*bar)->GetParent() != this)
      AddChild(*bar);
  }
  m_bindings.Bind(m_horzBar, Scrollbar::EventPositionChanged, this, &StaticText::OnHorzScroll);
  m_bindings.Bind(m_vertBar, Scrollbar::EventPositionChanged, this, &StaticText::OnVertScroll);
  if (m_horzBar)
    m_horzBar->SetPageSize(static_cast<float>(GetWidth()));
  if (m_vertBar)
    m_vertBar->SetPageSize(static_cast<float>(GetHeight()));
  m_horzScroll = 0.f;
  m_vertScroll = 0.f;
}

// Only the offset is stored, because scrolling needs no new layout: Draw subtracts it from x.
bool StaticText::OnHorzScroll(const EventArgs&) {
  if (m_horzBar)
    m_horzScroll = m_horzBar->GetPosition();
  return true;
}

// Draw turns this offset into the first line to show, so vertical scrolling moves by whole lines.
bool StaticText::OnVertScroll(const EventArgs&) {
  if (m_vertBar)
    m_vertScroll = m_vertBar->GetPosition();
  return true;
}

void StaticText::SetHorzFormatting(std::int32_t formatting) {
  // The comparison needs the old value, so it comes before the assignment, here and in the setters
  // below.
  MarkDirtyIf(formatting != m_horzFormatting);
  m_horzFormatting = formatting;
}

void StaticText::SetVertFormatting(std::int32_t formatting) {
  MarkDirtyIf(formatting != m_vertFormatting);
  m_vertFormatting = formatting;
}

void StaticText::SetWordWrap(bool wrap) {
  MarkDirtyIf(wrap != m_wordWrap);
  m_wordWrap = wrap;
}

void StaticText::SetLineSpacing(float spacing) {
  MarkDirtyIf(spacing != m_lineSpacing);
  m_lineSpacing = spacing;
}

// ---- setting the text ----

void StaticText::CopyTextFrom(const StaticText& other) {
  // The other text has already lost its tags. With this flag OnTextChanged returns at once;
  // otherwise it would parse the plain text and replace the runs.
  m_strippingTags = true;
  SetText(other.GetText());
  m_strippingTags = false;
  m_runs = other.m_runs;
  m_horzFormatting = other.m_horzFormatting;
  m_vertFormatting = other.m_vertFormatting;
  m_wordWrap = other.m_wordWrap;
  m_lineSpacing = other.m_lineSpacing;
  m_drawFlags = other.m_drawFlags;
  m_normalColor = other.m_normalColor;
  m_disabledColor = other.m_disabledColor;
  // Lines and segments are not copied, since this widget's width and font may differ from the
  // other's.
  m_layoutDirty = true;
}

void StaticText::OnTextChanged(WidgetEventArgs& args) {
  if (m_strippingTags)
    return;
  m_parser.parse(GetText());
  m_runs.clear();
  std::u16string visibleText;
  if (m_parser.isPlainText()) {
    visibleText = m_parser.runs().front().text;
  } else {
    // The pending state carries over from tag to tag: a size tag after a colour tag keeps
    // the colour.
    TextRun pending;
    bool textAppended = false;
    for (const aTagParserW::Run& run : m_parser.runs()) {
      if (run.kind == aTagParserW::kPlainText) {
        // A run starts at the number of visible characters before its tag: in "ab <#size=2#>cd"
        // that is 2, since the space does not count, and c is the first character it covers.
        pending.visibleIndex += countVisible(run.text);
        visibleText += run.text;
        textAppended = true;
        continue;
      }
      const std::u16string key = m_parser.keyOf(run.text);
      const std::u16string value = m_parser.valueOf(run.text);
      if (key == u"color") {
        // Set back to the own colour first, so "default", an empty value and unreadable digits all
        // end there. Size and font below work the same way.
        pending.color = kOwnColor;
        unsigned int color = 0;
        if (!isDefaultValue(value) && std::sscanf(a_wideToCp1251(value).c_str(), "%x", &color) == 1)
          pending.color = color;
      } else if (key == u"size") {
        pending.scale = 1.f;
        float scale = 0.f;
        if (!isDefaultValue(value) && std::sscanf(a_wideToCp1251(value).c_str(), "%f", &scale) == 1)
          pending.scale = scale;
      } else if (key == u"font") {
        pending.font = nullptr;
        WidgetHost* host = WidgetHost::Get();
        if (!isDefaultValue(value) && host)
          pending.font = host->GetFont(a_wideToCp1251(value));
      } else {
        // An unknown tag vanishes from the shown text and leaves textAppended alone, so known tags
        // on either side of it can still merge.
        continue;
      }
      // Tags with no text between them merge into one run.
      if (textAppended || m_runs.empty())
        m_runs.push_back(pending);
      else
        m_runs.back() = pending;
      // Until text follows, the next tag overwrites this run. Nothing is lost, because pending
      // gathers the settings: <#color=ff00ff00#><#size=2#>Hi gives one run with both.
      textAppended = false;
    }
  }
  m_parser.parse(std::u16string());
  // SetText comes back into this handler with the stripped text; the flag stops that inner call
  // before it clears the runs just built. The base handler then runs once, after the stripped text
  // is in place.
  m_strippingTags = true;
  SetText(visibleText);
  m_strippingTags = false;
  m_layoutDirty = true;
  Widget::OnTextChanged(args);
}

void StaticText::OnFontChanged(WidgetEventArgs& args) {
  // Marked before the base call, so whatever that call reaches gets a fresh layout when it asks
  // for the text height.
  m_layoutDirty = true;
  Widget::OnFontChanged(args);
}

void StaticText::OnSized(WidgetEventArgs& args) {
  m_layoutDirty = true;
  if (m_horzBar)
    m_horzBar->SetPageSize(static_cast<float>(GetWidth()));
  if (m_vertBar)
    m_vertBar->SetPageSize(static_cast<float>(GetHeight()));
  Widget::OnSized(args);
}

void StaticText::UpdateSelf(float dt) {
  // Draw does no layout of its own and relies on this step.
  LayoutIfDirty();
  Widget::UpdateSelf(dt);
}

float StaticText::GetTextHeight() {
  LayoutIfDirty();
  // With a vertical bar the rest is reached by scrolling, so a text 300 high in a widget of 200
  // reports 200.
  if (m_vertBar && m_textHeight > static_cast<float>(GetHeight()))
    return static_cast<float>(GetHeight());
  return m_textHeight;
}

// The index must be below the number of lines laid out. Being const, this cannot bring a dirty
// layout up to date first.
std::vector<std::u16string> StaticText::GetLineWords(std::uint32_t index) const {
  std::vector<std::u16string> words;
  const TextLine& line = m_lines[index];
  for (std::uint32_t i = 0; i < line.segmentCount; ++i)
    words.push_back(m_segments[line.firstSegment + i].text);
  return words;
}

// ---- layout ----

aFont* StaticText::RunFont(aFont* font) const { return font ? font : GetFont(true); }

void StaticText::ApplyRuns(RunState& state, std::uint32_t visibleCount, LineExtent* extent) const {
  const float fontSize = GetFontSize(true);
  // Several runs may fall due at once; they apply in order and the last one wins. A tag inside a
  // word waits for the next space or line start, so a word has a single font and scale.
  while (state.nextRun < m_runs.size() && m_runs[state.nextRun].visibleIndex <= visibleCount) {
    const TextRun& run = m_runs[state.nextRun++];
    state.font = RunFont(run.font);
    state.runScale = run.scale;
    state.scale = run.scale * fontSize;
    if (extent) {
      // The extent only grows, so one large word raises its whole line. Callers that need just the
      // state pass null.
      extent->scale = std::max(extent->scale, state.scale);
      extent->fontHeight = std::max(extent->fontHeight, fontHeightOf(state.font));
    }
  }
}

float StaticText::Advance(const RunState& state, char16_t character, bool firstOfLine) const {
  if (!state.font || !state.font->getFontData())
    return 0.f;
  const aFontGlyph& glyph = state.font->getFontData()->getCharRect(character);
  float advance = glyph.width + glyph.trailingOffset + state.font->getCharSpacing();
  // The first character of a line drops its leading offset, so lines start flush. With width 8,
  // trailing offset 1, character spacing 1, leading offset 2 and scale 0.5, it advances 5, and
  // later ones 6.
  if (!firstOfLine)
    advance += glyph.leadingOffset;
  return advance * state.scale;
}

// Reuses the segments of earlier layouts and their string storage. The reference holds only until
// the next call, since growing the vector may move the segments.
StaticText::TextSegment& StaticText::NextSegment(std::uint32_t& used) {
  if (used == m_segments.size())
    m_segments.emplace_back();
  TextSegment& segment = m_segments[used++];
  segment.text.clear();
  return segment;
}

void StaticText::LayoutIfDirty() {
  // Without a font the flag stays set, so the layout is tried again at the next call.
  if (!m_layoutDirty || !GetFont(true))
    return;
  Layout();
  m_layoutDirty = false;
}

StaticText::MeasuredLine StaticText::MeasureLine(aFont& ownFont, std::size_t lineStart, float width, bool wrap,
                                                 RunState& measure, std::uint32_t& visible, LineExtent& extent) {
  const std::u16string& text = GetText();
  const std::size_t length = text.size();
  // Up to the first break or, when wrapping, the first character that overflows; the break
  // point is where the last word ended, with the width, gaps and visible count up to there.
  float lineWidth = 0.f;
  std::uint32_t taken = 0, gaps = 0;
  struct BreakPoint {
    std::uint32_t index = 0, gaps = 0, visible = 0;
    float width = 0.f;
    bool found = false;
  } breakPoint;
  bool overflow = false, wordTaken = false;
  m_advances.clear();
  for (std::size_t i = lineStart; i < length && !isBreak(text[i]); ++i) {
    const char16_t character = text[i];
    const float advance = Advance(measure, character, taken == 0);
    // The last condition takes at least one character even when it is wider than the widget;
    // otherwise Layout would never move past it.
    if (lineWidth + advance > width && wrap && taken > breakPoint.index) {
      overflow = true;
      break;
    }
    if (character == kSpace) {
      ApplyRuns(measure, visible, &extent);
      if (wordTaken) {
        // The point is set at the first space after a word. Take "ab cd ef" with 10 per character
        // and a width of 65: points are set at index 2 (width 20) and index 5 (width 50, 1 gap),
        // then e overflows at index 6.
        if (text[i - 1] != kSpace)
          breakPoint = BreakPoint{taken, gaps, visible, lineWidth, true};
        // Leading spaces are not gaps: they are kept as indentation and are not stretched when the
        // line is justified.
        ++gaps;
      }
    } else {
      ++visible;
      wordTaken = true;
    }
    lineWidth += advance;
    ++taken;
    m_advances.push_back(advance);
  }

  const std::size_t overflowAt = lineStart + taken;
  bool brokeAtSpace = false;
  if (overflow && text[overflowAt] != kSpace && breakPoint.found) {
    // Does the overflowing word, with the spaces before it, fit on a line of its own?
    std::size_t wordEnd = overflowAt;
    while (wordEnd < length && text[wordEnd] != kSpace && !isBreak(text[wordEnd]))
      ++wordEnd;
    // The measured part starts at the break point, so it includes the spaces before the word. A
    // word too wide for a line of its own is not moved down but split where it overflowed.
    const std::size_t from = lineStart + breakPoint.index;
    float wordWidth = 0.f, wordHeight = 0.f;
    ownFont.getTextSize(wordWidth, wordHeight, text.substr(from, wordEnd - from));
    // current scale / FontSize is the run's own factor; it stays defined at a size of 0.
    if (width > wordWidth * measure.runScale) {
      // Goes back to the last break point: in the example above the line ends after "ab cd", with
      // 5 characters taken, width 50 and 1 gap.
      lineWidth = breakPoint.width;
      taken = breakPoint.index;
      gaps = breakPoint.gaps;
      visible = breakPoint.visible;
      brokeAtSpace = true;
    }
  }
  // A split must not leave a single last character on the next line: when only the f of "abcdef"
  // overflows, the lines become "abcd" and "ef". With just one character taken there is none to
  // spare.
  if (overflow && !brokeAtSpace && text[overflowAt] != kSpace && taken > 1) {
    const std::size_t after = overflowAt + 1;
    if (after >= length || text[after] == kSpace || isBreak(text[after])) {
      // The word's last two characters go to the next line together.
      --taken;
      lineWidth -= m_advances[taken];
      if (isVisible(text[lineStart + taken]))
        --visible;
    }
  }
  return MeasuredLine{taken, gaps, lineWidth};
}

// Each line is passed over twice: MeasureLine finds where it ends and how wide it is, then
// PositionLine places its words, since alignment needs the width first. Counters restart at 0
// while the vectors keep their entries for reuse.
void StaticText::Layout() {
  aFont* ownFont = GetFont(true);
  if (!ownFont)
    return;
  const float fontSize = GetFontSize(true);
  // MeasureLine asks this font for a word's size, so the font must first be set to the widget's
  // own size.
  ownFont->setSize(fontSize);
  ownFont->setRotation(0.f);
  m_textWidth = 0.f;
  m_textHeight = 0.f;
  m_lineCount = 0;
  m_segmentsUsed = 0;
  // Justified text wraps even without WordWrap, because only a wrapped line has space to share
  // out.
  const bool wrap = m_wordWrap || m_horzFormatting == kFormatWidth;
  const float width = static_cast<float>(GetWidth());
  const std::u16string& text = GetText();
  const std::size_t length = text.size();

  RunState measure{0, ownFont, 1.f, fontSize};
  std::uint32_t visible = 0;
  std::size_t lineStart = 0;
  while (lineStart < length) {
    LineExtent extent;
    // Runs due at the line start apply before the extent is taken, so a larger size that ended on
    // the line above does not raise this one.
    ApplyRuns(measure, visible, nullptr);
    extent.scale = measure.scale;
    extent.fontHeight = fontHeightOf(measure.font);
    const RunState lineState = measure;
    const std::uint32_t lineVisible = visible;
    const MeasuredLine measured = MeasureLine(*ownFont, lineStart, width, wrap, measure, visible, extent);
    const std::uint32_t taken = measured.taken;
    const float lineWidth = measured.width;
    const std::uint32_t gaps = measured.gaps;

    const std::size_t next = lineStart + taken;
    float gap = 0.f;
    // Only lines ended by wrapping are stretched; the last line and lines before a hard break keep
    // their natural spaces. Width 65 with a line of 50 and 1 gap gives 15 more at that gap.
    if (m_horzFormatting == kFormatWidth && gaps > 0 && width > lineWidth && next < length && !isBreak(text[next]))
      gap = (width - lineWidth) / static_cast<float>(gaps);
    float x = 0.f;
    if (m_horzFormatting == kFormatCenter)
      x = (width - lineWidth) * 0.5f;
    else if (m_horzFormatting == kFormatRight)
      x = width - lineWidth;

    if (m_lineCount == m_lines.size())
      m_lines.emplace_back();
    TextLine& line = m_lines[m_lineCount++];
    // The tallest font and the largest scale may come from different runs: heights 20 at scale 1
    // and 10 at scale 2 give 40.
    line = TextLine{0, 0, extent.fontHeight * extent.scale};
    m_textHeight += line.height;

    // Measuring may have read past the final break and applied later runs, so the state returns to
    // the line start and PositionLine replays just the characters taken.
    measure = lineState;
    std::uint32_t positioned = lineVisible;
    PositionLine(lineStart, taken, x, gap, measure, positioned, line);
    visible = positioned;
    m_textWidth = std::max(m_textWidth, lineWidth);

    // CR LF counts as one break, a lone CR or LF as one each. Two breaks in a row give an empty
    // line with the current font's height; a break at the very end of the text adds none.
    if (next < length && isBreak(text[next])) {
      // Spaces after a hard break are kept, as leading spaces of the next line.
      lineStart = next + (text[next] == kCR && next + 1 < length && text[next + 1] == kLF ? 2 : 1);
    } else {
      lineStart = next;
      while (lineStart < length && text[lineStart] == kSpace)
        ++lineStart;
    }
  }
  // The spacing lies between lines only: 3 lines of 20 with a spacing of 5 are 70 high.
  if (m_lineCount > 0)
    m_textHeight += static_cast<float>(m_lineCount - 1) * m_lineSpacing;
  if (m_horzBar)
    m_horzBar->SetDocumentSize(m_textWidth);
  if (m_vertBar)
    m_vertBar->SetDocumentSize(m_textHeight);
}

void StaticText::PositionLine(std::size_t start, std::uint32_t count, float x, float gap, RunState& state,
                              std::uint32_t& visibleCount, TextLine& line) {
  const std::u16string& text = GetText();
  TextSegment* word = nullptr;
  bool wordTaken = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    const char16_t character = text[start + k];
    if (character == kSpace) {
      // The same rule by which MeasureLine counted the gaps: spaces before the first word get no
      // share.
      if (wordTaken)
        x += gap;
      // Ends the segment, so the next visible character opens a new one; the pointer is dropped
      // before NextSegment can move the vector.
      word = nullptr;
      ApplyRuns(state, visibleCount, nullptr);
    } else {
      if (!word) {
        if (line.segmentCount == 0)
          line.firstSegment = m_segmentsUsed;
        word = &NextSegment(m_segmentsUsed);
        word->x = x;
        // Draw compares this count with the runs', which lets it begin at any line.
        word->visibleIndex = visibleCount;
        ++line.segmentCount;
      }
      word->text += character;
      ++visibleCount;
      wordTaken = true;
    }
    // A character other than a space advances as it did when the line was measured (the runs
    // change only at spaces); a space's runs apply before its own advance here.
    x += character == kSpace ? Advance(state, character, k == 0) : m_advances[k];
  }
}

// ---- drawing ----

void StaticText::Draw() {
  aFont* ownFont = GetFont(true);
  if (!ownFont || m_lineCount == 0)
    return;
  const aRect absolute = GetAbsoluteRect();
  // Along an axis without a scroll bar the text may spill out of the widget.
  aRect area = absolute;
  if (!m_horzBar) {
    area.x = 0;
    area.width = 0xFFFF;
  }
  if (!m_vertBar) {
    area.y = 0;
    area.height = 0xFFFF;
  }
  // The object needs a name so that it lives until Draw returns; a temporary would end on this
  // line.
  const ClipScope clip(area);

  FontPainter* painter = FontPainter::Get();
  const float fontSize = GetFontSize(true);
  painter->Prepare(*ownFont, fontSize);
  Color ownColor = IsEnabled(false) ? m_normalColor : m_disabledColor;
  ownColor.a *= GetAlpha(false);
  const std::uint32_t defaultArgb = ownColor.ToArgb();

  // Whole lines: the first visible one from the scroll offset and the average line pitch.
  const float pitch = m_textHeight / static_cast<float>(m_lineCount) + m_lineSpacing;
  std::uint32_t firstLine = 0;
  if (pitch > 0.f && m_vertScroll > 0.f)
    firstLine = static_cast<std::uint32_t>(std::min(m_vertScroll / pitch, static_cast<float>(m_lineCount)));
  float baseY = static_cast<float>(absolute.y);
  // A text 60 high in a widget of 100 starts 20 down when centred and 40 down at the bottom.
  if (m_vertFormatting == kFormatCenter)
    baseY += (static_cast<float>(GetHeight()) - m_textHeight) * 0.5f;
  else if (m_vertFormatting == kFormatBottom)
    baseY += static_cast<float>(GetHeight()) - m_textHeight;
  const float baseX = static_cast<float>(absolute.x) - m_horzScroll;

  aFont* font = ownFont;
  std::uint32_t argb = defaultArgb;
  // Starts at the first run even when lines are skipped: the first word drawn catches up with
  // every earlier run, so a colour set above the visible part still holds.
  std::size_t nextRun = 0;
  float top = 0.f;
  for (std::uint32_t index = firstLine; index < m_lineCount && top < static_cast<float>(GetHeight()); ++index) {
    const TextLine& line = m_lines[index];
    for (std::uint32_t s = 0; s < line.segmentCount; ++s) {
      const TextSegment& word = m_segments[line.firstSegment + s];
      while (nextRun < m_runs.size() && m_runs[nextRun].visibleIndex <= word.visibleIndex) {
        const TextRun& run = m_runs[nextRun++];
        font = RunFont(run.font);
        // A tag's colour is used as written; the widget's alpha and disabled colour act only on
        // text in the own colour.
        argb = run.color == kOwnColor ? defaultArgb : run.color;
        painter->Prepare(*font, run.scale * fontSize);
      }
      painter->DrawText(*font, baseX + word.x, baseY + top, word.text, argb, m_drawFlags);
    }
    top += line.height + m_lineSpacing;
  }
}

} // namespace GUI
