// Compares two folders of saved frames, picture by picture (the road test's build/screens before and after a
// change to drawing): for each, the largest difference of one colour channel of one pixel, the share of
// pixels that differ by more than the tolerance, the mean difference, and the largest difference where an
// edge may lie one pixel over (each pixel against the closest of the other picture's pixel and its eight
// neighbours). Exits 1 when a picture is missing
// or of another size, or when any pixel differs by more than the tolerance (8 of 255 by default). With a
// third folder, writes there each picture dimmed with the pixels over the tolerance in red.
//   frame-diff BEFORE_FOLDER AFTER_FOLDER [TOLERANCE [MARKED_FOLDER]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/texture.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: frame-diff BEFORE_FOLDER AFTER_FOLDER [TOLERANCE [MARKED_FOLDER]]\n");
    return 2;
  }
  std::error_code error;
  for (int i = 1; i < 3; ++i)
    if (!std::filesystem::is_directory(argv[i], error)) {
      std::fprintf(stderr, "frame-diff: %s is not a folder\n", argv[i]);
      return 2;
    }
  if (argc > 4 && !std::filesystem::create_directories(argv[4], error) && error) {
    std::fprintf(stderr, "frame-diff: cannot make the folder %s: %s\n", argv[4], error.message().c_str());
    return 2;
  }
  const int tolerance = argc > 3 ? std::atoi(argv[3]) : 8;
  std::set<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename());
  int largest = 0, largestShifted = 0;
  bool same = !names.empty();
  for (const auto& name : names) {
    const auto before = Engine::Texture::Load((std::filesystem::path(argv[1]) / name).string());
    const auto after = Engine::Texture::Load((std::filesystem::path(argv[2]) / name).string());
    if (!before || !after || before->Width() != after->Width() || before->Height() != after->Height()) {
      std::printf("%s: missing or of another size\n", name.c_str());
      same = false;
      continue;
    }
    int most = 0;
    long over = 0;
    double sum = 0;
    const auto& a = before->Argb();
    const auto& b = after->Argb();
    const int w = before->Width(), h = before->Height();
    auto difference = [](std::uint32_t p, std::uint32_t q) {
      int d = 0;
      for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d,
                     std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
      return d;
    };
    int mostShifted = 0;
    std::vector<std::uint32_t> marked(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      const int pixel = difference(a[i], b[i]);
      if (pixel > mostShifted) {
        const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
        int closest = pixel;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
              closest = std::min(closest, difference(a[i], b[static_cast<size_t>(y + dy) * w + x + dx]));
        mostShifted = std::max(mostShifted, closest);
      }
      most = std::max(most, pixel);
      marked[i] = pixel > tolerance ? 0xFFFF0000u : 0xFF000000u | ((b[i] >> 2) & 0x3F3F3Fu);
      over += pixel > tolerance;
      sum += pixel;
    }
    std::printf("%-24s largest %3d, over %d: %6.3f %% of pixels, mean %.3f, largest a pixel over %3d\n",
                name.c_str(), most, tolerance,
                100.0 * static_cast<double>(over) / static_cast<double>(a.size()),
                sum / static_cast<double>(a.size()), mostShifted);
    largest = std::max(largest, most);
    largestShifted = std::max(largestShifted, mostShifted);
    if (argc > 4) {
      after->SetArgb(std::move(marked));
      after->SavePng((std::filesystem::path(argv[4]) / name).string());
    }
    same &= most <= tolerance;
  }
  std::printf("largest difference: %d of 255 over %zu pictures; %d where an edge may lie a pixel over\n",
              largest, names.size(), largestShifted);
  return same ? 0 : 1;
}
