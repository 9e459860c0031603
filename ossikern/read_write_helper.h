#pragma once
// One value per file as UTF-8 JSON: blocking, as tasks, and as routines.
//
// A record is stored through nlohmann's to_json/from_json for nlohmann::ordered_json, written member by
// member in declaration order; reading starts from the record's default and sets the members the text has.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/routine.h"
#include "ossikern/result.h"

namespace Quorvel::Ossikern {

enum class Formatting { None = 0, Indented = 1 };

class ReadWriteHelper {
 public:
  using Json = nlohmann::ordered_json;
  using Paths = std::vector<std::string>;

  ReadWriteHelper() = default;
  // Every operation is stateless (static), so any instance, even a temporary, serves any call.

  // Replaces the file whole: a failure leaves the old file (or the new one) intact and is thrown
  // (Engine::FileError for the file system, nlohmann's error for a value that cannot be written).
  template <class T>
  static void WriteSync(const T& data, Formatting formatting, const Paths& paths) {
    WriteText(Serialise(data, formatting), paths);
  }
  // No value when the file does not exist, is empty or white space, or holds null; a damaged file throws.
  template <class T>
  static std::optional<T> ReadSync(const Paths& paths) {
    std::optional<Json> json = ReadJson(paths);
    if (!json) return std::nullopt;
    return Deserialise<T>(*json);
  }

  // Always the compact layout.
  template <class T>
  static Engine::Task<> WriteAsync(const T& data, const Paths& paths) {
    try {
      return Engine::Files::WriteAllTextAsync(Join(paths), Serialise(data, Formatting::None));
    } catch (...) {
      return Faulted<void>(std::current_exception());
    }
  }
  template <class T>
  static Engine::Task<std::optional<T>> ReadAsync(const Paths& paths) {
    const std::string path = Join(paths);
    if (!Engine::Files::FileExists(path)) return Engine::Task<std::optional<T>>::FromResult(std::nullopt);
    return ParseWhenRead<T>(Engine::Files::ReadAllTextAsync(path));
  }

  // Routines over the tasks, waiting once per frame; a failed write still ends the routine normally.
  template <class T>
  static Engine::Routine Write(T data, Paths paths) {
    Engine::Task<> task = WriteAsync(data, paths);
    Engine::WaitUntil done{[task] { return task.IsCompleted(); }};
    co_await done;
  }
  // Stores the value into `result` (which must outlive the routine); a failed read ends the routine with
  // a logged error and leaves `result` as it was.
  template <class T>
  static Engine::Routine Read(std::shared_ptr<Result<std::optional<T>>> result, Paths paths) {
    Engine::Task<std::optional<T>> task = ReadAsync<T>(paths);
    Engine::WaitUntil done{[task] { return task.IsCompleted(); }};
    co_await done;
    result->value = task.Result();
  }

  static std::string Join(const Paths& paths) {
    return Engine::Files::Combine(std::span<const std::string>(paths));
  }

  template <class T>
  static std::string Serialise(const T& data, Formatting formatting) {
    Json json = data;
    return formatting == Formatting::Indented ? json.dump(2) : json.dump();
  }

 private:
  template <class T>
  static std::optional<T> Deserialise(const Json& json) {
    if (json.is_null()) return std::nullopt;
    T value{};
    from_json(json, value);
    return value;
  }
  // The file's JSON value, none when the file is missing or holds no value.
  static std::optional<Json> ReadJson(const Paths& paths);
  static std::optional<Json> Parse(const std::string& text);
  static void WriteText(const std::string& text, const Paths& paths);

  template <class T>
  static Engine::Task<std::optional<T>> ParseWhenRead(Engine::Task<std::string> read) {
    co_await read;
    std::optional<Json> json = Parse(read.Result());
    if (!json) co_return std::nullopt;
    co_return Deserialise<T>(*json);
  }
  template <class T>
  static Engine::Task<T> Faulted(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
  }
};

// Member helpers for records' to_json/from_json: an absent string is std::nullopt and stored as null.
namespace JsonMember {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void Write(ReadWriteHelper::Json& json, const char* name, const T& field) {
  if constexpr (IsOptional<T>::value)
    json[name] = field ? ReadWriteHelper::Json(*field) : ReadWriteHelper::Json(nullptr);
  else
    json[name] = field;
}
// A member the text lacks keeps the record's value.
template <class T>
void Read(const ReadWriteHelper::Json& json, const char* name, T& field) {
  auto it = json.find(name);
  if (it == json.end()) return;
  if constexpr (IsOptional<T>::value) {
    if (it->is_null())
      field.reset();
    else
      field = it->template get<typename T::value_type>();
  } else {
    it->get_to(field);
  }
}
}  // namespace JsonMember

}  // namespace Quorvel::Ossikern
