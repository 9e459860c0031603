/*
 * Turns a file's text into a JSON value for the typed reads, with none standing for a missing,
 * blank or null file, and passes serialised text on to be written.
 */
#include "ossikern/files/read_write_helper.h"

#include <algorithm>
#include <cctype>

namespace Quorvel::Ossikern {

std::optional<ReadWriteHelper::Json> ReadWriteHelper::ReadJson(const Paths& paths,
                                                               const JsonReader::Report* repeated) {
  const std::string path = Join(paths);
  if (!Engine::Files::Exists(path)) return std::nullopt;
  return Parse(Engine::Files::ReadAllText(path), repeated);
}

std::optional<ReadWriteHelper::Json> ReadWriteHelper::Parse(const std::string& text,
                                                            const JsonReader::Report* repeated) {
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  // Blank text has to end here, as ParseJson raises a parse error on it; a file holding just the
  // three-byte mark ends here too, since all_of is true for an empty range.
  if (std::all_of(body.begin(), body.end(), [](unsigned char c) { return std::isspace(c); }))
    return std::nullopt;
  Json json = ParseJson(body, repeated);
  if (json.is_null()) return std::nullopt;
  return json;
}

const JsonReader::Report& ReadWriteHelper::ThrowFault() {
  // Static because JsonReader keeps its report by reference; a fault at the root has an empty path
  // and gives the message alone.
  static const JsonReader::Report report = [](std::string_view field, std::string_view message) {
    throw JsonFault(field.empty() ? std::string(message) : std::string(field) + ": " + std::string(message));
  };
  return report;
}

void ReadWriteHelper::WriteText(const std::string& text, const Paths& paths) {
  Engine::Files::WriteAllText(Join(paths), text);
}

}  // namespace Quorvel::Ossikern
