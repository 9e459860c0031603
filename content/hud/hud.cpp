/*
 * Builds the level screen's widgets in code and returns pointers to the ones that change during
 * play. Small helpers (Widget, Layer, Picture, Label) turn a Place into a rect with an image or
 * text, and one function per panel assembles these and fills its fields of the shared Hud.
 * Siblings created later are drawn over earlier ones, so the order of the calls is also the order
 * of the layers. Repeated pieces such as stage icons, buff icons and coin popups are built once as
 * inactive templates. BuildCharmNode stands apart: it makes sprites in the scene, not canvas
 * widgets.
 */
#include "content/hud/hud.h"

#include "content/art/palette.h"
#include "content/art/ui_parts.h"
#include "content/hud/hud_art.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "tamberlo/hud/active_buff_ui_item.h"
#include "tamberlo/hud/coin_popup_item.h"
#include "tamberlo/hud/stage_strip/stage_ui_item.h"

namespace Quorvel::Tamberlo::Content {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Art::Palette;

namespace {

// Every number is bold with a dark line around it, so it reads over the battle and when the window is small.
constexpr float kTextOutline = 5;
// Replaces the outline that Label sets, for the popup's two texts only.
constexpr float kPopupOutline = 7;
// Serves both as the size the badge art is made for and as the size of its rect, so the two change
// together.
constexpr int kStageBadge = 96;

// Where a widget sits: its position from its anchor in the parent, its size and its pivot.
struct Place {
  // The offset runs from the anchor to the pivot, with y upwards. At a top anchor a negative y
  // therefore moves down, and with pivot x 0 the position gives the left edge instead of the
  // centre.
  Vector2 position;
  Vector2 size;
  Vector2 anchor{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};

