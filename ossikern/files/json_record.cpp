#include "ossikern/files/json_record.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Quorvel::Ossikern {

namespace {
std::string ExpectedInteger(long long min, long long max) {
  if (min == INT_MIN && max == INT_MAX) return "an integer";
  if (min == 0 && max == INT_MAX) return "a non-negative integer";
  return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
}
// Brackets inside strings do not count; text that is no JSON stops the parser before any depth the scan
// did not see.
void CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        throw JsonFault("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " +
                        std::to_string(i + 1) + ")");
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

// The path of the parser's place, in the reader's form ("unlockedHeroes[1].level"), and the keys each open
// object has had so far.
class RepeatedKeys {
 public:
  explicit RepeatedKeys(const JsonReader::Report& report) : _report(report) {}

  bool operator()(int, Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        _open.emplace_back().object = event == Json::parse_event_t::object_start;
        break;
      case Json::parse_event_t::key:
        _open.back().key = parsed.get<std::string>();
        if (!_open.back().keys.insert(_open.back().key).second)
          _report(Path(), "repeated; the last one was read");
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        _open.pop_back();
        [[fallthrough]];
      case Json::parse_event_t::value:
        if (!_open.empty() && !_open.back().object) ++_open.back().index;
        break;
    }
    return true;
  }

 private:
  struct Open {
    bool object = false;
    std::string key;
    std::size_t index = 0;
    std::set<std::string, std::less<>> keys;
  };
  std::string Path() const {
    std::string path;
    for (const Open& open : _open)
      path += open.object ? (path.empty() ? "" : ".") + open.key : "[" + std::to_string(open.index) + "]";
    return path;
  }

  const JsonReader::Report& _report;
  std::vector<Open> _open;
};

}  // namespace

Json ParseJson(std::string_view text, const JsonReader::Report* repeated) {
  CheckDepth(text);
  if (!repeated) return Json::parse(text);
  return Json::parse(text, RepeatedKeys(*repeated));
}

JsonReader::JsonReader(const Json& json, const Report& report, Numbers numbers, Keys keys, std::string path)
    : _json(json), _report(report), _numbers(numbers), _keys(keys), _path(std::move(path)) {}

std::string JsonReader::Path(std::string_view key) const {
  if (key.empty()) return _path.ends_with('.') ? _path.substr(0, _path.size() - 1) : _path;
  return _path + std::string(key);
}

const Json* JsonReader::Find(const char* key) {
  _read.insert(key);
  auto it = _json.find(key);
  if (it != _json.end()) return &*it;
  if (_keys == Keys::Exact) Fault(key, "missing");
  return nullptr;
}

void JsonReader::WrongKind(const char* key, std::string_view expected) const {
  Fault(key, "expected " + std::string(expected));
}

// The value to store, none when the field keeps its value. Clamping works in the wide types, so no
// out-of-range value is ever converted to a narrower one.
std::optional<long long> JsonReader::Whole(const char* key, const Json& v, long long min,
                                           long long max) const {
  const std::string expected = ExpectedInteger(min, max);
  if (!v.is_number()) {
    WrongKind(key, expected);
    return std::nullopt;
  }
  long long value;
  bool exact = true;
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    exact = max >= 0 && u <= static_cast<unsigned long long>(max);
    value = exact ? static_cast<long long>(u) : max;
  } else if (v.is_number_integer()) {
    value = v.get<long long>();
  } else {
    const double d = v.get<double>();
    const double whole = std::trunc(d);
    exact = whole == d && whole >= static_cast<double>(min) && whole <= static_cast<double>(max);
    value = whole <= static_cast<double>(min)   ? min
            : whole >= static_cast<double>(max) ? max
                                                : static_cast<long long>(whole);
  }
  if (value < min || value > max) {
    exact = false;
    value = value < min ? min : max;
  }
  if (exact) return value;
  if (_numbers == Numbers::KeepDefault) {
    WrongKind(key, expected);
    return std::nullopt;
  }
  Fault(key, "expected " + expected + ", found " + v.dump() + "; using " + std::to_string(value));
  return value;
}

void JsonReader::Field(const char* key, int& out, int min, int max) {
  const Json* v = Find(key);
  if (!v) return;
  if (std::optional<long long> value = Whole(key, *v, min, max)) out = static_cast<int>(*value);
}

void JsonReader::Field(const char* key, float& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_number() || std::abs(v->get<double>()) > FLT_MAX) return WrongKind(key, "a number");
  out = static_cast<float>(v->get<double>());
}

void JsonReader::Field(const char* key, bool& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return WrongKind(key, "true or false");
  out = v->get<bool>();
}

void JsonReader::Field(const char* key, std::string& out, Text text) {
  const Json* v = Find(key);
  if (text == Text::Key) {
    if (!v && _keys == Keys::Exact) return;  // said missing
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
      return WrongKind(key, "a non-empty text");
  } else {
    if (!v) return;
    if (!v->is_string()) return WrongKind(key, "a text");
  }
  out = v->get<std::string>();
}

void JsonReader::Field(const char* key, std::optional<std::string>& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (v->is_null()) {
    out.reset();
  } else if (v->is_string()) {
    out = v->get<std::string>();
  } else {
    WrongKind(key, "a text or null");
  }
}

void JsonReader::Field(const char* key, std::vector<std::string>& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) return WrongKind(key, "a list of texts");
  out.clear();
  for (std::size_t i = 0; i < v->size(); ++i) {
    if ((*v)[i].is_string())
      out.push_back((*v)[i].get<std::string>());
    else
      Fault(std::string(key) + "[" + std::to_string(i) + "]", "expected a text");
  }
}

std::optional<JsonReader> JsonReader::Object(const char* key) {
  const Json* v = Find(key);
  if (!v) return std::nullopt;
  if (!v->is_object()) {
    WrongKind(key, "an object");
    return std::nullopt;
  }
  return std::optional<JsonReader>(std::in_place, *v, _report, _numbers, _keys, Path(key) + ".");
}

bool JsonReader::ForEach(const char* key, const std::function<void(JsonReader&)>& each) {
  const Json* v = Find(key);
  if (!v) return false;
  if (!v->is_array()) {
    WrongKind(key, "a list");
    return false;
  }
  for (std::size_t i = 0; i < v->size(); ++i) {
    const std::string place = std::string(key) + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) {
      Fault(place, "expected an object");
      continue;
    }
    JsonReader entry((*v)[i], _report, _numbers, _keys, Path(place) + ".");
    each(entry);
  }
  return true;
}

void JsonReader::Finish() {
  for (auto it = _json.begin(); it != _json.end(); ++it)
    // An empty key, named as it is, would read as the object itself.
    if (!_read.contains(it.key())) Fault(it.key().empty() ? R"("")" : it.key(), "unknown field");
}

void JsonWriter::Field(const char* key, float value) {
  // The shortest text of the float, read back as a double, is the double whose shortest text it is.
  char text[32];
  *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
  _json[key] = std::strtod(text, nullptr);
}

void JsonWriter::Field(const char* key, const std::optional<std::string>& value) {
  _json[key] = value ? Json(*value) : Json(nullptr);
}

}  // namespace Quorvel::Ossikern
