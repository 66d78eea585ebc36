#ifndef VIREO_SQLENGINE_AECOLUMNITERATOR_H
#define VIREO_SQLENGINE_AECOLUMNITERATOR_H

#include "SQLEngine/AEBuilder/AETableSymbols.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // Walks the columns of a run of FROM relations, relation by relation
    // and column by column (for * and t.*). A value; the relations are not
    // owned.
    class AEColumnIterator
    {
    public:
        // An empty run raises SEInvalidArgumentException.
        AEColumnIterator(AETableSymbols::ConstIterator in_begin, AETableSymbols::ConstIterator in_end);

        bool HasNext() const
        {
            return m_current != m_end;
        }

        // The next column's relation and number; past the end,
        // SEInvalidOperationException naming "Next".
        AEColumnInfo Next();

    private:
        AETableSymbols::ConstIterator m_current;
        AETableSymbols::ConstIterator m_end;
        vireo_uint16 m_curColIndex;
    };
}
}

#endif
