/*
 * Turns the loaded scenes into a drawn frame and owns the one installed renderer. DrawFrame lays
 * out the canvases, lets WorldWalk collect and sort the world's sprites and particles, then draws
 * camera by camera: background, world, and the canvases bound to that camera. Overlay canvases
 * come last, over the whole device. OnDraw, CaptureFrame and RenderCamera all go through DrawFrame
 * and differ in the device they pass and in whether one camera is singled out. Its lists are
 * static and reused, so a frame must not be started from within another.
 */
#include "engine/render/render.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/render/light2d.h"
#include "engine/render/particles.h"
#include "engine/render/internal/painter.h"
#include "engine/render/internal/render_device.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

std::unique_ptr<Renderer>& Installed() {
  static std::unique_ptr<Renderer> renderer;
  return renderer;
}

// A world sprite or particle effect with its place in the drawing order: the sorting groups around it
// from the outermost in, then itself, each as (sorting order, position in the scene walk). The key lies in
// the walk's shared buffer; ties keep the walk's order.
struct WorldItem {
  const Component* component;
  int layer;
  // An offset, not a pointer, because the shared buffer may move as it grows during the walk.
  int keyStart, keyLength;
  int sequence;
};

// Kept from frame to frame, so a steady scene walks without allocating.
class WorldWalk {
 public:
  std::vector<WorldItem> items;

  void Run() {
    items.clear();
    _keys.clear();
    _groups.clear();
    _counter = 0;
    for (int i = 0; i < Scenes::Count(); ++i) {
      Scene* scene = Scenes::GetAt(i);
      if (!scene || !scene->IsLoaded()) continue;
      for (SceneObject* root : scene->RootObjectsInPlace()) Visit(*root);
    }
    // Keys compare pair by pair from the outermost group in. A sprite of order 1 at index 3,
    // inside a group of order 5 at index 2, has the key (5,2),(1,3); a loose sprite of order 3 at
    // index 7 has (3,7) and is drawn first, as 3 < 5. The index in each pair keeps two groups of
    // equal order from mixing their members.
    std::sort(items.begin(), items.end(), [this](const WorldItem& a, const WorldItem& b) {
      const auto ka = _keys.begin() + a.keyStart, kb = _keys.begin() + b.keyStart;
      if (std::lexicographical_compare(ka, ka + a.keyLength, kb, kb + b.keyLength)) return true;
      if (std::lexicographical_compare(kb, kb + b.keyLength, ka, ka + a.keyLength)) return false;
      // Two components on one object with the same order have equal keys, and std::sort does not
      // keep the order of equals by itself.
      return a.sequence < b.sequence;
    });
  }

 private:
  void Visit(const SceneObject& o) {
    // Returning here skips the whole subtree, and comes before the group is pushed, so pushes and
    // pops stay paired.
    if (!o.ActiveSelf() || o.IsDestroyed() || o.GetComponent<Canvas>()) return;  // canvases draw their own
    // Numbered before the children are visited, so at equal order in the same group a child is
    // drawn over its parent.
    const int index = _counter++;
    const auto* group = o.GetComponent<SortingGroup>();
    const bool grouped = group && group->Enabled();
    // Pushed before the object's own components are read, so a sprite on the same object as the
    // group belongs to it too.
    if (grouped) _groups.emplace_back(group->sortingOrder, index);
    for (const auto& c : o.Components()) {
      if (c->IsDestroyed() || !c->Enabled()) continue;
      int order = 0;
      if (const auto* s = Detail::As<const SpriteRenderer>(c.get()))
        order = s->sortingOrder;
      else if (const auto* p = Detail::As<const ParticleSystem>(c.get()))
        order = p->sortingOrder;
      else
        continue;
      const int start = static_cast<int>(_keys.size());
      _keys.insert(_keys.end(), _groups.begin(), _groups.end());
      _keys.emplace_back(order, index);
      // The key is every open group plus the component's own pair, hence the one added to the
      // length.
      items.push_back(
          {c.get(), o.Layer(), start, static_cast<int>(_groups.size()) + 1, static_cast<int>(items.size())});
    }
    for (Transform* child : o.GetTransform()->Children()) Visit(*child->Object());
    if (grouped) _groups.pop_back();
  }

  int _counter = 0;
  std::vector<std::pair<int, int>> _groups;
  std::vector<std::pair<int, int>> _keys;
};

void DrawElement(const Component& c, Painter& painter) {
  if (const auto* s = Detail::As<const SpriteRenderer>(&c))
    s->Draw(painter);
  else if (const auto* p = Detail::As<const ParticleSystem>(&c))
    p->Draw(painter);
  else if (const auto* g = Detail::As<const Graphic>(&c))
    g->Draw(painter);
}

