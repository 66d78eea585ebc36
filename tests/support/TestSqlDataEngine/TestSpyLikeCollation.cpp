/*
 * Wraps a collation so that LIKE compilations and matches can be counted while the answers stay
 * those of the wrapped one. CreateLikeMatcher notes its arguments, has the real collation compile
 * the pattern, and wraps the result in a matcher that counts its matches. Both hold the same
 * counts object, so a matcher kept after its collation is gone still has a place to count.
 */
#include "support/TestSqlDataEngine/TestSpyLikeCollation.h"

#include <stdexcept>
#include <utility>

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        class TestSpyLikeMatcher : public RUR::ILikeMatcher
        {
        public:
            TestSpyLikeMatcher(AutoPtr<RUR::ILikeMatcher> in_real,
                               std::shared_ptr<TestSpyLikeCollation::Counts> in_counts) :
                m_real(std::move(in_real)), m_counts(std::move(in_counts))
            {
            }

            bool Match(const void* in_data, vireo_uint32 in_length) const override
            {
                // Possible in a const method because the pointer is const here, not the counts
                // behind it. The increment isn't atomic, so matchers that share counts belong on
                // one thread.
                ++m_counts->m_matches;
                return m_real->Match(in_data, in_length);
            }

        private:
            AutoPtr<RUR::ILikeMatcher> m_real;
            std::shared_ptr<TestSpyLikeCollation::Counts> m_counts;
        };
    }

    TestSpyLikeCollation::TestSpyLikeCollation(SharedPtr<RUR::ICollation> in_real) :
        m_real(std::move(in_real)), m_counts(new Counts())
    {
    }

    TestSpyLikeCollation::~TestSpyLikeCollation()
    {
    }

    bool TestSpyLikeCollation::IsEqual(const RUR::ICollation& in_other) const
    {
        return m_real->IsEqual(in_other);
    }

    const vireo_wstring& TestSpyLikeCollation::GetCollationName() const
    {
        return m_real->GetCollationName();
    }

    const ZUZGuid& TestSpyLikeCollation::GetTypeID() const
    {
        return m_real->GetTypeID();
    }

    AutoPtr<RUR::ICollator> TestSpyLikeCollation::CreateCollator(EncodingType in_encoding) const
    {
        return m_real->CreateCollator(in_encoding);
    }

    AutoPtr<RUR::ILikeMatcher> TestSpyLikeCollation::CreateLikeMatcher(const void* in_pattern,
                                                                       vireo_uint32 in_patternLength,
                                                                       const void* in_escape,
                                                                       vireo_uint32 in_escapeLength,
                                                                       EncodingType in_encoding) const
    {
        if (m_refuseNextCreate)
        {
            m_refuseNextCreate = false;
            throw std::runtime_error("matcher refused");
        }
        // Counted before the real call, so a pattern the real collation refuses still shows as a
        // compilation with its arguments.
        ++m_counts->m_creates;
        // Takes in_patternLength bytes without looking for a terminator, so a wide pattern with
        // zero bytes is kept whole.
        m_counts->m_lastPattern.assign(static_cast<const char*>(in_pattern), in_patternLength);
        // An absent escape and an empty one can both have length 0, so this is what tells them
        // apart.
        m_counts->m_lastEscapeIsNull = (nullptr == in_escape);
        m_counts->m_lastEscapeLength = in_escapeLength;
        AutoPtr<RUR::ILikeMatcher> real =
            m_real->CreateLikeMatcher(in_pattern, in_patternLength, in_escape, in_escapeLength, in_encoding);
        return AutoPtr<RUR::ILikeMatcher>(new TestSpyLikeMatcher(std::move(real), m_counts));
    }

    AutoPtr<IHasher> TestSpyLikeCollation::CreateHasher(EncodingType in_encoding) const
    {
        return m_real->CreateHasher(in_encoding);
    }
}
}
