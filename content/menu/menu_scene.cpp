/*
 * Builds the whole main menu in code: a world camera with backdrop, music and two hero stages, and
 * over them a canvas with balances, three views and a tab bar. Small helpers make nodes, panels,
 * labels and buttons; the Build functions put a view together from them and hand its parts to the
 * view component. BuildMenu runs these in drawing order on an inactive canvas, gives everything to
 * MainMenu and switches the canvas on last. World objects and canvas widgets are matched through
 * ToWorld, which relies on the camera size and the 1920 reference height agreeing.
 * RegisterMenuTemplates separately registers the icons and previews by id.
 */
#include "content/menu/menu_scene.h"

#include <string>
#include <vector>

#include "content/art/palette.h"
#include "content/art/ui_parts.h"
#include "content/boot.h"
#include "content/menu/menu_art.h"
#include "content/sounds/scene_music.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/charm/item_button.h"
#include "tamberlo/menu/main_menu.h"
#include "tamberlo/menu/menu_adventure_view.h"
#include "tamberlo/menu/menu_charms_view.h"
#include "tamberlo/menu/menu_hero_view.h"
#include "tamberlo/menu/menu_tab_button.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector2Int;
namespace Palette = Art::Palette;

// The world camera shows 12 units of height: 160 reference canvas units per world unit, centred.
constexpr float kCameraSize = 6;
// 1920 / 12 = 160. A change to the camera size carries through ToWorld, but the hero stages' own
// scales would have to be adjusted by hand.
constexpr float kUnitsPerWorld = 1920 / (2 * kCameraSize);
constexpr float kMargin = 48;
// The item grid of the Heroes and Charms views, and the charm buy button above it (tops from the canvas top).
constexpr float kGridTop = 1216;  // the grid ends 24 px above the tab bar
constexpr float kCharmBuyTop = 950;
constexpr Color kText = Color::White();
constexpr Color kSoftText = Palette::Hex(0xCDD3F0);

// Takes a point measured from the lower left corner of a 1080x1920 canvas. The middle (540, 960)
// maps to the world's origin, and (540, 580) to (0, -2.375). Positions given elsewhere as a
// distance from the top must first be subtracted from 1920.
Vector2 ToWorld(Vector2 canvas) {
  return {(canvas.x - 540) / kUnitsPerWorld, (canvas.y - 960) / kUnitsPerWorld};
}

// The cast is unchecked, so the object must have been made with a RectTransform, as Node and
// Stretched do. The hero stages are plain world objects and must not be passed here.
RectTransform* RectOf(SceneObject* o) {
  return static_cast<RectTransform*>(o->GetTransform());
}

// A widget placed by one anchor point of its parent: `pos` is the pivot's offset from that anchor.
SceneObject* Node(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 pos, Vector2 size) {
  // The argument order changes here: Node takes anchor, pivot, position, size, while Ui::Rect
  // wants size, position, anchor, pivot. All four are Vector2, so a mix-up would still compile.
  return Ui::Rect(name.c_str(), parent, size, pos, anchor, pivot)->Object();
}

SceneObject* Stretched(const std::string& name, Engine::Transform* parent) {
  return Ui::Fill(name.c_str(), parent)->Object();
}

// Raycast is off unless asked for, so decorations do not take presses meant for the widget under
// them.
Engine::Image* AddImage(SceneObject* o, std::shared_ptr<Engine::Sprite> sprite, Color color = Color::White(),
                        bool raycast = false) {
  return Ui::Picture(RectOf(o), std::move(sprite), color, raycast);
}

// The panel is drawn at the node's sizeDelta in pixels, so this suits nodes with a fixed size. On
// a stretched node sizeDelta is the difference from the parent's size, which is why stretched
// parts pass an explicit size to PanelSprite instead.
Engine::Image* AddPanel(SceneObject* o, Color color, float radius = 24, bool raycast = false) {
  const Vector2 size = RectOf(o)->sizeDelta;
  return AddImage(o, Art::PanelSprite({static_cast<int>(size.x), static_cast<int>(size.y)}, color, radius),
                  Color::White(), raycast);
}

Engine::Text* AddText(SceneObject* o, std::string text, int size, Color color = kText,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, bool bold = true) {
  return o->AddComponentWith<Engine::Text>([&](Engine::Text& t) {
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    t.bold = bold;
    t.raycastTarget = false;
  });
}

