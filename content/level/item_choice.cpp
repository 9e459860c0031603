#include "content/level/item_choice.h"

#include "content/art/palette.h"
#include "content/level/item_choice_art.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "tamberlo/template_registry.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr int kNumOffers = 3;
constexpr float kOfferSpacing = 24;

Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Vector2 size, Vector2 at = {}) {
  SceneObject* o = SceneObject::Create<Engine::RectTransform>(name, parent);
  auto* rect = static_cast<Engine::RectTransform*>(o->GetTransform());
  rect->sizeDelta = size;
  rect->anchoredPosition = at;
  return rect;
}

Engine::RectTransform* Stretched(const char* name, Engine::Transform* parent) {
  Engine::RectTransform* rect = Rect(name, parent, {0, 0});
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  return rect;
}

Engine::Image* ImageOn(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite,
                       bool raycast = false) {
  return rect->Object()->AddComponentWith<Engine::Image>([&](Engine::Image& image) {
    image.sprite = std::move(sprite);
    image.raycastTarget = raycast;
  });
}

Engine::Text* Label(Engine::RectTransform* rect, int size, bool bold, Engine::Color color,
                    bool wrap = false) {
  return rect->Object()->AddComponentWith<Engine::Text>([&](Engine::Text& t) {
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = Engine::TextAnchor::MiddleCenter;
    t.wrap = wrap;
    t.raycastTarget = false;
  });
}

// The offer card: the item's icon in its well, its name, what it does and, for a buff, how long it lasts.
void BuildOfferCard(SceneObject& root) {
  auto* card = static_cast<Engine::RectTransform*>(root.GetTransform());
  card->sizeDelta = Art::kOfferCardSize;
  ImageOn(card, Art::OfferCardSprite(), true);
  Engine::RectTransform* well = Rect("IconWell", card, Art::kIconWellSize, {0, 112});
  ImageOn(well, Art::IconWellSprite());
  Engine::Image* icon = ImageOn(Rect("Icon", well, {120, 120}), nullptr);
  icon->preserveAspect = true;
  Engine::Text* label = Label(Rect("Label", card, {276, 56}, {0, -8}), 36, true, Engine::Color::White());
  Engine::Text* description = Label(Rect("Description", card, {256, 110}, {0, -92}), 27, false,
                                    Art::Palette::Lighter(Art::Palette::kPanelRim, 0.7f), true);
  Engine::RectTransform* duration = Rect("Duration", card, Art::kDurationPillSize, {0, -184});
  ImageOn(duration, Art::DurationPillSprite());
  Engine::Text* durationText =
      Label(Rect("Seconds", duration, {110, 50}, {24, 0}), 30, true, Art::Palette::kFreeze);
  root.AddComponentWith<SlotSelectItemButton>([&](SlotSelectItemButton& button) {
    button.SetViews(duration, label, description, durationText, icon);
  });
}

}  // namespace

void RegisterItemChoiceTemplates() {
  TemplateRegistry::RegisterWidget("slot_select_button", BuildOfferCard);
}

SelectItemController* BuildItemChoice(Engine::RectTransform& canvas, int slotLayerMask) {
  Engine::RectTransform* root = Stretched("ItemChoice", &canvas);
  Engine::RectTransform* view = Stretched("View", root);
  view->Object()->SetActive(false);

  // Near the top of the battle, above the zoomed-in board, so a card is dragged down onto a slot.
  Engine::RectTransform* frame = Rect("Frame", view, Art::kChoiceFrameSize);
  frame->anchorMin = frame->anchorMax = {0.5f, 0.965f};
  frame->pivot = {0.5f, 1};
  for (int half : {0, 1}) {
    const float w = Art::kChoiceFrameSize.x / 2;
    ImageOn(Rect(half == 0 ? "Left" : "Right", frame, {w, Art::kChoiceFrameSize.y},
                 {half == 0 ? -w / 2 : w / 2, 0}),
            Art::ChoiceFrameSprite(half));
  }
  auto* frameElement = frame->Object()->AddComponent<Ossikern::UiElement>();
  Engine::Text* title = Label(Rect("Title", frame, {560, 70}, {0, 250}), 44, true, Art::Palette::kOutline);
  title->text = "Choose an item";

  Engine::RectTransform* offers = Rect("Offers", frame, {980, Art::kOfferCardSize.y}, {0, -40});
  offers->Object()->AddComponentWith<Engine::HorizontalLayoutGroup>([](Engine::HorizontalLayoutGroup& g) {
    g.spacing = kOfferSpacing;
    g.childAlignment = Engine::TextAnchor::MiddleCenter;
    g.childForceExpandWidth = false;
    g.childForceExpandHeight = false;
  });

  // The hint between the cards and the board: an arrow down and what to do.
  Engine::RectTransform* hint = Rect("Hint", view, {900, Art::kHintArrowSize.y}, {0, 150});
  ImageOn(Rect("Arrow", hint, Art::kHintArrowSize, {-300, 0}), Art::HintArrowSprite());
  Engine::Text* hintText = Label(Rect("Text", hint, {600, 90}, {90, 0}), 40, true, Engine::Color::White());
  hintText->text = "Drag an item onto a slot";
  hint->Object()->SetActive(false);

  // Closed until an encounter opens it: its enable step is the opening.
  root->Object()->SetActive(false);
  auto* choice = root->Object()->AddComponentWith<SelectItemController>([&](SelectItemController& c) {
    c.view = view->Object();
    c.buttonsContainer = offers;
    c.buttons.resize(kNumOffers);
    c.SetFrame(frameElement);
    c.SetTutorialOverlay(hint->Object());
    c.SetLayerMask(slotLayerMask);
  });
  return choice;
}

}  // namespace Quorvel::Tamberlo::Content
