/*
 * Checks with the scoped section locks that two readers can hold an RWLock together and that a
 * writer gets in only after the first reader's scope ends.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Support/ReadSectionLock.h"
#include "Support/WriteSectionLock.h"

using namespace Vireo::Support;

TEST(RWLock, ReadersShareAndAWriterWaitsForThem)
{
    RWLock lock;
    std::atomic<bool> secondReaderIn(false);
    std::atomic<bool> writerIn(false);
    // Declared outside the scope because the writer can be joined only once the first reader has
    // let go; a join inside would deadlock.
    std::thread writer;
    {
        ReadSectionLock reading(lock);
        std::thread reader([&] {
            ReadSectionLock alsoReading(lock);
            secondReaderIn = true;
        });
        reader.join();
        EXPECT_TRUE(secondReaderIn);

        writer = std::thread([&] {
            WriteSectionLock writing(lock);
            writerIn = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(writerIn);
    }
    writer.join();
    EXPECT_TRUE(writerIn);
}
