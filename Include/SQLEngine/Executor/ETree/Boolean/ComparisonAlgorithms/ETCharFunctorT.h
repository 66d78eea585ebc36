#ifndef VIREO_SQLENGINE_ETCHARFUNCTORT_H
#define VIREO_SQLENGINE_ETCHARFUNCTORT_H

#include <utility>

#include "RUR/ICollator.h"
#include "SQLEngine/Executor/ETree/ETBoolean.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

// The header's own assertion site: the functors are instantiated from many
// units, and the site must read the same from all of them.
#define VIREO_ET_CHAR_FUNCTOR_ASSERT(in_function, in_cond)                                      \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(in_cond), 0))                                                     \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(                                   \
                in_function, "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctorT", \
                __LINE__, "%s", #in_cond);                                                       \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace SQLEngine
{
    namespace Detail
    {
        // The NULL policy of a character comparison, as a tag to overload
        // on: false is SQL's (a NULL operand is UNKNOWN), true takes every
        // value as its stored bytes and length, so that a NULL whose holder
        // is at length 0 is the empty string.
        template <bool B>
        struct TreatNullAsEmptyString
        {
        };
    }

    // One comparison of two character values under a collation, bound for
    // good to its owner's two operand requests (borrowed; both must hold
    // their SqlData already, of one encoding) and owning the collator.
    // Compare is the test on the collator's answer against 0. Values are
    // read in place: nothing is copied or allocated per evaluation, and
    // trailing blanks are left to the collator, which trims them.
    template <bool B, typename Compare>
    class ETCharFunctorT
    {
    public:
        typedef Detail::TreatNullAsEmptyString<B> NullPolicy;

        // Takes the collator over. No collator, or operands of different
        // encodings, fail an assertion after the collator is deleted.
        ETCharFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData,
                       Support::AutoPtr<RUR::ICollator> in_collator) :
            m_leftData(in_leftData), m_rightData(in_rightData), m_collator(std::move(in_collator))
        {
            // A failure leaves the constructor through m_collator, which
            // deletes the collator.
            VIREO_ET_CHAR_FUNCTOR_ASSERT("ETCharFunctorT", !m_collator.IsNull());
            VIREO_ET_CHAR_FUNCTOR_ASSERT("ETCharFunctorT", in_leftData.GetSqlData()->GetMetadata()->GetEncoding() ==
                                                               in_rightData.GetSqlData()->GetMetadata()->GetEncoding());
        }

        // SQL NULL semantics: UNKNOWN when either value is NULL. A non-NULL
        // value without storage fails an assertion.
        ETBoolean Evaluate(Detail::TreatNullAsEmptyString<false>) const
        {
            Support::SqlData* left = m_leftData.GetSqlData();
            if (left->IsNull())
            {
                return ET_UNKNOWN;
            }
            Support::SqlData* right = m_rightData.GetSqlData();
            if (right->IsNull())
            {
                return ET_UNKNOWN;
            }
            const vireo_uint32 leftLength = left->GetLength();
            const unsigned char* leftBytes = static_cast<const unsigned char*>(left->GetBuffer());
            const vireo_uint32 rightLength = right->GetLength();
            const unsigned char* rightBytes = static_cast<const unsigned char*>(right->GetBuffer());
            return Answer(CompareUnTrimmed(Bytes(leftBytes, leftLength), Bytes(rightBytes, rightLength)));
        }

        // The NULL flags are not read, and the answer is never UNKNOWN: two
        // empty values are equal, a value without storage satisfies no
        // operator (<> neither), and otherwise the collator decides.
        ETBoolean Evaluate(Detail::TreatNullAsEmptyString<true>) const
        {
            Support::SqlData* left = m_leftData.GetSqlData();
            Support::SqlData* right = m_rightData.GetSqlData();
            const vireo_uint32 leftLength = left->GetLength();
            const void* leftBytes = left->GetBuffer();
            const vireo_uint32 rightLength = right->GetLength();
            const void* rightBytes = right->GetBuffer();
            if ((0 == leftLength) && (0 == rightLength))
            {
                return Answer(0);
            }
            if ((nullptr == leftBytes) || (nullptr == rightBytes))
            {
                return ET_FALSE;
            }
            return Answer(m_collator->Compare(leftBytes, leftLength, rightBytes, rightLength));
        }

        // A value's first byte and its length in bytes, as stored.
        typedef std::pair<const unsigned char*, vireo_uint32> Bytes;

        // The collator's answer on both values as stored (it trims them);
        // either without storage fails an assertion.
        int CompareUnTrimmed(const Bytes& in_untrimmedLeft, const Bytes& in_untrimmedRight) const
        {
            VIREO_ET_CHAR_FUNCTOR_ASSERT("CompareUnTrimmed", in_untrimmedLeft.first);
            VIREO_ET_CHAR_FUNCTOR_ASSERT("CompareUnTrimmed", in_untrimmedRight.first);
            return m_collator->Compare(in_untrimmedLeft.first, in_untrimmedLeft.second, in_untrimmedRight.first,
                                       in_untrimmedRight.second);
        }

    protected:
        ~ETCharFunctorT()
        {
        }

    private:
        ETCharFunctorT(const ETCharFunctorT&) = delete;
        ETCharFunctorT& operator=(const ETCharFunctorT&) = delete;

        static ETBoolean Answer(int in_order)
        {
            return Compare()(in_order, 0) ? ET_TRUE : ET_FALSE;
        }

        Support::DataRequest& m_leftData;
        Support::DataRequest& m_rightData;
        Support::AutoPtr<RUR::ICollator> m_collator;
    };
}
}

#undef VIREO_ET_CHAR_FUNCTOR_ASSERT

#endif
