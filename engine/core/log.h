#pragma once
// The debug log: information, warning and error lines, echoed to stderr and seen by captures.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  std::string context;
};

namespace Log {

void Info(std::string_view text, std::string_view context = {});
void Warning(std::string_view text, std::string_view context = {});
void Error(std::string_view text, std::string_view context = {});
void Write(LogLevel level, std::string_view text, std::string_view context = {});
// Whether a line written now goes anywhere: callers build costly texts only then.
bool Writes();
// On by default; the app's switch LOG=quiet (PREFIX_LOG, see AppSettings) turns it off at start-up.
void SetEcho(bool echo);

}  // namespace Log

// Records every line written while it is alive; nested captures each see their own span of lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  int Count(LogLevel level, std::string_view text) const;          // exact text
  bool Contains(LogLevel level, std::string_view textPart) const;  // part of the text
  void Clear();

 private:
  friend void Log::Write(LogLevel, std::string_view, std::string_view);
  std::vector<LogLine> _lines;
};

}  // namespace Engine