Engine::Text* Label(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 pivot,
                    Vector2 pos, Vector2 size, std::string text, int fontSize, Color color = kText,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, bool bold = true) {
  return AddText(Node(name, parent, anchor, pivot, pos, size), std::move(text), fontSize, color, alignment,
                 bold);
}

// A pressable panel with a caption; with an icon, the icon leads and `price` names the label beside it.
template <class T = Ossikern::UiElement>
T* Button(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
          Vector2 size, Color color, const std::string& caption, Engine::Text** price = nullptr,
          std::shared_ptr<Engine::Sprite> icon = nullptr) {
  SceneObject* o = Node(name, parent, anchor, pivot, pos, size);
  AddPanel(o, color, 32, true);
  T* widget = o->AddComponent<T>();
  // With a price the caption keeps the upper half and the price row the lower part: at 150 high, a
  // 75 high caption starts 8 below the top and a 63 high row ends 14 above the bottom. `price` is
  // written before the function returns. The icon is used only together with a price.
  const float captionHeight = price ? size.y * 0.5f : size.y;
  Label("Caption", o->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, price ? -8.0f : 0.0f},
        {size.x, captionHeight}, caption, price ? 44 : 56);
  if (price) {
    SceneObject* row =
        Node("Price", o->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {size.x, size.y * 0.42f});
    // The icon ends 40 left of the centre and the number begins 28 left of it, a gap of 12. The
    // number grows to the right, so the icon stays put when the digits change.
    AddImage(Node("Icon", row->GetTransform(), {0.5f, 0.5f}, {1, 0.5f}, {-40, 0}, {64, 64}), std::move(icon));
    *price = Label("Value", row->GetTransform(), {0.5f, 0.5f}, {0, 0.5f}, {-28, 0}, {220, size.y * 0.42f},
                   "0", 52, kText, Engine::TextAnchor::MiddleLeft);
  }
  return widget;
}

// A world node for a hero model, standing on a podium, feet at a canvas point.
SceneObject* HeroStage(const std::string& name, Vector2 feet, float scale) {
  // The stage has no parent, so hiding a canvas view does not hide it; MainMenu is given it
  // separately. The scale sits on the stage, so the podium and whatever is put under the stage
  // grow together about the feet.
  SceneObject* stage = SceneObject::Create(name);
  const Vector2 at = ToWorld(feet);
  stage->GetTransform()->SetPosition({at.x, at.y, 0});
  stage->GetTransform()->SetLocalScale({scale, scale, 1});
  SceneObject* podium = SceneObject::Create("Podium", stage->GetTransform());
  podium->AddComponentWith<Engine::SpriteRenderer>([](Engine::SpriteRenderer& s) {
    s.sprite = Art::PodiumSprite();
    // Above the backdrop at -100 and below anything drawn at a higher order, such as the default
    // 0.
    s.sortingOrder = -50;
  });
  podium->GetTransform()->SetLocalPosition({0, 0, 0});
  return stage;
}

// ---- the pieces ----

struct Balances {
  Engine::Text* coins = nullptr;
  Engine::Text* gems = nullptr;
};

Balances BuildBalances(Engine::Transform* canvas) {
  Balances b;
  // pivot.x serves as both anchor and pivot, so 0 hangs a pill from the left edge and 1 from the
  // right, and the offset needs the matching sign. The pivot's y is not used. The flying coins in
  // BuildCharms aim at this layout by numbers of their own, so moving the coin pill means changing
  // them too.
  auto pill = [canvas](const char* name, float x, Vector2 pivot, Art::MenuIcon icon, Color color) {
    SceneObject* o = Node(name, canvas, {pivot.x, 1}, {pivot.x, 1}, {x, -kMargin - 48}, {420, 116});
    AddPanel(o, Palette::kUiPanel, 58);
    SceneObject* i = Node("Icon", o->GetTransform(), {0, 0.5f}, {0.5f, 0.5f}, {58, 0}, {124, 124});
    AddImage(i, Art::MenuIconSprite(icon));
    return Label("Value", o->GetTransform(), {0, 0.5f}, {0, 0.5f}, {132, 0}, {260, 100}, "0", 60, color,
                 Engine::TextAnchor::MiddleLeft);
  };
  b.coins = pill("Coins", kMargin, {0, 1}, Art::MenuIcon::Coin, Palette::kCoin);
  b.gems = pill("Gems", -kMargin, {1, 1}, Art::MenuIcon::Gem, Palette::kGem);
  return b;
}

