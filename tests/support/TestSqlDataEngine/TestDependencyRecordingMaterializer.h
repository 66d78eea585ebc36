#ifndef VIREO_TESTS_TESTDEPENDENCYRECORDINGMATERIALIZER_H
#define VIREO_TESTS_TESTDEPENDENCYRECORDINGMATERIALIZER_H

#include <string>

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The default materializer, but a table of the chosen name reports a
    // sub-tree dependency on the chosen relation after it is materialized,
    // as a store's index seek on an outer row would, while it applies
    // nothing itself.
    class TestDependencyRecordingMaterializer : public SQLEngine::ETVireoMaterializer
    {
    public:
        explicit TestDependencyRecordingMaterializer(SQLEngine::RURExtExecutorContext* in_context) :
            ETVireoMaterializer(in_context)
        {
        }

        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeTable(
            SQLEngine::AETable* in_node, SQLEngine::IPushDownContainer* in_container) override
        {
            Support::AutoPtr<SQLEngine::ETRelationalExpr> table =
                ETVireoMaterializer::MaterializeTable(in_node, in_container);
            Support::vireo_wstring name;
            in_node->GetTableName(name);
            if ((nullptr != in_container) && (nullptr != m_dependency) &&
                name.IsEqual(Support::vireo_wstring(m_dependentTable), false))
            {
                in_container->AddSubtreeDependency(m_dependency);
            }
            return table;
        }

        // The table that reports the dependency, and the relation it reports.
        std::string m_dependentTable;
        SQLEngine::AERelationalExpr* m_dependency = nullptr;
    };
}
}

#endif
