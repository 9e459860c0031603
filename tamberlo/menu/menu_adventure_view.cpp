/*
 * Fills the tab at each enable and listens to the Start button only while the tab is enabled. The
 * hero model is refreshed first and does not depend on a level; the chapter texts and the preview
 * follow only when the game manager names a next level. A press goes straight on to the manager.
 */
#include "tamberlo/menu/menu_adventure_view.h"

#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/menu_helpers.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

void MenuAdventureView::OnEnable() {
  if (Ossikern::UiElement* start = startButton.Get())
    start->onPress += {this, &MenuAdventureView::StartPressed};
  ReplaceHeroCopy(hero, GameData::ActiveHero(), heroContainer.Get());

  GameManager* manager = GameManager::Instance();
  const std::shared_ptr<const LevelAsset> level = manager ? manager->GetNextLevelAsset() : nullptr;
  // With no manager or no next level, the chapter texts and the preview keep what they last
  // showed.
  if (!level) return;
  if (Engine::Text* number = chapterNumberText.Get())
    number->text = "Chapter " + Engine::FormatNumber(
                                    Ossikern::Utils::FindIndex(GameSettings::Instance()->levels, level) + 1);
  if (Engine::Text* name = chapterNameText.Get()) name->text = level->levelName;
  if (preview) Engine::Destroy(preview->Object());
  preview = nullptr;
  if (const Engine::SceneObject* source = level->previewTemplate.Object()) {
    Engine::SceneObject* copy = Engine::Instantiate(*source, previewContainer.Get());
    copy->SetActive(true);
    preview = dynamic_cast<Engine::RectTransform*>(copy->GetTransform());
  }
}

void MenuAdventureView::OnDisable() {
  if (Ossikern::UiElement* start = startButton.Get())
    start->onPress -= {this, &MenuAdventureView::StartPressed};
}

void MenuAdventureView::StartPressed(Ossikern::UiElement*) {
  if (GameManager* manager = GameManager::Instance()) manager->LoadLevel();
}

}  // namespace Quorvel::Tamberlo
