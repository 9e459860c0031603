#pragma once
// Drives the engine frame by frame with a fixed delta, without a window, and captures the log.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace Testing {

class Harness {
 public:
  // A fresh world with one empty active scene "Test", a seeded random generator and a private data
  // folder of its own.
  explicit Harness(float delta = 0.02f);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The world reset as at a new start of the program: the same data folder and seed, one empty scene "Test".
  void Restart();

  void Step(int frames = 1);
  // Runs each frame the harness steps instead of Engine::World::RunFrame, which it must call: a bench times
  // every frame there, those inside clicks and drags included. None: the frames run plainly.
  using FrameRunner = void (*)(float delta);
  void SetFrameRunner(FrameRunner run) { _run = run; }
  // Runs frames until at least `seconds` of game time have passed.
  void StepSeconds(float seconds);
  // Runs frames, at most `frames`, until an active T is found: the first, or none.
  template <class T>
  T* StepUntilFound(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      if (std::vector<T*> found = Engine::FindObjectsOfType<T>(); !found.empty()) return found.front();
    }
    return nullptr;
  }

  // A press and release at a screen point (pixels, origin lower left), each seen in its own frame.
  void Click(Engine::Vector2 screenPos);
  // Press, move in steps, release: a drag from one point to another.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 5);
  // Click and Drag press through the pointer functions below (tests/harness/pointer.cpp).
  // Draws the scenes as they are now into a PNG of the screen's size (off-screen when no window is open).
  bool SaveFramePng(const std::string& path);

  float Delta() const { return _delta; }
  Engine::Scene* TestScene() const { return _scene; }
  const std::string& DataFolder() const { return _dataFolder; }
  Engine::LogCapture& Log() { return _log; }

 private:
  float _delta;
  Engine::Scene* _scene = nullptr;
  std::string _dataFolder;
  Engine::LogCapture _log;
  bool _openedRenderer = false;
  FrameRunner _run = nullptr;

  void RunFrame();
};

// The finger's events, applied at the next frame's input phase (Engine::Input's injections). A finger presses
// only inside the screen: a position outside it fails the test that asks for it and is not sent.
void PointerDown(Engine::Vector2 screenPos);
void PointerMove(Engine::Vector2 screenPos);
void PointerUp(Engine::Vector2 screenPos);

}  // namespace Testing
