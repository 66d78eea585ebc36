#ifndef VIREO_TESTS_ETINDEXEDSELECTTESTSUPPORT_H
#define VIREO_TESTS_ETINDEXEDSELECTTESTSUPPORT_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/AutoVector.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

namespace EngineTestHelpers
{
    // A SELECT over two tables built as Prepare builds it, seen as the table
    // materializer sees one of them: its algebraic table, the conjuncts of
    // the WHERE split as a selection offers them, and the indexable
    // predicates extracted from them for that table.
    struct IndexedSelect
    {
        // in_indexed is the data-source table whose node is m_table; the
        // other table's node is m_other.
        void Build(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine, const std::string& in_sql,
                   const Vireo::SQLEngine::RURExtResultSet* in_indexed)
        {
            using namespace Vireo::SQLEngine;
            Clear();
            m_build = Vireo::TestSqlEngine::TestStatementBuild::Run(io_engine, in_sql);
            m_build.Rethrow();
            for (AETreeWalker walker(m_build.GetStatement()); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_SELECT == node->GetNodeType())
                {
                    ETMaterializerUtils::SplitFilterForPushDown(node->GetChild(1)->GetAsBooleanExpr(), m_filters);
                }
                else if (AE_NT_RX_TABLE == node->GetNodeType())
                {
                    AETable* table = node->GetAsRelationalExpr()->GetAsTable();
                    (table->GetTable().Get() == in_indexed ? m_table : m_other) = table;
                }
            }
            ASSERT_NE(nullptr, m_table);
            for (IPushDownFilter* filter : m_filters)
            {
                m_conjuncts.push_back(filter->GetFilter());
            }
            AEIndexUtilities::ExtractIndexablePredicates(m_table, m_conjuncts, m_predicates);
        }

        // Forgets the statement and all that points into it.
        void Clear()
        {
            Vireo::Support::AutoVector<Vireo::SQLEngine::IPushDownFilter> noFilters;
            m_filters.swap(noFilters);
            m_conjuncts.clear();
            Vireo::Support::AutoVector<Vireo::SQLEngine::AEIndexablePredicate> noPredicates;
            m_predicates.swap(noPredicates);
            m_table = nullptr;
            m_other = nullptr;
            m_build = Vireo::TestSqlEngine::TestStatementBuild();
        }

        Vireo::TestSqlEngine::TestStatementBuild m_build;
        Vireo::Support::AutoVector<Vireo::SQLEngine::IPushDownFilter> m_filters;
        std::vector<Vireo::SQLEngine::AEBooleanExpr*> m_conjuncts;
        Vireo::Support::AutoVector<Vireo::SQLEngine::AEIndexablePredicate> m_predicates;
        Vireo::SQLEngine::AETable* m_table = nullptr;
        Vireo::SQLEngine::AETable* m_other = nullptr;
    };
}

#endif
