#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"
#include "SQLEngine/AEOptimizer/AEPassdownStoreFixture.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;

namespace
{
    // A statement node of a chosen type without children: CREATE VIEW has
    // no builder, and no built statement has a type outside the range.
    class DispatchStrayStatement : public AECreateView
    {
    public:
        explicit DispatchStrayStatement(AENodeType in_type) : m_type(in_type)
        {
        }

        AENodeType GetNodeType() const override
        {
            return m_type;
        }

        AENode* Clone() const override
        {
            return new DispatchStrayStatement(m_type);
        }

        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }

        AENode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }

        const AENode* GetChild(vireo_uint32) const override
        {
            return nullptr;
        }

        const Vireo::RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override
        {
            return m_info;
        }

    private:
        AENodeType m_type;
        Vireo::RUR::ExecutedSQLInfo m_info;
    };

    class AEPassdownOpOptimizerTest : public EngineTestHelpers::AEPassdownStoreFixture
    {
    protected:
        AEPassdownOpOptimizerTest()
        {
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
            m_engine.SetReturnEscapeClause(Vireo::RUR::RUR_RC_DELETE_ANY);
        }

        // The kinds of handler the store was offered something by, in order,
        // each run of one kind once.
        std::vector<std::string> OfferOrder() const
        {
            std::vector<std::string> kinds;
            for (const std::string& line : m_switches.m_recorder)
            {
                // The factory's own lines name what it was asked for.
                if (0 == line.compare(0, 7, "create "))
                {
                    continue;
                }
                const std::string kind = line.substr(0, line.find('('));
                if (kinds.empty() || (kinds.back() != kind))
                {
                    kinds.push_back(kind);
                }
            }
            return kinds;
        }
    };

    struct DispatchCase
    {
        const char* m_sql;
        std::vector<std::string> m_offers;
        const char* m_after;
    };

    TEST_F(AEPassdownOpOptimizerTest, EachStatementKindHasItsPartsOffered)
    {
        const DispatchCase cases[] = {
            // Without WHERE nothing is offered.
            { "DELETE FROM t", {}, "SearchedDelete(t, TRUE)" },
            // The condition's sub-queries first, then the condition.
            { "DELETE FROM t WHERE a IN (SELECT a FROM u)", { "projection", "filter" },
              "SearchedDelete(t, t.a IN projection)" },
            // Taken in part: only what the store did not take stays.
            { "UPDATE u SET c = 5 WHERE a = 1 AND a + c > 1", { "filter" },
              "SearchedUpdate(u, SetClauseList(SetClause(u.c, 5)), AEAdd(u.a, u.c) > 1)" },
            // The SET clauses' sub-queries after the condition.
            { "UPDATE t SET b = (SELECT MAX(b) FROM t) WHERE a = 2", { "filter", "aggregation", "projection" },
              "SearchedUpdate(t, SetClauseList(SetClause(t.b, AEValueSubQuery(projection))), TRUE)" },
            // The modified rows of a DML statement: as the statement.
            { "{RETURN a FROM 'DELETE FROM t WHERE b = ''x'''}", { "filter" },
              "ModifiedRows(t.a, SearchedDelete(t, TRUE))" },
            // An INSERT's source relation; a VALUES list only has its
            // sub-queries to offer.
            { "INSERT INTO d SELECT a, b FROM t WHERE a = 1", { "filter", "projection" }, "Insert(d, projection)" },
            { "INSERT INTO d VALUES (1, 'x')", {}, "Insert(d, InsertionTable(1, x))" },
            { "INSERT INTO d VALUES ((SELECT MAX(a) FROM u), 'x')", { "aggregation", "projection" },
              "Insert(d, InsertionTable(AEValueSubQuery(projection), x))" },
        };
        for (const DispatchCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            m_switches.m_recorder.clear();
            TestStatementBuild built = Optimized(c.m_sql);
            EXPECT_EQ(c.m_offers, OfferOrder());
            EXPECT_EQ(c.m_after, Shape(built.GetStatement()));
        }
    }

    TEST_F(AEPassdownOpOptimizerTest, ACreateViewOrAnUnknownStatementIsRefused)
    {
        RURExtOperationHandlerFactory factory;
        DispatchStrayStatement view(AE_NT_STMT_CREATEVIEW);
        EngineTestHelpers::ExpectError<Vireo::SQLEngine::SEInvalidOperationException>(
            [&] { AEPassdownOpOptimizer(&factory).Optimize(&view); },
            { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
              { "Optimize", "AEOptimizer/AEPassdownOpOptimizer", "*" } });
        DispatchStrayStatement stray(AE_NT_BX_AND);
        EngineTestHelpers::ExpectAssertion([&] { AEPassdownOpOptimizer(&factory).Optimize(&stray); },
                                           "Invalid enum value 0");
    }
}
