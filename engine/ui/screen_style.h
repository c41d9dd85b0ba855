#pragma once
// The screen's metrics, in one place: the canvas and its bands, the spacing
// steps, the sizes of the controls, the corner radii, the shades and the font
// sizes, and where each card of the screen puts its parts. Everything is in
// canvas units of the portrait canvas. Builders read their numbers from here
// instead of writing them, so a look is changed once and nothing that shares
// a number drifts apart; what follows from these (half the canvas, a card's
// top edge) is computed from them, not written again.
//
// It sits this low so that every builder can read it, the ad overlay of the
// engine included; the values are the game's own look.

#include "engine/core/canvas_shape.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

namespace engine::ui {

struct ScreenStyle {
  // The portrait reference canvas every layout is made on, and when a wide
  // window widens it.
  struct Canvas {
    Vec2 portrait{1080, 1920};
    // From 1.25 times as wide as high on, the landscape arrangement; the
    // canvas widens up to twice its height, wider windows get bars.
    float widenFrom = 1.25f;
    float widenTo = 2.0f;

    constexpr float Width() const { return portrait.x; }
    constexpr float Height() const { return portrait.y; }
    constexpr float CentreX() const { return portrait.x / 2; }
    constexpr CanvasShape Shape() const { return {portrait, widenFrom, widenTo}; }
  };

  // Where the bands of the portrait canvas lie, bottom up: the banner, the
  // controls, the navigation, the games' play band, the score cards and the
  // top bar (heights of a band's centre unless said otherwise).
  struct Bands {
    float banner = 130;  // the banner's height, from the bottom edge
    float controls = 205;
    float navigation = 335;
    float score = 1640;
    float topBar = 1840;
    // Across the canvas between the navigation and the score cards: every
    // game's board, its extras and the game-over card (PlayBand).
    float playBottom = 380;
    float playHeight = 1120;
    // Kept clear around the play band in the games' column of a landscape screen.
    float columnMargin = 40;
  };

  // The gap to the screen's edge and between a card's parts.
  struct Margins {
    float screen = 24;
    float text = 24;  // taken off both sides of a text's box inside its card
    float sheetBottom = 40;
  };

  // Inside a card, and inside a control as a share of its height.
  struct Paddings {
    float card = 32;
    float controlShare = 0.3f;
  };

  struct Controls {
    float round = 124;      // the control bar's discs
    float smallRound = 104;  // quit, the navigation arrows
    float barSpacing = 56;
    float iconShare = 0.5f;  // of a round control
    // A wide button's icon, a switch's box and its check, as shares of the height.
    float wideIconShare = 0.46f;
    float boxShare = 0.56f;
    float checkShare = 0.8f;
    float spinnerShare = 0.4f;
    float spinnerCentreShare = 0.6f;  // from the left edge
    float spinnerLabelShare = 0.6f;   // of the spinner's side: the caption's shift right
    float pill = 56;  // the "NEW BEST" badge's height
    float pageDot = 30;
    float pageSpacing = 28;
    float cursorLine = 8;  // the keys' cursor on a board: the width of its edges
    // The keyboard focus's ring: the space it leaves round its control, and its line.
    float focusGap = 6;
    float focusLine = 7;
  };

  struct Radii {
    int card = 36;
    int button = 32;  // wide buttons and the rows that look like them
    int box = 12;
    int tile = 20;
    int notice = 24;
    int boardFrame = 28;
    int smallCard = 28;  // a game's extras beside its board
    int warning = 64;
    // A rounded sprite is made this many radii wide, so its corners stay whole
    // when it is sliced.
    int spriteWidth = 3;
  };

  // The alpha of what lies over the screen or reads quieter than the text.
  struct Shades {
    float backdrop = 0.85f;  // behind a card opened over the board
    float boardWindow = 0.8f;  // around the board the theme panel leaves in sight
    float banner = 0.6f;
    float caption = 0.7f;  // the captions of values and quiet labels
    float line = 0.75f;    // a dialog's line of text
    float rules = 0.85f;
    float hint = 0.6f;  // the key hints, the banner's label
    float reason = 0.8f;
    float opaque = 1;
  };

  struct Fonts {
    float title = 72;
    float dialogTitle = 68;
    float heading = 64;  // the game-over and the theme panel's titles, the help mark
    float counter = 76;
    float coins = 60;
    float warning = 56;
    float finalScore = 44;
    float gameName = 44;
    float tileNumber = 44;
    float dialogLine = 42;
    float body = 40;
    float caption = 36;
    float notice = 40;
    float reason = 34;
    float small = 30;
    float tileName = 26;
    float scoreGain = 60;
    // Of a control's height: a wide button's caption, a badge's label.
    float labelShare = 0.36f;
    float pillShare = 0.5f;
  };

