/*
 * Checks what LogCapture records while it is alive and what the log echoes to standard error.
 * Captures and the echo setting act on one shared log, so captures can overlap, and tests that
 * turn the echo off hold a Harness whose reset restores it.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "harness/harness.h"

namespace Engine {
namespace {

TEST(Log, CaptureRecordsLevelTextAndContext) {
  LogCapture capture;
  Log::Info("Level Completed");
  Log::Warning("Stats updated", "Hero");
  Log::Error("Did not find level 3!");
  Log::Write(LogLevel::Info, "Level Completed");

  ASSERT_EQ(capture.Lines().size(), 4u);
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Lines()[1].text, "Stats updated");
  EXPECT_EQ(capture.Lines()[1].context, "Hero");
  // Info and Write at info level count alike, giving 2. Count compares the whole text, while
  // Contains accepts a part of it.
  EXPECT_EQ(capture.Count(LogLevel::Info, "Level Completed"), 2);
  EXPECT_EQ(capture.Count(LogLevel::Info, "Level"), 0);  // exact text only
  EXPECT_EQ(capture.Count(LogLevel::Error, "Level Completed"), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "find level"));
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "find level"));

  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
  Log::Info("after");
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, NestedCapturesSeeOnlyTheirOwnLifetime) {
  LogCapture outer;
  Log::Info("one");
  {
    LogCapture inner;
    Log::Info("two");
    // The inner capture holds only "two", yet the outer one ends with all three lines: nesting
    // copies lines and does not divert them.
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Log::Info("three");
  EXPECT_EQ(outer.Lines().size(), 3u);

  LogCapture late;
  EXPECT_TRUE(late.Lines().empty());
}

TEST(Log, EchoFormat) {
  Testing::Harness h;  // its reset brings the echo back
  testing::internal::CaptureStderr();
  Log::Info("Charm -> Player Ready");
  Log::Warning("Stats updated", "Hero");
  Log::Error("broken");
  Log::SetEcho(false);
  Log::Info("not echoed");
  std::string echoed = testing::internal::GetCapturedStderr();
  // The context appears in parentheses only on the line that was given one.
  EXPECT_EQ(echoed, "[info] Charm -> Player Ready\n[warning] Stats updated (Hero)\n[error] broken\n");
}

TEST(Log, LinesFromAWorkerThreadAreCaptured) {
  Testing::Harness h;
  LogCapture capture;
  Log::SetEcho(false);
  std::thread worker([] {
    for (int i = 0; i < 500; ++i) Log::Info("worker");
  });
  for (int i = 0; i < 500; ++i) Log::Info("main");
  // Joining first ensures that the worker has written all its lines before they are counted; 500
  // of each means that neither thread lost any.
  worker.join();
  EXPECT_EQ(capture.Count(LogLevel::Info, "worker"), 500);
  EXPECT_EQ(capture.Count(LogLevel::Info, "main"), 500);
}

}  // namespace
}  // namespace Engine