// The slot itself holds the press area and the layout element, while all that is seen hangs under
// "Main", so the picture can be moved or scaled without moving the place that takes the press. The
// order of creation is the drawing order: plain body, highlighted body, icon, caption.
MenuTabButton* TabButton(Engine::Transform* row, const char* caption, Art::MenuIcon icon) {
  SceneObject* o = SceneObject::Create<RectTransform>(std::string("Tab") + caption, row);
  RectOf(o)->sizeDelta = {300, 180};
  auto* element = o->AddComponentWith<Engine::LayoutElement>([](Engine::LayoutElement& e) {
    // Three tabs at 290 and two gaps of 12 take 894 of the row's 984, which leaves 90 to be shared
    // out as widths change.
    e.minWidth = 290;
    e.preferredWidth = 0;
  });
  AddImage(o, nullptr, Color::Clear(), true);  // the press area is the whole slot
  auto* tab = o->AddComponent<MenuTabButton>();

  SceneObject* main = Stretched("Main", o->GetTransform());
  // With the pivot on the lower edge, a scaled tab grows upwards and its foot stays where it is.
  RectOf(main)->pivot = {0.5f, 0};
  SceneObject* body = Stretched("Body", main->GetTransform());
  RectOf(body)->Stretch({6, 0}, {-6, 0});
  AddImage(body, Art::PanelSprite({300, 200}, Palette::Hex(0x3A3F63), 34));
  SceneObject* active = Stretched("BgActive", main->GetTransform());
  RectOf(active)->Stretch({6, 0}, {-6, 0});
  // The highlight starts fully transparent, and its group lets presses through, so it can be faded
  // in without getting in the way of the slot's press area.
  auto* group = active->AddComponentWith<Engine::CanvasGroup>([](Engine::CanvasGroup& g) {
    g.alpha = 0;
    g.blocksRaycasts = false;
  });
  AddImage(active, Art::PanelSprite({600, 220}, Palette::kPrimary, 34));
  // Sized and set a little low so the raised, enlarged icon of the selected tab stays clear of START.
  SceneObject* iconHolder =
      Node("IconSlot", main->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {0, 0});
  Engine::Image* iconImage =
      AddImage(Node("Icon", iconHolder->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {112, 112}),
               Art::MenuIconSprite(icon));
  Engine::Text* text =
      Label("Caption", main->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {300, 56}, caption, 42);
  text->Object()->SetActive(false);
  tab->SetParts({RectOf(main), iconImage, text, element, group});
  return tab;
}

