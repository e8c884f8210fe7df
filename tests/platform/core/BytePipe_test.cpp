/*
 * Checks the pipe between two threads: the order of bytes across wraps, and the ways a blocked
 * read or write ends, namely a closed end or a stop event.
 */
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

TEST(BytePipe, CarriesEveryByteInOrderThroughASmallBuffer)
{
    BytePipe pipe(7); // smaller than the data, so the ring wraps many times
    std::vector<std::uint8_t> sent(10000);
    std::iota(sent.begin(), sent.end(), 0);
    std::thread writer([&] {
        // 10000 is 769 times 13 plus 3, so the last write carries 3 bytes; reads of at most 5
        // never line up with the writes.
        for (std::size_t i = 0; i < sent.size(); i += 13)
            ASSERT_TRUE(pipe.Write(sent.data() + i, std::min<std::size_t>(13, sent.size() - i)));
        pipe.CloseWrite();
    });
    std::vector<std::uint8_t> received;
    std::uint8_t buffer[5];
    while (std::size_t n = pipe.Read(buffer, sizeof buffer))
        received.insert(received.end(), buffer, buffer + n);
    writer.join();
    EXPECT_EQ(received, sent);
}

TEST(BytePipe, ClosingTheReadEndReleasesABlockedWriter)
{
    BytePipe pipe(4);
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pipe.CloseRead();
    });
    const std::vector<std::uint8_t> data(64, 1);
    // 64 bytes cannot fit into 4, so the write has to wait until the reader closes.
    EXPECT_FALSE(pipe.Write(data.data(), data.size()));
    reader.join();
}

TEST(BytePipe, StopEventEndsWaitsOnBothEnds)
{
    BytePipe pipe(4);
    Event stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.Set();
    });
    std::uint8_t byte;
    EXPECT_EQ(pipe.Read(&byte, 1, &stop), 0u);
    const std::vector<std::uint8_t> data(64, 1);
    EXPECT_FALSE(pipe.Write(data.data(), data.size(), &stop));
    stopper.join();
}

TEST(BytePipe, WriteAfterCloseFailsAndReaderSeesEndOfFile)
{
    BytePipe pipe(16);
    ASSERT_TRUE(pipe.Write("abc", 3));
    // Closing the write end keeps the three bytes readable; only then does a read return 0.
    pipe.CloseWrite();
    EXPECT_FALSE(pipe.Write("d", 1));
    char out[8];
    EXPECT_EQ(pipe.Read(out, sizeof out), 3u);
    EXPECT_EQ(pipe.Read(out, sizeof out), 0u);
}
