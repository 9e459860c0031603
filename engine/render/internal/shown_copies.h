#pragma once
// Pictures as SDL's software renderer shows them: part of a texture scaled to its size on the screen,
// mirrored and tinted, kept from frame to frame. Its scaled, faded and tinted blits cost three to four times
// a plain one per pixel, and mirrored ones go through its triangle rasterizer at ten times; a kept copy is
// drawn by the plain blit, or copied without blending when it is opaque.
//
// A copy is made once the same one has been asked for on several frames not far apart: a picture whose size
// or fade changes (a pop, a fade-out) is drawn as before and makes none. Copies live
// within a budget of memory, and go when unused for a while or when their texture changes or goes away.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture;

class ShownCopies {
 public:
  struct Texels {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Texels&) const = default;
  };
  struct Request {
    const Texture* texture;
    Texels source;
    int width, height;  // on the screen
    bool flipX, flipY;
    std::array<std::uint8_t, 4> tint;  // r, g, b, a multiplied into every texel
    bool operator==(const Request&) const = default;
  };
  struct Copy {
    SDL_Texture* handle = nullptr;
    bool opaque = false;
    // Where a mostly opaque copy (a panel with rounded corners) has no transparent pixel: copied there
    // without blending. Empty when that is not most of it.
    SDL_Rect core{0, 0, 0, 0};
  };

  explicit ShownCopies(SDL_Renderer* renderer);
  ~ShownCopies();
  ShownCopies(const ShownCopies&) = delete;
  ShownCopies& operator=(const ShownCopies&) = delete;

  // Counts frames, for what was asked for in the last one and what has gone unused.
  void NextFrame();
  // The kept copy, made now if it has been asked for long enough; none when it is not worth keeping (yet) or
  // does not fit the budget.
  const Copy* Find(const Request& request, const Texture& texture);
  // A texture went away or changed: its copies go.
  void Forget(const Texture* texture);

 private:
  struct Key {
    Request request;
    unsigned version;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const;
  };
  struct Kept {
    Copy copy;
    std::size_t bytes = 0;
    long lastUsed = 0;
  };
  struct Seen {
    Key key{};
    long frames = 0;
    long lastFrame = -1000;
    bool shared = false;  // asked for more than once in a frame
  };
  bool Make(const Key& key, const Texture& texture, Kept& kept);
  // Drops copies not drawn lately until `bytes` more fit; false when they cannot.
  bool MakeRoom(std::size_t bytes);
  using Map = std::pmr::unordered_map<Key, Kept, Hash>;
  void Drop(Map::iterator it);

  SDL_Renderer* _renderer;
  // The map's nodes come from room taken once, so making a copy in play takes none from the heap.
  std::vector<std::byte> _room;
  std::pmr::monotonic_buffer_resource _buffer;
  std::pmr::unsynchronized_pool_resource _pool;
  Map _kept;
  std::size_t _bytes = 0;
  std::size_t _madeBytes = 0;  // this frame
  long _frame = 0;
  // The requests of the last frames that have no copy yet, by hash: a fixed table, so asking allocates
  // nothing.
  std::array<Seen, 4096> _seen{};
};

}  // namespace Engine