// The grid button template: icon, selection frame, locked veil with its requirement, owned and equipped
// marks. Kept inactive under the view; the view copies it once per asset.
Charm::ItemButton* ItemTemplate(Engine::Transform* parent) {
  constexpr Vector2 kCell{300, 300};
  SceneObject* o = Node("ItemTemplate", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell);
  // Switched off before ItemButton is added, so the component starts out on an inactive object.
  // The state marks are collected in `parts` and moved into the button at the very end, so a new
  // mark must be added before SetParts.
  o->SetActive(false);
  AddPanel(o, Palette::Hex(0x30355A), 28, true);
  auto* button = o->AddComponent<Charm::ItemButton>();
  Charm::ItemButton::Parts parts;
  // Makes a background 4 px inside the cell and files it under the state that shows it. The size
  // is written out as 300 - 2 * 4 = 292, because a stretched node has no size of its own to read.
  auto mark = [&](const char* name, Color color, Charm::ItemButton::Marks& into) {
    SceneObject* m = Stretched(name, o->GetTransform());
    RectOf(m)->Stretch({4, 4}, {-4, -4});
    AddImage(m, Art::PanelSprite({292, 292}, color, 26));
    into.push_back(RectOf(m));
    return m;
  };
  mark("OwnedBack", Palette::Hex(0x4A5280), parts.showWhenOwned);
  mark("UnlockedBack", Palette::Hex(0x3A3F63), parts.showWhenUnlocked);
  mark("LockedBack", Palette::kLocked, parts.showWhenLocked);
  parts.icon =
      AddImage(Node("Icon", o->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {200, 200}), nullptr);
  parts.icon->preserveAspect = true;

  SceneObject* price = Node("ForSale", o->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {200, 52});
  AddPanel(price, Palette::kBuy, 26);
  AddText(Stretched("Text", price->GetTransform()), "NEW", 36);
  parts.showWhenUnlocked.push_back(RectOf(price));

  SceneObject* equipped = Node("Equipped", o->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {250, 56});
  AddPanel(equipped, Palette::kPrimary, 28);
  AddText(Stretched("Text", equipped->GetTransform()), "EQUIPPED", 36);
  parts.showWhenEquipped.push_back(RectOf(equipped));

  // A plate over the silhouette: the shape stays a hint, the requirement reads clearly.
  SceneObject* veil = Stretched("Veil", o->GetTransform());
  RectOf(veil)->Stretch({4, 4}, {-4, -4});
  // Created after the icon, so it lies over it; at 0.82 opacity a faint shape still comes through.
  // Its text is a child, so it appears and disappears with the veil.
  AddImage(veil, Art::PanelSprite({292, 292}, Palette::kLocked, 26), Color{1, 1, 1, 0.82f});
  parts.showWhenLocked.push_back(RectOf(veil));
  parts.unlockText = AddText(Stretched("UnlockText", veil->GetTransform()), "", 44);
  parts.unlockText->lineSpacing = 1.05f;

  SceneObject* frame = Stretched("Selected", o->GetTransform());
  RectOf(frame)->Stretch({-8, -8}, {8, 8});
  AddImage(frame, Art::FrameSprite({316, 316}, Palette::kCoin, 10, 34));
  parts.showWhenSelected.push_back(RectOf(frame));

  button->SetParts(std::move(parts));
  return button;
}

// `top` is the distance from the canvas top. Three cells and two gaps take 3 * 290 + 2 * 26 = 922,
// which fits between the side paddings of the 984 wide panel. The height holds exactly one row, 45
// + 290 + 45 = 380, so a fourth item would land below the panel.
SceneObject* Grid(Engine::Transform* view, float top) {
  SceneObject* panel = Node("GridPanel", view, {0.5f, 1}, {0.5f, 1}, {0, -top}, {984, 380});
  AddPanel(panel, Palette::kUiPanel, 32);
  SceneObject* grid = Stretched("Grid", panel->GetTransform());
  grid->AddComponentWith<Engine::GridLayoutGroup>([](Engine::GridLayoutGroup& g) {
    g.cellSize = {290, 290};
    g.spacing = {26, 26};
    g.padding = {24, 24, 45, 45};
    g.childAlignment = Engine::TextAnchor::UpperCenter;
    g.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
  });
  return grid;
}

// A single burst of 90 pieces with no steady emission, and it waits to be played: the hero view
// receives it for that. Speeds and gravity are in canvas units, hence the large numbers; a piece
// going straight up at 1100 climbs about 400 before it falls.
Engine::ParticleSystem* Confetti(Engine::Transform* view) {
  SceneObject* o = Node("Confetti", view, {0.5f, 1}, {0.5f, 0.5f}, {-270, -510}, {10, 10});
  return o->AddComponentWith<Engine::ParticleSystem>([](Engine::ParticleSystem& p) {
    p.looping = false;
    p.playOnAwake = false;
    p.duration = 1.2f;
    p.emissionRate = 0;
    p.burstCount = 90;
    p.startLifetime = {0.9f, 1.4f};
    p.startSpeed = {500, 1100};
    p.startSize = {0.9f, 1.6f};
    p.startColor = Palette::kCoin;
    p.gravity = 1500;
    p.radius = 40;
    p.sprite = Art::ConfettiSprite();
    p.sizeOverLifetime = Engine::Curve::Linear(0, 1, 1, 0.3f);
  });
}

