#include "content/art/token_art.h"
#include "content/board/board_builder.h"
#include "content/fighters/fighter_templates.h"
#include "engine/physics/physics.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/tokens/armor_item_controller.h"
#include "tamberlo/board/tokens/freeze_item_controller.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/board/tokens/vampire_item_controller.h"

namespace Quorvel::Tamberlo::Content {

namespace {

// Effect tokens fly by tween alone: a look and the token, no body.
template <class TToken>
void RegisterEffectToken(const char* id, Art::TokenKind kind) {
  TemplateRegistry::Register(id, [kind](Engine::SceneObject& root) {
    Art::BuildToken(root, kind);
    root.AddComponent<TToken>();
  });
}

}  // namespace

void RegisterTokenTemplates() {
  RegisterEffectToken<FreezeItemController>("token_freeze", Art::TokenKind::Freeze);
  RegisterEffectToken<VampireItemController>("token_vampire", Art::TokenKind::Vampire);
  RegisterEffectToken<ArmorItemController>("token_armor", Art::TokenKind::Armor);
  // The item token rolls through the lower board under physics, showing the icon of its item.
  TemplateRegistry::Register("token_item", [](Engine::SceneObject& root) {
    root.SetLayer(BoardLayers::kTokens);
    Engine::SpriteRenderer* sprite = Art::BuildToken(root, Art::TokenKind::Item).Get();
    root.AddComponent<Engine::Rigidbody2D>();
    root.AddComponent<Engine::CircleCollider2D>()->SetRadius(0.25f);
    root.AddComponent<ItemController>()->SetParts({sprite});
  });
}

}  // namespace Quorvel::Tamberlo::Content
