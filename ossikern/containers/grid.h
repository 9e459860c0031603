#pragma once
// A rectangle of cells in one flat array, row by row, with the conversions between a cell's index and its
// position.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

class ICell {
 public:
  virtual ~ICell() = default;
};

class Cell2D : public ICell {};

template <class T>
class IGrid {
 public:
  virtual ~IGrid() = default;
  virtual std::vector<T>& Cells() = 0;
};

// Grid<> (or Grid g(size)) is the ready-made grid of cells that stay empty.
template <class T = std::shared_ptr<ICell>>
class Grid : public IGrid<T> {
 public:
  const Engine::Vector2Int size;  // x columns, y rows

  explicit Grid(Engine::Vector2Int size)
      : size(size), cellData(Detail::ArraySize(size.x) * Detail::ArraySize(size.y)) {}

  // The cells themselves, not a copy.
  std::vector<T>& Cells() override { return cellData; }

  // Expects a width of at least 1.
  Engine::Vector2Int IndexToGridPos(int index) const { return {index % size.x, index / size.x}; }
  int GridPosToIndex(Engine::Vector2Int pos) const { return IsInGrid(pos) ? pos.y * size.x + pos.x : -1; }
  bool IsInGrid(Engine::Vector2Int pos) const {
    return pos.x >= 0 && pos.x < size.x && pos.y >= 0 && pos.y < size.y;
  }

 protected:
  std::vector<T> cellData;
};

// Every cell holds its own cell object from construction on.
class Grid2D : public Grid<std::shared_ptr<Cell2D>> {
 public:
  explicit Grid2D(Engine::Vector2Int size) : Grid(size) {
    for (auto& cell : cellData) cell = std::make_shared<Cell2D>();
  }
};

}  // namespace Quorvel::Ossikern