void DrawCanvas(const Canvas& canvas, Painter& painter) {
  // Shared by all canvases and refilled on each call.
  static std::vector<Canvas::Item> items;
  items.clear();
  canvas.CollectItems(items);
  painter.SetMapping(canvas.WorldToScreen());
  for (const Canvas::Item& item : items) {
    // Replaces the light's tint left by the world pass, so that canvas items only carry their own
    // alpha.
    painter.SetTint(Color::White().WithAlpha(item.alpha));
    painter.SetClip(item.clip);
    DrawElement(*item.element, painter);
  }
  // The overlay painter goes on to the next canvas, which must not inherit the last item's clip.
  painter.SetClip(std::nullopt);
}

// Every camera (or only one) with its world and its canvases, then the overlays. The lists live on between
// frames: drawing allocates nothing once they have grown.
void DrawFrame(RenderDevice& device, Camera* only) {
  static WorldWalk world;
  static std::vector<Canvas*> canvases;
  static std::vector<Camera*> cameras;
  // Layout settles first, so the canvases are collected and drawn from current positions.
  Canvas::ForceUpdateCanvases();
  world.Run();
  Canvas::InDrawOrder(canvases);
  device.BeginFrame();
  if (only)
    cameras.assign(1, only);
  else
    Camera::AllCameras(cameras);
  for (Camera* cam : cameras) {
    Painter painter(device, cam->PixelRect());
    if (cam->clearFlags == CameraClear::SolidColor)
      painter.FillScreen(cam->PixelRect(), cam->backgroundColor);
    painter.SetMapping(cam->WorldToScreen());
    painter.SetTint(Light2D::GlobalTint());
    // Masking the layer with 31 keeps the shift within the 32 bits of the mask: layer 33 tests bit
    // 1.
    for (const WorldItem& item : world.items)
      if (cam->cullingMask & (1 << (item.layer & 31))) DrawElement(*item.component, painter);
    for (Canvas* c : canvases)
      if (c->DrawCamera() == cam) DrawCanvas(*c, painter);
  }
  // A single camera's picture leaves out the overlay canvases, which belong to no camera.
  if (only) return;
  Painter overlay(device, {0, 0, static_cast<float>(device.Width()), static_cast<float>(device.Height())});
  for (Canvas* c : canvases)
    if (!c->DrawCamera()) DrawCanvas(*c, overlay);
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) {}
Renderer::~Renderer() = default;

Renderer* Renderer::Install(std::unique_ptr<RenderDevice> device) {
  // The previous renderer goes even when the new device is null, so a failed open leaves none
  // installed. The new device was already created by the caller, so both exist for a moment.
  Close();
  if (!device) return nullptr;
  Screen::SetSize(device->Width(), device->Height());
  Installed().reset(new Renderer(std::move(device)));
  World::AddSystem(Installed().get());
  return Installed().get();
}

Renderer* Renderer::OpenWindow(const std::string& title, int width, int height) {
  return Install(RenderDevice::OpenWindow(title, width, height));
}

Renderer* Renderer::OpenOffscreen(int width, int height) {
  return Install(RenderDevice::OpenOffscreen(width, height));
}

Renderer* Renderer::Current() {
  return Installed().get();
}

void Renderer::Close() {
  if (!Installed()) return;
  // World was given a plain pointer in Install, so it has to let go before the renderer is
  // destroyed.
  World::RemoveSystem(Installed().get());
  Installed().reset();
}

int Renderer::Width() const {
  return _device->Width();
}
int Renderer::Height() const {
  return _device->Height();
}
bool Renderer::IsWindow() const {
  return _device->IsWindow();
}
bool Renderer::IsAccelerated() const {
  return _device->IsAccelerated();
}

void Renderer::OnDraw() {
  DrawFrame(*_device, nullptr);
  _device->Present();
}

std::shared_ptr<Texture> Renderer::CaptureFrame() {
  // A window's back buffer is at the window's size: draw the logical frame into memory instead.
  std::unique_ptr<RenderDevice> temporary;
  if (_device->IsWindow()) temporary = RenderDevice::OpenOffscreen(Width(), Height());
  RenderDevice* target = temporary ? temporary.get() : _device.get();
  // If the off-screen device could not be opened, the target falls back to the window and is
  // turned down here.
  if (!target || target->IsWindow()) return nullptr;
  DrawFrame(*target, nullptr);
  return target->ReadPixels();
}

bool Renderer::SaveFramePng(const std::string& path) {
  auto frame = CaptureFrame();
  return frame && frame->SavePng(path);
}

std::shared_ptr<Texture> Renderer::RenderCamera(Camera& camera, int width, int height) {
  auto device = RenderDevice::OpenOffscreen(width, height);
  if (!device) return nullptr;
  // Takes the size the device reports rather than the one asked for. It must be set before
  // DrawFrame, which reads the camera's pixel rect and mapping.
  camera.SetTargetSize(Vector2Int{device->Width(), device->Height()});
  DrawFrame(*device, &camera);
  // Undone before the layout below, which would otherwise still see the picture's size. A return
  // added between the two calls would leave the camera at that size.
  camera.SetTargetSize(std::nullopt);
  Canvas::ForceUpdateCanvases();  // the camera's canvases back at the screen's size
  return device->ReadPixels();
}

}  // namespace Engine
