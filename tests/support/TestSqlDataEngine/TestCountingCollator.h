#ifndef VIREO_TESTS_TESTCOUNTINGCOLLATOR_H
#define VIREO_TESTS_TESTCOUNTINGCOLLATOR_H

#include "RUR/ICollation.h"
#include "RUR/ICollator.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"

// A real collator (the binary or the ICU one, whatever the collation makes)
// that counts its comparisons, so that a test sees how many a node made:
// every call goes to the real collator and its answer is returned unchanged.
namespace Vireo
{
namespace TestSqlEngine
{
    class TestCountingCollator : public RUR::ICollator
    {
    public:
        // The collator in_collation makes for in_encoding.
        TestCountingCollator(const RUR::ICollation& in_collation, Support::EncodingType in_encoding);

        ~TestCountingCollator() override;

        vireo_int32 Compare(const void* in_string1, vireo_uint32 in_length1, const void* in_string2,
                            vireo_uint32 in_length2) const override;

        // Compare is const, as the interface has it; the count is not state
        // the answers depend on.
        mutable vireo_uint64 m_compares = 0;

        // When set, counts this collator's destruction: the owner that
        // deletes it outlives the collator's own fields.
        vireo_uint64* m_destructions = nullptr;

    private:
        Support::AutoPtr<RUR::ICollator> m_real;
    };
}
}

#endif
