#pragma once
// A bounded array filled from the front, without gaps; a removal moves the last element into the gap and
// reports the removed element.
#include <functional>
#include <iterator>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

template <class T>
class StackedArray {
 public:
  StackedArray(int size, std::function<void(T)> onRemove = {});

  int MaxLength() const { return _maxLength; }
  int Length() const { return _length; }
  bool IsFull() const { return _length >= _maxLength; }
  // The free share: 1 when empty, 0 when full.
  float FilledPercentage() const {
    return 1.0f - static_cast<float>(_length) / static_cast<float>(_maxLength);
  }

  // Appends when there is room; none and repeated items are taken too.
  void Add(T item);
  // Removes the first element that is not none and equals the item.
  void Remove(const T& item);
  void Remove(int atIndex);

  // Any slot of the backing array, also beyond Length; another index logs an error and gives the default.
  T operator[](int index) const;
  // Stores into a slot without changing Length; another index logs an error and stores nothing.
  void Set(int index, T item);

  // Walks the elements in use, checking Length before each step, so changes during the walk are seen.
  class Iterator {
   public:
    T operator*() const { return _array->_items[_index]; }
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return _index >= _array->_length; }

   private:
    friend class StackedArray;
    explicit Iterator(const StackedArray* array) : _array(array) {}
    const StackedArray* _array;
    int _index = 0;
  };
  Iterator begin() const { return Iterator(this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  bool InBackingArray(int index) const;

  int _length = 0;
  std::vector<T> _items;
  std::function<void(T)> _onRemove;
  int _maxLength;
};

template <class T>
StackedArray<T>::StackedArray(int size, std::function<void(T)> onRemove)
    : _items(Detail::ArraySize(size)), _onRemove(std::move(onRemove)), _maxLength(size) {}

template <class T>
void StackedArray<T>::Add(T item) {
  if (_length < _maxLength) _items[_length++] = std::move(item);
}

template <class T>
void StackedArray<T>::Remove(const T& item) {
  const int index = Utils::FindIndex(std::span<const T>(_items.data(), static_cast<size_t>(_length)), item);
  if (index >= 0) Remove(index);
}

template <class T>
void StackedArray<T>::Remove(int atIndex) {
  if (atIndex < 0 || atIndex >= _length) return;
  T removed = std::move(_items[atIndex]);
  _items[atIndex] = T{};
  const int n = _length;
  _length = n - 1;
  // The last slot keeps its element until an Add overwrites it.
  if (n > 1) _items[atIndex] = _items[n - 1];
  if (!Detail::IsNone(removed) && _onRemove) _onRemove(removed);
}

template <class T>
bool StackedArray<T>::InBackingArray(int index) const {
  if (index >= 0 && index < _maxLength) return true;
  Engine::Log::Error("Index is out of range.");
  return false;
}

template <class T>
T StackedArray<T>::operator[](int index) const {
  return InBackingArray(index) ? _items[index] : T{};
}

template <class T>
void StackedArray<T>::Set(int index, T item) {
  if (InBackingArray(index)) _items[index] = std::move(item);
}

}  // namespace Quorvel::Ossikern
