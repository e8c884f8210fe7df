/*
 * Checks how a log derives a job's outcome, where an error outranks a stop and a warning changes
 * nothing, and that reports from several threads are all kept.
 */
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(JobLog, AnErrorMakesTheJobFailedEvenWhenItWasStopped)
{
    Event stop;
    JobLog log(&stop);
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kDone);
    log.Warning("slow disc");
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kDone);
    stop.Set();
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kStopped);
    log.Error("Cannot write \"a.jpg\": disk full");
    log.Error("Cannot write \"b.jpg\": disk full");
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kFailed);
    EXPECT_EQ(log.GetErrorText(), "Cannot write \"a.jpg\": disk full\nCannot write \"b.jpg\": disk full");
    log.Clear();
    // Clear drops the errors, but the stop event is still set, so the outcome falls back to
    // stopped, not done.
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kStopped);
}

TEST(JobLog, KeepsEveryReportFromManyThreads)
{
    JobLog log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log] {
            for (int i = 0; i < 500; ++i)
                log.Error("e");
        });
    for (std::thread& thread : threads)
        thread.join();
    // Four threads with 500 reports each; a lost one would lower the count.
    EXPECT_EQ(log.GetEntries().size(), 2000u);
    // The default reporter does nothing and never asks for a stop.
    JobReporter::None().Error("ignored");
    EXPECT_FALSE(JobReporter::None().IsStopRequested());
}
