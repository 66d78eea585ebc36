// The statement's row warnings: what a capture takes becomes a tag that
// posts it again, captures nest, one left without End passes its warnings
// on, a merged tag holds each warning as often as either tag does most, a
// fetch posts each warning once, and errors never wait.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETRowWarnings.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace
{
    class ETRowWarningsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // Must happen before a test posts anything, as m_target is where warnings outside a
            // capture are expected to arrive.
            m_warnings.SetTarget(&m_target);
        }

        // Only the key varies between the warnings, so two with the same key count as the same
        // warning in these tests.
        void Warn(const wchar_t* in_key)
        {
            m_warnings.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, SUPPORT_ERROR, vireo_wstring(in_key), 0, 0);
        }

        // The message keys the statement received, in order, and forgets them.
        std::vector<std::string> Received()
        {
            std::vector<std::string> keys;
            for (const TypedDataTestFakes::Record& record : m_target.m_records)
            {
                keys.push_back(record.m_keyOrText);
            }
            // Clearing makes each check see only what arrived since the previous one.
            m_target.m_records.clear();
            return keys;
        }

        // A tag of the warnings, one after the other.
        ETRowWarnings::Tag TagOf(const std::vector<const wchar_t*>& in_keys)
        {
            // While this capture is open the warnings go into it, so building a tag leaves nothing
            // in m_target. End then turns them into the tag.
            ETRowWarnings::Capture capture(m_warnings);
            for (const wchar_t* key : in_keys)
            {
                Warn(key);
            }
            return capture.End();
        }

        std::vector<std::string> PostedBy(ETRowWarnings::Tag in_tag)
        {
            // With no capture open the tag's warnings reach m_target directly; inside one they
            // would be captured again.
            m_warnings.Post(in_tag);
            return Received();
        }

        // Declared before m_warnings, which points to it, and so destroyed after it.
        TypedDataTestFakes::RecordingWarningListener m_target;
        ETRowWarnings m_warnings;
    };

    TEST_F(ETRowWarningsTest, ACapturesWarningsComeAgainWithEachPostOfItsTag)
    {
        Warn(L"Before");
        EXPECT_EQ(std::vector<std::string>{ "Before" }, Received());
        const ETRowWarnings::Tag tag = TagOf({ L"Cut", L"Scale" });
        EXPECT_NE(ETRowWarnings::NO_WARNINGS, tag);
        EXPECT_TRUE(Received().empty());
        for (int post = 0; post < 2; ++post)
        {
            SCOPED_TRACE(post);
            EXPECT_EQ((std::vector<std::string>{ "Cut", "Scale" }), PostedBy(tag));
        }
        // Equal lists share their tag; nothing captured is no tag at all.
        EXPECT_EQ(tag, TagOf({ L"Cut", L"Scale" }));
        // Order is part of a list's identity: the same two warnings the other way round get
        // another tag.
        EXPECT_NE(tag, TagOf({ L"Scale", L"Cut" }));
        EXPECT_EQ(ETRowWarnings::NO_WARNINGS, TagOf({}));
        EXPECT_TRUE(PostedBy(ETRowWarnings::NO_WARNINGS).empty());
    }

    TEST_F(ETRowWarningsTest, CapturesNestAndOneLeftWithoutEndPassesItsWarningsOn)
    {
        const ETRowWarnings::Tag kept = TagOf({ L"Kept" });
        ETRowWarnings::Tag outerTag = ETRowWarnings::NO_WARNINGS;
        {
            ETRowWarnings::Capture outer(m_warnings);
            Warn(L"Outer");
            {
                ETRowWarnings::Capture inner(m_warnings);
                Warn(L"Inner");
                // This opens a third capture inside inner. Its warning ends up in the tag alone,
                // so it adds nothing to inner or outer.
                EXPECT_EQ(kept, TagOf({ L"Kept" }));
                // As when reading the row fails: into the enclosing capture.
            }
            // Posting a tag while outer is open puts its warnings into outer, behind what inner
            // passed on when its scope ended.
            m_warnings.Post(kept);
            outerTag = outer.End();
        }
        EXPECT_TRUE(Received().empty());
        // "Kept" appears once, from the Post; the nested TagOf contributed none.
        EXPECT_EQ((std::vector<std::string>{ "Outer", "Inner", "Kept" }), PostedBy(outerTag));
        {
            // With no enclosing capture to take them, the warnings go to the target when the scope
            // ends.
            ETRowWarnings::Capture alone(m_warnings);
            Warn(L"Alone");
        }
        EXPECT_EQ(std::vector<std::string>{ "Alone" }, Received());
    }

    TEST_F(ETRowWarningsTest, AMergedTagHoldsEachWarningAsOftenAsTheTagThatHoldsItMost)
    {
        const ETRowWarnings::Tag cut = TagOf({ L"Cut" });
        const ETRowWarnings::Tag twice = TagOf({ L"Cut", L"Cut" });
        const ETRowWarnings::Tag scale = TagOf({ L"Scale" });
        EXPECT_EQ(cut, m_warnings.Merge(cut, ETRowWarnings::NO_WARNINGS));
        EXPECT_EQ(cut, m_warnings.Merge(ETRowWarnings::NO_WARNINGS, cut));
        EXPECT_EQ(cut, m_warnings.Merge(cut, cut));
        // The larger number of occurrences counts, not the sum: one "Cut" merged with two gives
        // two, not three, and so the existing tag.
        EXPECT_EQ(twice, m_warnings.Merge(cut, twice));
        EXPECT_EQ(twice, m_warnings.Merge(twice, cut));
        EXPECT_EQ((std::vector<std::string>{ "Cut", "Cut", "Scale" }), PostedBy(m_warnings.Merge(twice, scale)));
        // The first argument's warnings come first, so swapping the arguments can change the order
        // and with it the tag.
        EXPECT_EQ((std::vector<std::string>{ "Scale", "Cut" }), PostedBy(m_warnings.Merge(scale, cut)));
    }

    TEST_F(ETRowWarningsTest, AFetchPostsEachWarningOnce)
    {
        const ETRowWarnings::Tag kept = TagOf({ L"Cut" });
        {
            ETRowWarnings::Capture fetch(m_warnings);
            Warn(L"Cut");
            Warn(L"Scale");
            // Adds a second "Cut" to the capture, so it holds Cut, Scale, Cut, Scale before
            // PostOnce reduces them to their first occurrences.
            m_warnings.Post(kept);
            Warn(L"Scale");
            // Nothing may arrive before PostOnce, since a warning already passed on could not be
            // recognised as a repeat.
            EXPECT_TRUE(Received().empty());
            fetch.PostOnce();
        }
        EXPECT_EQ((std::vector<std::string>{ "Cut", "Scale" }), Received());
    }

    TEST_F(ETRowWarningsTest, AnErrorPassesOnAtOnce)
    {
        ETRowWarnings::Capture capture(m_warnings);
        m_warnings.PostError(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, vireo_wstring(L"Failed"), -1, -1));
        // The capture is still open here, so the error did not wait for it to end.
        EXPECT_EQ(std::vector<std::string>{ "Failed" }, Received());
        // The error was not captured either; otherwise End would return a tag that posts it a
        // second time.
        EXPECT_EQ(ETRowWarnings::NO_WARNINGS, capture.End());
    }
}
