#ifndef VIREO_SQLENGINE_RUREXTPIVOTCOLUMNGENERATOR_H
#define VIREO_SQLENGINE_RUREXTPIVOTCOLUMNGENERATOR_H

#include "SQLEngine/RURExt/IPivotColumnGenerator.h"

namespace Vireo
{
namespace SQLEngine
{
    // The default names of PIVOT measure columns: the entry's own name, else
    // its values' texts joined by "_" (a quoted literal without its quotes,
    // an expression as SQL-92 text), then "_" and the item's alias when it
    // has one.
    class RURExtPivotColumnGenerator : public IPivotColumnGenerator
    {
    public:
        RURExtPivotColumnGenerator();

        ~RURExtPivotColumnGenerator() override;

        Support::vireo_wstring GenerateColumnName(const Support::vireo_wstring& in_alias,
                                                  const AEPivotColumn& in_entry,
                                                  const std::vector<PSParseNode*>& in_values) override;
    };
}
}

#endif