  Place(Vector2 position, Vector2 size) : position(position), size(size) {}
  // Returns the same object, so calls can be chained on a temporary inside an argument list. That
  // temporary ends with the full expression: pass the result on, but do not store the reference.
  Place& Anchor(Vector2 a) {
    anchor = a;
    return *this;
  }
  Place& Pivot(Vector2 p) {
    pivot = p;
    return *this;
  }
};

// Ui::Rect takes the size before the position, the reverse of Place. Both are Vector2, so a swap
// would compile unnoticed.
RectTransform* Widget(const char* name, Engine::Transform* parent, const Place& place) {
  return Ui::Rect(name, parent, place.size, place.position, place.anchor, place.pivot);
}

// Full size over its parent, with the lower left as the origin of its children's positions.
RectTransform* Layer(const char* name, Engine::Transform* parent) {
  RectTransform* rt = Ui::Fill(name, parent);
  rt->pivot = {0, 0};
  // Stretching after the pivot is set fits the rect to its parent with the new pivot.
  rt->Stretch();
  return rt;
}

Engine::Image* Picture(const char* name, Engine::Transform* parent, const Place& place,
                       std::shared_ptr<Engine::Sprite> sprite) {
  return Ui::Picture(Widget(name, parent, place), std::move(sprite));
}

// The text itself stays unset; whoever holds the returned pointer fills it in.
Engine::Text* Label(const char* name, Engine::Transform* parent, const Place& place, int fontSize,
                    Engine::TextAnchor alignment, Engine::Color color = Engine::Color::White()) {
  Engine::Text* text = Ui::Label(Widget(name, parent, place), fontSize, color, kTextOutline);
  text->alignment = alignment;
  return text;
}

// The template of one strip icon: a badge per stage type, the current ring, the spacer dots and the number.
StageUiItem* StageItemTemplate(Engine::Transform* parent) {
  RectTransform* root = Widget("StageItem", parent, Place({0, 0}, {float(kStageBadge), 126}));
  // The template stays inactive, so it is not seen itself; its badges have their own switch below.
  root->Object()->SetActive(false);
  auto* item = root->Object()->AddComponent<StageUiItem>();
  // Each badge starts inactive, so an item shows only those that are switched on. All share one
  // centre, 48 below the item's top edge, whatever their size.
  auto badge = [&](const char* name, Art::StageIcon icon, int size = kStageBadge) {
    Engine::Image* image =
        Picture(name, root, Place({0, -kStageBadge / 2.0f}, {float(size), float(size)}).Anchor({0.5f, 1}),
                Art::StagePicture(icon, size));
    image->Object()->SetActive(false);
    return image->Object();
  };
  // At 124 against 96 the ring reaches 14 beyond the other badges on each side. Created first, it
  // lies behind them.
  item->current = badge("Current", Art::StageIcon::Current, 124);
  item->encounter = badge("Encounter", Art::StageIcon::Encounter);
  item->encounterElite = badge("Elite", Art::StageIcon::Elite);
  item->rest = badge("Rest", Art::StageIcon::Rest);
  item->chest = badge("Chest", Art::StageIcon::Chest);
  item->spinningWheel = badge("Wheel", Art::StageIcon::Wheel);
  item->spacer = badge("Spacer", Art::StageIcon::Spacer);
  item->stageNumberText = Label("Number", root, Place({0, 22}, {float(kStageBadge), 44}).Anchor({0.5f, 0}),
                                36, Engine::TextAnchor::MiddleCenter);
  return item;
}

void BuildStageStrip(Engine::Transform* parent, Hud& hud) {
  // On the 1080 wide canvas the strip is centred at 600 and spans 320 to 880, which leaves 30 free
  // beside the coin panel ending at 290.
  RectTransform* strip =
      Widget("StageStrip", parent, Place({60, -40}, {560, 156}).Anchor({0.5f, 1}).Pivot({0.5f, 1}));
  // The strip is inactive while StageUi is added and given its parts, and is switched on only when
  // both are in place.
  strip->Object()->SetActive(false);
  Picture("Panel", strip, Place({0, 0}, {560, 156}), Art::HudPanel(560, 156, 48));
  RectTransform* items = Widget("Items", strip, Place({0, 0}, {540, 136}));
  auto* row = items->Object()->AddComponent<Engine::HorizontalLayoutGroup>();
  row->spacing = 6;
  row->childAlignment = Engine::TextAnchor::MiddleCenter;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  // The template hangs under the strip and not under the row, so it is no child of the layout
  // group.
  StageUiItem* itemTemplate = StageItemTemplate(strip);
  hud.stageUi = strip->Object()->AddComponent<StageUi>();
  hud.stageUi->SetParts({items, itemTemplate});
  strip->Object()->SetActive(true);
}

void BuildCoins(Engine::Transform* parent, Hud& hud) {
  RectTransform* coins = Widget("Coins", parent, Place({40, -52}, {250, 100}).Anchor({0, 1}).Pivot({0, 1}));
  Picture("Panel", coins, Place({0, 0}, {250, 100}), Art::HudPanel(250, 100, 46));
  hud.coinsIcon = Picture("Icon", coins, Place({50, 2}, {76, 76}).Anchor({0, 0.5f}),
                          Art::HudIconPicture(Art::HudIcon::Coin, 76))
                      ->GetRectTransform();
  hud.coinsText = Label("Amount", coins, Place({94, 2}, {150, 80}).Anchor({0, 0.5f}).Pivot({0, 0.5f}), 52,
                        Engine::TextAnchor::MiddleLeft, Palette::kCoin);
  // A start value, shown until the coins are first written.
  hud.coinsText->text = "0";
}

// Hero panel at the seam of battle and board: health in percent, the bar with "h/m" on it, attack, defense.
void BuildHeroPanel(Engine::Transform* parent, Hud& hud) {
  // The contents run from left to right without overlap: percent ends at 216, the bar spans 250 to
  // 618, the sword icon begins at 634 and the defense number ends at 986 of 1000. Widening one
  // means moving those after it.
  constexpr float kWidth = 1000, kHeight = 132, kBarLeft = 250, kBarWidth = 368, kBarHeight = 64;
  RectTransform* panel =
      Widget("HeroPanel", parent, Place({0, -730}, {kWidth, kHeight}).Anchor({0.5f, 1}).Pivot({0.5f, 1}));
  Picture("Panel", panel, Place({0, 0}, {kWidth, kHeight}), Art::HudPanel(kWidth, kHeight, 40));
  // Icons are placed by their centre, numbers by their left edge, both from the panel's left side.
  auto icon = [&](const char* name, float x, Art::HudIcon picture) {
    Picture(name, panel, Place({x, 4}, {68, 68}).Anchor({0, 0.5f}), Art::HudIconPicture(picture, 68));
  };
  auto number = [&](const char* name, float x, float width, Engine::Color color) {
    return Label(name, panel, Place({x, 4}, {width, 70}).Anchor({0, 0.5f}).Pivot({0, 0.5f}), 46,
                 Engine::TextAnchor::MiddleLeft, color);
  };
  icon("Heart", 56, Art::HudIcon::Heart);
  hud.playerHealthPercentageText = number("Percent", 96, 120, Engine::Color::White());

  RectTransform* bar = Widget(
      "HealthBar", panel, Place({kBarLeft, 4}, {kBarWidth, kBarHeight}).Anchor({0, 0.5f}).Pivot({0, 0.5f}));
  Picture("Trough", bar, Place({0, 0}, {kBarWidth, kBarHeight}), Art::BarTrough(kBarWidth, kBarHeight));
  // Both fills have the bar's full size and show a part of it through their fill amount, so the
  // rounded art is cut and not squeezed.
  auto filled = [&](const char* name, Engine::Color color) {
    Engine::Image* image = Picture(name, bar, Place({0, 0}, {kBarWidth, kBarHeight}),
                                   Art::BarFill(kBarWidth, kBarHeight, color));
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = Engine::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    return image;
  };
  // The trail must be made before the fill: it lies beneath, and shows only where it is longer.
  // The frame and the text come later still, to stay on top.
  Engine::Image* trail = filled("Trail", Engine::Color{1, 0.93f, 0.75f, 1});
  Engine::Image* fill = filled("Fill", Palette::kHeal);
  Picture("Frame", bar, Place({0, 0}, {kBarWidth, kBarHeight}), Art::BarFrame(kBarWidth, kBarHeight));
  hud.playerHealthBar = bar->Object()->AddComponent<HealthBar>();
  hud.playerHealthBar->SetParts({fill, trail});
  hud.playerHealthText =
      Label("Health", bar, Place({0, 0}, {kBarWidth, kBarHeight}), 40, Engine::TextAnchor::MiddleCenter);

  icon("Sword", 668, Art::HudIcon::Sword);
  hud.playerAttackText = number("Attack", 706, 110, Palette::Lighter(Palette::kCritical, 0.2f));
  icon("Shield", 852, Art::HudIcon::Shield);
  hud.playerDefenseText = number("Defense", 890, 96, Palette::kFreeze);
}

// The view spans 606 to 718 below the canvas top, 12 above the hero panel at 730. Six icons of 104
// with five gaps of 14 take 694 of the row's 700.
void BuildBuffBar(Engine::Transform* parent, Hud& hud) {
  constexpr int kIcon = 104;
  RectTransform* view =
      Widget("BuffView", parent, Place({48, -606}, {700, kIcon + 8}).Anchor({0, 1}).Pivot({0, 1}));
  hud.buffView = view->Object();
  hud.playerBuffsUIItemContainer =
      Widget("Buffs", view, Place({0, 0}, {700, kIcon}).Anchor({0, 0.5f}).Pivot({0, 0.5f}));
  auto* row = hud.playerBuffsUIItemContainer->Object()->AddComponent<Engine::HorizontalLayoutGroup>();
  row->spacing = 14;
  row->childAlignment = Engine::TextAnchor::MiddleLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;

  // The template is a child of the view, beside the row, so the layout group does not count it.
  RectTransform* icon = Widget("BuffIcon", view, Place({0, 0}, {kIcon, kIcon}));
  icon->Object()->SetActive(false);
  Picture("Frame", icon, Place({0, 0}, {kIcon, kIcon}), Art::BuffFrame(kIcon));
  // There is no sprite yet, since the template stands for any buff. Keeping the aspect lets an
  // icon that is not square fit the 66 by 66 rect undistorted.
  Engine::Image* picture = Picture("Icon", icon, Place({0, 0}, {66, 66}), nullptr);
  picture->preserveAspect = true;
  Engine::Image* ring = Picture("Ring", icon, Place({0, 0}, {kIcon, kIcon}), Art::BuffRing(kIcon));
  ring->type = Engine::Image::Type::Filled;
  ring->fillMethod = Engine::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;  // drains from the top, as a clock runs
  // Centred near the lower right corner, the count reaches 20 past the icon's right edge and 9
  // below it.
  Engine::Text* count =
      Label("Count", icon, Place({-10, 16}, {60, 50}).Anchor({1, 0}), 40, Engine::TextAnchor::MiddleCenter);
  auto* item = icon->Object()->AddComponent<ActiveBuffUIItem>();
  item->SetParts({picture, ring, count});
  hud.activeBuffUIItemTemplate = icon->Object();
}

SceneObject* CoinPopupTemplate(Engine::Transform* parent) {
  // Anchored at the lower left, like the origin of the container's layer, so a position is counted
  // from that corner.
  RectTransform* root = Widget("CoinPopup", parent, Place({0, 0}, {340, 120}).Anchor({0, 0}));
  root->Object()->SetActive(false);
  auto* group = root->Object()->AddComponent<Engine::CanvasGroup>();
  // The popup must not catch clicks or touches meant for what lies under it.
  group->blocksRaycasts = false;
  // Coin and texts sit in an inner rect that the item receives apart from the group, so they can
  // be moved or scaled without touching the root.
  RectTransform* main = Widget("Main", root, Place({0, 0}, {340, 120}));
  Picture("Coin", main, Place({-88, 2}, {90, 90}), Art::HudIconPicture(Art::HudIcon::Coin, 90));
  // Big and heavily outlined: they pop over the sky, the ground and the board's pins alike.
  Engine::Text* plus =
      Label("Plus", main, Place({-24, 4}, {54, 112}), 88, Engine::TextAnchor::MiddleCenter, Palette::kCoin);
  plus->text = "+";
  // Left aligned from a fixed edge, so a longer number grows to the right and the plus sign stays
  // in place.
  Engine::Text* amount = Label("Amount", main, Place({2, 4}, {200, 112}).Pivot({0, 0.5f}), 88,
                               Engine::TextAnchor::MiddleLeft, Palette::kCoin);
  for (Engine::Text* t : {plus, amount}) t->outlineWidth = kPopupOutline;
  root->Object()->AddComponent<CoinPopupItem>()->SetParts({group, amount, main});
  return root->Object();
}

}  // namespace

// The returned Hud holds plain pointers into the tree under canvasRoot, so they are valid only as
// long as those objects live.
Hud BuildHud(RectTransform* canvasRoot, LevelControllerBase* host) {
  Hud hud;
  RectTransform* root = Layer("Hud", canvasRoot);
  // Made first, so the overhead bars pass beneath the panels; the coin popup layer follows the
  // panels to lie above them.
  hud.overHeadUIContainer = Layer("OverHeadBars", root);
  BuildHeroPanel(root, hud);
  BuildBuffBar(root, hud);
  BuildStageStrip(root, hud);
  BuildCoins(root, hud);
  hud.coinPopupContainer = Layer("CoinPopups", root);
  hud.coinPopupTemplate = CoinPopupTemplate(root);
  // The host may be null, in which case the caller wires up the returned pieces itself. With a
  // host, the canvas root's own object has to carry the CanvasHelper, as only that object is
  // searched.
  if (host) {
    host->coinPopupContainer = hud.coinPopupContainer;
    host->coinPopupTemplate = hud.coinPopupTemplate;
    host->coinPopupCanvas = canvasRoot->Object()->GetComponent<Ossikern::CanvasHelper>();
  }
  return hud;
}

// Builds a chain of root, anchor, body and icon, each the child of the one before. Turning the
// anchor therefore swings the cord, the setting and the icon together.
Charm::CharmController* BuildCharmNode(Engine::Transform* parent, Engine::Vector3 localPosition) {
  constexpr int kOrder = 60;  // over the scenery and the fighters
  SceneObject* root = SceneObject::Create("Charm", parent);
  // Inactive until the end, so the charm does not run while its parts are still being made.
  root->SetActive(false);
  root->GetTransform()->SetLocalPosition(localPosition);
  SceneObject* anchor = SceneObject::Create("Anchor", root->GetTransform());
  auto* cord = anchor->AddComponent<Engine::SpriteRenderer>();
  cord->sprite = Art::CharmCord();
  cord->sortingOrder = kOrder;
  SceneObject* body = SceneObject::Create("Body", anchor->GetTransform());
  body->GetTransform()->SetLocalPosition({0, -0.62f, 0});
  auto* setting = body->AddComponent<Engine::SpriteRenderer>();
  setting->sprite = Art::CharmSetting();
  setting->sortingOrder = kOrder + 1;
  SceneObject* icon = SceneObject::Create("Icon", body->GetTransform());
  // Offsets add up along the chain: with no swing the icon hangs 0.62 + 0.41 = 1.03 below the
  // anchor.
  icon->GetTransform()->SetLocalPosition({0, -0.41f, 0});
  icon->GetTransform()->SetLocalScale({0.85f, 0.85f, 1});
  auto* picture = icon->AddComponent<Engine::SpriteRenderer>();
  // The three sprites take orders 60, 61 and 62, which puts the icon over the setting and the
  // setting over the cord. The icon's sprite is left for later.
  picture->sortingOrder = kOrder + 2;
  // The callback hands over the transforms and the renderer as part of adding the component,
  // before the root is switched on.
  auto* charm = root->AddComponentWith<Charm::CharmController>([&](Charm::CharmController& c) {
    c.anchor = anchor->GetTransform();
    c.body = body->GetTransform();
    c.sprite = picture;
  });
  root->SetActive(true);
  return charm;
}

}  // namespace Quorvel::Tamberlo::Content
