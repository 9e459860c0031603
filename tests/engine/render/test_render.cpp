#include <SDL2/SDL.h>  // the reference: what SDL draws itself
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/render/hit_flash.h"
#include "engine/render/light2d.h"
#include "engine/ui/mask.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/render/texture.h"
#include "engine/core/transform.h"
#include "harness/harness.h"
#include "harness/scoped_env.h"

using namespace Engine;

namespace {

const Color32 kBlue{0, 0, 255, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kYellow{255, 255, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

// A 120 × 200 off-screen frame; the main camera shows 1.2 × 2 world units (100 pixels per unit) on blue,
// and an overlay canvas at scale 1 (canvas units are pixels).
struct RenderFixture : ::testing::Test {
  Testing::Harness h;
  Renderer* renderer = nullptr;
  Camera* cam = nullptr;
  Canvas* canvas = nullptr;
  std::shared_ptr<Sprite> square = Sprite::Create(Texture::Create(10, 10, Color::White()), 25);  // 0.4 units

  RenderFixture() {
    renderer = Renderer::OpenOffscreen(120, 200);
    SceneObject* camObject = SceneObject::Create("camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponentWith<Camera>([](Camera& c) {
      c.orthographicSize = 1;
      c.backgroundColor = {0, 0, 1, 1};
      c.isMain = true;
    });
    canvas = SceneObject::Create<RectTransform>("canvas")->AddComponent<Canvas>();
  }
  ~RenderFixture() override { Renderer::Close(); }

  SpriteRenderer* AddSprite(const char* name, Vector2 at, Color color, int order = 0,
                            Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetPosition({at.x, at.y, 0});
    return o->AddComponentWith<SpriteRenderer>([&](SpriteRenderer& s) {
      s.sprite = square;
      s.color = color;
      s.sortingOrder = order;
    });
  }
  template <class T = Image>
  T* AddUi(const char* name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create<RectTransform>(name, parent ? parent : canvas->GetTransform());
    auto* rt = static_cast<RectTransform*>(o->GetTransform());
    rt->sizeDelta = size;
    rt->SetPosition({center.x, center.y, 0});
    return o->AddComponent<T>();
  }
  // Screen pixels from the lower left.
  static Color32 At(const std::shared_ptr<Texture>& frame, int x, int y) {
    return frame->GetPixel(x, frame->Height() - 1 - y);
  }
};

}  // namespace

TEST_F(RenderFixture, RenderDrawsSpritesInSortingOrderThenTheUi) {
  AddSprite("red", {-0.2f, 0.4f}, Color(1, 0, 0), 0);  // pixels 20..60 across, 120..160 up
  AddSprite("green", {0, 0.4f}, Color(0, 1, 0), 1);    // pixels 40..80, over the red one
  AddUi("panel", {60, 40}, {40, 20})->color = Color(1, 1, 0);
  auto* label = AddUi<Text>("label", {60, 80}, {120, 40});
  label->text = "<b>HI</b><color=#00ff00>GO</color>";
  label->fontSize = 30;
  label->alignment = TextAnchor::MiddleCenter;
  h.Step();
  const auto frame = renderer->CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Width(), 120);
  EXPECT_EQ(At(frame, 5, 5), kBlue);
  EXPECT_EQ(At(frame, 30, 140), kRed);
  EXPECT_EQ(At(frame, 50, 140), kGreen);
  EXPECT_EQ(At(frame, 70, 140), kGreen);
  EXPECT_EQ(At(frame, 60, 40), kYellow);
  EXPECT_EQ(At(frame, 60, 25), kBlue);
  int white = 0, green = 0, whiteRight = 0;
  for (int y = 65; y < 95; ++y)
    for (int x = 0; x < 120; ++x) {
      const Color32 c = At(frame, x, y);
      white += c.r > 200 && c.g > 200;
      whiteRight += c.r > 200 && c.g > 200 && x > 60;
      green += c.g > 200 && c.r < 60;
    }
  EXPECT_GT(white, 40);  // "HI" on the left, "GO" in green on the right
  EXPECT_GT(green, 40);
  EXPECT_EQ(whiteRight, 0);
  EXPECT_LT(white + green, 120 * 30 / 2);

  // A sorting group draws its subtree as one unit, whatever the orders inside.
  SceneObject* fighter = SceneObject::Create("fighter");
  fighter->AddComponentWith<SortingGroup>([](SortingGroup& g) { g.sortingOrder = 5; });
  AddSprite("body", {-0.2f, 0.4f}, Color(1, 1, 1), -100, fighter->GetTransform());
  EXPECT_EQ(At(renderer->CaptureFrame(), 50, 140), kWhite);
}

