/*
 * Builds one line of key=value words in _line at each late update and appends it to the file that
 * Open opened. The frame, time, scene and lock keys come first; then the active scene's name
 * decides whether AppendMenu or AppendLevel adds its own keys to the same line. Both leave out
 * groups of keys when the objects behind them are not found, so a reader must look values up by
 * key and not by position. The component is created only when the STATUS switch holds a path.
 */
#include "content/status/status_report.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/choice/slot_select_item_button.h"
#include "tamberlo/level/end/level_end_state.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/level/stages/level_chest_state.h"
#include "tamberlo/level/stages/level_rest_state.h"
#include "tamberlo/menu/main_menu.h"
#include "tamberlo/menu/menu_adventure_view.h"
#include "tamberlo/menu/menu_charms_view.h"
#include "tamberlo/menu/menu_hero_view.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo::Content {

namespace {

// A missing component counts as not shown, so callers can pass an unset reference's pointer; an
// active button under an inactive parent counts as hidden too.
bool Shown(const Engine::Component* c) {
  return c && c->Object()->ActiveInHierarchy();
}

// The helpers put the space in front of the key, so they rely on the line having begun with a word
// already.
void AppendFlag(std::string& line, std::string_view key, bool value) {
  fmt::format_to(std::back_inserter(line), " {}={}", key, value ? 1 : 0);
}

// Spaces become underscores, so every value is one word.
void AppendText(std::string& line, std::string_view key, std::string_view text) {
  // An empty text is written as "-", so the key still has a value: "Old Mill" gives
  // chapterName=Old_Mill, and no text gives chapterName=-.
  fmt::format_to(std::back_inserter(line), " {}=", key);
  for (char c : text) line.push_back(c == ' ' || c == '\n' ? '_' : c);
  if (text.empty()) line.push_back('-');
}

// A missing label reads the same as an empty one, "-".
void AppendText(std::string& line, std::string_view key, const Engine::Text* text) {
  AppendText(line, key, text ? std::string_view(text->text) : std::string_view());
}

// A null root, a missing child or a child without a text all end in null, which AppendText takes,
// so callers need no checks between the steps.
const Engine::Text* LabelUnder(const Engine::Component* root, std::string_view name) {
  Engine::Transform* t = root ? Ossikern::Utils::FindChildDeep(root->GetTransform(), name) : nullptr;
  return t ? t->Object()->GetComponentInChildren<Engine::Text>() : nullptr;
}

}  // namespace

void StatusReport::Open(const std::string& path) {
  // Append mode keeps what the file already holds, so the lines of several runs follow one
  // another.
  _file = std::fopen(path.c_str(), "a");
  if (!_file)
    Engine::Log::Error(fmt::format("The status file '{}' cannot be opened: {}", path, std::strerror(errno)));
  _line.reserve(512);
}

void StatusReport::OnDestroy() {
  // Clearing the pointer after closing makes a later OnLateUpdate return early instead of writing
  // to a closed file.
  if (_file) std::fclose(_file);
  _file = nullptr;
}

void StatusReport::OnLateUpdate() {
  // Without an open file the report costs nothing more per frame than this test.
  if (!_file) return;
  _line.clear();
  const Engine::Scene* scene = Engine::Scenes::Active();
  const GameManager* manager = GameManager::Instance();
  // The first key is written without a leading space; the ones after it bring their own.
  fmt::format_to(std::back_inserter(_line), "frame={} time={:.2f}", Engine::Time::FrameCount(),
                 Engine::Time::GameTime());
  AppendText(_line, "scene", scene ? std::string_view(scene->Name()) : std::string_view());
  AppendFlag(_line, "changing", manager && manager->IsChangingScene());
  AppendFlag(_line, "locked", GameData::UILocked());
  // In a scene of another name the line ends after the common keys.
  if (scene && scene->Name() == "Menu") AppendMenu();
  if (scene && scene->Name() == "Level") AppendLevel();
  _line.push_back('\n');
  std::fputs(_line.c_str(), _file);
  // Pushes the line out at once. Otherwise it would wait in the stream's buffer, and a program
  // following the file would see frames late or cut in half.
  std::fflush(_file);
}