// The hero stage is passed in because it lives in the world and not under this view; the view gets
// its transform as the container for the model. The preview node stays empty here, to be filled
// with one of the registered preview widgets.
MenuAdventureView* BuildAdventure(Engine::Transform* canvas, SceneObject* heroStage) {
  SceneObject* view = Stretched("AdventureView", canvas);
  Engine::Transform* t = view->GetTransform();
  Engine::Text* number =
      Label("ChapterNumber", t, {0.5f, 1}, {0.5f, 1}, {0, -230}, {900, 110}, "Chapter 1", 88);
  Engine::Text* name = Label("ChapterName", t, {0.5f, 1}, {0.5f, 1}, {0, -338}, {900, 70}, "", 52, kSoftText);
  SceneObject* preview = Node("Preview", t, {0.5f, 1}, {0.5f, 1}, {0, -420}, {900, 430});
  auto* start = Button("Start", t, {0.5f, 0}, {0.5f, 0}, {0, 350}, {560, 150}, Palette::kPrimary, "START");
  return view->AddComponentWith<MenuAdventureView>([&](MenuAdventureView& v) {
    v.startButton = start;
    v.heroContainer = heroStage->GetTransform();
    v.chapterNumberText = number;
    v.chapterNameText = name;
    v.previewContainer = RectOf(preview);
  });
}

MenuHeroView* BuildHeroes(Engine::Transform* canvas, SceneObject* heroStage) {
  SceneObject* view = Stretched("HeroesView", canvas);
  Engine::Transform* t = view->GetTransform();
  // The pivot is the panel's centre, so the offsets are margin plus half the size: 48 + 250 from
  // the right and 300 + 300 from the top. The right edge thus lies on the margin.
  SceneObject* stats = Node("Stats", t, {1, 1}, {0.5f, 0.5f}, {-kMargin - 250, -300 - 300}, {500, 600});
  AddPanel(stats, Palette::kUiPanel, 32);
  Engine::Transform* s = stats->GetTransform();
  Engine::Text* name = Label("Name", s, {0.5f, 1}, {0.5f, 1}, {0, -24}, {460, 76}, "?", 60);
  Engine::Text* level =
      Label("Level", s, {0.5f, 1}, {0.5f, 1}, {0, -100}, {460, 56}, "LVL 1", 44, Palette::kCoin);
  Engine::Text* lines[5];
  const char* captions[5] = {"Health", "Attack", "Defense", "Critical", "Dodge"};
  for (int i = 0; i < 5; ++i) {
    // Rows are 68 high at a step of 76, which leaves 8 between them; the fifth ends 552 below the
    // top of the 600 high panel.
    const float y = -180.0f - i * 76;
    SceneObject* row = Node(captions[i], s, {0.5f, 1}, {0.5f, 1}, {0, y}, {452, 68});
    AddPanel(row, Palette::Hex(0x30355A), 20);
    Label("Caption", row->GetTransform(), {0, 0.5f}, {0, 0.5f}, {18, 0}, {160, 60}, captions[i], 36,
          kSoftText, Engine::TextAnchor::MiddleLeft, false);
    lines[i] = Label("Value", row->GetTransform(), {1, 0.5f}, {1, 0.5f}, {-18, 0}, {300, 60}, "?", 40, kText,
                     Engine::TextAnchor::MiddleRight);
    lines[i]->wrap = false;
  }
  Engine::Text* gems = nullptr;
  Engine::Text* coins = nullptr;
  // Buy and Upgrade share one rectangle, as a hero is either bought or improved. With both active,
  // Upgrade would cover Buy, because it is created later.
  auto* buy = Button("Buy", t, {0, 1}, {0, 1}, {kMargin, -985}, {470, 150}, Palette::kBuy, "BUY", &gems,
                     Art::MenuIconSprite(Art::MenuIcon::Gem));
  auto* upgrade = Button("Upgrade", t, {0, 1}, {0, 1}, {kMargin, -985}, {470, 150}, Palette::kBuy, "UPGRADE",
                         &coins, Art::MenuIconSprite(Art::MenuIcon::Coin));
  auto* equip = Button("Equip", t, {1, 1}, {1, 1}, {-kMargin, -985}, {470, 150}, Palette::kPrimary, "EQUIP");
  SceneObject* grid = Grid(t, kGridTop);
  Charm::ItemButton* templ = ItemTemplate(t);
  Engine::ParticleSystem* confetti = Confetti(t);
  auto* heroView = view->AddComponentWith<MenuHeroView>([&](MenuHeroView& v) {
    v.itemContainer = RectOf(grid);
    v.itemTemplate = templ;
    v.label = name;
    v.equipButton = equip;
    v.buyButton = buy;
    v.upgradeButton = upgrade;
    v.upgradeCoinsText = coins;
    v.gemsText = gems;
    v.heroLvlText = level;
    v.heroContainer = heroStage->GetTransform();
    v.statsContainer = RectOf(stats);
    // The indices follow the order of `captions` above; reordering the captions without these
    // lines would put values beside the wrong names.
    v.healthText = lines[0];
    v.attackText = lines[1];
    v.defenseText = lines[2];
    v.criticalText = lines[3];
    v.dodgeText = lines[4];
  });
  heroView->SetParts({confetti});
  return heroView;
}