TEST_F(RenderFixture, RenderLightTintsTheWorldAndHitFlashWhitensForAMoment) {
  SpriteRenderer* sprite = AddSprite("red", {0, 0.4f}, Color(1, 0, 0));
  auto* flash = sprite->Object()->AddComponent<HitFlash>();
  AddUi("panel", {60, 40}, {40, 20})->color = Color(1, 1, 0);
  auto* light = SceneObject::Create("light")->AddComponentWith<Light2D>([](Light2D& l) {
    l.color = {0.5f, 0.5f, 0.5f};
  });
  h.Step();
  auto frame = renderer->CaptureFrame();
  EXPECT_EQ(At(frame, 60, 140), (Color32{128, 0, 0, 255}));
  EXPECT_EQ(At(frame, 60, 40), kYellow);  // the UI is not lit
  light->Object()->SetActive(false);
  flash->Flash();
  EXPECT_EQ(At(renderer->CaptureFrame(), 60, 140), kWhite);
  h.StepSeconds(0.12f);
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_EQ(At(renderer->CaptureFrame(), 60, 140), kRed);
}

TEST_F(RenderFixture, RenderFilledImagesMasksAndGroupAlpha) {
  Image* bar = AddUi("bar", {60, 100}, {100, 20});
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);  // pixels 10..60
  Image* ring = AddUi("ring", {60, 160}, {40, 40});
  ring->type = Image::Type::Filled;
  ring->SetFillAmount(0.25f);  // radial from the bottom, clockwise: the lower-left quarter
  Image* window = AddUi("window", {60, 40}, {40, 40});
  window->color = Color(0, 1, 0);
  window->Object()->AddComponent<RectMask>();
  AddUi("content", {60, 40}, {100, 20}, window->GetTransform())->color = Color(1, 0, 0);
  h.Step();
  auto frame = renderer->CaptureFrame();
  EXPECT_EQ(At(frame, 20, 100), kWhite);
  EXPECT_EQ(At(frame, 55, 100), kWhite);
  EXPECT_EQ(At(frame, 70, 100), kBlue);
  EXPECT_EQ(At(frame, 50, 150), kWhite);
  EXPECT_EQ(At(frame, 70, 150), kBlue);
  EXPECT_EQ(At(frame, 50, 170), kBlue);
  EXPECT_EQ(At(frame, 60, 40), kRed);
  EXPECT_EQ(At(frame, 60, 55), kGreen);
  EXPECT_EQ(At(frame, 30, 40), kBlue);  // clipped by the window
  window->Object()->AddComponentWith<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  const Color32 faded = At(renderer->CaptureFrame(), 60, 55);
  EXPECT_NEAR(faded.g, 128, 2);
  EXPECT_NEAR(faded.b, 128, 2);
}

TEST_F(RenderFixture, RenderLabelsShowingTheSameTextShareNothingThatChangesWithOne) {
  Text* labels[2];
  for (int i = 0; i < 2; ++i) {
    labels[i] = AddUi<Text>("label", {60, 60.0f + 80 * i}, {120, 40});
    labels[i]->text = "HIHI";
    labels[i]->fontSize = 30;
  }
  // White pixels in each label's band of the frame.
  auto inked = [&] {
    h.Step();
    const auto frame = renderer->CaptureFrame();
    std::array<int, 2> n{};
    for (int i = 0; i < 2; ++i)
      for (int y = 45 + 80 * i; y < 75 + 80 * i; ++y)
        for (int x = 0; x < 120; ++x) n[i] += At(frame, x, y).r > 200;
    return n;
  };
  const auto same = inked();
  EXPECT_GT(same[0], 40);
  EXPECT_EQ(same[0], same[1]);
  labels[0]->text = "HI";
  const auto changed = inked();
  EXPECT_LT(changed[0], same[0] * 3 / 4);
  EXPECT_EQ(changed[1], same[1]);
  EXPECT_NEAR(labels[1]->PreferredWidth(), 2 * labels[0]->PreferredWidth(), 1);
  Destroy(labels[1]->Object());
  labels[0]->text = "HIHI";
  EXPECT_EQ(inked()[0], same[0]);
}

