#pragma once
// One value per file as UTF-8 JSON: blocking, as tasks, and as routines.
//
// A record (JsonRecord) is stored through its field list, member by member in list order; reading starts
// from the record's default and sets the members the text has. Other values go through nlohmann's forms.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/routine.h"
#include "ossikern/files/json_record.h"
#include "ossikern/files/result.h"

namespace Quorvel::Ossikern {

enum class Formatting { None = 0, Indented = 1 };

class ReadWriteHelper {
 public:
  using Json = Ossikern::Json;
  using Paths = std::vector<std::string>;

  ReadWriteHelper() = default;
  // Every operation is stateless (static), so any instance, even a temporary, serves any call.

  // Replaces the file whole: a failure leaves the old file (or the new one) intact and is thrown
  // (Engine::FileError for the file system, nlohmann's error for a value that cannot be written).
  template <class T>
  static void WriteSync(const T& data, Formatting formatting, const Paths& paths) {
    WriteText(Serialise(data, formatting), paths);
  }
  // No value when nothing is at the path or the file is empty or white space, or holds null; a damaged file,
  // and anything at the path that is not a file (a folder, a FIFO, a link to nothing), throws.
  template <class T>
  static std::optional<T> ReadSync(const Paths& paths) {
    std::optional<Json> json = ReadJson(paths);
    if (!json) return std::nullopt;
    return Deserialise<T>(*json, ThrowFault());
  }
  // Takes what it can of a record: each bad field keeps its default and goes to `report`, an integer out of
  // its range is clamped into it. With Keys::Exact, missing, unknown and repeated keys go to `report` too.
  // Only text that is no JSON at all, nested too deep (JsonFault) or unreadable throws.
  template <JsonRecord T>
  static std::optional<T> ReadSync(const Paths& paths, const JsonReader::Report& report,
                                   JsonReader::Keys keys = JsonReader::Keys::Any) {
    std::optional<Json> json = ReadJson(paths, keys == JsonReader::Keys::Exact ? &report : nullptr);
    if (!json) return std::nullopt;
    return Deserialise<T>(*json, report, keys);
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
    if (!Engine::Files::Exists(path)) return Engine::Task<std::optional<T>>::FromResult(std::nullopt);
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
    Json json;
    if constexpr (JsonRecord<T>)
      JsonWriter(json).Record(data);
    else
      json = data;
    return formatting == Formatting::Indented ? json.dump(2) : json.dump();
  }

 private:
  template <class T>
  static std::optional<T> Deserialise(const Json& json, const JsonReader::Report& report,
                                      JsonReader::Keys keys = JsonReader::Keys::Any) {
    if (json.is_null()) return std::nullopt;
    if constexpr (JsonRecord<T>) {
      T value{};
      JsonReader(json, report, JsonReader::Numbers::Clamp, keys).Record(value);
      return value;
    } else {
      return json.get<T>();
    }
  }
  // Raises the first fault: the plain read gives a whole record or none.
  static const JsonReader::Report& ThrowFault();
  // The file's JSON value, none when the file is missing or holds no value; `repeated` hears repeated keys.
  static std::optional<Json> ReadJson(const Paths& paths, const JsonReader::Report* repeated = nullptr);
  static std::optional<Json> Parse(const std::string& text, const JsonReader::Report* repeated = nullptr);
  static void WriteText(const std::string& text, const Paths& paths);

  template <class T>
  static Engine::Task<std::optional<T>> ParseWhenRead(Engine::Task<std::string> read) {
    co_await read;
    std::optional<Json> json = Parse(read.Result());
    if (!json) co_return std::nullopt;
    co_return Deserialise<T>(*json, ThrowFault());
  }
  template <class T>
  static Engine::Task<T> Faulted(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
  }
};

}  // namespace Quorvel::Ossikern
