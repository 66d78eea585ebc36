#ifndef VIREO_TESTS_TESTSPYLIKECOLLATION_H
#define VIREO_TESTS_TESTSPYLIKECOLLATION_H

#include <memory>
#include <string>

#include "RUR/ICollation.h"
#include "Support/SharedPtr.h"

// A real collation (the binary or the ICU one) whose LIKE matchers are
// counted, so that a test sees how often a node compiles a pattern and asks
// a matcher: every call goes to the real collation or matcher and its
// answer, or its refusal, is returned unchanged. It can be told to refuse
// the next compilation once.
namespace Vireo
{
namespace TestSqlEngine
{
    class TestSpyLikeCollation : public RUR::ICollation
    {
    public:
        // What the collation and its matchers were asked; the matchers share
        // it, so it outlives whichever goes last.
        struct Counts
        {
            vireo_uint64 m_creates = 0;
            vireo_uint64 m_matches = 0;
            // The arguments of the last compilation.
            std::string m_lastPattern;
            bool m_lastEscapeIsNull = true;
            vireo_uint32 m_lastEscapeLength = 0;
        };

        explicit TestSpyLikeCollation(Support::SharedPtr<RUR::ICollation> in_real);

        ~TestSpyLikeCollation() override;

        bool IsEqual(const RUR::ICollation& in_other) const override;
        const Support::vireo_wstring& GetCollationName() const override;
        const Support::ZUZGuid& GetTypeID() const override;
        Support::AutoPtr<RUR::ICollator> CreateCollator(Support::EncodingType in_encoding) const override;

        // Counted; with m_refuseNextCreate set, throws std::runtime_error
        // ("matcher refused") once instead, counting nothing.
        Support::AutoPtr<RUR::ILikeMatcher> CreateLikeMatcher(const void* in_pattern, vireo_uint32 in_patternLength,
                                                              const void* in_escape, vireo_uint32 in_escapeLength,
                                                              Support::EncodingType in_encoding) const override;

        Support::AutoPtr<Support::IHasher> CreateHasher(Support::EncodingType in_encoding) const override;

        const Counts& GetCounts() const
        {
            return *m_counts;
        }

        // CreateLikeMatcher is const, as the interface has it; the flag is
        // the test's script, not state the answers depend on.
        mutable bool m_refuseNextCreate = false;

    private:
        Support::SharedPtr<RUR::ICollation> m_real;
        std::shared_ptr<Counts> m_counts;
    };
}
}

#endif
