/*
 * Hands each field of a plain struct to a callable, working out at compile time how many fields
 * there are. FieldCount probes how many initialisers the struct accepts, using AnyField as a
 * filler, and ForEachField unpacks that many references with the matching structured binding and
 * passes them to EachOf. RefVisitor in object.h passes itself as the callable, so its overloads
 * choose what to do per field and come back here for nested records.
 */
#pragma once
// The fields of a plain record (an aggregate without bases), in declaration order, without a list written out:
// the record's declaration is the list, so a field added to it can't be left out of the walks that use it.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Engine::Detail {

// Stands for any field's value while the record's fields are counted; never evaluated.
struct AnyField {
  // The conversion has to be implicit, because the members of an aggregate are copy-initialised
  // from the list. It needs no body, as it is used only inside a requires expression.
  template <class T>
  operator T() const;  // NOLINT: converts to whatever the field is
};

// Tries one more initialiser per recursion and stops at the first that doesn't fit. Fields not yet
// reached must be able to start from empty braces, or the count ends early.
template <class T, class... Filled>
constexpr std::size_t FieldCount() {
  // For a record of two fields, one and two fillers compile and three are too many, so the result
  // is 2.
  if constexpr (requires { T{Filled{}..., AnyField{}}; })
    return FieldCount<T, Filled..., AnyField>();
  else
    return sizeof...(Filled);
}

// The begin() test keeps out containers that are aggregates too, such as std::array; RefVisitor
// walks those element by element.
template <class T>
concept PlainRecord = std::is_aggregate_v<T> && std::is_class_v<T> && !requires { std::declval<T&>().begin(); };

// Must equal the field count of the last branch in ForEachField; raise both together.
inline constexpr std::size_t kMaxRecordFields = 24;

// The comma fold runs left to right, which keeps declaration order. Fields arrive as references
// into the record, so the callable can change them in place.
template <class Each, class... Fields>
void EachOf(Each& each, Fields&... fields) {
  (each(fields), ...);
}

// Calls each(field) for every field of the record.
template <PlainRecord T, class Each>
void ForEachField(T& r, Each&& each) {
  // Being a constant of a dependent type, this lets if constexpr discard the branches whose number
  // of bindings would not compile for T. An empty record gives 0, matches no branch and makes no
  // call.
  constexpr std::size_t n = FieldCount<T>();
  // Without this check a record of 25 fields would match no branch and be skipped silently.
  static_assert(n <= kMaxRecordFields, "a record of more fields than ForEachField unpacks: add a case");
  // clang-format off
  if constexpr (n == 1) { auto& [a] = r; EachOf(each, a); }
  else if constexpr (n == 2) { auto& [a, b] = r; EachOf(each, a, b); }
  else if constexpr (n == 3) { auto& [a, b, c] = r; EachOf(each, a, b, c); }
  else if constexpr (n == 4) { auto& [a, b, c, d] = r; EachOf(each, a, b, c, d); }
  else if constexpr (n == 5) { auto& [a, b, c, d, e] = r; EachOf(each, a, b, c, d, e); }
  else if constexpr (n == 6) { auto& [a, b, c, d, e, f] = r; EachOf(each, a, b, c, d, e, f); }
  else if constexpr (n == 7) { auto& [a, b, c, d, e, f, g] = r; EachOf(each, a, b, c, d, e, f, g); }
  else if constexpr (n == 8) { auto& [a, b, c, d, e, f, g, h] = r; EachOf(each, a, b, c, d, e, f, g, h); }
  else if constexpr (n == 9) { auto& [a, b, c, d, e, f, g, h, i] = r; EachOf(each, a, b, c, d, e, f, g, h, i); }
  else if constexpr (n == 10) { auto& [a, b, c, d, e, f, g, h, i, j] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j); }
  else if constexpr (n == 11) { auto& [a, b, c, d, e, f, g, h, i, j, k] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k); }
  else if constexpr (n == 12) { auto& [a, b, c, d, e, f, g, h, i, j, k, l] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l); }
  else if constexpr (n == 13) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m); }
  else if constexpr (n == 14) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1); }
  else if constexpr (n == 15) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o); }
  else if constexpr (n == 16) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p); }
  else if constexpr (n == 17) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q); }
  else if constexpr (n == 18) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s); }
  else if constexpr (n == 19) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t); }
  else if constexpr (n == 20) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u); }
  else if constexpr (n == 21) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v); }
  else if constexpr (n == 22) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v, w] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v, w); }
  else if constexpr (n == 23) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v, w, x] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v, w, x); }
  else if constexpr (n == 24) { auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v, w, x, y] = r; EachOf(each, a, b, c, d, e, f, g, h, i, j, k, l, m, n1, o, p, q, s, t, u, v, w, x, y); }
  // clang-format on
}

}  // namespace Engine::Detail
