/*
 * Opens an SDL renderer on a window or on a surface in memory, and keeps for each device its
 * uploaded texture copies and a short list of opaque fills not yet drawn. Both ways of opening end
 * in Attach, which enters the device in a process-wide list that Forget walks to drop a dying
 * texture's copies. BeginFrame starts a frame by queueing a black fill; later opaque fills and
 * covers cut away what they hide, and DrawFills paints the rest. Present and Frame do not draw
 * waiting fills, so DrawFills must come before them.
 */
#include "engine/render/internal/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/internal/pixel_blend.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {
// Never destroyed: textures held in statics may be freed after every other static is gone.
std::vector<RenderDevice*>& Devices() {
  static auto* devices = new std::vector<RenderDevice*>();
  return *devices;
}

constexpr std::string_view kVirtualDisplay = "Run it under a virtual display: xvfb-run -a make play";

// A variable set to an empty value counts as not set.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL falls back to offscreen on its own when there is no display, and a window on any of these runs unseen
// (evdev is the dummy driver reading input devices). Drawing without a display is asked for as such
// (OpenOffscreen).
bool ShowsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// The drivers SDL would try, in its order, less those that show nothing. Wayland goes too when its client has
// no socket to look for: it would only print a misleading line about XDG_RUNTIME_DIR.
std::string VisibleDrivers() {
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  // A plain name such as wayland-0 is looked up under XDG_RUNTIME_DIR, while an absolute path or
  // an inherited WAYLAND_SOCKET works without that directory.
  const bool waylandReachable =
      IsSet("XDG_RUNTIME_DIR") || IsSet("WAYLAND_SOCKET") || (waylandDisplay && waylandDisplay[0] == '/');
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver) || (driver == "wayland" && !waylandReachable)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  }
  return drivers;
}

bool FailToOpen(const std::string& title, std::string_view why) {
  Log::Error(fmt::format("The window '{}' cannot open: {}. {}", title, why, kVirtualDisplay));
  return false;
}

