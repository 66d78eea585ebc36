#include "SQLEngine/Executor/TemporaryTable/ETCharCellComparator.h"

#include <utility>

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCharCellComparator::ETCharCellComparator(AutoPtr<RUR::ICollator> in_collator) : m_collator(std::move(in_collator))
    {
        VIREO_ASSERT_MSG(!m_collator.IsNull(), "%s", "!m_collator.IsNull()");
    }

    vireo_int32 ETCharCellComparator::Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                     vireo_uint32 in_rightLength) const
    {
        return m_collator->Compare(in_left, in_leftLength, in_right, in_rightLength);
    }
}
}
