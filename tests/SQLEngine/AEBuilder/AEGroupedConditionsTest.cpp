#include <gtest/gtest.h>

#include <string>

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    // Every test ends with no data-source table alive: a failed build
    // must not leave the scope and its aggregate list holding each other.
    struct GroupedRow
    {
        const char* m_sql;
        const char* m_outcome;
    };

    class AEGroupedConditionsTest : public AEQueryBuildFixture
    {
    };
}

TEST_F(AEGroupedConditionsTest, HavingIsComposedOntoTheGrouping)
{
    const GroupedRow rows[] = {
        { "SELECT a FROM T GROUP BY a HAVING SUM(c) > 10",
          "AEProject(AESelect(AEAggregate(AETable: T,AEValueList(T.a,AEAggrFunction(T.c)),AEProxyColumn: T.a),"
          "AEProxyColumn: AEAggregate - column #1 GT 10),AEProxyColumn: T.a)" },
        // The pattern goes through unchanged and no escape is added.
        { "SELECT b FROM T GROUP BY b HAVING b LIKE 'a%'",
          "AEProject(AESelect(AEAggregate(AETable: T,T.b,AEProxyColumn: T.b),AELikePredicate(AEProxyColumn: T.b,a%)),"
          "AEProxyColumn: T.b)" },
        { "SELECT b FROM T GROUP BY b HAVING b LIKE 'a%' ESCAPE '!'",
          "AEProject(AESelect(AEAggregate(AETable: T,T.b,AEProxyColumn: T.b),AELikePredicate(AEProxyColumn: T.b,a%,!)),"
          "AEProxyColumn: T.b)" },
        { "SELECT a FROM T GROUP BY a HAVING NOT a > 0",
          "AEProject(AESelect(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),NOT(AEProxyColumn: T.a GT 0)),"
          "AEProxyColumn: T.a)" },
        { "SELECT a FROM T GROUP BY a HAVING c > 0", "error NonGroupingColInSelList(T.c)" },
        { "SELECT a FROM T GROUP BY a HAVING a IN (1, c)", "error NonGroupingColInSelList(T.c)" },
        { "SELECT a FROM T GROUP BY a HAVING a IN (SELECT x FROM U WHERE U.x = T.c)",
          "error NonGroupingColInSelList(T.c)" },
    };
    ExpectOutcomes(rows);
}

TEST_F(AEGroupedConditionsTest, OuterReferencesFollowTheGroupingOfTheirScope)
{
    const GroupedRow rows[] = {
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U WHERE U.x = T.b)",
          "error NonGroupingColInSelList(T.b)" },
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U WHERE U.x = T.a)",
          "AEProject(AESelect(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEExistsPredicate(AESubQuery(AEProject("
          "AESelect(AETable: U,U.x EQ AEProxyColumn: T.a),AEValueList(U.x,U.a,U.c,U.d))))),AEProxyColumn: T.a)" },
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U WHERE T.a IN (1, 2))",
          "AEProject(AESelect(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEExistsPredicate(AESubQuery(AEProject("
          "AESelect(AETable: U,AEInPredicate(AEProxyColumn: T.a,AEValueList(1,2))),AEValueList(U.x,U.a,U.c,U.d))))),"
          "AEProxyColumn: T.a)" },
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U WHERE T.a IN (1, T.b))",
          "error NonGroupingColInSelList(T.b)" },
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U WHERE NOT T.a IS NULL)",
          "AEProject(AESelect(AEAggregate(AETable: T,T.a,AEProxyColumn: T.a),AEExistsPredicate(AESubQuery(AEProject("
          "AESelect(AETable: U,NOT(AENullPredicate(AEProxyColumn: T.a))),AEValueList(U.x,U.a,U.c,U.d))))),"
          "AEProxyColumn: T.a)" },
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U WHERE b LIKE T.b)",
          "error NonGroupingColInSelList(T.b)" },
        // An ungrouped query keeps the references of its correlated WHERE.
        { "SELECT a FROM T WHERE EXISTS (SELECT * FROM U WHERE U.x = T.a)",
          "AEProject(AESelect(AETable: T,AEExistsPredicate(AESubQuery(AEProject(AESelect(AETable: U,U.x EQ T.a),"
          "AEValueList(U.x,U.a,U.c,U.d))))),T.a)" },
        // A select-list sub-query registers T.a with the outer block, which
        // then cannot aggregate.
        { "SELECT a, (SELECT x FROM U WHERE U.x = T.a) FROM T",
          "AEProject(AETable: T,AEValueList(T.a,AEValueSubQuery(AEProject(AESelect(AETable: U,U.x EQ T.a),U.x))))" },
        { "SELECT COUNT(*), (SELECT x FROM U WHERE U.x = T.a) FROM T", "error NonGroupingColInSelList(T.a)" },
    };
    ExpectOutcomes(rows);
}


TEST_F(AEGroupedConditionsTest, FailedBuildReleasesTheAggregateListOfItsScope)
{
    // Sorted, so that the query is built in the statement scope.
    for (const char* sql : { "SELECT a FROM T GROUP BY a HAVING c > 0 ORDER BY a",
                             "SELECT a, SUM(c) FROM T GROUP BY a HAVING b > 0 ORDER BY a",
                             "SELECT b, SUM(c) FROM T GROUP BY a ORDER BY 1" })
    {
        SCOPED_TRACE(sql);
        EXPECT_EQ(0u, Outcome(sql).find("error NonGroupingColInSelList"));
        EXPECT_EQ(nullptr, m_scope->GetAggrList());
    }
}

// A node neither walk knows: the grouping pass refuses it as an operation,
// the outer-reference pass as a non-grouping expression named by its log
// string.
TEST_F(AEGroupedConditionsTest, WalksRefuseNodesTheyDoNotKnow)
{
    m_scope = TopScope();
    AENot grouped(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    EngineTestHelpers::ExpectInvalidOperation([&]() { AEBooleanExprProcessor::Process(grouped, m_scope); },
                                              "DefaultVisit");
    AENot outer(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    EngineTestHelpers::ExpectError<SESqlErrorException>(
        [&]() { AEBooleanExprOuterRefProcessor::Process(outer, m_scope); },
        { "42000", SQL_ENGINE_ERROR, "NonGroupingColInSelList", { "AEBooleanTrue" } });
}