  // The views, each measured from its own card's centre unless said otherwise.
  struct Hud {
    float coinsX = 200;  // the coin counter's centre, from the canvas's left edge
    Vec2 coins{300, 104};
    float coinIconX = -94;
    float coinIcon = 72;
    float coinValueX = 36;
    Vec2 coinValue{180, 80};
    float quitX = 980;
    float scoresX = 860;  // the scores control, beside quit
    Vec2 card{310, 190};  // the score and best cards
    float scoreX = 370;
    float bestX = 710;
    float captionDrop = 42;  // the caption's centre under the card's top edge
    float captionHeight = 44;
    float iconInset = 18;  // the caption moves right of an icon by this
    float iconX = -58;
    float iconSide = 40;
    float valueY = -22;
    float valueHeight = 90;
    float newBestY = 95;
    float newBestWidth = 220;
    Vec2 bannerLabel{1000, 60};
  };


  struct Navigation {
    float height = 110;
    float arrowX = 400;
    Vec2 name{0, 24};
    Vec2 nameSize{600, 56};
    Vec2 pages{0, -30};
    Vec2 pagesSize{600, 40};
    Vec2 price{0, 70};
    Vec2 priceSize{300, 60};
    Vec2 purchaseSize{300, 100};
  };

  // The confirmations: a title, a line, cancel and confirm.
  struct Dialog {
    Vec2 card{900, 520};
    float textWidth = 820;
    float titleY = 150;
    float titleHeight = 90;
    float lineY = 50;
    float lineHeight = 70;
    Vec2 button{360, 130};
    float buttonX = 205;
    float buttonY = -140;
  };

  // Cards that stand at a height of the canvas (y, from its bottom edge),
  // centred across it.
  struct PauseCard {
    float y = 900;
    Vec2 card{720, 700};
    float markY = 212;
    float mark = 128;
    float markIcon = 64;
    float titleY = 76;
    Vec2 titleSize{640, 96};
    float resumeY = 808;  // on the canvas, over the card
    Vec2 resume{480, 128};
    float motionY = -240;
    Vec2 motion{480, 96};
  };

  struct HowTo {
    float y = 1000;
    Vec2 card{920, 820};
    float textWidth = 840;
    float titleY = 320;
    float titleHeight = 96;
    float tile = 96;
    float tileStep = 116;
    float tilesY = 160;
    float arrow = 40;
    float firstRuleY = 30;
    float ruleStep = 70;
    float ruleHeight = 64;
    float keysY = -190;
    float moreKeysY = -230;
    float keysHeight = 44;
    float doneY = -320;
    Vec2 done{420, 110};
  };

  // The final score on the left, on the right the way to a new board and
  // under it the way to the scores.
  struct GameOver {
    Vec2 card{960, 232};
    float bottom = 408;  // the card's bottom edge where no game's layout says otherwise
    float column = 480;
    float titleY = 56;
    float titleHeight = 88;
    float badgeWidth = 190;
    // A row each for the score and the best: a caption, then the number.
    float firstRowY = -26;
    float rowHeight = 52;
    float captionWidth = 110;
    float valueGap = 16;
    Vec2 button{376, 76};  // each of the two, one above the other
    float buttonGap = 16;
  };

  // The scores of the game shown: the title, the game's name and the close
  // control, the column captions, ten rows, the game just finished when it
  // is not among them, and the totals.
  struct Scores {
    float y = 980;
    Vec2 card{920, 1120};
    float titleY = 470;
    float titleHeight = 96;
    float titleWidth = 600;
    float close = 96;
    float nameY = 395;
    float nameHeight = 48;
    float columnsY = 335;
    float columnsHeight = 44;
    float firstRowY = 270;
    float rowStep = 64;
    float rowHeight = 58;
    float latestY = -375;
    float totalsY = -480;
    float totalsHeight = 48;
    float emptyY = 120;
    float hintY = 50;
    float emptyHeight = 60;
    float textWidth = 840;
    // Each column's centre and width, from the card's centre.
    float rankX = -380;
    float rankWidth = 72;
    float scoreX = -180;
    float scoreWidth = 240;
    float dateX = 90;
    float dateWidth = 220;
    float largestX = 335;
    float largestWidth = 170;
    // The bar behind the game just finished: the row's width and the accent's alpha.
    float markWidth = 872;
    float markShade = 0.45f;
  };


