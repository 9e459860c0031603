#include "engine/render/internal/pixel_blend.h"

#include <algorithm>
#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::PixelBlend {
namespace {

// x / 255 rounded down, for x up to 255 * 255: SDL's own division.
constexpr unsigned Div255(unsigned x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// In the order of a pixel's bytes in memory: blue, green, red, alpha.
using Channels = std::array<unsigned, 4>;

unsigned Channel(std::uint32_t pixel, int i) {
  return (pixel >> (8 * i)) & 0xFF;
}

// SDL's tinted blend of one texel: its colour and alpha times the tint, its colour times its alpha, over the
// frame's pixel.
std::uint32_t Blend(std::uint32_t texel, std::uint32_t under, const Channels& tint) {
  const unsigned a = Div255(Channel(texel, 3) * tint[3]);
  std::uint32_t out = (a + Div255((255 - a) * Channel(under, 3))) << 24;
  for (int i = 0; i < 3; ++i) {
    const unsigned c = Div255(Div255(Channel(texel, i) * tint[i]) * a);
    out |= (c + Div255((255 - a) * Channel(under, i))) << (8 * i);
  }
  return out;
}

// SDL's blended fill of one pixel with a colour already multiplied by its alpha.
std::uint32_t Over(const Channels& premultiplied, unsigned inverse, std::uint32_t under) {
  std::uint32_t out = 0;
  for (int i = 0; i < 4; ++i) out |= (premultiplied[i] + Div255(inverse * Channel(under, i))) << (8 * i);
  return out;
}

#if defined(__SSE2__)
// The same sums in sixteen-bit lanes, two pixels to a register.
__m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

__m128i Blend(__m128i texels, __m128i under, __m128i tint, __m128i alphaLanes) {
  const __m128i tinted = Div255(_mm_mullo_epi16(texels, tint));
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
  // Colour times alpha; alpha itself stays (times 255).
  const __m128i colour = Div255(_mm_mullo_epi16(tinted, _mm_or_si128(alpha, alphaLanes)));
  return _mm_add_epi16(colour, Div255(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), alpha), under)));
}

void BlendRow(const std::uint32_t* texels, std::uint32_t* out, int count, const Channels& tint) {
  const auto lanes = [](const Channels& c) {
    return _mm_setr_epi16(c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]);
  };
  const __m128i t = lanes(tint), alphaLanes = lanes({0, 0, 0, 255}), zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const bool unfaded = tint[3] == 255;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
    const __m128i alpha = _mm_and_si128(s, alphaBits);
    // Most of a picture is wholly clear or wholly opaque: clear texels leave the frame as it is, and opaque
    // ones drawn unfaded replace it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    auto* o = reinterpret_cast<__m128i*>(out + i);
    __m128i low, high;
    if (unfaded && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
      low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), t));
      high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), t));
    } else {
      const __m128i d = _mm_loadu_si128(o);
      low = Blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), t, alphaLanes);
      high = Blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), t, alphaLanes);
    }
    _mm_storeu_si128(o, _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) out[i] = Blend(texels[i], out[i], tint);
}

void FillRow(std::uint32_t* out, int count, const Channels& premultiplied, unsigned inverse) {
  const Channels& c = premultiplied;
  const __m128i colour = _mm_setr_epi16(c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]);
  const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse)), zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    auto* o = reinterpret_cast<__m128i*>(out + i);
    const __m128i d = _mm_loadu_si128(o);
    const __m128i low = _mm_add_epi16(colour, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)));
    const __m128i high = _mm_add_epi16(colour, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)));
    _mm_storeu_si128(o, _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) out[i] = Over(premultiplied, inverse, out[i]);
}
#else
void BlendRow(const std::uint32_t* texels, std::uint32_t* out, int count, const Channels& tint) {
  for (int i = 0; i < count; ++i) out[i] = Blend(texels[i], out[i], tint);
}

void FillRow(std::uint32_t* out, int count, const Channels& premultiplied, unsigned inverse) {
  for (int i = 0; i < count; ++i) out[i] = Over(premultiplied, inverse, out[i]);
}
#endif

std::uint32_t* Row(SDL_Surface* frame, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * frame->pitch);
}

// The part of `rect` inside the frame.
bool InFrame(const SDL_Surface* frame, const SDL_Rect& rect, SDL_Rect& inside) {
  const SDL_Rect all{0, 0, frame->w, frame->h};
  return SDL_IntersectRect(&rect, &all, &inside) == SDL_TRUE;
}

}  // namespace

void Fill(SDL_Surface* frame, SDL_Rect rect, SDL_Color color) {
  SDL_Rect r;
  if (color.a == 0 || !InFrame(frame, rect, r)) return;
  const unsigned a = color.a;
  const Channels premultiplied{Div255(color.b * a), Div255(color.g * a), Div255(color.r * a), a};
  for (int y = r.y; y < r.y + r.h; ++y) FillRow(Row(frame, y) + r.x, r.w, premultiplied, 255 - a);
}

void Draw(SDL_Surface* frame, const Picture& picture, SDL_Rect shown) {
  const SDL_Rect& whole = picture.whole;
  SDL_Rect visible, r;
  if (picture.tint.a == 0 || whole.w <= 0 || whole.h <= 0 || !SDL_IntersectRect(&shown, &whole, &visible) ||
      !InFrame(frame, visible, r))
    return;
  const SDL_Rect source{0, 0, picture.source.width, picture.source.height};
  SDL_Rect t;
  if (!SDL_IntersectRect(&picture.texels, &source, &t)) return;
  const SDL_Color& c = picture.tint;
  const Channels tint{c.b, c.g, c.r, c.a};
  // SDL's nearest sampling: the texel under the middle of each pixel, stepping in 16.16 fixed point.
  const std::int64_t stepX = (std::int64_t{t.w} << 16) / whole.w, stepY = (std::int64_t{t.h} << 16) / whole.h;
  auto texel = [](std::int64_t step, int i) { return static_cast<int>((step / 2 + i * step) >> 16); };
  const bool straight = t.w == whole.w && !picture.flipX;
  // A row's texels, or a piece of a row wider than this: rows that show the same texels (a picture shown
  // larger than it is) share them.
  std::array<std::uint32_t, 2048> sampled;
  const int piece = static_cast<int>(sampled.size());
  for (int from = 0; from < r.w; from += piece) {
    const int count = std::min(piece, r.w - from), first = r.x - whole.x + from;
    int sampledRow = -1;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const int j = y - whole.y;
      const int row = t.y + texel(stepY, picture.flipY ? whole.h - 1 - j : j);
      const std::uint32_t* texels = picture.source.pixels + static_cast<std::ptrdiff_t>(row) * source.w + t.x;
      std::uint32_t* out = Row(frame, y) + r.x + from;
      if (straight) {
        BlendRow(texels + first, out, count, tint);
        continue;
      }
      if (row != sampledRow) {
        std::int64_t at = stepX / 2 + (picture.flipX ? whole.w - 1 - first : first) * stepX;
        const std::int64_t by = picture.flipX ? -stepX : stepX;
        for (int k = 0; k < count; ++k, at += by) sampled[k] = texels[at >> 16];
        sampledRow = row;
      }
      BlendRow(sampled.data(), out, count, tint);
    }
  }
}

}  // namespace Engine::PixelBlend
