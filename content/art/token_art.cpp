#include "content/art/token_art.h"

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

std::shared_ptr<Engine::Sprite> TokenSprite(TokenKind) {
  return CachedSprite("token_stub", [] {
    Picture p(64, 64);
    p.DrawOutlined(Shape::Circle({32, 32}, 24), Palette::kFreeze);
    return p.ToSprite();
  });
}

Engine::Ref<Engine::SpriteRenderer> BuildToken(Engine::SceneObject& root, TokenKind kind) {
  Engine::SceneObject* art = Engine::SceneObject::Create("Art", root.GetTransform());
  return art->AddComponentWith<Engine::SpriteRenderer>([kind](Engine::SpriteRenderer& s) {
    s.sprite = TokenSprite(kind);
    s.sortingOrder = kTokenSortingOrder;
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