// Needs the spawner to exist already, since the coin template and the target are made as its
// children. The details panel pivots on its centre, which lets the view bounce it in place through
// bounceTransform.
MenuCharmsView* BuildCharms(Engine::Transform* canvas, Ossikern::UIParticleSpawner* spawner) {
  SceneObject* view = Stretched("CharmsView", canvas);
  Engine::Transform* t = view->GetTransform();
  SceneObject* panel = Node("Details", t, {0.5f, 1}, {0.5f, 0.5f}, {0, -290 - 290}, {920, 580});
  AddPanel(panel, Palette::kUiPanel, 32);
  Engine::Transform* p = panel->GetTransform();
  SceneObject* halo = Node("Halo", p, {0.5f, 1}, {0.5f, 1}, {0, -40}, {280, 280});
  AddPanel(halo, Palette::Hex(0x30355A), 140);
  Engine::Image* preview = AddImage(
      Node("Preview", halo->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {230, 230}), nullptr);
  preview->preserveAspect = true;
  Engine::Text* label = Label("Label", p, {0.5f, 1}, {0.5f, 1}, {0, -340}, {880, 76}, "?", 60);
  Engine::Text* description = Label("Description", p, {0.5f, 1}, {0.5f, 1}, {0, -424}, {860, 110}, "?", 40,
                                    kSoftText, Engine::TextAnchor::UpperCenter, false);
  Engine::Text* price = nullptr;
  auto* buy = Button("Buy", t, {0.5f, 1}, {0.5f, 1}, {0, -kCharmBuyTop}, {560, 150}, Palette::kBuy, "BUY",
                     &price, Art::MenuIconSprite(Art::MenuIcon::Coin));
  // Equip takes the very place of Buy and lies over it, so the two are meant to be shown in turn.
  auto* equip =
      Button("Equip", t, {0.5f, 1}, {0.5f, 1}, {0, -kCharmBuyTop}, {560, 150}, Palette::kPrimary, "EQUIP");
  SceneObject* grid = Grid(t, kGridTop);
  Charm::ItemButton* templ = ItemTemplate(t);

  // The burst starts at the buy button's place in the world and flies to the coin counter's icon.
  SceneObject* burstStart = SceneObject::Create("CoinBurstStart", nullptr);
  // The button starts 950 below the top and is 150 high, so its centre is at 1920 - 950 - 75 = 895
  // on the canvas, or y = -0.406 in the world. Moving the button through kCharmBuyTop moves the
  // burst as well.
  const Vector2 from = ToWorld({540, 1920 - kCharmBuyTop - 75});
  burstStart->GetTransform()->SetPosition({from.x, from.y, 0});
  // The centre of the coin icon, worked out again from the lower left corner: x = 48 + 58 = 106
  // and y = 1920 - 48 - 48 - 58 = 1766. It has to follow any change in BuildBalances.
  SceneObject* target = Node("CoinTarget", spawner->GetTransform(), {0, 0}, {0.5f, 0.5f},
                             {kMargin + 58, 1920 - kMargin - 48 - 58}, {10, 10});
  SceneObject* coin = Node("CoinParticle", spawner->GetTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  AddImage(coin, Art::MenuIconSprite(Art::MenuIcon::Coin));
  // This object is the pattern for the flying coins and is itself kept hidden.
  coin->SetActive(false);

  auto data = std::make_shared<Ossikern::UIParticleSpawner::SpawnData>();
  data->count = 14;
  data->particleTemplate = RectOf(coin);
  data->useCustomStartPosition = true;
  data->startPosition = burstStart->GetTransform();
  data->speedMinMax = {500, 1100};
  // Tied to the view's own purchase time, so the coins live as long as the purchase runs even if
  // that constant changes.
  data->lifetime = MenuCharmsView::kBuySeconds;
  data->sizeOverLifetime = Engine::Curve::Linear(0, 1.1f, 1, 0.6f);
  data->damping = 2.5f;
  data->useAttraction = true;
  data->attractionSettings = std::make_shared<Ossikern::UIParticleSpawner::AttractionSettings>();
  data->attractionSettings->attractor = RectOf(target);
  // The pull starts at zero and rises to 0.35 over a coin's life, so the coins first scatter and
  // then bend towards the counter.
  data->attractionSettings->attractionTakeOverCurve = Engine::Curve::Linear(0, 0, 1, 0.35f);
  data->attractionSettings->attractionSpeedMinMax = {1.4f, 2.4f};

  return view->AddComponentWith<MenuCharmsView>([&](MenuCharmsView& v) {
    v.charmsContainer = RectOf(grid);
    v.itemTemplate = templ;
    v.preview = preview;
    v.label = label;
    v.description = description;
    v.equipButton = equip;
    v.buyButton = buy;
    v.coinsText = price;
    v.bounceTransform = RectOf(panel);
    v.spawnData = data;
    v.coinSpawner = spawner;
  });
}

// ---- previews ----

void RegisterPreview(const char* id, Art::Chapter chapter) {
  // The lambda runs later, when the widget is asked for, so it holds the chapter by value. The
  // picture is drawn on first use and afterwards comes from the sprite cache.
  TemplateRegistry::RegisterWidget(id, [chapter](SceneObject& root) {
    // Fills the container the adventure view places it in.
    RectOf(&root)->Stretch();
    AddImage(&root, Art::ChapterPreviewSprite(chapter));
  });
}

}  // namespace

