/*
 * Builds the fighters, shots and tokens and checks that their art is drawn, uncut and wired to its
 * animation clips. PoseOf takes a snapshot of all parts below a root, which lets the tests compare
 * figures before and after a clip, while ForEachFigure repeats a check for each fighter kind. The
 * later tests look at single moments of the knight's clips and at the pixels of a rendered frame.
 * Each test creates its own harness before any scene object and steps it to make the animations
 * advance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/art/fighter_art.h"
#include "content/art/projectile_art.h"
#include "content/art/token_art.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/screen.h"
#include "harness/harness.h"

namespace Art = Quorvel::Tamberlo::Content::Art;
using Art::FighterKind;
using Engine::Vector3;

namespace {

// The order matters twice: kNames pairs with it by index, and the on-screen test treats index 3
// and above as monsters that face left.
constexpr FighterKind kKinds[] = {FighterKind::Knight, FighterKind::Archer, FighterKind::Mage,
                                  FighterKind::Goblin, FighterKind::Spitter};
constexpr const char* kNames[] = {"knight", "archer", "mage", "goblin", "spitter"};

// Counts the pixels of a sprite that show something.
int OpaquePixels(const Engine::Sprite& s) {
  int n = 0;
  // The top byte is the alpha, from 0 to 255; values up to 16 are left out so that a faint haze
  // does not count as drawing.
  for (std::uint32_t argb : s.texture->Argb()) n += (argb >> 24) > 16;
  return n;
}
// A drawing that reaches the picture's border was cut off.
bool ClearBorder(const Engine::Texture& t) {
  for (int x = 0; x < t.Width(); ++x)
    if (t.GetPixel(x, 0).a || t.GetPixel(x, t.Height() - 1).a) return false;
  for (int y = 0; y < t.Height(); ++y)
    if (t.GetPixel(0, y).a || t.GetPixel(t.Width() - 1, y).a) return false;
  return true;
}

// Everything the tests compare about one part. Equality is member by member, with no tolerance on
// the alpha.
struct Pose {
  Vector3 position, euler, scale;
  float alpha;
  bool operator==(const Pose&) const = default;
};
// Keys are paths relative to the given transform, in the form clip tracks use: a child A with a
// child B gives "A" and "A/B". The starting transform itself is not recorded. Siblings need
// different names, as two of the same name would share one key.
std::map<std::string, Pose> PoseOf(Engine::Transform& t, const std::string& path = "") {
  std::map<std::string, Pose> out;
  for (Engine::Transform* child : t.Children()) {
    const std::string p = path + child->Object()->Name();
    auto* r = child->Object()->GetComponent<Engine::SpriteRenderer>();
    // A part without a sprite renderer gets alpha 1, so it can differ only by its transform.
    out[p] = {child->LocalPosition(), child->LocalEulerAngles(), child->LocalScale(), r ? r->color.a : 1};
    out.merge(PoseOf(*child, p + "/"));
  }
  return out;
}

// Each kind's figure, built on a fresh root named after it.
template <class Check>
void ForEachFigure(Check check) {
  // Figures built earlier stay in the scene while later ones are checked. A failed ASSERT inside
  // the check leaves only that call, so the remaining kinds are still tested, and the trace names
  // the kind that failed.
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    SCOPED_TRACE(kNames[i]);
    Engine::SceneObject* root = Engine::SceneObject::Create(kNames[i]);
    check(root, Art::BuildFighter(*root, kKinds[i]));
  }
}

TEST(FighterArtTest, EveryKindBuildsADrawnFigureWithItsFourClips) {
  Testing::Harness h;
  ForEachFigure([&](Engine::SceneObject* root, const Art::FighterArt& art) {
    // Asserted rather than expected because the lines below dereference these parts.
    ASSERT_TRUE(art.animation && art.sortingGroup && art.hitFlash && art.figure && art.muzzle);
    EXPECT_EQ(art.animation->Object(), root);
    EXPECT_EQ(art.sortingGroup->Object(), root);
    EXPECT_TRUE(art.muzzle->IsChildOf(art.figure.Get()));
    EXPECT_GT(art.height, 1.1f);
    EXPECT_LT(art.height, 1.6f);

    const std::pair<const std::shared_ptr<Engine::AnimationClip>*, bool> clips[] = {
        {&art.idle, true}, {&art.walk, true}, {&art.attack, false}, {&art.death, false}};
    for (auto [clip, loops] : clips) {
      ASSERT_TRUE(*clip);
      EXPECT_EQ((*clip)->loop, loops) << (*clip)->name;
      EXPECT_GT((*clip)->length, 0);
      // Clips are played by name, so each must be registered with the animation under the name it
      // carries.
      EXPECT_NE(art.animation->State((*clip)->name), nullptr) << (*clip)->name;
      // The clips move only the figure's children, never the fighter's own size and facing.
      for (const auto& track : (*clip)->Tracks()) EXPECT_FALSE(track.path.empty()) << (*clip)->name;
    }
    std::vector<Engine::SpriteRenderer*> sprites;
    root->GetComponentsInChildren(sprites, true);
    EXPECT_GE(sprites.size(), 5u);
    for (Engine::SpriteRenderer* s : sprites) {
      ASSERT_TRUE(s->sprite) << s->Object()->Name();
      EXPECT_GT(OpaquePixels(*s->sprite), 50) << s->Object()->Name();
      EXPECT_TRUE(ClearBorder(*s->sprite->texture)) << s->Object()->Name();
    }
  });
}

// Each clip poses every property any other clip moves, so a clip never keeps what the last one left.
TEST(FighterArtTest, ClipsReachTheirPartsAndLeaveNoPoseBehind) {
  Testing::Harness h;
  ForEachFigure([&](Engine::SceneObject* root, const Art::FighterArt& art) {
    const std::map<std::string, Pose> parts = PoseOf(*root->GetTransform());
    // A track whose path matches no part would move nothing, so a renamed part shows up here.
    for (const auto* clip : {&art.idle, &art.walk, &art.attack, &art.death})
      for (const auto& track : (*clip)->Tracks())
        EXPECT_TRUE(parts.count(track.path)) << (*clip)->name << " names " << track.path;
    art.animation->Play("idle");
    h.Step();
    // Taken one step after Play, as is the pose compared in the loop, so both show idle at the
    // same moment of its clip.
    const std::map<std::string, Pose> rest = PoseOf(*root->GetTransform());
    for (const char* interrupted : {"attack", "walk", "death"}) {
      art.animation->Play(interrupted);
      h.Step(13);
      // The interrupted clip must really have moved something by now, or finding the rest pose
      // again would prove nothing.
      ASSERT_NE(PoseOf(*root->GetTransform()), rest) << interrupted;
      art.animation->Play("idle");
      h.Step();
      EXPECT_EQ(PoseOf(*root->GetTransform()), rest) << "after " << interrupted;
    }
  });
}

TEST(FighterArtTest, DeathEndsFadedOutAndTheAttackShowsTheReleaseAfterItsMark) {
  Testing::Harness h;
  Engine::SceneObject* knight = Engine::SceneObject::Create("knight");
  const Art::FighterArt art = Art::BuildFighter(*knight, FighterKind::Knight);
  Engine::AnimationState* death = art.animation->Play("death");
  // The extra tenth of a second carries the clip past its end, so the check sees the pose it
  // leaves and not one shortly before it.
  h.StepSeconds(art.death->length + 0.1f);
  EXPECT_FALSE(death->IsPlaying());
  std::vector<Engine::SpriteRenderer*> sprites;
  knight->GetComponentsInChildren(sprites, true);
  for (Engine::SpriteRenderer* s : sprites) EXPECT_EQ(s->color.a, 0) << s->Object()->Name();

  // The sword stays in hand up to the release mark and is gone in the frame that throws it.
  Engine::AnimationState* attack = art.animation->Play("attack");
  // With speed 0 a step applies the pose without moving the clip on, so each time set below is
  // shown exactly.
  attack->speed = 0;
  Engine::SpriteRenderer* sword = nullptr;
  for (Engine::SpriteRenderer* s : sprites)
    if (s->Object()->Name() == "Weapon") sword = s;
  ASSERT_TRUE(sword);
  // Times are fractions of the clip's length. At the release mark itself the sword must still be
  // fully visible, and by 0.75 it must be gone.
  for (auto [time, alpha] : {std::pair{0.5f, 1.0f}, {Art::kHeroReleaseTime, 1.0f}, {0.75f, 0.0f}}) {
    attack->SetNormalizedTime(time);
    h.Step();
    EXPECT_NEAR(sword->color.a, alpha, 0.01f) << time;
  }
}

TEST(FighterArtTest, FiguresShotsAndTokensDrawOnScreen) {
  Testing::Harness h;
  Engine::Renderer::OpenOffscreen(660, 200);
  Engine::SceneObject* cam = Engine::SceneObject::Create("camera");
  cam->GetTransform()->SetPosition({0, 0.8f, -10});
  cam->AddComponentWith<Engine::Camera>([](Engine::Camera& c) {
    // Half the view's height, so 2 units fill 200 pixels and one unit is 100 pixels. From y = 0.8
    // the camera sees -0.2 to 1.8, which leaves room for figures below the 1.6 height limit tested
    // above.
    c.orthographicSize = 1;
    c.backgroundColor = {0, 0, 1, 1};
    c.isMain = true;
  });
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    Engine::SceneObject* f = Engine::SceneObject::Create(kNames[i]);
    // Places the five figures at x = -2.6, -1.3, 0, 1.3 and 2.6, centred on the camera.
    f->GetTransform()->SetPosition({i * 1.3f - 2.6f, 0, 0});
    if (i >= 3) f->GetTransform()->SetLocalScale({-1, 1, 1});  // monsters face left
    Art::BuildFighter(*f, kKinds[i]);
  }
  h.Step();
  const std::string path = (std::filesystem::path(h.DataFolder()) / "fighters.png").string();
  auto frame = Engine::Renderer::RenderCamera(*cam->GetComponent<Engine::Camera>(), 660, 200);
  ASSERT_TRUE(frame && frame->SavePng(path));
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    // The left edge of a window 100 pixels wide around each figure, with x = 0 at pixel 330. The
    // first starts at 330 - 310 = 20 and the last at 330 + 210 = 540; they lie 130 pixels apart,
    // so none overlap and all fit into 660.
    const int x0 = static_cast<int>(330 + (i * 1.3f - 2.6f - 0.5f) * 100);
    int drawn = 0;
    // Counts what differs from the camera's pure blue background, which only works while the two
    // colours agree.
    for (int y = 0; y < 200; ++y)
      for (int x = x0; x < x0 + 100; ++x) drawn += frame->GetPixel(x, y) != Engine::Color32{0, 0, 255, 255};
    EXPECT_GT(drawn, 1500) << kNames[i];
  }
  // The checks that follow read the sprites' own textures and need no renderer.
  Engine::Renderer::Close();
  Engine::Screen::SetSize(1080, 1920);

  for (auto kind : {Art::ShotKind::Sword, Art::ShotKind::Arrow, Art::ShotKind::Bolt, Art::ShotKind::Glob,
                    Art::ShotKind::Ember}) {
    Engine::SceneObject* shot = Engine::SceneObject::Create("shot");
    auto sprite = Art::BuildShot(*shot, kind);
    ASSERT_TRUE(sprite && sprite->sprite);
    // The sprite sits on a child, which leaves the shot's own transform free of the drawing's
    // offsets.
    EXPECT_EQ(sprite->Object()->GetTransform()->Parent(), shot->GetTransform());
    EXPECT_GT(OpaquePixels(*sprite->sprite), 100);
    EXPECT_TRUE(ClearBorder(*sprite->sprite->texture)) << static_cast<int>(kind);
    // Shots point along +x: longer than tall.
    EXPECT_GT(sprite->sprite->rect.width, sprite->sprite->rect.height);
  }
  for (auto kind :
       {Art::TokenKind::Freeze, Art::TokenKind::Vampire, Art::TokenKind::Armor, Art::TokenKind::Item}) {
    Engine::SceneObject* token = Engine::SceneObject::Create("token");
    auto sprite = Art::BuildToken(*token, kind);
    ASSERT_TRUE(sprite && sprite->sprite);
    EXPECT_GT(OpaquePixels(*sprite->sprite), 400);
    EXPECT_TRUE(ClearBorder(*sprite->sprite->texture)) << static_cast<int>(kind);
  }
}

}  // namespace