TEST_F(RenderFixture, RenderMaskedImagesShowTheTexelUnderAStripNarrowerThanOne) {
  // Both images run from x 20 to 100, masked to x 80..100: a strip of their right fifth.
  auto redGreen = Texture::Create(2, 1, Color(1, 0, 0));
  redGreen->SetPixel(1, 0, kGreen);
  struct Case {
    const char* name;
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of the image's colour
    Color32 shown;
  } cases[] = {
      {"plain panel", nullptr, kYellow},
      {"two texels stretched", Sprite::Create(redGreen), kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* window = AddUi("window", {90, 100}, {20, 40});
    window->color = Color(0, 0, 1);
    window->Object()->AddComponent<RectMask>();
    Image* content = AddUi("content", {60, 100}, {80, 20}, window->GetTransform());
    content->sprite = c.sprite;
    content->color = c.sprite ? Color::White() : Color(1, 1, 0);
    h.Step();
    const auto frame = renderer->CaptureFrame();
    EXPECT_EQ(At(frame, 90, 100), c.shown);
    EXPECT_EQ(At(frame, 70, 100), kBlue);  // outside the window
    Destroy(window->Object());
    h.Step();
  }
}

TEST_F(RenderFixture, RenderHugeSpritesStillDrawCleanly) {
  // A background stretched far past the frame: SDL's software rasterizer garbles such a quad (seen at this
  // frame size and stretch) unless it is cut to the frame first.
  renderer = Renderer::OpenOffscreen(540, 960);
  cam->orthographicSize = 5;
  cam->GetTransform()->SetPosition({0, 0, -10});
  auto strip = Sprite::Create(Texture::VerticalGradient(4, 256, Color(1, 0, 0), Color(1, 0, 0)), 25.6f);
  SceneObject* bg = SceneObject::Create("bg");
  bg->AddComponentWith<SpriteRenderer>([&](SpriteRenderer& s) { s.sprite = strip; });
  bg->GetTransform()->SetLocalScale({100, 2, 1});
  const auto frame = renderer->CaptureFrame();
  int wrong = 0;
  for (int y = 0; y < 960; y += 4)
    for (int x = 0; x < 540; x += 4) wrong += At(frame, x, y) != kRed;
  EXPECT_EQ(wrong, 0);
}

TEST_F(RenderFixture, RenderCopiesShareTheirTextures) {
  SpriteRenderer* original = AddSprite("red", {0, 0.4f}, Color(1, 0, 0));
  h.Step();
  SceneObject* copy = Instantiate(*original->Object());
  copy->GetTransform()->SetPosition({0, -0.4f, 0});
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, original->sprite);
  Destroy(original->Object());
  square.reset();
  h.Step();
  auto frame = renderer->CaptureFrame();
  EXPECT_EQ(At(frame, 60, 140), kBlue);
  EXPECT_EQ(At(frame, 60, 60), kRed);
}

// Software drawing keeps copies of pictures drawn the same way frame after frame (scaled, tinted, mirrored):
// once they take over, the frame looks as before, and a change to the texture shows at once.
TEST_F(RenderFixture, RenderPicturesDrawnFrameAfterFrameKeepTheirLookAndFollowTheirTexture) {
  auto texture = Texture::Create(10, 10);
  auto paint = [&](auto colorOfColumn) {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, colorOfColumn(x));
  };
  paint([](int x) { return Color32{static_cast<std::uint8_t>(x * 25), 0, 0, 255}; });
  square = Sprite::Create(texture, 10);  // 10 texels over 100 pixels
  SpriteRenderer* mirrored = AddSprite("mirrored", {0, 0.5f}, Color(1, 1, 1, 0.5f));  // 10..110, 100..200
  mirrored->flipX = true;
  AddSprite("opaque", {0, -0.5f}, Color::White());  // 10..110 across, 0..100 up
  h.Step();
  const auto first = renderer->CaptureFrame();
  std::shared_ptr<Texture> last;
  for (int i = 0; i < 20; ++i) last = renderer->CaptureFrame();
  for (int k = 0; k < 10; ++k) {
    const int x = 15 + 10 * k;  // the middle of the k-th texel shown from the left
    const Color32 before = At(first, x, 150), after = At(last, x, 150);
    EXPECT_NEAR(after.r, (9 - k) * 25 / 2, 2) << k;  // mirrored, at half alpha over blue
    EXPECT_NEAR(after.r, before.r, 2) << k;
    EXPECT_NEAR(after.b, before.b, 2) << k;
    EXPECT_EQ(At(last, x, 50), (Color32{static_cast<std::uint8_t>(k * 25), 0, 0, 255})) << k;
  }
  EXPECT_EQ(At(last, 5, 50), kBlue);  // the background beside the opaque one
  EXPECT_EQ(At(last, 115, 50), kBlue);

  paint([](int) { return kGreen; });
  const auto changed = renderer->CaptureFrame();
  EXPECT_EQ(At(changed, 60, 50), kGreen);
  EXPECT_NEAR(At(changed, 60, 150).g, 128, 2);
}

