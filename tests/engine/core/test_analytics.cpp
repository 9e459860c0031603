/*
 * Checks the analytics service, whose default form appends each event as a line of JSON to
 * analytics.jsonl in the data folder, and which can be swapped for another. The tests send events
 * through Analytics::Service() and then parse the file again, so they judge what reached the disk.
 * Event counts rely on the harness's data folder starting without that file.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/analytics.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "harness/harness.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsTest : public testing::Test {
 protected:
  // Returns the events in file order. A line that is not valid JSON makes the parse throw and so
  // fails the test, while a missing file gives an empty list.
  std::vector<Json> Events() const {
    std::vector<Json> events;
    std::ifstream in(Files::Combine({_dir, "analytics.jsonl"}));
    for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
    return events;
  }

  // The harness must stay declared before _dir, whose initializer asks it for the folder.
  Testing::Harness h;
  std::string _dir = h.DataFolder();
};

TEST_F(AnalyticsTest, DefaultServiceAppendsOneJsonLinePerEventInOrder) {
  IAnalytics& service = Analytics::Service();
  service.Initialize();
  service.StageStart("Level_01", "Stage_0", "");
  service.Finish(true, 125, "Level_01");
  service.Upgrade("hero", "upgrade_knight", 2);

  std::vector<Json> events = Events();
  ASSERT_EQ(events.size(), 4u);
  // The tick count differs from run to run, so only its type is checked; with it removed, the rest
  // of the event can be compared whole.
  for (Json& e : events) {
    ASSERT_TRUE(e["ticks"].is_number_integer());
    e.erase("ticks");
  }
  EXPECT_EQ(events[0], Json::parse(R"({"event":"initialize"})"));
  EXPECT_EQ(events[1],
            Json::parse(R"({"event":"stage_start","level":"Level_01","stage":"Stage_0","extra":""})"));
  EXPECT_EQ(events[2], Json::parse(R"({"event":"finish","success":true,"score":125.0,"level":"Level_01"})"));
  EXPECT_EQ(events[3],
            Json::parse(R"({"event":"upgrade","category":"hero","name":"upgrade_knight","level":2})"));
  // Keys keep their written order.
  EXPECT_EQ(events[1].begin().key(), "event");

  // A later run appends instead of replacing.
  Analytics::Service().Initialize();
  EXPECT_EQ(Events().size(), 5u);
}

TEST_F(AnalyticsTest, BrokenTextIsWrittenWithoutThrowing) {
  // Neither 0xFF nor 0xFE can occur in UTF-8. The event must still form one parseable line with
  // its other fields intact.
  std::string broken = "Level_\xff\xfe";
  EXPECT_NO_THROW(Analytics::Service().StageStart(broken, "Stage_1", ""));
  std::vector<Json> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["stage"], "Stage_1");
}

// Names from content read back as they were written, JSON's special characters and other scripts included;
// a score reads back as the float it was, a whole one as a number with a fraction.
TEST_F(AnalyticsTest, NamesAndScoresReadBackAsWritten) {
  const std::string names[] = {"quote \" and back\\slash", "line\nbreak\ttab\x01\x1f\x7f",
                               "Höhle 洞窟 🗝", ""};
  for (const std::string& name : names) Analytics::Service().StageStart(name, name, name);
  Analytics::Service().Finish(false, 0.1f, "Level_01");
  Analytics::Service().Finish(true, 125, "Level_01");
  const std::vector<Json> events = Events();
  // Four names and two finishes make six events, which puts the finishes at indexes 4 and 5.
  ASSERT_EQ(events.size(), std::size(names) + 2);
  for (size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(i);
    for (const char* key : {"level", "stage", "extra"}) EXPECT_EQ(events[i][key], names[i]);
  }
  // The expected value is the float widened to double, about 0.10000000149, so a score written as
  // plain 0.1 would not match.
  EXPECT_EQ(events[4]["score"].get<double>(), static_cast<double>(0.1f));
  Analytics::Service().StageStart("cut \xe6\xb4", "\xff", "\xed\xa0\x80");  // cut short, no lead, a surrogate
  // `events` was read before this last call, so the file is read again and its newest line taken.
  // Each bad byte becomes one replacement character: two for the cut sequence, three for the
  // surrogate.
  const Json broken = Events().back();
  EXPECT_EQ(broken["level"], "cut \uFFFD\uFFFD");
  EXPECT_EQ(broken["stage"], "\uFFFD");
  EXPECT_EQ(broken["extra"], "\uFFFD\uFFFD\uFFFD");
  EXPECT_TRUE(events[5]["score"].is_number_float());
  EXPECT_EQ(events[5]["score"], 125.0);
}

TEST_F(AnalyticsTest, UnwritableFolderLogsAWarningAndCarriesOn) {
  Files::WriteAllText(Files::Combine({_dir, "file"}), "x");
  // The path runs through a regular file, so the folder cannot be created whatever permissions the
  // test runs with.
  Files::SetPrivateDataFolder(Files::Combine({_dir, "file", "sub"}));
  LogCapture capture;
  Log::SetEcho(false);
  EXPECT_NO_THROW(Analytics::Service().Finish(false, 3, "Level_02"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "analytics"));
}

// Notes calls in a list that belongs to the test, which must outlive the recorder. For a stage
// start it keeps the stage name, which shows that the argument got through.
struct Recorder : IAnalytics {
  std::vector<std::string>* calls;
  explicit Recorder(std::vector<std::string>* c) : calls(c) {}
  void Initialize() override { calls->push_back("initialize"); }
  void StageStart(std::string_view, std::string_view stage, std::string_view) override {
    calls->push_back(std::string(stage));
  }
  void Finish(bool, float, std::string_view) override { calls->push_back("finish"); }
  void Upgrade(std::string_view, std::string_view, int) override { calls->push_back("upgrade"); }
};

TEST_F(AnalyticsTest, AnInstalledServiceReplacesTheFileUntilReset) {
  std::vector<std::string> calls;
  Analytics::SetService(std::make_unique<Recorder>(&calls));
  Analytics::Service().Initialize();
  Analytics::Service().StageStart("L", "Stage_3", "");
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "Stage_3"}));
  EXPECT_FALSE(Files::FileExists(Files::Combine({_dir, "analytics.jsonl"})));

  // Null brings the file service back. The single event found afterwards shows that the recorder's
  // calls were not written to the file as well.
  Analytics::SetService(nullptr);
  Analytics::Service().Initialize();
  EXPECT_EQ(Events().size(), 1u);
}

}  // namespace
}  // namespace Engine
