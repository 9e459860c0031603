/*
 * Runs the item choice from opening to close and holds the drag helpers it shares with the stage
 * state. Enabling the object draws an offer, rebuilds the cards and slides the frame in; a drag
 * event then makes a copy of the card's item, which the update hangs above the pointer while
 * noting the slot it is over. A release either places the asset or drops the copy. Closing means
 * deactivating the object: the disable step raises OnComplete, sets the level clock going and
 * stops the routine.
 */
#include "tamberlo/level/choice/select_item_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/assets/sound_entry.h"
#include "tamberlo/level/level_controller_base.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

namespace {

// Where the slide starts; it ends at {0, 0}, so the frame rises by 700 units.
constexpr Engine::Vector2 kFrameHidden{0, -700};
constexpr float kSlideSeconds = 0.5f;
constexpr float kButtonTweenSeconds = 0.2f;
constexpr float kDraggedScale = 1.5f;
constexpr float kScreenDepth = 10;  // in front of the camera, where the board stands

// The slot whose collider comes first at `point` on the layers, or none.
VeskelSlot* SlotAt(Engine::Vector2 point, int layerMask, std::span<Engine::Collider2D*> hits) {
  // Only the first hit is looked at: if its object has no VeskelSlot the result is null, and
  // HangFrom goes on to its string cast.
  if (Engine::Physics2D::OverlapPointNonAlloc(point, hits, layerMask) < 1 || !hits[0]) return nullptr;
  return hits[0]->Object()->GetComponent<VeskelSlot>();
}

void PlayDropSound() {
  if (const GameSettings* settings = GameSettings::Instance())
    PlaySoundEntry(settings->soundSettings.dropItemInSlot);
}

}  // namespace

namespace ItemChoice {

void RebuildButtons(std::vector<Engine::Ref<SlotSelectItemButton>>& buttons, Engine::RectTransform* container,
                    const std::vector<std::shared_ptr<const SlotItemAsset>>& offer, CopyReserve* copies) {
  // The list keeps its length, because that length is the count asked of the next draw. With 4
  // buttons and an offer of 3, entry 3 is hidden but stays in the list.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SlotSelectItemButton* old = buttons[i].Get();
    if (i >= offer.size()) {
      // A pool smaller than the row of cards: the spare cards show nothing.
      if (old) old->Object()->SetActive(false);
      continue;
    }
    // Out of the row at once, so the new cards are laid out without it in this frame.
    if (old) {
      old->Object()->SetActive(false);
      Engine::Destroy(old->Object());
    }
    // Cleared before the template is checked, so an asset without a card leaves an empty entry and
    // not a reference to the destroyed button.
    buttons[i] = nullptr;
    const SlotSelectItemButton* card = offer[i]->slotSelectItemButtonTemplate.Get();
    if (!card) continue;
    SlotSelectItemButton* copy =
        copies ? copies->Take(*card->Object(), container)->GetComponent<SlotSelectItemButton>()
               : Engine::Instantiate(*card, container);
    if (!copy) continue;
    copy->Object()->SetActive(true);
    buttons[i] = copy;
    copy->SetAsset(offer[i]);
  }
}

// Tries the raised point first, then the way up to it. With the finger at (1, -4) the raised point
// is (1, -2); if no slot is there but the cast meets one centred at y -3.2, the item hangs at (1,
// -3.2), keeping the finger's x.
Hang HangFrom(Engine::Vector2 finger, int layerMask, std::span<Engine::Collider2D*> hits,
              std::span<Engine::RaycastHit2D> stringHits) {
  const Engine::Vector2 raised{finger.x, finger.y + SelectItemController::kHangHeight};
  if (VeskelSlot* slot = SlotAt(raised, layerMask, hits)) return {raised, slot};
  // The string from the finger up to the item: the ramp and walls under the slots are passed by.
  const int n = Engine::Physics2D::CircleCastNonAlloc(finger, 0, {0, 1}, stringHits,
                                                      SelectItemController::kHangHeight, layerMask);
  for (int i = 0; i < n; ++i) {
    const Engine::Collider2D* collider = stringHits[i].collider.Get();
    VeskelSlot* slot = collider ? collider->Object()->GetComponent<VeskelSlot>() : nullptr;
    if (slot) return {{finger.x, slot->GetTransform()->Position().y}, slot};
  }
  return {raised, nullptr};
}

VeskelSlotItem* DragCopy(const SlotSelectItemButton& button, CopyReserve* copies) {
  const std::shared_ptr<const SlotItemAsset>& asset = button.Asset();
  const VeskelSlotItem* itemTemplate = asset ? asset->slotItemTemplate.Get() : nullptr;
  // A null result is passed on: TakeUp then stores an empty slotItem, and the update has nothing
  // to hang or place.
  if (!itemTemplate) return nullptr;
  VeskelSlotItem* copy = copies
                             ? copies->Take(*itemTemplate->Object(), nullptr)->GetComponent<VeskelSlotItem>()
                             : Engine::Instantiate(*itemTemplate);
  if (!copy) return nullptr;
  copy->Object()->SetActive(true);
  copy->SetAsset(asset);
  copy->GetTransform()->SetLocalScale({kDraggedScale, kDraggedScale, kDraggedScale});
  return copy;
}

