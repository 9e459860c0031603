/*
 * Passes every log line to the live captures and, while echo is on, prints it to stderr. The level
 * helpers funnel into one write routine, which holds the mutex of a single shared sink through
 * both the capturing and the printing. Captures join the sink's list on construction and leave it
 * on destruction. Their counting, searching and clearing take the same mutex, so a worker thread
 * can write meanwhile.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// File tasks may log from a worker thread; everything else runs on the main loop.
struct Sink {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  bool echo = true;

  Sink() { echo = EchoByDefault(); }
  static bool EchoByDefault() { return App::Switch("LOG") != "quiet"; }
};

// Built on first use, so a line written during another file's static initialisation already finds
// a working sink.
Sink& TheSink() {
  static Sink sink;
  return sink;
}

// Exists only for its initialiser, which registers the handler at start-up. A reset undoes any
// SetEcho but leaves registered captures in place.
[[maybe_unused]] const bool kReset = World::OnReset([] { Log::SetEcho(Sink::EchoByDefault()); });

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "unknown";
}

}  // namespace

namespace Log {

void Info(std::string_view text, std::string_view context) {
  Write(LogLevel::Info, text, context);
}
void Warning(std::string_view text, std::string_view context) {
  Write(LogLevel::Warning, text, context);
}
void Error(std::string_view text, std::string_view context) {
  Write(LogLevel::Error, text, context);
}

void Write(LogLevel level, std::string_view text, std::string_view context) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  // Captures are served before the echo check, so a quiet log still records.
  for (LogCapture* capture : sink.captures)
    capture->_lines.push_back({level, std::string(text), std::string(context)});
  if (!sink.echo) return;
  // Printed from fmt's own buffer, so a line of usual length takes no heap.
  if (context.empty())
    fmt::print(stderr, "[{}] {}\n", LevelName(level), text);
  else
    fmt::print(stderr, "[{}] {} ({})\n", LevelName(level), text, context);
  // A sanitizer abort right after must not swallow the line.
  std::fflush(stderr);
}

bool Writes() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  return sink.echo || !sink.captures.empty();
}

void SetEcho(bool echo) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.echo = echo;
}

}  // namespace Log

LogCapture::LogCapture() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.captures.push_back(this);
}

LogCapture::~LogCapture() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  // Removed by pointer, so captures may end in any order, not just innermost first.
  std::erase(sink.captures, this);
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(TheSink().mutex);
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text == text;
  }));
}

bool LogCapture::Contains(LogLevel level, std::string_view textPart) const {
  std::lock_guard lock(TheSink().mutex);
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    // An empty textPart is found in any text, so then the level alone decides.
    return line.level == level && line.text.find(textPart) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(TheSink().mutex);
  _lines.clear();
}

}  // namespace Engine
