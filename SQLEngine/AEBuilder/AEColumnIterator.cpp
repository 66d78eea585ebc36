#include "SQLEngine/AEBuilder/AEColumnIterator.h"

#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const COLUMN_ITERATOR_FILE = "AEBuilder/AEColumnIterator";
}

namespace Vireo
{
namespace SQLEngine
{
    AEColumnIterator::AEColumnIterator(AETableSymbols::ConstIterator in_begin, AETableSymbols::ConstIterator in_end) :
        m_current(in_begin), m_end(in_end), m_curColIndex(0)
    {
        if (in_begin == in_end)
        {
            SE_THROW_INVALID_ARG(COLUMN_ITERATOR_FILE);
        }
    }

    AEColumnInfo AEColumnIterator::Next()
    {
        if (!HasNext())
        {
            SE_THROW_INVALID_OPR("Next", COLUMN_ITERATOR_FILE);
        }
        AENamedRelationalExpr* relation = *m_current;
        const vireo_uint16 count = relation->GetColumnCount();
        VIREO_ASSERT(m_curColIndex < count);
        AEColumnInfo info(relation, m_curColIndex);
        ++m_curColIndex;
        if (m_curColIndex == count)
        {
            m_curColIndex = 0;
            ++m_current;
        }
        return info;
    }
}
}
