#include "engine/core/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// One event as a line of JSON, keys in the order written, the time's ticks last. The text and the file's name
// are kept from event to event, and the line goes to the file in one append as it is written: nothing waits
// in the game to be lost when it ends.
class EventLine {
 public:
  explicit EventLine(std::string_view event) : _text(Kept().text) {
    _text.assign("{");
    Text("event", event);
  }
  EventLine& Text(std::string_view key, std::string_view value) {
    Key(key);
    Quoted(value);
    return *this;
  }
  EventLine& Flag(std::string_view key, bool value) {
    Key(key);
    _text += value ? "true" : "false";
    return *this;
  }
  EventLine& Integer(std::string_view key, std::int64_t value) {
    Key(key);
    fmt::format_to(std::back_inserter(_text), "{}", value);
    return *this;
  }
  // As JSON writes a number that is not whole: the shortest form that reads back the same, ".0" on a whole
  // one; none for what is not a number.
  EventLine& Number(std::string_view key, double value) {
    Key(key);
    if (!std::isfinite(value)) {
      _text += "null";
      return *this;
    }
    const size_t from = _text.size();
    fmt::format_to(std::back_inserter(_text), "{}", value);
    if (_text.find_first_of(".e", from) == std::string::npos) _text += ".0";
    return *this;
  }
  void Append() {
    Integer("ticks", Files::LocalTimeTicks());
    _text += "}\n";
    std::string& path = Kept().path;
    Files::PrivateDataFolder(path);
    if (!path.empty() && path.back() != '/') path += '/';  // as Files::Combine joins them
    path += "analytics.jsonl";
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    bool written = file >= 0;
    for (size_t done = 0; written && done < _text.size();) {
      const ssize_t n = ::write(file, _text.data() + done, _text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      written = n > 0;
      if (written) done += static_cast<size_t>(n);
    }
    if (file >= 0 && ::close(file) != 0) written = false;
    if (!written) Log::Warning("Could not write analytics event", path);
  }

 private:
  struct Buffers {
    Buffers() {
      text.reserve(512);
      path.reserve(256);
    }
    std::string text, path;
  };
  static Buffers& Kept() {
    static Buffers buffers;
    return buffers;
  }
  void Key(std::string_view key) {
    if (_text.size() > 1) _text += ',';
    Quoted(key);
    _text += ':';
  }
  // Level and item names come from content: a byte that is not UTF-8 becomes U+FFFD.
  void Quoted(std::string_view s) {
    _text += '"';
    for (size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c < 0x80) {
        Escaped(c);
        ++i;
        continue;
      }
      const size_t length = Utf8Length(s.substr(i));
      if (length == 0) {
        _text += "\xEF\xBF\xBD";
        ++i;
      } else {
        _text.append(s.substr(i, length));
        i += length;
      }
    }
    _text += '"';
  }
  void Escaped(unsigned char c) {
    switch (c) {
      case '"':
        _text += "\\\"";
        return;
      case '\\':
        _text += "\\\\";
        return;
      case '\b':
        _text += "\\b";
        return;
      case '\f':
        _text += "\\f";
        return;
      case '\n':
        _text += "\\n";
        return;
      case '\r':
        _text += "\\r";
        return;
      case '\t':
        _text += "\\t";
        return;
      default:
        if (c < 0x20)
          fmt::format_to(std::back_inserter(_text), "\\u{:04x}", c);
        else
          _text += static_cast<char>(c);
    }
  }
  // The bytes of the well-formed UTF-8 sequence that `s` starts with; 0 when it starts with none.
  static size_t Utf8Length(std::string_view s) {
    const auto at = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0 || s.size() < length || at(1) < low || at(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
      if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
  }

  std::string& _text;
};

std::unique_ptr<IAnalytics>& Installed() {
  static std::unique_ptr<IAnalytics> service;
  return service;
}
[[maybe_unused]] const bool kReset = World::OnReset([] { Installed().reset(); });

}  // namespace

void FileAnalytics::Initialize() {
  EventLine("initialize").Append();
}

void FileAnalytics::StageStart(std::string_view level, std::string_view stage, std::string_view extra) {
  EventLine("stage_start").Text("level", level).Text("stage", stage).Text("extra", extra).Append();
}

void FileAnalytics::Finish(bool success, float score, std::string_view level) {
  EventLine("finish").Flag("success", success).Number("score", score).Text("level", level).Append();
}

void FileAnalytics::Upgrade(std::string_view category, std::string_view name, int level) {
  EventLine("upgrade").Text("category", category).Text("name", name).Integer("level", level).Append();
}

namespace Analytics {

IAnalytics& Service() {
  std::unique_ptr<IAnalytics>& service = Installed();
  if (!service) service = std::make_unique<FileAnalytics>();
  return *service;
}

void SetService(std::unique_ptr<IAnalytics> service) {
  Installed() = std::move(service);
}

}  // namespace Analytics

}  // namespace Engine