void TakeUp(SlotSelectItemButton& button, Engine::Ref<SlotSelectItemButton>& selected,
            Engine::Ref<VeskelSlotItem>& slotItem, CopyReserve* copies) {
  // A drag can begin while an earlier copy still exists; without this the old copy would stay
  // behind with no reference to it.
  if (VeskelSlotItem* item = slotItem.Get()) Engine::Destroy(item->Object());
  selected = &button;
  slotItem = DragCopy(button, copies);
}

VeskelSlot* HangAtFinger(VeskelSlotItem& item, const Engine::Camera& camera, float depth, int layerMask,
                         std::span<Engine::Collider2D*> hits, std::span<Engine::RaycastHit2D> stringHits) {
  const Engine::Vector2 pointer = Engine::Input::PointerPosition();
  const Engine::Vector3 w = camera.ScreenToWorldPoint({pointer.x, pointer.y, depth});
  const Hang hang = HangFrom({w.x, w.y}, layerMask, hits, stringHits);
  // The depth serves only the screen-to-world step; the item itself is put at z 0.
  item.GetTransform()->SetPosition({hang.at.x, hang.at.y, 0});
  return hang.slot;
}

void SetLevelTimeScale(float scale) {
  // The choice also closes while the level scene is unloaded, after its host may be gone.
  LevelControllerBase* host = LevelControllerBase::Current();
  if (host && host->TimeController()) host->SetTimeScale(scale);
}

}  // namespace ItemChoice

// Later choices override earlier ones: the global list, the level's own list in its place, then
// the current encounter's. An encounter list of 2 items is passed over even with its override set,
// while one of 3 wins. The result points into the list itself, not a copy, and is null when no
// source applies.
const std::vector<std::shared_ptr<const SlotItemAsset>>* SelectItemController::Pool() {
  const LevelControllerBase* host = LevelControllerBase::Current();
  const LevelSettings* level = host ? host->LevelSettings() : nullptr;
  const GameSettings* settings = GameSettings::Instance();
  const std::vector<std::shared_ptr<const SlotItemAsset>>* pool = nullptr;
  if (level && level->overrideSlotItems)
    pool = &level->slotItems;
  else if (settings)
    pool = &settings->allSlotItems;
  const LevelSettings::StageSettings* stage = host ? host->StageSettings() : nullptr;
  if (stage && stage->stageType == LevelSettings::StageTypes::Encounter &&
      stage->encounter.overrideSlotItems && stage->encounter.slotItems.size() >= 3)
    pool = &stage->encounter.slotItems;
  return pool;
}

// Gives each pool entry a random key and sorts by it, leaving the pool untouched. Items A, B, C
// with keys 412, 87, 412 sort to B, A, C, and a count of 2 offers B and A. An entry is offered at
// most once, so an item repeats only if the pool lists it twice.
std::vector<std::shared_ptr<const SlotItemAsset>> SelectItemController::DrawOffer(
    const std::vector<std::shared_ptr<const SlotItemAsset>>& pool, int count) {
  std::vector<std::pair<int, std::shared_ptr<const SlotItemAsset>>> keyed;
  keyed.reserve(pool.size());
  for (const auto& item : pool) keyed.emplace_back(Engine::Random::Range(0, 1000), item);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<const SlotItemAsset>> offer;
  // The clamp to 0 comes before the cast: a count of -1 cast directly would become a huge size and
  // let the whole pool through.
  const std::size_t n = std::min(keyed.size(), static_cast<std::size_t>(std::max(count, 0)));
  offer.reserve(n);
  for (std::size_t i = 0; i < n; ++i) offer.push_back(std::move(keyed[i].second));
  return offer;
}

void SelectItemController::OnEnable() {
  Ossikern::UiElement::BeginDrag += {this, &SelectItemController::OnUiDrag};
  ItemChoice::SetLevelTimeScale(0);
  mainCamera = Engine::Camera::Main();
  _ready = false;
  // Counts the opening as a drag, so the hint waits its full delay from here.
  _lastDragTime = Engine::Time::GameTime();
  std::vector<std::shared_ptr<const SlotItemAsset>> offer;
  if (const auto* pool = Pool()) offer = DrawOffer(*pool, static_cast<int>(buttons.size()));
  if (offer.empty()) {
    Engine::Log::Warning("No slot item to offer: the item choice is skipped");
    // Closes the same way Place does, so listeners of OnComplete hear of a skipped choice too. The
    // return keeps the cards and the slide from being started on the closed object.
    Object()->SetActive(false);
    return;
  }
  ItemChoice::RebuildButtons(buttons, buttonsContainer.Get(), offer, &copies);
  Engine::StartRoutine(StartRoutine(), Object());
}

