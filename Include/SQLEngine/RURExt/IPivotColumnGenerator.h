#ifndef VIREO_SQLENGINE_IPIVOTCOLUMNGENERATOR_H
#define VIREO_SQLENGINE_IPIVOTCOLUMNGENERATOR_H

#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEPivotColumn;
    class PSParseNode;

    // The data engine's hook that names the measure columns of a PIVOT: one
    // per aggregation item and IN entry.
    class IPivotColumnGenerator
    {
    public:
        virtual ~IPivotColumnGenerator();

        // in_alias is null when the item has none; in_values are the
        // entry's value parse nodes in order.
        virtual Support::vireo_wstring GenerateColumnName(const Support::vireo_wstring& in_alias,
                                                          const AEPivotColumn& in_entry,
                                                          const std::vector<PSParseNode*>& in_values) = 0;
    };
}
}

#endif