  struct ThemePanel {
    float header = 96;
    float headerGap = 24;
    float tileFrame = 16;  // the current tile's frame around it
    float row = 128;
    float rowWidth = 600;
    float titleWidth = 600;
    int columns = 5;  // every theme in one row, under the board window
    Vec2 tileSpacing{16, 16};
  };

  // The theme panel's tiles, from top to bottom: name, a two by two block of
  // bricks, price.
  struct ThemeTile {
    Vec2 size{176, 248};
    float nameY = 96;
    float nameHeight = 40;
    float nameInset = 16;  // off the name's width, both sides together
    float blockY = 10;
    float priceY = -92;
    float brick = 56;
    float brickStep = 64;
    float frame = 16;
    int frameRadius = 32;
    int faceSprite = 72;
    int faceRadius = 24;
    int brickSprite = 48;
    int brickRadius = 12;
    float priceX = 40;
    Vec2 priceSize{112, 44};
    float markX = -40;
    Vec2 adsMark{40, 32};
    float coinMark = 36;
    float check = 52;
    float checkInset = 10;
    float checkMark = 30;
  };

  // Covers the shown game's board and what belongs to it, where no game's
  // layout says otherwise.
  struct FieldBlocker {
    float y = 942;
    float height = 1084;
  };


  struct SaveNotice {
    float titleY = 24;
    float titleHeight = 50;
    float reasonY = -28;
    float reasonHeight = 44;
    // With a third line (what a repaired save file could not keep), the
    // three lines share the card: the first two move up.
    float detailedTitleY = 38;
    float detailedReasonY = -2;
    float detailY = -40;
    float detailHeight = 36;
  };

  // The score a merge adds, rising from where it was made.
  struct ScoreGain {
    Vec2 size{240, 72};
    float outline = 4;  // how far the outline reaches round the figures
  };

  // The full-screen ad's card, on an 8-unit grid. Positions are measured
  // from the card's top edge, the way the card reads.
  struct AdCard {
    float width = 880;
    float height = 872;
    float padding = 64;
    float closeInset = 48;
    float close = 112;
    float closeIconShare = 0.56f;
    float pictureTop = 200;
    float brick = 104;
    float brickGap = 16;
    float titleTop = 352;
    float titleHeight = 128;
    float pitchTop = 488;
    float pitchHeight = 160;
    float barTop = 696;
    float barHeight = 24;
    float countdownTop = 744;
    float countdownHeight = 64;
    // The question a rewarded ad closed early puts, over the house ad; its
    // parts measured from the prompt's top edge.
    float questionHeight = 200;
    float answerTop = 264;
    float answerHeight = 128;
    float answerGap = 32;
    int radius = 48;
    int brickRadius = 20;
    int brickSprite = 72;
    int pillSprite = 48;
    float markShare = 0.45f;  // a letter's size as a share of its brick or control
    float tagFont = 32;
    float titleFont = 112;
    float pitchFont = 40;
    float countdownFont = 40;
    float questionFont = 48;
    float answerFont = 40;
    // The shades of the theme's colours on the card.
    float backdropShade = 0.94f;
    float bodyShade = 0.72f;
    float arrowShade = 0.6f;

    constexpr float Inner() const { return width - 2 * padding; }
    constexpr float PromptTop() const { return pictureTop; }
    constexpr float PromptHeight() const { return pitchTop + pitchHeight - pictureTop; }
    constexpr float AnswerWidth() const { return (Inner() - answerGap) / 2; }
  };

  Canvas canvas;
  Bands bands;
  Margins margins;
  Paddings paddings;
  Controls controls;
  Radii radii;
  Shades shades;
  Fonts fonts;
  Hud hud;
  Navigation navigation;
  Dialog dialog;
  PauseCard pause;
  HowTo howTo;
  GameOver gameOver;
  Scores scores;
  ThemePanel themePanel;
  ThemeTile themeTile;
  FieldBlocker fieldBlocker;
  SaveNotice saveNotice;
  ScoreGain scoreGain;
  AdCard adCard;

  // Where the games' play band lies on the portrait canvas.
  constexpr Rect PlayBand() const { return {0, bands.playBottom, canvas.Width(), bands.playHeight}; }
};

// The look the game is built with.
inline constexpr ScreenStyle kScreenStyle{};

}  // namespace engine::ui
