/*
 * Paints the sprites of the item choice: the frame, the offer card, the icon well, the duration
 * pill and the hint arrow. Sizes come from shared constants that the layout code uses too, so
 * picture and rectangle match. Each picture is cached under a fixed name, as nothing but the
 * frame's half varies.
 */
#include "content/level/item_choice_art.h"

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Darker;
using Palette::Lighter;

namespace {

// Fractions of a size are cut off, so the shared sizes should be whole numbers.
Picture Canvas(Vector2 size) {
  return Picture(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace

std::shared_ptr<Engine::Sprite> ChoiceFrameSprite(int half) {
  // Both halves come from this one cached picture, so gradient and ribbon meet without a step at
  // the middle.
  const std::shared_ptr<Engine::Sprite> whole = CachedSprite("choice_frame", [] {
    Picture p = Canvas(kChoiceFrameSize);
    const Vector2 c = kChoiceFrameSize * 0.5f;
    // Leaves 14 free at the sides and top and 22 below, where the shadow needs the room.
    const Shape panel = Shape::RoundedRect(c + Vector2{0, 4}, c - Vector2{14, 18}, 46);
    p.DrawShadow(panel, {0, -10}, 10);
    p.Draw(panel.Grown(6), Palette::kOutline);
    p.Draw(panel, Fill::Vertical(0, Darker(Palette::kPanel, 0.25f), kChoiceFrameSize.y, Palette::kPanel));
    p.DrawRing(panel, 6, Lighter(Palette::kPanelRim, 0.3f));
    // The title's ribbon along the top.
    const Shape ribbon = Shape::RoundedRect({c.x, kChoiceFrameSize.y - 70}, {300, 40}, 30);
    p.DrawShaded(ribbon, Palette::kBuy, 5);
    return p.ToSprite();
  });
  return CachedSprite(half == 0 ? "choice_frame_left" : "choice_frame_right", [&whole, half] {
    // Works on a copy, because the whole sprite stays in the cache and must keep its full rect.
    auto sprite = std::make_shared<Engine::Sprite>(*whole);
    sprite->rect.width /= 2;
    // The width is already halved here, so the right half starts at the middle: a rect 1000 wide
    // gives 0 to 500 and 500 to 1000.
    sprite->rect.x += half == 0 ? 0 : sprite->rect.width;
    return sprite;
  });
}

std::shared_ptr<Engine::Sprite> OfferCardSprite() {
  return CachedSprite("choice_card", [] {
    Picture p = Canvas(kOfferCardSize);
    const Vector2 c = kOfferCardSize * 0.5f;
    const Shape card = Shape::RoundedRect(c + Vector2{0, 4}, c - Vector2{12, 14}, 30);
    p.DrawShadow(card, {0, -8}, 8);
    p.Draw(card.Grown(5), Palette::kOutline);
    p.Draw(card, Fill::Vertical(0, Lighter(Palette::kSlot, 0.05f), kOfferCardSize.y,
                                Lighter(Palette::kPanelRim, 0.2f)));
    p.DrawRing(card, 5, Lighter(Palette::kPanelRim, 0.55f));
    // A bright band across the top: the card's shine.
    const Shape band = Shape::RoundedRect({c.x, kOfferCardSize.y - 40}, {c.x - 30, 10}, 10);
    p.Draw(band, Color::White().WithAlpha(0.18f), 3);
    // A sunken footer: every card ends on it, whether or not a duration pill sits there.
    const Shape footer = Shape::RoundedRect({c.x, kCardFooterY}, {c.x - 34, 32}, 22);
    p.Draw(footer, Darker(Palette::kPanel, 0.3f).WithAlpha(0.55f));
    p.DrawRing(footer, 3, Lighter(Palette::kPanelRim, 0.35f).WithAlpha(0.6f));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> IconWellSprite() {
  return CachedSprite("choice_icon_well", [] {
    Picture p = Canvas(kIconWellSize);
    const Vector2 c = kIconWellSize * 0.5f;
    // The radius comes from the width alone, so the well's size must be square.
    const Shape well = Shape::Circle(c, c.x - 8);
    p.Draw(well.Grown(4), Palette::kOutline);
    p.Draw(well, Fill::Radial(c + Vector2{0, 20}, c.x, Lighter(Palette::kPanelRim, 0.15f),
                              Darker(Palette::kPanel, 0.3f)));
    p.DrawRing(well, 4, Palette::kCoin.WithAlpha(0.8f));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> DurationPillSprite() {
  return CachedSprite("choice_duration_pill", [] {
    Picture p = Canvas(kDurationPillSize);
    const Vector2 c = kDurationPillSize * 0.5f;
    const Shape pill = Shape::RoundedRect(c, c - Vector2{4, 4}, c.y - 4);
    p.Draw(pill, Darker(Palette::kPanel, 0.35f).WithAlpha(0.95f));
    p.DrawRing(pill, 3, Palette::kFreeze.WithAlpha(0.7f));
    // A clock face on the left.
    const Vector2 clock{c.y + 2, c.y};
    const Shape face = Shape::Circle(clock, c.y - 12);
    p.DrawOutlined(face, Palette::kPin, 3);
    p.Draw(Shape::Capsule(clock, clock + Vector2{0, 12}, 2.5f), Palette::kOutline);
    p.Draw(Shape::Capsule(clock, clock + Vector2{9, 0}, 2.5f), Palette::kOutline);
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> HintArrowSprite() {
  return CachedSprite("choice_hint_arrow", [] {
    Picture p = Canvas(kHintArrowSize);
    const float w = kHintArrowSize.x, h = kHintArrowSize.y;
    // The arrow points down, with its tip at y 10. For a height of 100 the shaft spans 34 to 90
    // and the head ends at 42, so they overlap and join into one shape with a single outline.
    const Shape shaft = Shape::RoundedRect({w * 0.5f, h * 0.62f}, {18, h * 0.28f}, 14);
    const Shape head = Shape::Polygon({{w * 0.5f, 10}, {w - 10, h * 0.42f}, {10, h * 0.42f}});
    const Shape arrow = shaft | head;
    p.DrawGlow(arrow, Palette::kCoin.WithAlpha(0.6f), 8);
    p.DrawShaded(arrow, Palette::kCoin, 5);
    return p.ToSprite();
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
