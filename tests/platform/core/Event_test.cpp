/*
 * Checks that a set event lets waits through until it is reset, and that a thread can wait for a
 * message another one posts.
 */
#include "platform/core/Event.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Event, ManualResetStaysSetForEveryWaiterUntilReset)
{
    Event event;
    EXPECT_FALSE(event.Wait(0));
    std::thread setter([&] { event.Set(); });
    EXPECT_TRUE(event.Wait(5000));
    setter.join();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.Wait(10));
}

TEST(RecordingMessageTarget, WaitsForAMessagePostedFromAnotherThread)
{
    RecordingMessageTarget target;
    std::thread poster([&] {
        target.PostMessage(1, 2, 3);
        target.PostMessage(4, 5, -6);
    });
    // Message 4 is posted last, so once it has arrived message 1 is there too.
    EXPECT_TRUE(target.WaitFor(4, kEventWaitMs));
    poster.join();
    ASSERT_EQ(target.Messages().size(), 2u);
    EXPECT_EQ(target.MessagesOf(4).at(0).lParam, -6);
    EXPECT_FALSE(target.WaitFor(99, 10));
}