void StatusReport::AppendMenu() {
  const MainMenu* menu = Engine::FindObjectOfType<MainMenu>();
  if (!menu) return;
  // Stays "-" when no view is up. The loop looks at the first object of each view and doesn't stop
  // at a match, so if two are active during a change the later one in the list wins.
  std::string_view tab = "-";
  for (const MainMenu::ViewInfo& info : menu->ViewInfos())
    if (!info.views.empty() && info.views[0] && info.views[0]->ActiveInHierarchy()) tab = info.name;
  AppendText(_line, "tab", tab);
  AppendText(_line, "coins", LabelUnder(menu, "Coins"));
  // Searched in two steps, as the amount's label is the "Value" below "Gems"; a plain search for
  // "Value" from the menu could find another one.
  const Engine::Transform* gems = Ossikern::Utils::FindChildDeep(menu->GetTransform(), "Gems");
  AppendText(_line, "gems",
             gems ? LabelUnder(gems->Object()->GetComponent<Engine::Transform>(), "Value") : nullptr);
  // The active hero and charm come from GameData, while the `hero` and `charm` keys further down
  // are the ones selected in their views, so the two can differ. Without an active one the key is
  // left out, not written as "-".
  if (const GameData::HeroPtr hero = GameData::ActiveHero()) AppendText(_line, "activeHero", hero->id);
  if (const GameData::CharmPtr charm = GameData::ActiveCharm()) AppendText(_line, "activeCharm", charm->id);
  // Each of the three views adds its keys only if it is found, so their absence means there is no
  // such view and not that its buttons are hidden.
  if (const auto* adventure = Engine::FindObjectOfType<MenuAdventureView>()) {
    AppendText(_line, "chapter", adventure->chapterNumberText.Get());
    AppendText(_line, "chapterName", adventure->chapterNameText.Get());
    AppendFlag(_line, "start", Shown(adventure->startButton.Get()));
  }
  if (const auto* heroes = Engine::FindObjectOfType<MenuHeroView>()) {
    AppendText(_line, "hero", heroes->Selected() ? std::string_view(heroes->Selected()->id) : "");
    AppendText(_line, "heroLevel", heroes->heroLvlText.Get());
    AppendFlag(_line, "buyHero", Shown(heroes->buyButton.Get()));
    AppendText(_line, "heroGems", heroes->gemsText.Get());
    AppendFlag(_line, "upgrade", Shown(heroes->upgradeButton.Get()));
    AppendText(_line, "upgradeCost", heroes->upgradeCoinsText.Get());
    AppendFlag(_line, "equipHero", Shown(heroes->equipButton.Get()));
  }
  if (const auto* charms = Engine::FindObjectOfType<MenuCharmsView>()) {
    AppendText(_line, "charm", charms->Selected() ? std::string_view(charms->Selected()->id) : "");
    AppendFlag(_line, "buyCharm", Shown(charms->buyButton.Get()));
    AppendText(_line, "charmCost", charms->coinsText.Get());
    AppendFlag(_line, "equipCharm", Shown(charms->equipButton.Get()));
  }
}

