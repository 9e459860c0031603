/*
 * Checks how records are written to and read from JSON files, synchronously, through tasks and
 * through routines. One field list in the test record drives both directions, and raw file helpers
 * let the tests compare exact bytes or plant malformed text. Reads come in two kinds: without a
 * report callback a bad field throws, with one it is reported and the rest is still taken.
 * Asynchronous work needs frames to be stepped before its outcome is seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "harness/harness.h"
#include "ossikern/files/read_write_helper.h"

using namespace Quorvel::Ossikern;
using Json = ReadWriteHelper::Json;

namespace {
// The defaults differ from zero where it matters, so a field left alone by a read can be told from
// one that was cleared.
struct Record {
  int coins = 5;
  std::optional<std::string> name;
  std::vector<std::string> items;
  bool flag = false;
  float ratio = 1.5f;
  bool operator==(const Record&) const = default;

  // Names each field once for both reading and writing. The order here is the order in the written
  // text and also the order in which faults are reported.
  template <class Io, class Self>
  static void Fields(Io& io, Self& r) {
    io.Field("coins", r.coins, 0, 1000);
    io.Field("name", r.name);
    io.Field("items", r.items);
    io.Field("flag", r.flag);
    io.Field("ratio", r.ratio);
  }
};

// Binary mode keeps the bytes as they are on disk, so line breaks and a byte order mark can be
// compared exactly.
std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ReadWriteHelperTest : public ::testing::Test {
 protected:
  // File tasks finish on a worker thread: step frames (with a short real pause) until they are seen.
  template <class F>
  void StepUntil(F done) {
    // The bound turns a task that never finishes into a failed check instead of a hang. The loop
    // can therefore return with done() still false, and callers have to check the outcome
    // themselves.
    for (int i = 0; i < 5000 && !done(); ++i) {
      h.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  Testing::Harness h;
  ReadWriteHelper::Paths paths{h.DataFolder(), "player.txt"};
  std::string path = Engine::Files::Combine({h.DataFolder(), "player.txt"});
};
}  // namespace

TEST_F(ReadWriteHelperTest, IndentedLayoutIsExactAndReadsBack) {
  Record r;
  ReadWriteHelper().WriteSync(r, Formatting::Indented, paths);
  EXPECT_EQ(
      ReadRaw(path),
      "{\n  \"coins\": 5,\n  \"name\": null,\n  \"items\": [],\n  \"flag\": false,\n  \"ratio\": 1.5\n}");
  r.name = "Ayla";
  r.items = {"a", "b"};
  r.ratio = 0.1f;
  ReadWriteHelper().WriteSync(r, Formatting::None, paths);
  EXPECT_EQ(ReadRaw(path), R"({"coins":5,"name":"Ayla","items":["a","b"],"flag":false,"ratio":0.1})")
      << "floats in their shortest single-precision form";
  // The shortest text that reads back to the same float is enough for exact equality, so 0.1
  // restores 0.1f.
  EXPECT_EQ(ReadWriteHelper().ReadSync<Record>(paths), r);
}

TEST_F(ReadWriteHelperTest, MissingEmptyNullBomUnknownAndMissingMembers) {
  EXPECT_FALSE(ReadWriteHelper().ReadSync<Record>(paths).has_value());
  EXPECT_FALSE(std::filesystem::exists(path)) << "a read creates nothing";
  // An empty file, white space alone and a JSON null all count as no record, not as an error.
  for (const char* empty : {"", "  \n\t", "null"}) {
    WriteRaw(path, empty);
    EXPECT_FALSE(ReadWriteHelper().ReadSync<Record>(paths).has_value()) << "'" << empty << "'";
  }
  // The text starts with a UTF-8 byte order mark, which the reader has to skip, and holds a member
  // the record does not know, which it has to ignore.
  WriteRaw(path, "\xEF\xBB\xBF{\"coins\": 9, \"unknown\": [1], \"items\": [\"c\"]}");
  auto r = ReadWriteHelper().ReadSync<Record>(paths);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->coins, 9);
  EXPECT_EQ(r->items, std::vector<std::string>{"c"});
  EXPECT_FLOAT_EQ(r->ratio, 1.5f) << "a missing member keeps the record's value";
  WriteRaw(path, "{\"coins\": ");
  EXPECT_ANY_THROW(ReadWriteHelper().ReadSync<Record>(paths));
  // A wrong type, a number out of range and a text that is no object are all refused. Here 2000
  // throws, while a read with a report clamps it to 1000.
  for (const char* wrong : {R"({"coins": "many"})", R"({"coins": 2000})", "[1]"}) {
    WriteRaw(path, wrong);
    EXPECT_THROW(ReadWriteHelper().ReadSync<Record>(paths), JsonFault) << wrong << ": whole records or none";
  }
}

// With a report, every field is checked on its own: a bad one keeps its default and is named with what
// was expected; integers are clamped into their range in the wide types, fractions truncated.
TEST_F(ReadWriteHelperTest, ReportedReadTakesWhatItCanAndClampsNumbers) {
  struct Case {
    const char* text;
    int coins;
    std::vector<std::string> items;
    std::vector<std::string> faults;
  };
  // 3000000000 does not fit a 32-bit int: narrowed before clamping it would wrap to -1294967296
  // and end as 0 instead of 1000. A fraction is cut and reported, so 12.75 gives 12 with a fault,
  // but 40.0 is a whole number and gives none. In the case with three faults, name comes before
  // flag although the text has them the other way round.
  const Case cases[] = {
      {R"({"coins": 12, "items": ["a"]})", 12, {"a"}, {}},
      {R"({"coins": 99999999999999999999})",
       1000,
       {},
       {"coins: expected an integer from 0 to 1000, found 1e+20; using 1000"}},
      {R"({"coins": 3000000000})",
       1000,
       {},
       {"coins: expected an integer from 0 to 1000, found 3000000000; using 1000"}},
      {R"({"coins": -7})", 0, {}, {"coins: expected an integer from 0 to 1000, found -7; using 0"}},
      {R"({"coins": 12.75})", 12, {}, {"coins: expected an integer from 0 to 1000, found 12.75; using 12"}},
      {R"({"coins": -1e300})", 0, {}, {"coins: expected an integer from 0 to 1000, found -1e+300; using 0"}},
      {R"({"coins": 40.0})", 40, {}, {}},
      {R"({"coins": null, "flag": 1, "name": 3})",
       5,
       {},
       {"coins: expected an integer from 0 to 1000", "name: expected a text or null",
        "flag: expected true or false"}},
      {R"({"items": ["a", 2, null, "d"]})",
       5,
       {"a", "d"},
       {"items[1]: expected a text", "items[2]: expected a text"}},
      {R"({"items": null, "ratio": 1e300})",
       5,
       {},
       {"items: expected a list of texts", "ratio: expected a number"}},
      {"[1, 2]", 5, {}, {"expected an object"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteRaw(path, c.text);
    std::vector<std::string> faults;
    auto r =
        ReadWriteHelper::ReadSync<Record>(paths, [&faults](std::string_view field, std::string_view message) {
          // An empty field name marks a fault of the whole text, as for "[1, 2]", where there is
          // no member to name.
          faults.push_back(field.empty() ? std::string(message)
                                         : std::string(field) + ": " + std::string(message));
        });
    // A reported read of a non-empty text still yields a record, even when nothing in it could be
    // used; its fields then keep their defaults.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->coins, c.coins);
    EXPECT_EQ(r->items, c.items);
    EXPECT_EQ(faults, c.faults);
  }
}

// The library parses nested values by recursion: text deeper than the limit is refused before it sees it,
// however deep, and brackets inside texts are no nesting.
TEST_F(ReadWriteHelperTest, TextNestedTooDeepIsRefusedBeforeItIsParsed) {
  auto read = [this](int depth) {  // the record itself is one level
    // The record is level 1, so depth - 1 brackets bring the text to the wanted depth.
    WriteRaw(path, R"({"items": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}");
    std::string said;
    try {
      ReadWriteHelper::ReadSync<Record>(paths, [&said](std::string_view field, std::string_view message) {
        said = std::string(field) + ": " + std::string(message);
      });
    } catch (const JsonFault& e) {
      said = e.what();
    }
    return said;
  };
  // At the limit the text is parsed, and what remains is an ordinary fault: the first item is a
  // list, not a text.
  EXPECT_EQ(read(kMaxJsonDepth), "items[0]: expected a text");
  // The opening {"items": with its space takes 10 bytes, and the 32nd bracket opens level 33, so
  // the refusal falls on byte 42. The place does not depend on how much follows, hence the same
  // message for 50000 levels.
  EXPECT_EQ(read(kMaxJsonDepth + 1), "nested deeper than 32 levels (at byte 42)");
  EXPECT_EQ(read(50000), "nested deeper than 32 levels (at byte 42)");
  EXPECT_THROW(ReadWriteHelper().ReadSync<Record>(paths), JsonFault);
  // The escaped quote must not end the text for the depth count, or the brace after it would be
  // taken for nesting.
  EXPECT_NO_THROW(ParseJson(R"({"name": ")" + std::string(100, '[') + R"(\"{", "items": [[]]})"));
}

TEST_F(ReadWriteHelperTest, ShorterWriteLeavesNothingBehindAndMissingFolderThrows) {
  Record big;
  big.items = std::vector<std::string>(100, "seven");
  ReadWriteHelper().WriteSync(big, Formatting::Indented, paths);
  // The second text is far shorter; a tail of the first left in the file would make it unreadable.
  ReadWriteHelper().WriteSync(Record{}, Formatting::Indented, paths);
  EXPECT_EQ(ReadWriteHelper().ReadSync<Record>(paths), Record{});
  // A missing folder is not created by the write, which throws instead.
  ReadWriteHelper::Paths missing{h.DataFolder(), "no-such-folder", "player.txt"};
  EXPECT_THROW(ReadWriteHelper().WriteSync(Record{}, Formatting::Indented, missing), Engine::FileError);
  EXPECT_EQ(ReadWriteHelper().ReadSync<Record>(paths), Record{}) << "the old file is untouched";
}

TEST_F(ReadWriteHelperTest, AsyncFormsAndRoutines) {
  Record r;
  r.coins = 77;
  Engine::Task<> write = ReadWriteHelper().WriteAsync(r, paths);
  StepUntil([&] { return write.IsCompleted(); });
  EXPECT_FALSE(write.IsFaulted());
  EXPECT_EQ(ReadRaw(path).find('\n'), std::string::npos) << "asynchronous writes are compact";

  // The routine and the test share the result object, and the test polls it until the routine has
  // stored a record.
  auto result = std::make_shared<Result<std::optional<Record>>>();
  Engine::StartRoutine(ReadWriteHelper::Read<Record>(result, paths));
  StepUntil([&] { return result->value.has_value(); });
  ASSERT_TRUE(result->value.has_value());
  EXPECT_EQ(result->value->coins, 77);

  auto missing = std::make_shared<Result<std::optional<Record>>>();
  // Filled beforehand, so that an empty value afterwards proves the routine overwrote it.
  missing->value = Record{};
  Engine::StartRoutine(ReadWriteHelper::Read<Record>(missing, {h.DataFolder(), "none.txt"}));
  h.Step(2);
  EXPECT_FALSE(missing->value.has_value()) << "a missing file stores the default";

  auto writeMissing = ReadWriteHelper::Write(r, {h.DataFolder(), "gone", "x.txt"});
  Engine::RoutineHandle handle = Engine::StartRoutine(std::move(writeMissing));
  // The write fails inside the routine, and no exception may come out of the stepping here.
  StepUntil([&] { return !handle.IsRunning(); });
  EXPECT_FALSE(handle.IsRunning()) << "a failed write ends the routine";
}
