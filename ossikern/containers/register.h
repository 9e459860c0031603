#pragma once
// A fixed-capacity, unordered list whose storage is allocated once: it never grows, refuses elements when
// full, and removes by moving the last element into the gap. It owns nothing it stores.
#include <iterator>
#include <span>
#include <vector>

#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

template <class T>
class Register {
 public:
  explicit Register(int capacity);

  int Count() const { return _count; }
  int Capacity() const { return static_cast<int>(_items.size()); }

  // Refuses a none item (for handles also a destroyed object) and refuses when full; duplicates are kept.
  bool Add(T item);
  // Takes out the first equal element; the last element moves into its slot.
  bool Remove(const T& item);
  void RemoveAt(int index);
  // None (T's default) outside 0 to Count - 1.
  T GetAt(int index) const;
  // A view of the used slots, without copying; it sees later changes to those slots.
  std::span<T> AsSpan() { return {_items.data(), static_cast<size_t>(_count)}; }
  std::span<const T> AsSpan() const { return {_items.data(), static_cast<size_t>(_count)}; }
  std::vector<T> ToList() const { return {_items.begin(), _items.begin() + _count}; }
  void Clear();

  // Walks the slots that were used when it was made, reading each slot when it gets there.
  class Enumerator {
   public:
    bool MoveNext() { return ++_index < _end; }
    T Current() const { return _register->_items[_index]; }

   private:
    friend class Register;
    explicit Enumerator(const Register* r) : _register(r), _end(r->_count) {}
    const Register* _register;
    int _index = -1;
    int _end;
  };
  Enumerator GetEnumerator() const { return Enumerator(this); }

  class Iterator {
   public:
    T operator*() const { return _enumerator.Current(); }
    Iterator& operator++() {
      _valid = _enumerator.MoveNext();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return !_valid; }

   private:
    friend class Register;
    explicit Iterator(Enumerator e) : _enumerator(e) { ++*this; }
    Enumerator _enumerator;
    bool _valid = false;
  };
  Iterator begin() const { return Iterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::vector<T> _items;
  int _count = 0;
};

// A number of something, as designers fill it in (a reward of three of an item).
template <class T>
struct Count {
  int count = 0;
  T element{};
};

template <class T>
Register<T>::Register(int capacity) {
  _items.resize(Detail::ArraySize(capacity));
}

template <class T>
bool Register<T>::Add(T item) {
  if (item == T{} || _count == Capacity()) return false;
  _items[_count++] = std::move(item);
  return true;
}

template <class T>
bool Register<T>::Remove(const T& item) {
  for (int i = 0; i < _count; ++i) {
    if (_items[i] == item) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}

template <class T>
void Register<T>::RemoveAt(int index) {
  if (index < 0 || index >= _count) return;
  const int last = _count - 1;
  if (index != last) _items[index] = std::move(_items[last]);
  _items[last] = T{};
  --_count;
}

template <class T>
T Register<T>::GetAt(int index) const {
  if (index < 0 || index >= _count) return T{};
  return _items[index];
}

template <class T>
void Register<T>::Clear() {
  for (int i = 0; i < _count; ++i) _items[i] = T{};
  _count = 0;
}

}  // namespace Quorvel::Ossikern