void StatusReport::AppendLevel() {
  // The cast gives null both when there is no current level and when it is of another kind; either
  // way the line gets no level keys.
  auto* level = dynamic_cast<LevelController*>(LevelControllerBase::Current());
  if (!level || !level->stateMachine) return;
  if (level->Asset()) AppendText(_line, "level", level->Asset()->name);
  const Engine::Component* current = level->stateMachine->currentState.AsComponent();
  // States are told apart by identity, not by type. The test for a current state comes first,
  // since otherwise an unset state reference would match a missing current state.
  const auto is = [current](const Engine::Ref<Ossikern::StateControllerBase>& state) {
    return current && current == state.Get();
  };
  // Kept for a state that is none of the five below, and for no state at all.
  std::string_view state = "other";
  if (is(level->encounterState)) state = "encounter";
  if (is(level->chestState)) state = "chest";
  if (is(level->restState)) state = "rest";
  if (is(level->levelCompletedState)) state = "won";
  if (is(level->levelFailedState)) state = "lost";
  AppendText(_line, "state", state);
  fmt::format_to(std::back_inserter(_line), " stage={} runCoins={}", level->CurrentStageIndex(),
                 level->Coins());
  // Health is rounded to whole numbers, so 0.4 of 20 reads as health=0/20; the `state` key tells
  // whether the level is lost.
  if (const CharacterController* hero = level->playerHero.Get())
    fmt::format_to(std::back_inserter(_line), " health={:.0f}/{:.0f}", hero->Health(), hero->MaxHealth());

  // The offers in their row's order, each named by its slot item.
  int offers = 0;
  // The number goes up only for buttons that are shown and have an asset, so hidden ones leave no
  // gap: with the middle one of three hidden the line has offer0, offer1 and offers=2. The total
  // is written even when it is 0.
  if (const SelectItemController* choice = level->SelectItemController(); Shown(choice))
    for (const auto& button : choice->buttons)
      if (Shown(button.Get()) && button->Asset())
        fmt::format_to(std::back_inserter(_line), " offer{}={}", offers++, button->Asset()->name);
  fmt::format_to(std::back_inserter(_line), " offers={}", offers);
  if (const VeskelController* board = level->veskel.Get()) {
    fmt::format_to(std::back_inserter(_line), " drops={} buyCost={}", board->NumDrops(),
                   board->BuyDropCost());
    AppendFlag(_line, "canDrop", board->PlayerCanDrop());
    AppendFlag(_line, "buyReady", board->BuyDropReady());
    // A board without a buy button reads as locked, so a reader never takes it for one that can be
    // pressed.
    AppendFlag(_line, "buyLocked", !board->buyDropButton || board->buyDropButton->IsLocked());
  }
  if (is(level->chestState)) {
    // The cast needs no null check: `is` has just found this state to be the current one, which is
    // not null.
    const auto* chest = static_cast<const LevelChestState*>(level->chestState.Get());
    AppendFlag(_line, "openChest", Shown(chest->openChestButton.Get()));
    AppendFlag(_line, "rewards", chest->rewardView && chest->rewardView->ReadyComplete());
  }
  if (is(level->restState)) {
    const auto* rest = static_cast<const LevelRestState*>(level->restState.Get());
    // Reads 1 only when both buttons are up, so a half-shown choice doesn't count.
    AppendFlag(_line, "restChoice", Shown(rest->button1.Get()) && Shown(rest->button2.Get()));
  }
  if (is(level->levelCompletedState) || is(level->levelFailedState)) {
    // Both end states share this block, so both must derive from LevelEndState for the static cast
    // to hold.
    const auto* end = static_cast<const LevelEndState*>(current);
    // The button alone is not enough: the key stays 0 until the totals are saved, so a player that
    // waits for it cannot leave the level before then.
    AppendFlag(_line, "continue", end->TotalsSaved() && Shown(end->continueButton.Get()));
    AppendText(_line, "endCoins", end->coinsText.Get());
    AppendText(_line, "endGems", end->gemsText.Get());
  }
}

void AddStatusReportIfAsked() {
  // Without a path no object is made at all. Otherwise the file is opened right after the
  // component is added, so its later updates find it ready.
  const std::string path = Engine::App::Switch("STATUS");
  if (path.empty()) return;
  Engine::SceneObject::Create("StatusReport")->AddComponent<StatusReport>()->Open(path);
}

}  // namespace Quorvel::Tamberlo::Content
