/*
 * Runs each corpus statement through the harness engine and compares its rows with the recorded
 * outcome, then checks the logged execution tree for the node that should do the filtering. A data
 * factory is lent to the process-wide singleton for the length of each entry, and must be in place
 * before the engine is used.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestCharComparisonCorpus.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // The value holders of the execution come from the process-wide data
    // factory, which the driver's start-up installs: the test lends one.
    struct CharSqlLentDataFactory
    {
        // Saves the current instance before the body replaces it; it may be null and is put back
        // as it was.
        CharSqlLentDataFactory() :
            m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_factory;
        }
        ~CharSqlLentDataFactory()
        {
            // Runs before m_factory is destroyed, so the singleton never points to a dead factory.
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_saved;
        }
        Vireo::Support::SqlDataFactory m_factory;
        Vireo::Support::SqlDataFactory* m_saved;
    };
}

// Each statement of the corpus prepared once through the harness engine
// (parse, build, optimize, materialize) and executed twice: the same rows
// both times, from an ETCharComparisonT or an ETExistsPredicate in the
// filter.
TEST(ETCharComparisonSqlTest, CharacterComparisonsAndExistsGiveTheirRowsOnEveryExecution)
{
    for (const TestCharComparisonCorpus::Entry& entry : TestCharComparisonCorpus::CharComparisonsAndExists())
    {
        SCOPED_TRACE(std::string(entry.m_sql) + (entry.m_emptyStringIsNull ? " (empty strings NULL)" : ""));
        // Declared first and so destroyed last, after the engine and the executor that may still
        // hold values.
        CharSqlLentDataFactory lent;
        ExecutionEngine engine;
        engine.m_scripted = false;
        if (entry.m_emptyStringIsNull)
        {
            // Set before PrepareSql, so the whole preparation already sees the property.
            engine.SetDataEngineProperty(0, "Y");
        }
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql(entry.m_sql);
        ASSERT_NE(nullptr, engine.m_executor);
        EXPECT_EQ(entry.m_outcome, EngineTestHelpers::SqlRunRowsOf(engine, *executor));
        // Same executor, no new preparation: state left over from the first run would show up as
        // different rows.
        EXPECT_EQ(entry.m_outcome, EngineTestHelpers::SqlRunRowsOf(engine, *executor));
        const std::string tree = EngineTestHelpers::SqlRunTreeOf(engine, entry.m_sql);
        // The statement's text picks the expected node: one containing EXISTS must log
        // ETExistsPredicate, any other a line with "ETComparison: ".
        const bool exists = (std::string::npos != std::string(entry.m_sql).find("EXISTS"));
        EXPECT_NE(std::string::npos, tree.find(exists ? "ETExistsPredicate" : "ETComparison: ")) << tree;
        // No scripted boolean may stand directly above table t, or the rows would not come from
        // the real filter node.
        EXPECT_EQ(std::string::npos, tree.find("TestETBoolean\n    ETTable: ..t")) << tree;
    }
}
