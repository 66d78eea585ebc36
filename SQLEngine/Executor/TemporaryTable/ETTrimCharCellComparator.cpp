/*
 * Compares two character cells by passing both, with their lengths, to an owned collator; no
 * trimming is done here. The constructor rules out a null collator, which is why Compare does not
 * test for one.
 */
#include "SQLEngine/Executor/TemporaryTable/ETTrimCharCellComparator.h"

#include <utility>

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETTrimCharCellComparator::ETTrimCharCellComparator(AutoPtr<RUR::ICollator> in_collator, EncodingType) :
        m_collator(std::move(in_collator))
    {
        VIREO_ASSERT_MSG(!m_collator.IsNull(), "%s", "!m_collator.IsNull()");
    }

    vireo_int32 ETTrimCharCellComparator::Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                         vireo_uint32 in_rightLength) const
    {
        return m_collator->Compare(in_left, in_leftLength, in_right, in_rightLength);
    }
}
}
