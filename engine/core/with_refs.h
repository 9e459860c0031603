#pragma once
// A component's references to other objects, declared once as the fields of a plain record: copies re-point
// them and builders hand them over through that record, so no field list is written out beside it.
#include <utility>

#include "engine/core/object.h"

namespace Engine {

// Designer fields that refer to other objects: public, as the class's own fields.
template <class TBase, class TRefs>
class WithRefs : public TBase, public TRefs {
 public:
  using Refs = TRefs;
  using TBase::TBase;
  void VisitRefs(RefVisitor& v) override {
    TBase::VisitRefs(v);
    v(static_cast<TRefs&>(*this));
  }
};

// Parts a builder hands over at once (`SetParts({...})`); only the class itself reads them.
template <class TBase, class TParts>
class WithParts : public TBase, protected TParts {
 public:
  using Parts = TParts;
  using TBase::TBase;
  void SetParts(TParts parts) { static_cast<TParts&>(*this) = std::move(parts); }
  void VisitRefs(RefVisitor& v) override {
    TBase::VisitRefs(v);
    v(static_cast<TParts&>(*this));
  }
};

}  // namespace Engine