namespace {

// What SDL's own software renderer draws over `under`: a picture blended at `at` (the renderer's pixels,
// rows from the top), tinted and mirrored, or, without a picture, a rectangle filled with `tint`.
std::shared_ptr<Texture> SdlDraws(const Texture& under, const Texture* picture, SDL_FRect at, SDL_Color tint,
                                  SDL_RendererFlip flip = SDL_FLIP_NONE) {
  std::vector<std::uint32_t> pixels = under.Argb();
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), under.Width(), under.Height(), 32,
                                                          under.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
  if (picture) {
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       picture->Width(), picture->Height());
    SDL_UpdateTexture(t, nullptr, picture->Argb().data(), picture->Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_RenderCopyExF(sdl, t, nullptr, &at, 0, nullptr, flip);
    SDL_DestroyTexture(t);
  } else {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(sdl, &at);
  }
  SDL_RenderFlush(sdl);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(frame);
  auto drawn = std::make_shared<Texture>(under.Width(), under.Height());
  drawn->SetArgb(std::move(pixels));
  return drawn;
}

// The largest difference of one channel of one pixel.
int LargestDifference(const Texture& a, const Texture& b) {
  int most = 0;
  for (size_t i = 0; i < a.Argb().size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      most = std::max(most, std::abs(static_cast<int>((a.Argb()[i] >> shift) & 0xFF) -
                                     static_cast<int>((b.Argb()[i] >> shift) & 0xFF)));
  return most;
}

std::uint8_t Level(std::uint32_t v) {
  return static_cast<std::uint8_t>(v % 256);
}

// Colour and alpha over the whole range, wholly clear and wholly opaque texels among them.
std::shared_ptr<Texture> Varied(int width, int height, bool opaque) {
  auto t = Texture::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t k = static_cast<std::uint32_t>(x * 37 + y * 91);
      const std::uint8_t a = opaque || y == 0 ? 255 : y == 1 ? 0 : Level(k * 7);
      t->SetPixel(x, y, {Level(k), Level(k * 3 + 50), Level(255 - k), a});
    }
  return t;
}

}  // namespace

