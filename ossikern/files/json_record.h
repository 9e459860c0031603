#pragma once
// Records stored as JSON objects through one field list that serves both reading and writing:
//
//   struct Hero {
//     std::string id;
//     int level = 0;
//     template <class Io, class Self>
//     static void Fields(Io& io, Self& self) {
//       io.Field("id", self.id);
//       io.Field("level", self.level, 0);  // an integer from 0 up
//     }
//   };
//
// JsonWriter writes the fields in list order; JsonReader starts from the record's defaults, checks each
// field it finds and hands every fault (the field's path and what was expected) to its report.
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quorvel::Ossikern {

using Json = nlohmann::ordered_json;

class JsonReader;
class JsonWriter;

template <class T>
concept JsonRecord = requires(JsonReader& reader, JsonWriter& writer, T& value, const T& stored) {
  T::Fields(reader, value);
  T::Fields(writer, stored);
};

// Raised by the plain reads of ReadWriteHelper at a record's first fault: they give a whole record or none.
class JsonFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  // `field` is the path from the reader's root ("unlockedHeroes[1].level"), empty for the root itself.
  using Report = std::function<void(std::string_view field, std::string_view message)>;
  // What an integer outside its range (or a fractional one) does: content keeps the field's default;
  // stored values are clamped into the range (fractions truncated toward zero), the fault reported either
  // way.
  enum class Numbers { KeepDefault, Clamp };
  // Which keys an object must have. Any: a missing key keeps the default, and a caller that wants unknown
  // keys reported calls Finish. Exact (a record its own program wrote): each key the field list reads must
  // be there, and a record or list entry reports every other key when its fields are read.
  enum class Keys { Any, Exact };

  // The reader refers to `json` and `report`; both must outlive it (and every reader it hands out).
  JsonReader(const Json& json, const Report& report, Numbers numbers = Numbers::KeepDefault,
             Keys keys = Keys::Any, std::string path = {});

  // Each leaves `out` as it is when the key is missing or its value is of the wrong kind.
  void Field(const char* key, int& out, int min = INT_MIN, int max = INT_MAX);
  void Field(const char* key, float& out);
  void Field(const char* key, bool& out);
  // A key (an id) also wants the text present and not empty; missing or empty is a fault too.
  enum class Text { Any, Key };
  void Field(const char* key, std::string& out, Text text = Text::Any);
  void Field(const char* key, std::optional<std::string>& out);  // null reads as none
  // A list loses only its bad entries.
  void Field(const char* key, std::vector<std::string>& out);
  template <JsonRecord T>
  void Field(const char* key, std::vector<T>& out) {
    std::vector<T> entries;
    const bool found = ForEach(key, [&entries](JsonReader& entry) {
      T::Fields(entry, entries.emplace_back());
      entry.FinishExact();
    });
    if (found) out = std::move(entries);
  }

  // The members of the root object as a record; a root that is not an object is reported.
  template <JsonRecord T>
  void Record(T& out) {
    if (!_json.is_object()) return Fault("", "expected an object");
    T::Fields(*this, out);
    FinishExact();
  }

  // A nested object; none (reported unless missing) when it is not one.
  std::optional<JsonReader> Object(const char* key);
  // Each object of a list, with a reader that names its place; other entries are reported and skipped.
  // False when there is no list (the key missing, or its value reported).
  bool ForEach(const char* key, const std::function<void(JsonReader&)>& each);
  // Reports every key of this object that no read asked for. Records that tolerate extra keys skip it.
  void Finish();

  // For readers of other kinds of fields: the value (marked as read), none when the key is missing (which
  // Keys::Exact reports).
  const Json* Find(const char* key);
  bool Has(const char* key) const { return _json.contains(key); }
  void Fault(std::string_view key, std::string_view message) const { _report(Path(key), message); }
  std::string Path(std::string_view key) const;

 private:
  void FinishExact() {
    if (_keys == Keys::Exact) Finish();
  }
  void WrongKind(const char* key, std::string_view expected) const;
  std::optional<long long> Whole(const char* key, const Json& v, long long min, long long max) const;

  const Json& _json;
  const Report& _report;
  Numbers _numbers;
  Keys _keys;
  std::string _path;
  std::set<std::string, std::less<>> _read;
};

// Parses JSON text nested at most kMaxJsonDepth objects and lists deep (far beyond any record here). The
// depth is measured on the text first, so no input can make the library recurse deep; deeper text raises
// JsonFault, text that is no JSON the library's parse_error. With `repeated`, each key that an object holds
// more than once is reported with its path (the object keeps the last value).
inline constexpr int kMaxJsonDepth = 32;
Json ParseJson(std::string_view text, const JsonReader::Report* repeated = nullptr);

class JsonWriter {
 public:
  explicit JsonWriter(Json& json) : _json(json) { _json = Json::object(); }

  void Field(const char* key, int value, int = INT_MIN, int = INT_MAX) { _json[key] = value; }
  // In the shortest form that reads back as the same float: 0.1f is written 0.1.
  void Field(const char* key, float value);
  void Field(const char* key, bool value) { _json[key] = value; }
  void Field(const char* key, const std::string& value, JsonReader::Text = {}) { _json[key] = value; }
  void Field(const char* key, const std::optional<std::string>& value);
  void Field(const char* key, const std::vector<std::string>& value) { _json[key] = value; }
  template <JsonRecord T>
  void Field(const char* key, const std::vector<T>& value) {
    Json& list = _json[key] = Json::array();
    for (const T& entry : value) {
      JsonWriter writer(list.emplace_back());
      T::Fields(writer, entry);
    }
  }

  template <JsonRecord T>
  void Record(const T& value) {
    T::Fields(*this, value);
  }

 private:
  Json& _json;
};

}  // namespace Quorvel::Ossikern
