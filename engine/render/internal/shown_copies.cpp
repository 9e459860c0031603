#include "engine/render/internal/shown_copies.h"

#include <algorithm>
#include <functional>

#include "engine/render/texture.h"

namespace Engine {
namespace {

// A level's pictures at 1080 x 1920 take some tens of MB; those of a scene left behind go after 600 frames
// unused, or sooner when new ones need the room.
constexpr std::size_t kBudgetBytes = 64u << 20;
constexpr std::size_t kMostCopies = 2048;
constexpr long kUnusedFrames = 600;
constexpr long kSweepEvery = 120;
// Asked for on this many frames, none further apart than the lapse: a sprite's animation frames come back
// each cycle, while a pop or a fade asks for each size or alpha on a frame or two.
constexpr long kSteadyFrames = 8;
constexpr long kLapseFrames = 60;
// Making a copy costs SDL's scaled blit and more: where many come to stay at once (a scene's pictures when
// the night has fallen), a few are made each frame and the rest drawn as they were until their turn.
constexpr std::size_t kMadeBytesAFrame = 4u << 20;
// A small picture drawn once a frame saves little, and a label of its own (a popup's) would make copies as
// popups come and go: only pictures drawn several times a frame (coins, pins) get copies at this size.
constexpr int kSmallestAlone = 96 * 96;

std::size_t Mix(std::size_t h, std::size_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Mirrors the copy's pixels in place.
void Mirror(SDL_Surface* s, bool flipX, bool flipY) {
  auto* base = static_cast<std::uint8_t*>(s->pixels);
  auto row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
  };
  if (flipX)
    for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
  if (flipY)
    for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
}

bool Opaque(std::uint32_t argb) {
  return (argb >> 24) == 0xFF;
}

// The opaque columns around the middle of the middle row, and the rows around it opaque across them.
SDL_Rect OpaqueCore(const SDL_Surface* s) {
  const auto* base = static_cast<const std::uint8_t*>(s->pixels);
  auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
  };
  const int mid = s->h / 2;
  const std::uint32_t* m = row(mid);
  int x0 = s->w / 2, x1 = x0;
  if (s->w == 0 || !Opaque(m[x0])) return {0, 0, 0, 0};
  while (x0 > 0 && Opaque(m[x0 - 1])) --x0;
  while (x1 < s->w && Opaque(m[x1])) ++x1;
  auto across = [&](int y) { return std::all_of(row(y) + x0, row(y) + x1, Opaque); };
  int y0 = mid, y1 = mid + 1;
  while (y0 > 0 && across(y0 - 1)) --y0;
  while (y1 < s->h && across(y1)) ++y1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::size_t ShownCopies::Hash::operator()(const Key& k) const {
  const Request& r = k.request;
  std::size_t h = std::hash<const void*>()(r.texture);
  for (int v : {r.source.x, r.source.y, r.source.w, r.source.h, r.width, r.height}) h = Mix(h, v);
  h = Mix(h, (std::size_t{r.tint[0]} << 24) | (r.tint[1] << 16) | (r.tint[2] << 8) | r.tint[3]);
  return Mix(h, k.version * 4 + r.flipX * 2 + r.flipY);
}

ShownCopies::ShownCopies(SDL_Renderer* renderer)
    : _renderer(renderer),
      _room(kMostCopies * 256),
      _buffer(_room.data(), _room.size()),
      _pool(&_buffer),
      _kept(&_pool) {
  _kept.reserve(kMostCopies);
}

ShownCopies::~ShownCopies() {
  for (auto& [key, kept] : _kept) SDL_DestroyTexture(kept.copy.handle);
}

void ShownCopies::NextFrame() {
  ++_frame;
  _madeBytes = 0;
  if (_frame % kSweepEvery != 0) return;
  for (auto it = _kept.begin(); it != _kept.end();) {
    auto next = std::next(it);
    if (_frame - it->second.lastUsed > kUnusedFrames) Drop(it);
    it = next;
  }
}

const ShownCopies::Copy* ShownCopies::Find(const Request& request, const Texture& texture) {
  const Key key{request, texture.Version()};
  if (auto it = _kept.find(key); it != _kept.end()) {
    it->second.lastUsed = _frame;
    return &it->second.copy;
  }
  // A slot follows one request while it keeps being asked for; another takes it only once it lapses, the
  // sooner the fewer frames it was asked for: the steps of a fade, each asked for on a frame, must not keep
  // the pictures that stay once it ends from their copies.
  Seen& seen = _seen[Hash()(key) % _seen.size()];
  if (!(seen.key == key)) {
    if (seen.lastFrame >= _frame - std::min(kLapseFrames, seen.frames * kSteadyFrames)) return nullptr;
    seen = {key, 1, _frame, false};
    return nullptr;
  }
  if (seen.lastFrame == _frame) {
    seen.shared = true;
    return nullptr;
  }
  if (seen.lastFrame < _frame - kLapseFrames) seen = {key, 0, _frame, false};
  ++seen.frames;
  seen.lastFrame = _frame;
  if (seen.frames < kSteadyFrames || (!seen.shared && request.width * request.height < kSmallestAlone))
    return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(request.width) * request.height * 4;
  if (_madeBytes > 0 && _madeBytes + bytes > kMadeBytesAFrame) return nullptr;
  if (!MakeRoom(bytes)) return nullptr;
  Kept kept{{}, bytes, _frame};
  if (!Make(key, texture, kept)) return nullptr;
  seen = {};  // the slot is free for another
  _bytes += bytes;
  _madeBytes += bytes;
  return &_kept.emplace(key, kept).first->second.copy;
}

bool ShownCopies::Make(const Key& key, const Texture& texture, Kept& kept) {
  const Request& r = key.request;
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(texture.Argb().data()), texture.Width(),
                                         texture.Height(), 32, texture.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* handle =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, r.width, r.height);
  SDL_Surface* target = nullptr;
  bool made = source && handle && SDL_LockTextureToSurface(handle, nullptr, &target) == 0;
  if (made) {
    // SDL's own scaler and tint, as its blend would have sampled and tinted the texels on the screen.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(source, r.tint[0], r.tint[1], r.tint[2]);
    SDL_SetSurfaceAlphaMod(source, r.tint[3]);
    SDL_Rect from{r.source.x, r.source.y, r.source.w, r.source.h}, to{0, 0, r.width, r.height};
    made = SDL_BlitScaled(source, &from, target, &to) == 0;
    Mirror(target, r.flipX, r.flipY);
    const SDL_Rect core = OpaqueCore(target);
    kept.copy.opaque = core.w == r.width && core.h == r.height;
    if (!kept.copy.opaque && core.w * core.h * 2 > r.width * r.height) kept.copy.core = core;
    SDL_UnlockTexture(handle);
  }
  SDL_FreeSurface(source);
  if (!made) {
    SDL_DestroyTexture(handle);
    return false;
  }
  SDL_SetTextureBlendMode(handle, kept.copy.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  kept.copy.handle = handle;
  return true;
}

bool ShownCopies::MakeRoom(std::size_t bytes) {
  const auto fits = [&] { return _bytes + bytes <= kBudgetBytes && _kept.size() < kMostCopies; };
  if (fits()) return true;
  // Only copies not drawn lately make room: taking those still drawn would make copies every frame where
  // more are asked for than fit.
  for (auto it = _kept.begin(); it != _kept.end() && !fits();) {
    auto next = std::next(it);
    if (it->second.lastUsed < _frame - kLapseFrames) Drop(it);
    it = next;
  }
  return fits();
}

void ShownCopies::Drop(Map::iterator it) {
  SDL_DestroyTexture(it->second.copy.handle);
  _bytes -= it->second.bytes;
  _kept.erase(it);
}

void ShownCopies::Forget(const Texture* texture) {
  for (auto it = _kept.begin(); it != _kept.end();) {
    auto next = std::next(it);
    if (it->first.request.texture == texture) Drop(it);
    it = next;
  }
}

}  // namespace Engine
