#include "content/level/item_choice.h"

#include "content/art/palette.h"
#include "content/art/ui_parts.h"
#include "content/level/item_choice_art.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::SceneObject;

constexpr int kNumOffers = 3;
constexpr float kOfferSpacing = 18;
// Where the battle strip meets the board, as a fraction of the screen's height from its bottom.
constexpr float kBattleStripBottom = 0.6f;

// The offer card: the item's icon in its well, its name, what it does and, for a buff, how long it lasts.
void BuildOfferCard(SceneObject& root) {
  auto* card = static_cast<Engine::RectTransform*>(root.GetTransform());
  card->sizeDelta = Art::kOfferCardSize;
  Ui::Picture(card, Art::OfferCardSprite(), Engine::Color::White(), true);
  Engine::RectTransform* well = Ui::Rect("IconWell", card, Art::kIconWellSize, {0, 140});
  Ui::Picture(well, Art::IconWellSprite());
  Engine::Image* icon = Ui::Picture(Ui::Rect("Icon", well, {120, 120}), nullptr);
  icon->preserveAspect = true;
  Engine::Text* label = Ui::Label(Ui::Rect("Label", card, {272, 60}, {0, 18}), 40, Engine::Color::White(), 0);
  label->bestFit = true;  // long names shrink to keep clear of the card's rim
  label->minSize = 30;
  label->maxSize = 40;
  // Wrapped over up to four lines, readable on a phone; a long text shrinks a little rather than spill.
  Engine::Text* description = Ui::Label(Ui::Rect("Description", card, {276, 178}, {0, -96}), 36,
                                        Art::Palette::Lighter(Art::Palette::kPanelRim, 0.8f), 0);
  description->bold = false;
  description->wrap = true;
  description->bestFit = true;
  description->minSize = 30;
  description->maxSize = 36;
  Engine::RectTransform* duration =
      Ui::Rect("Duration", card, Art::kDurationPillSize, {0, Art::kCardFooterY - Art::kOfferCardSize.y / 2});
  Ui::Picture(duration, Art::DurationPillSprite());
  Engine::Text* durationText =
      Ui::Label(Ui::Rect("Seconds", duration, {110, 54}, {24, 0}), 38, Art::Palette::kFreeze, 0);
  root.AddComponentWith<SlotSelectItemButton>([&](SlotSelectItemButton& button) {
    button.SetParts({duration, label, description, durationText, icon});
  });
}

}  // namespace

void RegisterItemChoiceTemplates() {
  TemplateRegistry::RegisterWidget("slot_select_button", BuildOfferCard);
}

SelectItemController* BuildItemChoice(Engine::RectTransform& canvas, int slotLayerMask) {
  Engine::RectTransform* root = Ui::Fill("ItemChoice", &canvas);
  Engine::RectTransform* view = Ui::Fill("View", root);
  view->Object()->SetActive(false);

  // Time stands still: the battle strip and its HUD go dark behind the offers, the board stays lit.
  Engine::RectTransform* dim = Ui::Fill("Dim", view);
  dim->anchorMin = {0, kBattleStripBottom};
  Ui::Picture(dim, nullptr, Art::Palette::kOutline.WithAlpha(0.6f));

  // Near the top of the battle, above the zoomed-in board, so a card is dragged down onto a slot.
  Engine::RectTransform* frame =
      Ui::Rect("Frame", view, Art::kChoiceFrameSize, {}, {0.5f, 0.985f}, {0.5f, 1});
  for (int half : {0, 1}) {
    const float w = Art::kChoiceFrameSize.x / 2;
    Ui::Picture(Ui::Rect(half == 0 ? "Left" : "Right", frame, {w, Art::kChoiceFrameSize.y},
                         {half == 0 ? -w / 2 : w / 2, 0}),
                Art::ChoiceFrameSprite(half));
  }
  auto* frameElement = frame->Object()->AddComponent<Ossikern::UiElement>();
  Engine::Text* title = Ui::Label(Ui::Rect("Title", frame, {560, 70}, {0, Art::kChoiceFrameSize.y / 2 - 70}),
                                  44, Art::Palette::kOutline, 0);
  title->text = "Choose an item";

  Engine::RectTransform* offers = Ui::Rect("Offers", frame, {1000, Art::kOfferCardSize.y}, {0, -42});
  offers->Object()->AddComponentWith<Engine::HorizontalLayoutGroup>([](Engine::HorizontalLayoutGroup& g) {
    g.spacing = kOfferSpacing;
    g.childAlignment = Engine::TextAnchor::MiddleCenter;
    g.childForceExpandWidth = false;
    g.childForceExpandHeight = false;
  });

  // The hint between the cards and the board: an arrow down and what to do.
  Engine::RectTransform* hint = Ui::Rect("Hint", view, {900, Art::kHintArrowSize.y}, {0, 100});
  Ui::Picture(Ui::Rect("Arrow", hint, Art::kHintArrowSize, {-300, 0}), Art::HintArrowSprite());
  Engine::Text* hintText =
      Ui::Label(Ui::Rect("Text", hint, {600, 90}, {90, 0}), 40, Engine::Color::White(), 0);
  hintText->text = "Drag an item onto a slot";
  hint->Object()->SetActive(false);

  // Closed until an encounter opens it: its enable step is the opening.
  root->Object()->SetActive(false);
  auto* choice = root->Object()->AddComponentWith<SelectItemController>([&](SelectItemController& c) {
    c.view = view->Object();
    c.buttonsContainer = offers;
    c.buttons.resize(kNumOffers);
    c.SetParts({.frame = frameElement, .tutorialOverlay = hint->Object()});
    c.SetLayerMask(slotLayerMask);
  });
  return choice;
}

}  // namespace Quorvel::Tamberlo::Content