// Pictures drawn scaled, tinted, faded or mirrored with no kept copy (each step of a fade, each size of a
// pop) come out as SDL's own blit draws them, over a background of every colour.
TEST_F(RenderFixture, RenderFadingScaledTintedAndMirroredPicturesLookAsSdlDrawsThem) {
  auto gradient = Texture::Create(120, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 120; ++x) gradient->SetPixel(x, y, {Level(x * 2), Level(y), Level(x + y), 255});
  square = Sprite::Create(gradient, 100);
  AddSprite("background", {0, 0}, Color::White(), -1);
  for (int i = 0; i < 10; ++i) renderer->CaptureFrame();  // its kept copy made
  // 13 x 7 texels over 81.25 x 43.75 pixels: SDL's renderer cuts that to 81 x 43 from (19, 78).
  const SDL_FRect at{19.375f, 78.125f, 81.25f, 43.75f};
  struct Case {
    const char* name;
    bool opaque, flipX, flipY;
    std::array<std::uint8_t, 4> tint;
  };
  const Case cases[] = {
      {"scaled", false, false, false, {255, 255, 255, 255}},
      {"tinted and faded", false, false, false, {200, 90, 30, 140}},
      {"opaque, tinted", true, false, false, {120, 220, 255, 255}},
      {"opaque, faded", true, false, false, {255, 255, 255, 77}},
      {"mirrored, faded", false, true, false, {255, 255, 255, 180}},
      {"upside down, tinted", false, false, true, {90, 255, 160, 255}},
  };
  for (const Case& c : cases) {
    auto texture = Varied(13, 7, c.opaque);
    square = Sprite::Create(texture, 16);
    SpriteRenderer* sprite = AddSprite(c.name, {0, 0}, Color::White());
    sprite->flipX = c.flipX;
    sprite->flipY = c.flipY;
    sprite->Object()->SetActive(false);
    const auto under = renderer->CaptureFrame();
    sprite->Object()->SetActive(true);
    const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((c.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (c.flipY ? SDL_FLIP_VERTICAL : 0));
    // A fade: another alpha on each frame, so no copy is kept.
    for (int step = 0; step < 12; ++step) {
      const SDL_Color tint{c.tint[0], c.tint[1], c.tint[2], static_cast<std::uint8_t>(c.tint[3] - step * 5)};
      sprite->color = Color(tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f);
      const auto drawn = renderer->CaptureFrame();
      ASSERT_LE(LargestDifference(*drawn, *SdlDraws(*under, texture.get(), at, tint, flip)), 1)
          << c.name << ", step " << step;
    }
    sprite->Object()->SetActive(false);
  }
}

// A dim over the level (a view's backdrop) is blended as SDL's own fill would.
TEST_F(RenderFixture, RenderTranslucentFillsLookAsSdlFillsThem) {
  auto picture = Varied(12, 20, false);
  square = Sprite::Create(picture, 10);  // under the whole frame
  AddSprite("picture", {0, 0}, Color::White());
  Image* dim = AddUi("dim", {60, 100}, {90, 170});
  dim->color = Color(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 184 / 255.0f);
  dim->Object()->SetActive(false);
  const auto under = renderer->CaptureFrame();
  dim->Object()->SetActive(true);
  const auto drawn = renderer->CaptureFrame();
  EXPECT_LE(LargestDifference(*drawn, *SdlDraws(*under, nullptr, {15, 15, 90, 170}, {51, 102, 153, 184})), 1);
}

TEST_F(RenderFixture, RenderParticlesDrawInTheWorldAndOnACanvas) {
  auto setup = [](ParticleSystem& p) {
    p.emissionRate = 0;
    p.burstCount = 30;
    p.startSpeed = 0;
    p.radius = 0;
    p.startLifetime = 10;
  };
  SceneObject* world = SceneObject::Create("world sparks");
  world->GetTransform()->SetPosition({0, 0.5f, 0});
  world->AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
    setup(p);
    p.startSize = 0.2f;
    p.startColor = Color(1, 0, 0);
  });
  SceneObject* ui = SceneObject::Create<RectTransform>("ui sparks", canvas->GetTransform());
  ui->GetTransform()->SetPosition({60, 40, 0});
  ui->AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
    setup(p);
    p.startSize = 20;  // canvas units
    p.startColor = Color(0, 1, 0);
  });
  h.Step();
  auto frame = renderer->CaptureFrame();
  EXPECT_EQ(At(frame, 60, 150), kRed);
  EXPECT_EQ(At(frame, 60, 40), kGreen);
  EXPECT_EQ(At(frame, 60, 55), kBlue);
}

TEST_F(RenderFixture, RenderCameraIntoAPngOfAnySize) {
  AddSprite("red", {0, 0}, Color(1, 0, 0));
  AddUi("overlay", {60, 100}, {120, 200})->color = Color(1, 1, 0);  // overlays are not part of a camera shot
  SceneObject* camCanvas = SceneObject::Create<RectTransform>("camera canvas");
  camCanvas->AddComponentWith<Canvas>([this](Canvas& c) {
    c.renderMode = RenderMode::ScreenSpaceCamera;
    c.worldCamera = cam;
    c.planeDistance = 5;
  });
  camCanvas->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.referenceResolution = {120, 200}; });
  SceneObject* badge = SceneObject::Create<RectTransform>("badge", camCanvas->GetTransform());
  auto* badgeRect = static_cast<RectTransform*>(badge->GetTransform());
  badgeRect->anchorMin = badgeRect->anchorMax = {0, 0};
  badgeRect->pivot = {0, 0};
  badgeRect->sizeDelta = {20, 20};  // the lower-left corner, a sixth of the width
  badge->AddComponentWith<Image>([](Image& i) { i.color = Color(0, 1, 0); });
  h.Step();

  const std::string path = (std::filesystem::path(h.DataFolder()) / "shot.png").string();
  auto shot = Renderer::RenderCamera(*cam, 240, 400);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(shot->SavePng(path));
  auto read = Texture::Load(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Width(), 240);
  EXPECT_EQ(read->Height(), 400);
  EXPECT_EQ(At(read, 120, 200), kRed);
  EXPECT_EQ(At(read, 200, 380), kBlue);  // nothing of the overlay
  EXPECT_EQ(At(read, 35, 35), kGreen);   // the canvas scales with the picture: 40 pixels now
  EXPECT_EQ(At(read, 45, 45), kBlue);
  EXPECT_EQ(cam->PixelWidth(), 120);  // back on the screen

  const std::string framePath = (std::filesystem::path(h.DataFolder()) / "frame.png").string();
  ASSERT_TRUE(renderer->SaveFramePng(framePath));
  auto frame = Texture::Load(framePath);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Width(), 120);
  EXPECT_EQ(At(frame, 60, 100), kYellow);
  EXPECT_FALSE(renderer->SaveFramePng("/nonexistent-folder/x.png"));
}

