#pragma once
// Blends into a frame held in memory, where SDL's software renderer is slowest: its scaled, tinted or faded
// blits and its blended fills run a generic loop, a channel at a time, at three to four times its plain blend
// per pixel. These take four pixels at once and give SDL's own results: its nearest sampling, its tint and
// fade, its rounding. Engine-internal: the painter and the device draw through them.
#include <SDL.h>

#include <cstdint>

namespace Engine::PixelBlend {

// 32-bit ARGB pixels, row after row.
struct Source {
  const std::uint32_t* pixels;
  int width, height;
};

struct Picture {
  Source source;
  SDL_Rect texels;  // the part of the source shown (what lies outside the source is not)
  SDL_Rect whole;   // where all of that part lands in the frame, scaled to fit
  bool flipX = false, flipY = false;
  SDL_Color tint{255, 255, 255, 255};  // multiplied into every texel, alpha included
};

// `color` over `rect`, as SDL's blended fill.
void Fill(SDL_Surface* frame, SDL_Rect rect, SDL_Color color);
// The part `shown` of the picture's whole rectangle, blended over the frame as SDL's blit would; an opaque
// picture drawn unfaded replaces what is under it.
void Draw(SDL_Surface* frame, const Picture& picture, SDL_Rect shown);

}  // namespace Engine::PixelBlend
