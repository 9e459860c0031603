/*
 * Writes and reads a small record as JSON through the synchronous, task and routine forms of the
 * helper, and checks the file's exact bytes as well as the values. Raw file functions bypass the
 * helper, so its output can be inspected and odd input prepared. Asynchronous work finishes on a
 * worker thread, so those tests step frames until a result shows. Files live in the harness's data
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "harness/harness.h"
#include "ossikern/read_write_helper.h"

using namespace Quorvel::Ossikern;
using Json = ReadWriteHelper::Json;

namespace {
struct Record {
  int coins = 5;
  std::optional<std::string> name;
  std::vector<int> items;
  bool flag = false;
  float ratio = 1.5f;
  bool operator==(const Record&) const = default;
};
// Found by the JSON library through the record's namespace. The order of these calls is the order
// of members in the file, which the exact text comparisons rely on.
void to_json(Json& j, const Record& r) {
  JsonMember::Write(j, "coins", r.coins);
  JsonMember::Write(j, "name", r.name);
  JsonMember::Write(j, "items", r.items);
  JsonMember::Write(j, "flag", r.flag);
  JsonMember::Write(j, "ratio", r.ratio);
}
void from_json(const Json& j, Record& r) {
  JsonMember::Read(j, "coins", r.coins);
  JsonMember::Read(j, "name", r.name);
  JsonMember::Read(j, "items", r.items);
  JsonMember::Read(j, "flag", r.flag);
  JsonMember::Read(j, "ratio", r.ratio);
}

std::string ReadRaw(const std::string& path) {
  // Binary mode prevents newline translation, so the bytes compare the same on each platform.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteRaw(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next read.
  std::ofstream(path, std::ios::binary) << bytes;
}

class ReadWriteHelperTest : public ::testing::Test {
 protected:
  // File tasks finish on a worker thread: step frames (with a short real pause) until they are seen.
  template <class F>
  void StepUntil(F done) {
    // The limit stops a hang if the condition stays false. Running out of frames is not reported
    // here, so callers check the outcome themselves afterwards.
    for (int i = 0; i < 5000 && !done(); ++i) {
      h.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  Testing::Harness h;
  // Both path members call the harness in their initialisers, so it has to stay declared above
  // them.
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
  r.items = {1, 2};
  ReadWriteHelper().WriteSync(r, Formatting::None, paths);
  EXPECT_EQ(ReadRaw(path), R"({"coins":5,"name":"Ayla","items":[1,2],"flag":false,"ratio":1.5})");
  // The read returns an optional, which equals the record only if it holds a value, so an empty
  // result fails here too.
  EXPECT_EQ(ReadWriteHelper().ReadSync<Record>(paths), r);
}

TEST_F(ReadWriteHelperTest, MissingEmptyNullBomUnknownAndMissingMembers) {
  EXPECT_FALSE(ReadWriteHelper().ReadSync<Record>(paths).has_value());
  EXPECT_FALSE(std::filesystem::exists(path)) << "a read creates nothing";
  // No text, only whitespace and a JSON null all count as no record and do not throw.
  for (const char* empty : {"", "  \n\t", "null"}) {
    WriteRaw(path, empty);
    EXPECT_FALSE(ReadWriteHelper().ReadSync<Record>(paths).has_value()) << "'" << empty << "'";
  }
  // Starts with a UTF-8 byte order mark, which must be skipped before parsing. The unknown member
  // is ignored, and the absent ratio keeps its default of 1.5.
  WriteRaw(path, "\xEF\xBB\xBF{\"coins\": 9, \"unknown\": [1], \"items\": [3]}");
  auto r = ReadWriteHelper().ReadSync<Record>(paths);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->coins, 9);
  EXPECT_EQ(r->items, std::vector<int>{3});
  EXPECT_FLOAT_EQ(r->ratio, 1.5f) << "a missing member keeps the record's value";
  // Text that breaks off is an error, unlike an empty file.
  WriteRaw(path, "{\"coins\": ");
  EXPECT_ANY_THROW(ReadWriteHelper().ReadSync<Record>(paths));
}

TEST_F(ReadWriteHelperTest, ShorterWriteLeavesNothingBehindAndMissingFolderThrows) {
  Record big;
  // A hundred items make the first file much longer than the second. If the old tail stayed
  // behind, the text would no longer parse as one record.
  big.items = std::vector<int>(100, 7);
  ReadWriteHelper().WriteSync(big, Formatting::Indented, paths);
  ReadWriteHelper().WriteSync(Record{}, Formatting::Indented, paths);
  EXPECT_EQ(ReadWriteHelper().ReadSync<Record>(paths), Record{});
  // The folder is not created on demand, so the write has to fail.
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

  // Shared, so the routine can store its result while the test keeps watching the same object.
  auto result = std::make_shared<Result<std::optional<Record>>>();
  Engine::StartRoutine(ReadWriteHelper::Read<Record>(result, paths));
  StepUntil([&] { return result->value.has_value(); });
  ASSERT_TRUE(result->value.has_value());
  EXPECT_EQ(result->value->coins, 77);

  auto missing = std::make_shared<Result<std::optional<Record>>>();
  // Filled beforehand, so the check proves that the routine cleared the value and did not merely
  // leave it alone.
  missing->value = Record{};
  Engine::StartRoutine(ReadWriteHelper::Read<Record>(missing, {h.DataFolder(), "none.txt"}));
  h.Step(2);
  EXPECT_FALSE(missing->value.has_value()) << "a missing file stores the default";

  auto writeMissing = ReadWriteHelper::Write(r, {h.DataFolder(), "gone", "x.txt"});
  Engine::RoutineHandle handle = Engine::StartRoutine(std::move(writeMissing));
  // The failure does not reach this test as an exception; the routine just stops running.
  StepUntil([&] { return !handle.IsRunning(); });
  EXPECT_FALSE(handle.IsRunning()) << "a failed write ends the routine";
}