void SelectItemController::OnDisable() {
  // Listeners run before the clock is set going below, so they still find the level time scale as
  // the choice left it.
  OnComplete.Invoke();
  Ossikern::UiElement::BeginDrag -= {this, &SelectItemController::OnUiDrag};
  ItemChoice::SetLevelTimeScale(1);
  if (Engine::SceneObject* v = view.Get()) v->SetActive(false);
  Engine::StopRoutines(Object());
}

Engine::Routine SelectItemController::StartRoutine() {
  Engine::RectTransform* frameRect = frame ? frame->LayoutRect() : nullptr;
  // Moved out before the view is shown, or the frame could be seen at its old place before the
  // slide begins.
  if (frameRect) frameRect->anchoredPosition = kFrameHidden;
  if (Engine::SceneObject* v = view.Get()) v->SetActive(true);
  Engine::Sequence slide = Engine::Tweens::NewSequence();
  if (frameRect)
    slide.Append(
        Engine::Tweens::MoveAnchored(frameRect, {0, 0}, kSlideSeconds).SetEase(Engine::Ease::InOutCubic));
  // The finished sequence has to stay alive for the wait below to read IsComplete; in return it
  // must be killed by hand.
  slide.SetAutoKill(false);
  // A choice made or closed mid-slide stops the routine: the kept slide goes with its frame.
  struct KillOnExit {
    Engine::Sequence sequence;
    ~KillOnExit() { sequence.Kill(); }
  } kill{slide};
  // The first test ends the wait if something else kills the sequence, which would then never
  // report completion.
  Engine::WaitUntil slid{[slide] { return !slide.IsActive() || slide.IsComplete(); }};
  co_await slid;
  _ready = true;
}

void SelectItemController::OnUpdate() {
  const float now = Engine::Time::GameTime();
  if (!GameData::DidShowPlaceItemTutorial()) {
    // The comparison is strict: after a last drag at 10 s the hint is still hidden at 12 s and
    // shows just after.
    if (Engine::SceneObject* hint = tutorialOverlay.Get()) hint->SetActive(now - _lastDragTime > kHintDelay);
  }
  if (Engine::Input::PointerHeld()) {
    VeskelSlotItem* item = slotItem.Get();
    // Leaves before the drag time is renewed, so pressing the screen without dragging an item does
    // not put off the hint.
    if (!item) return;
    _lastDragTime = now;
    Engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    currentSlot = ItemChoice::HangAtFinger(*item, *camera, kScreenDepth, _layerMask, _hits, _stringHits);
  } else if (Engine::Input::PointerReleasedThisFrame()) {
    // The slot is the one found in the last held frame; the release does not look again.
    if (slotItem && currentSlot) {
      Place();
      return;
    }
    if (slotItem) currentSlot = nullptr;
    Reset();
  }
}

void SelectItemController::OnUiDrag(Ossikern::UiElement* source) {
  // BeginDrag is shared by all UI elements, so drags of anything but an offer card are dropped
  // here.
  auto* button = dynamic_cast<SlotSelectItemButton*>(source);
  if (!button) return;
  ItemChoice::TakeUp(*button, selected, slotItem, &copies);
  Engine::Tweens::Scale(button->GetTransform(), 1.1f, kButtonTweenSeconds).SetEase(Engine::Ease::OutBounce);
  if (Engine::SceneObject* hint = tutorialOverlay.Get()) hint->SetActive(false);
  PlayDropSound();
}

void SelectItemController::Place() {
  GameData::SetDidShowPlaceItemTutorial(true);
  // Must come before the references are cleared. The slot receives the card's asset, and the
  // enlarged copy, made only for the drag, is destroyed next.
  if (VeskelSlot* slot = currentSlot.Get(); slot && selected) slot->AddItem(selected->Asset(), &copies);
  if (VeskelSlotItem* item = slotItem.Get()) Engine::Destroy(item->Object());
  slotItem = nullptr;
  currentSlot = nullptr;
  PlayDropSound();
  // Last, since deactivating starts the disable step and its OnComplete listeners, which should
  // find the drag already cleared.
  Object()->SetActive(false);
}

// Also runs on releases with no drag under way. The selected card is kept, so its scale is sent
// back to 1 each time, undoing the 1.1 given by OnUiDrag.
void SelectItemController::Reset() {
  if (SlotSelectItemButton* button = selected.Get())
    Engine::Tweens::Scale(button->GetTransform(), 1, kButtonTweenSeconds).SetEase(Engine::Ease::InOutCubic);
  currentSlot = nullptr;
  if (VeskelSlotItem* item = slotItem.Get()) {
    Engine::Destroy(item->Object());
    slotItem = nullptr;
  }
}

// Fills the reserve that the cards, the dragged copies and the slot's AddItem are handed, so it
// helps only openings that come after it.
void SelectItemController::PrepareCopies(Engine::SceneObject& cardOrItemTemplate, int count) {
  copies.Prepare(cardOrItemTemplate, count,
                 CopyReserve::Holder(copyHolder, *GetTransform(), "CopiesMadeAhead"));
}

}  // namespace Quorvel::Tamberlo
