/*
 * Runs eight threads of lookups against one shared message source while another thread keeps
 * changing the message path, which makes the source drop its texts and readers. Both paths hold
 * the same files, so a lookup has just two right outcomes: the exact text and code of its key and
 * locale, or the fall-back text with code -1. Wrong answers are counted in atomics and checked
 * after all threads have joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURMessageSource.h"
#include "Support/SharedPtr.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using MessageTestHelpers::MessageFixture;

namespace
{
    class RURMessageSourceStressTest : public MessageFixture
    {
    };
}

TEST_F(RURMessageSourceStressTest, ConcurrentLookupsWhileTheMessagePathFlips)
{
    // The sink logger is not meant for several threads.
    m_log.m_level = LOG_OFF;
    const int KEYS = 200;
    for (const char* locale : {"en-US", "de-DE"})
    {
        std::string errors;
        for (int i = 0; i < KEYS; ++i)
        {
            // The text names its locale and number, so an answer mixed up between locales or keys
            // shows.
            errors += "<Error Key=\"K" + std::to_string(i) + "\" NativeErrorCode=\"" +
                      std::to_string(i) + "\">" + locale + " " + std::to_string(i) + "</Error>\n";
        }
        const std::string text = File("<Package ID=\"101\" DefaultComponent=\"C\">", errors);
        Write(std::string(locale) + "/TQMessages.xml", text);
        Write(std::string("alt/") + locale + "/TQMessages.xml", text);
    }
    SharedPtr<RURMessageSource> source(new RURMessageSource(true));
    source->RegisterMessages("TQMessages", 101);

    std::atomic<bool> done(false);
    std::atomic<int> wrong(0);
    std::atomic<int> fallBacks(0);
    std::thread flipper([&]() {
        bool alt = false;
        // Flips for as long as the lookups run, so they meet the change at many different points.
        while (!done.load())
        {
            alt = !alt;
            VireoSettingReader::SetSetting("ERRORMESSAGESPATH", alt ? "alt" : "");
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&, t]() {
            for (int i = 0; i < KEYS; ++i)
            {
                // At the same step, neighbouring threads ask for different locales.
                const std::string locale = (0 == (i + t) % 2) ? "en-US" : "de-DE";
                // As 7 and 200 share no factor, each thread visits every key once, in scattered
                // order; thread 1 starts with 13, 20, 27.
                const int key = (i * 7 + t * 13) % KEYS;
                vireo_wstring text;
                vireo_int32 code = 0;
                source->LoadMessage(locale, vireo_wstring("K" + std::to_string(key)), 101, text,
                                    code);
                const std::string got = text.GetAsUTF8();
                if (-1 == code)
                {
                    // A fall-back is allowed while the path changes, but its text must be a
                    // complete one.
                    ++fallBacks;
                    if (0 != got.find("[Vireo][RUR] An error occurred"))
                    {
                        ++wrong;
                    }
                }
                else if ((got != "[Vireo][C] (" + std::to_string(key) + ") " + locale + " " +
                                     std::to_string(key)) ||
                         (code != key))
                {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Set after the lookup threads have ended, so the path keeps changing through their last
    // lookup; the flipper then leaves its loop.
    done = true;
    flipper.join();
    EXPECT_EQ(0, wrong.load());
    // At least one of the 1600 lookups must find its real text, or the test would pass on
    // fall-backs alone.
    EXPECT_LT(fallBacks.load(), 8 * KEYS);
}
