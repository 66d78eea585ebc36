#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"

#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETRowComparator::ETRowComparator(const ETKeySet& in_keySet) : m_keySet(&in_keySet), m_rows{ nullptr, nullptr }
    {
    }

    void ETRowComparator::SetKeySet(const ETKeySet& in_keySet)
    {
        m_keySet = &in_keySet;
    }

    void ETRowComparator::SetData(std::vector<Support::SqlData*>* in_row0, std::vector<Support::SqlData*>* in_row1)
    {
        m_rows[0] = in_row0;
        m_rows[1] = in_row1;
    }

    vireo_int32 ETRowComparator::Compare(vireo_uint64 in_left, vireo_uint64 in_right) const
    {
        VIREO_ASSERT((in_left < 2) && (in_right < 2) && m_rows[in_left] && m_rows[in_right]);
        const std::vector<Support::SqlData*>& left = *m_rows[in_left];
        const std::vector<Support::SqlData*>& right = *m_rows[in_right];
        for (size_t k = 0; k < m_keySet->GetKeyCount(); ++k)
        {
            Support::SqlData* l = left[m_keySet->GetColumn(k)];
            Support::SqlData* r = right[m_keySet->GetColumn(k)];
            const vireo_int32 order = m_keySet->Compare(k, l->IsNull(), l->GetBuffer(), l->GetLength(), r->IsNull(),
                                                        r->GetBuffer(), r->GetLength());
            if (0 != order)
            {
                return order;
            }
        }
        return 0;
    }
}
}