void RegisterMenuTemplates() {
  const std::pair<const char*, Art::ItemIcon> icons[] = {
      {"icon_knight", Art::ItemIcon::Knight}, {"icon_archer", Art::ItemIcon::Archer},
      {"icon_mage", Art::ItemIcon::Mage},     {"icon_clover", Art::ItemIcon::Clover},
      {"icon_ember", Art::ItemIcon::Ember},   {"icon_amulet", Art::ItemIcon::Amulet}};
  // `icon = icon` makes a named copy: the factory outlives the loop, and a structured binding
  // cannot be captured by plain name before C++20.
  for (auto [id, icon] : icons)
    TemplateRegistry::RegisterSprite(id, [icon = icon] { return Art::DrawItemIcon(icon); });
  RegisterPreview("preview_meadow", Art::Chapter::Meadow);
  RegisterPreview("preview_caves", Art::Chapter::Caves);
  RegisterPreview("preview_ruins", Art::Chapter::Ruins);
}

void BuildMenu(Engine::Scene&) {
  // The Heroes and Charms tabs show every hero's and charm's icon: drawn behind the loading view, not at the
  // first tap on a tab.
  if (const GameSettings* settings = GameSettings::Instance()) {
    // Null entries in the settings' lists are skipped, and without settings the menu is still
    // built, just without its icons prepared.
    for (const auto& hero : settings->heroes)
      if (hero) PrepareSprite(hero->icon.id);
    for (const auto& charm : settings->charms)
      if (charm) PrepareSprite(charm->icon.id);
  }
  SceneObject* camera = SceneObject::Create("MenuCamera");
  camera->GetTransform()->SetPosition({0, 0, -10});
  auto* eye = camera->AddComponentWith<Engine::Camera>([](Engine::Camera& c) {
    c.isMain = true;
    c.orthographicSize = kCameraSize;
    c.backgroundColor = Palette::Hex(0x1E2140);
  });
  SceneObject* backdrop = SceneObject::Create("Backdrop");
  backdrop->GetTransform()->SetPosition({0, 0, 5});
  backdrop->GetTransform()->SetLocalScale({4, 4, 1});  // the whole view
  backdrop->AddComponentWith<Engine::SpriteRenderer>([](Engine::SpriteRenderer& s) {
    s.sprite = Art::BackdropSprite();
    s.sortingOrder = -100;
  });
  // The entry is a pointer to a member: it says which field of the sound settings to use, without
  // reading the settings here.
  SceneObject::Create("Music")->AddComponentWith<SceneMusic>(
      [](SceneMusic& m) { m.entry = &GameSettings::SoundSettings::menuMusic; });
  SceneObject* adventureHero = HeroStage("AdventureHero", {540, 580}, 2.0f);
  SceneObject* heroesHero = HeroStage("HeroesHero", {300, 1920 - 950}, 1.9f);

  SceneObject* canvasObject = SceneObject::Create<RectTransform>("MenuCanvas");
  canvasObject->SetActive(false);  // wired first, enabled last, so the menu opens with every part in place
  canvasObject->AddComponent<Engine::Canvas>();
  // Matching by height keeps the canvas 1920 units high on any screen, which is what ToWorld
  // counts on; a different aspect ratio changes only the width.
  canvasObject->AddComponentWith<Engine::CanvasScaler>(
      [](Engine::CanvasScaler& s) { s.matchWidthOrHeight = 1; });
  canvasObject->AddComponentWith<Ossikern::CanvasHelper>(
      [eye](Ossikern::CanvasHelper& h) { h.camera = eye; });
  Engine::Transform* canvas = canvasObject->GetTransform();

  const Balances balances = BuildBalances(canvas);
  MenuAdventureView* adventure = BuildAdventure(canvas, adventureHero);
  MenuHeroView* heroes = BuildHeroes(canvas, heroesHero);

  // Created before the Charms view because that view builds parts under it. Being the earlier
  // sibling, it would be drawn beneath the view, so it is moved to the last place below; the tab
  // bar is added after that and so still covers it.
  SceneObject* spawnerObject = Stretched("CoinSpawner", canvas);
  auto* pools = spawnerObject->AddComponent<Ossikern::PoolManager>();
  auto* spawner = spawnerObject->AddComponentWith<Ossikern::UIParticleSpawner>(
      [pools](Ossikern::UIParticleSpawner& s) { s.poolManager = pools; });
  MenuCharmsView* charms = BuildCharms(canvas, spawner);
  // The burst flies over everything but the tab bar.
  spawnerObject->GetTransform()->SetSiblingIndex(static_cast<int>(canvas->Children().size()) - 1);

  // 40 wider than the 1080 canvas on either side and 30 below it, so the rounded corners at the
  // bottom fall off the screen. Its top is 300 above the screen's lower edge, the height the grids
  // and the START button are placed against.
  SceneObject* bar = Node("TabBar", canvas, {0.5f, 0}, {0.5f, 0}, {0, -30}, {1160, 330});
  AddPanel(bar, Palette::Hex(0x181B33), 40);
  // The offset of 126 undoes the bar's 30 below the screen and leaves 96 free under the tabs.
  // Their tops, at 276, end 24 below the bar's.
  SceneObject* row =
      Node("Tabs", bar->GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 30 + 96}, {1080 - 2 * kMargin, 180});
  row->AddComponentWith<Engine::HorizontalLayoutGroup>([](Engine::HorizontalLayoutGroup& g) {
    g.childControlWidth = true;
    g.childControlHeight = true;
    g.childForceExpandWidth = true;
    g.childForceExpandHeight = true;
    g.spacing = 12;
  });
  MenuTabButton* heroesTab = TabButton(row->GetTransform(), "Heroes", Art::MenuIcon::Heroes);
  MenuTabButton* adventureTab = TabButton(row->GetTransform(), "Adventure", Art::MenuIcon::Adventure);
  MenuTabButton* charmsTab = TabButton(row->GetTransform(), "Charms", Art::MenuIcon::Charms);

  auto* menu = canvasObject->AddComponent<MainMenu>();
  // A view entry lists its tab and the objects that are shown with it. The hero stages have to be
  // named beside their views, since they stand in the world and the canvas hierarchy does not
  // reach them; Charms has no stage.
  menu->SetParts({.tabButtons = {heroesTab, adventureTab, charmsTab},
                  .viewInfos = {{"Heroes", {heroesTab}, {heroes->Object(), heroesHero}},
                                {"Adventure", {adventureTab}, {adventure->Object(), adventureHero}},
                                {"Charms", {charmsTab}, {charms->Object()}}},
                  .coinsText = balances.coins,
                  .gemsText = balances.gems});
  // Views and stages all start hidden, so what is visible is left to MainMenu. This comes before
  // the canvas is switched on, otherwise the three views would be live on top of one another for a
  // moment.
  for (SceneObject* view :
       {adventure->Object(), heroes->Object(), charms->Object(), adventureHero, heroesHero})
    view->SetActive(false);
  canvasObject->SetActive(true);
}

}  // namespace Quorvel::Tamberlo::Content
