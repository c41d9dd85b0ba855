/*
 * Builds the scores sheet from the outside in: a holder with the panel component, the sheet with
 * its shade and card, then the texts and rows inside the card. References to what changes later
 * are stored in the ScoresPanel, which writes the texts when it fills. Line and ColumnCaptions
 * take their columns from the same style values, so the captions stand over their numbers.
 */
#include "content/scores_view.h"

#include <string>

#include "art/icons.h"
#include "content/screen_arrangement.h"
#include "engine/ui/screen_style.h"
#include "games/template/widgets.h"
#include "hud/panel_shade.h"

namespace numbricks::content {

namespace {

using engine::GameObject;
using engine::Vec2;
using Align = engine::ui::Text::Align;

constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
constexpr const auto& kLook = kStyle.scores;

// A column's box on a line at height y.
Placement Column(float x, float width, float y, float height) { return {{x, y}, {width, height}}; }

// The text starts empty because ShowEntry writes it later. The box takes the full row height, at
// the line's own middle.
engine::ui::Text& Cell(GameObject& line, const char* name, float x, float width, float fontSize, Align align,
                       bool bold, float alpha = -1) {
  auto& cell = Caption(line, name, Column(x, width, 0, kLook.rowHeight), "", fontSize, bold, ColorType::Text, alpha);
  cell.align = align;
  return cell;
}

// One line of the list at height y: the mark behind it, then its four cells.
ScoresPanel::Row Line(GameObject& card, const std::string& name, float y) {
  auto& line = Node(card, name, {{0, y}, {kLook.markWidth, kLook.rowHeight}});
  auto& mark = Node(line, "Marked", {{0, 0}, {kLook.markWidth, kLook.rowHeight}});
  Card(mark, ColorType::Sprite, kLook.markShade, kStyle.radii.box);
  mark.GetComponent<SetThemeColor>()->index = 4;  // the accent the "NEW BEST" badge wears
  // ShowEntry decides on every fill whether the mark shows.
  mark.SetActive(false);
  ScoresPanel::Row row;
  row.line = &line;
  row.mark = &mark;
  const float body = kStyle.fonts.body;
  row.rank = &Cell(line, "Rank", kLook.rankX, kLook.rankWidth, body, Align::Center, false, kStyle.shades.caption);
  row.score = &Cell(line, "Score", kLook.scoreX, kLook.scoreWidth, body, Align::Right, true);
  // The day reads quieter than the numbers it dates.
  row.date = &Cell(line, "Date", kLook.dateX, kLook.dateWidth, kStyle.fonts.caption, Align::Center, false,
                   kStyle.shades.rules);
  row.largest = &Cell(line, "Largest", kLook.largestX, kLook.largestWidth, body, Align::Right, true);
  // Hidden until a fill finds an entry for it, so a row without a score never shows empty cells.
  line.SetActive(false);
  return row;
}

// Captions sit under one node, so Fill can hide the whole header at once when the list is empty.
void ColumnCaptions(GameObject& card, ScoresPanel& panel) {
  auto& columns = Node(card, "Columns", {{0, kLook.columnsY}, {kLook.markWidth, kLook.columnsHeight}});
  const struct {
    const char* name;
    const char* text;
    float x;
    float width;
    Align align;
  } captions[] = {{"Rank", "#", kLook.rankX, kLook.rankWidth, Align::Center},
                  {"Score", "SCORE", kLook.scoreX, kLook.scoreWidth, Align::Right},
                  {"Date", "DATE", kLook.dateX, kLook.dateWidth, Align::Center},
                  {"Largest", "LARGEST", kLook.largestX, kLook.largestWidth, Align::Right}};
  for (const auto& c : captions) {
    auto& caption = Caption(columns, c.name, Column(c.x, c.width, 0, kLook.columnsHeight), c.text, kStyle.fonts.small,
                            true, ColorType::Text, kStyle.shades.caption);
    caption.align = c.align;
    // Making a std::string compares the characters; comparing two const char pointers would
    // compare addresses. Only this caption is kept, because Fill hides it by itself for games
    // without numbers.
    if (c.name == std::string("Largest")) panel.largestCaption = &caption.gameObject();
  }
  panel.columns = &columns;
}

}  // namespace

ScoresPanel& ScoresView(GameObject& overlays, engine::ui::Toggle& opener, GameSelector& selector) {
  constexpr Vec2 kBottomLeft{0, 0};
  const float width = kLook.card.x;
  auto& holder = Fill(overlays, "ScoresPanel");
  auto& content = Fill(holder, "Sheet");
  // The sheet starts closed. The panel component goes on the holder instead, which stays active
  // while the sheet is hidden.
  content.SetActive(false);
  auto& shade = Backdrop(content, kStyle.shades.backdrop);
  const Vec2 centre{kStyle.canvas.CentreX(), kLook.y};
  // The placement is given from the portrait canvas's bottom-left corner, which is what
  // InHudColumn expects before it moves the card to the right edge.
  auto& card = Node(content, "Card", InHudColumn({centre, kLook.card, kBottomLeft}));
  Card(card, ColorType::Field).raycastTarget = true;  // a click on the card is not one outside it

  auto& panel = holder.AddComponent<ScoresPanel>();
  panel.selector = &selector;
  // The inner left edge, measured from the card's middle: a card 600 wide with a padding of 40
  // would give -260. Adding half a text's width to it yields the text's centre, so the title and
  // the game's name both begin at this edge.
  const float left = -width / 2 + kStyle.paddings.card;
  auto& title = Caption(card, "Title", {{left + kLook.titleWidth / 2, kLook.titleY}, {kLook.titleWidth, kLook.titleHeight}},
                        "Scores", kStyle.fonts.heading, true);
  title.align = Align::Left;
  auto& name = Caption(card, "Game", {{left + kLook.titleWidth / 2, kLook.nameY}, {kLook.titleWidth, kLook.nameHeight}},
                       "", kStyle.fonts.caption, true, ColorType::Text, kStyle.shades.caption);
  name.align = Align::Left;
  panel.gameName = &name;
  // In the card's header, like the theme panel's.
  auto& close = RoundButton(card, "Close",
                            {{width / 2 - kStyle.paddings.card - kLook.close / 2, kLook.titleY}, {kLook.close, kLook.close}},
                            art::CloseIcon());
  close.gameObject().GetComponent<SetThemeColor>()->colorType = ColorType::Empty;

  ColumnCaptions(card, panel);
  // One row for each score the game keeps, in rank order, as Fill pairs rows[i] with best[i].
  // Heights grow upwards, so each row subtracts another step: with a first row at 300 and a step
  // of 40, the third stands at 220.
  for (std::size_t i = 0; i < GameScores::kKept; ++i)
    panel.rows.push_back(
        Line(card, "Row" + std::to_string(i + 1), kLook.firstRowY - kLook.rowStep * static_cast<float>(i)));
  // Built like the other rows but kept out of the list, so Fill can show a finished game that has
  // no rank.
  panel.latest = Line(card, "Latest", kLook.latestY);

  // Left empty because Fill chooses between two messages; the hint below has one fixed text and is
  // only shown or hidden.
  panel.empty = &Caption(card, "Empty", {{0, kLook.emptyY}, {kLook.textWidth, kLook.emptyHeight}}, "",
                         kStyle.fonts.body, true);
  panel.emptyHint = &Caption(card, "EmptyHint", {{0, kLook.hintY}, {kLook.textWidth, kLook.emptyHeight}},
                             "Finish a game, or restart one after a move.", kStyle.fonts.small,
                             false, ColorType::Text, kStyle.shades.line);
  panel.totals = &Caption(card, "Totals", {{0, kLook.totalsY}, {kLook.textWidth, kLook.totalsHeight}}, "",
                          kStyle.fonts.caption, false, ColorType::Text, kStyle.shades.line);

  // The same toggle that OpenWithLatest switches on when the panel is closed.
  panel.showToggle = &opener;
  panel.content = &content;
  panel.hideButtons = {&close};
  panel.defaultButton = &close;
  shade.gameObject().AddComponent<PanelShade>().panel = &panel;
  return panel;
}

}  // namespace numbricks::content