// A user's own SDL_VIDEODRIVER is kept; SDL's quiet fallback to a driver that shows nothing is not.
bool StartVideo(const std::string& title) {
  const bool named = IsSet("SDL_VIDEODRIVER");
  if (!named) {
    const std::string drivers = VisibleDrivers();
    if (drivers.empty()) return FailToOpen(title, "this SDL has no video driver that shows a window");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!named) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    const std::string missing = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")
                                    ? "the display could not be opened"
                                    : "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return FailToOpen(title, fmt::format("{} (SDL: {})", missing, SDL_GetError()));
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver)) {
    // The subsystem has started by now, so it is stopped again: a false return leaves the caller
    // nothing to undo.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return FailToOpen(title,
                      fmt::format("SDL_VIDEODRIVER={} shows no window; unset it to use the display", driver));
  }
  return true;
}
}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::OpenWindow(const std::string& title, int width, int height) {
  if (!StartVideo(title)) return nullptr;
  // Both hints must stand before what they govern is made: batching is read when the renderer is
  // created, scale quality when a texture is.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A portrait phone screen is taller than most desktops: show it at a size that fits.
  float scale = 1;
  SDL_Rect usable;
  // A 1080 x 1920 game on a usable 1920 x 1080 gets min(1, 1.69, 0.5175), so a window of 558 x
  // 993. If the bounds cannot be read, the scale stays 1.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::min({1.0f, usable.w * 0.95f / width, usable.h * 0.92f / height});
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  d->_width = width;
  d->_height = height;
  d->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, static_cast<int>(width * scale)),
                                std::max(1, static_cast<int>(height * scale)),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d->_window) {
    Log::Error(std::string("Window could not be opened: ") + SDL_GetError());
    // The destructor stops the video subsystem only when there is a window, so this path does it
    // itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  d->_renderer = SDL_CreateRenderer(d->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // A window drawn in software still works; Attach then gives it shown copies as it does an
  // off-screen device.
  if (!d->_renderer) d->_renderer = SDL_CreateRenderer(d->_window, -1, SDL_RENDERER_SOFTWARE);
  if (!d->_renderer) {
    Log::Error(std::string("Renderer could not be made: ") + SDL_GetError());
    SDL_DestroyWindow(d->_window);
    // Cleared so that the destructor, run as `d` goes out of scope, neither destroys the window
    // nor stops video a second time.
    d->_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The game always sees its logical size; SDL scales it into the window and keeps the aspect.
  SDL_RenderSetLogicalSize(d->_renderer, width, height);
  d->Attach();
  return d;
}

std::unique_ptr<RenderDevice> RenderDevice::OpenOffscreen(int width, int height) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  d->_width = std::max(1, width);
  d->_height = std::max(1, height);
  // The same pixel layout as Texture::Argb, so ReadPixels can copy rows without converting them.
  d->_surface = SDL_CreateRGBSurfaceWithFormat(0, d->_width, d->_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (d->_surface) d->_renderer = SDL_CreateSoftwareRenderer(d->_surface);
  if (!d->_renderer) {
    Log::Error(std::string("Off-screen renderer could not be made: ") + SDL_GetError());
    SDL_FreeSurface(d->_surface);
    d->_surface = nullptr;
    return nullptr;
  }
  d->Attach();
  return d;
}

void RenderDevice::Attach() {
  SDL_RendererInfo info;
  // If SDL cannot describe the renderer, it is treated as software and gets shown copies.
  _accelerated = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
  if (!_accelerated) _copies = std::make_unique<ShownCopies>(_renderer);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  Devices().push_back(this);
}

RenderDevice::~RenderDevice() {
  auto& all = Devices();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  for (auto& [texture, copy] : _textures) SDL_DestroyTexture(copy.handle);
  // Reset by hand because the copies' textures belong to the renderer: left to member destruction,
  // they would be destroyed after it.
  _copies.reset();
  SDL_DestroyRenderer(_renderer);
  SDL_FreeSurface(_surface);
  if (_window) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

SDL_Texture* RenderDevice::Upload(const Texture& texture) {
  if (texture.Width() == 0 || texture.Height() == 0) return nullptr;
  // Copies are keyed by the texture's address, so one must be forgotten before another texture can
  // take that address. A new entry has no handle and always goes on to be filled.
  Uploaded& copy = _textures[&texture];
  if (copy.handle && copy.version == texture.Version()) return copy.handle;
  if (_copies && copy.handle) _copies->Forget(&texture);
  // A picture drawn again at another size (a label's new text) needs a copy of that size.
  if (copy.handle && (copy.width != texture.Width() || copy.height != texture.Height())) {
    SDL_DestroyTexture(copy.handle);
    copy.handle = nullptr;
  }
  if (!copy.handle) {
    copy.handle = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    texture.Width(), texture.Height());
    if (!copy.handle) {
      // This also ends the life of `copy`, which must not be touched afterwards.
      _textures.erase(&texture);
      return nullptr;
    }
    SDL_SetTextureBlendMode(copy.handle, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(copy.handle, nullptr, texture.Argb().data(), texture.Width() * 4);
  copy.version = texture.Version();
  copy.width = texture.Width();
  copy.height = texture.Height();
  const std::vector<std::uint32_t>& px = texture.Argb();
  // The scan reads every pixel up to the first that is not opaque, but only once per version;
  // IsOpaque returns the stored answer.
  copy.opaque = std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
  return copy.handle;
}

bool RenderDevice::IsOpaque(const Texture& texture) const {
  const auto it = _textures.find(&texture);
  return it != _textures.end() && it->second.opaque;
}

void RenderDevice::Forget(const Texture& texture) {
  for (RenderDevice* d : Devices()) {
    // Shown copies are made straight from the texture's pixels, so they may exist even where no
    // uploaded copy is found below.
    if (d->_copies) d->_copies->Forget(&texture);
    auto it = d->_textures.find(&texture);
    if (it == d->_textures.end()) continue;
    SDL_DestroyTexture(it->second.handle);
    d->_textures.erase(it);
  }
}

void RenderDevice::BeginFrame() {
  if (_copies) _copies->NextFrame();
  // Fills left waiting are dropped undrawn, since the clear would hide them.
  _pendingCount = 0;
  Fill({0, 0, _width, _height}, {0, 0, 0, 255});
}

void RenderDevice::Fill(SDL_Rect rect, SDL_Color color) {
  if (rect.w <= 0 || rect.h <= 0) return;
  if (color.a < 255) {
    // A transparent fill blends with what is under it, so waiting fills must land first. Frame
    // then flushes them out of SDL's queue before the pixels are touched.
    DrawFills();
    if (SDL_Surface* frame = Frame()) {
      PixelBlend::Fill(frame, rect, color);
      return;
    }
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &rect);
    return;
  }
  // Cutting the new rectangle out of the older fills keeps the list disjoint, with the newest
  // colour on top.
  Cover(rect);
  if (_pendingCount == static_cast<int>(_pending.size())) DrawFills();
  _pending[_pendingCount++] = {rect, color};
}

void RenderDevice::Cover(SDL_Rect rect) {
  // Each waiting fill less the covered part: at most four pieces of it around the cover.
  std::array<Pending, 32> left;
  int count = 0;
  for (int i = 0; i < _pendingCount; ++i) {
    const Pending& p = _pending[i];
    SDL_Rect common;
    if (!SDL_IntersectRect(&p.rect, &rect, &common)) {
      if (count == static_cast<int>(left.size())) return DrawFills();
      left[count++] = p;
      continue;
    }
    const SDL_Rect r = p.rect;
    // Above, below, left and right of the common part. A fill of 100 x 100 at (0, 0) covered by 40
    // x 50 at (20, 30) leaves 100 x 30, 100 x 20, 20 x 50 and 40 x 50. One covered entirely leaves
    // nothing and vanishes from the list.
    const SDL_Rect pieces[] = {
        {r.x, r.y, r.w, common.y - r.y},
        {r.x, common.y + common.h, r.w, r.y + r.h - common.y - common.h},
        {r.x, common.y, common.x - r.x, common.h},
        {common.x + common.w, common.y, r.x + r.w - common.x - common.w, common.h},
    };
    for (const SDL_Rect& piece : pieces) {
      if (piece.w <= 0 || piece.h <= 0) continue;
      if (count == static_cast<int>(left.size())) return DrawFills();  // drawn whole before the cover
      left[count++] = {piece, p.color};
    }
  }
  std::copy_n(left.begin(), count, _pending.begin());
  _pendingCount = count;
}

void RenderDevice::DrawFills() {
  if (_pendingCount == 0) return;
  // Opaque: a plain fill, without SDL's per-pixel blend.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  for (int i = 0; i < _pendingCount; ++i) {
    const Pending& p = _pending[i];
    SDL_SetRenderDrawColor(_renderer, p.color.r, p.color.g, p.color.b, 255);
    SDL_RenderFillRect(_renderer, &p.rect);
  }
  // Attach sets blending as the standing mode, and Fill's transparent path relies on it.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  _pendingCount = 0;
}

SDL_Surface* RenderDevice::Frame() {
  if (!_surface) return nullptr;
  // SDL may still hold queued commands; writing to the surface before they run would put later
  // drawing underneath earlier drawing.
  SDL_RenderFlush(_renderer);
  return _surface;
}

std::shared_ptr<Texture> RenderDevice::ReadPixels() const {
  if (!_surface) return nullptr;
  std::vector<std::uint32_t> px(static_cast<size_t>(_width) * _height);
  SDL_LockSurface(_surface);
  for (int y = 0; y < _height; ++y) {
    // Rows are found through the pitch, in bytes, which may be larger than the width times four.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(_surface->pixels) +
                                                             y * _surface->pitch);
    std::copy(row, row + _width, px.begin() + static_cast<std::ptrdiff_t>(y) * _width);
  }
  SDL_UnlockSurface(_surface);
  auto t = std::make_shared<Texture>(_width, _height);
  t->SetArgb(std::move(px));
  return t;
}

void RenderDevice::Present() {
  SDL_RenderPresent(_renderer);
}

}  // namespace Engine