namespace {

// SDL falls back to an invisible driver on its own when there is no display; the window must fail loudly
// instead of running unseen, and say how to get a display.
void ExpectNoWindow(const std::optional<std::string>& driver, const std::string& why) {
  Testing::Harness h;
  Testing::ScopedEnv env{{"DISPLAY", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"XDG_RUNTIME_DIR", std::nullopt},
                         {"SDL_VIDEODRIVER", driver}};
  EXPECT_EQ(Renderer::OpenWindow("Test"), nullptr);
  EXPECT_EQ(Renderer::Current(), nullptr);
  ASSERT_EQ(h.Log().Lines().size(), 1u);
  const std::string& line = h.Log().Lines()[0].text;
  EXPECT_EQ(h.Log().Lines()[0].level, LogLevel::Error);
  EXPECT_NE(line.find("The window 'Test' cannot open: " + why), std::string::npos) << line;
  EXPECT_NE(line.find("Run it under a virtual display: xvfb-run -a make play"), std::string::npos) << line;
}

}  // namespace

TEST(RendererWindow, DriversThatShowNothingAreRefusedEvenWhenNamed) {
  for (const std::string driver : {"offscreen", "dummy", "evdev"}) {
    SCOPED_TRACE(driver);
    ExpectNoWindow(driver, "SDL_VIDEODRIVER=" + driver + " shows no window");
  }
}

TEST(RendererWindow, WithoutADisplayItFailsInsteadOfFallingBackToOffscreen) {
  // A machine with a graphics card may open a console display instead.
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display may be available";
  ExpectNoWindow(std::nullopt, "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

// The software rasterizer misreads the texture of large triangles (other textures' pixels, and a crash at
// some sizes): upright quads are copied as rectangles, turned ones drawn in pieces.
TEST(LargeQuadTest, ScreenSizedImagesDrawTheirOwnPixelsOnly) {
  Testing::Harness h;
  Renderer::OpenOffscreen(1080, 1920);
  SceneObject* root = SceneObject::Create<RectTransform>("canvas");
  root->AddComponent<Canvas>();
  auto* image = SceneObject::Create<RectTransform>("image", root->GetTransform())->AddComponent<Image>();
  auto* rect = image->GetRectTransform();
  const struct {
    Vector2Int texture;
    Vector2 drawn;
    float degrees;  // a quarter turn is drawn as triangles, an upright quad as a copied rectangle
  } rows[] = {{{900, 900}, {900, 900}, 0}, {{900, 900}, {900, 900}, 90},  {{984, 760}, {760, 984}, 90},
              {{984, 760}, {984, 760}, 0}, {{270, 480}, {1080, 1920}, 0}, {{480, 270}, {1080, 1920}, 90}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.drawn.ToString() + " turned " + std::to_string(row.degrees));
    image->sprite = Sprite::Create(Texture::Create(row.texture.x, row.texture.y, Color{1, 0, 0, 1}));
    rect->sizeDelta = row.degrees == 0 ? row.drawn : Vector2{row.drawn.y, row.drawn.x};
    rect->SetLocalRotation(Quaternion::Euler(0, 0, row.degrees));
    h.Step();
    auto frame = Renderer::Current()->CaptureFrame();
    int wrong = 0;
    const int x0 = 540 - static_cast<int>(row.drawn.x) / 2 + 2,
              y0 = 960 - static_cast<int>(row.drawn.y) / 2 + 2;
    for (int y = y0; y < 1920 - y0; y += 5)
      for (int x = x0; x < 1080 - x0; x += 5) wrong += !(frame->GetPixel(x, y) == kRed);
    EXPECT_EQ(wrong, 0);
  }
  Renderer::Close();
}
