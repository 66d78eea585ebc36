/*
 * Builds unpivot groups from the operand lists of SQL statements and checks their names, children,
 * visits and open state. Operands builds a statement and walks its tree to the UNPIVOT; the list
 * it returns lies in a tree that m_built must keep alive. The group is made from that list and
 * either a null alias list or one from Aliases, whose constants the test still holds and can count
 * opens on. Name reads a name column back the way a consumer would, moving the request's offset
 * forward until the group reports nothing more.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlucode.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinition.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETUnpivotGroupDefinition.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectLeafAssertion;
using EngineTestHelpers::LeafOutcomeOf;

namespace
{
    const char* const UNPIVOT_GROUP_FILE = "Executor/ETree/Value/ETUnpivotGroupDefinition";

    // Overrides a single visit operation, so m_visited stays null if the group dispatches to a
    // different one.
    class UnpivotGroupVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitUnpivotGroupDefinition(ETUnpivotGroupDefinition* in_node) override
        {
            m_visited = in_node;
        }

        ETUnpivotGroupDefinition* m_visited = nullptr;
    };

    // The groups of an UNPIVOT built from SQL text over w(k, a, b, c).
    class ETUnpivotGroupDefinitionTest : public EngineTestHelpers::ValueLeafTest
    {
    protected:
        ETUnpivotGroupDefinitionTest()
        {
            // The table has no rows, since the groups need only its columns. They are numbered
            // from 0 in this order, so a, b and c are 1, 2 and 3, the numbers GetOperandColumnNum
            // is checked against.
            RowTablePtr table(new TestRowTable("w",
                                               { TypedColumn("k", SQL_INTEGER), TypedColumn("a", SQL_INTEGER),
                                                 TypedColumn("b", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                                               {}, false));
            m_engine.AddTable(table);
        }

        // The operand list of entry in_entry of the statement's UNPIVOT.
        const AEValueList& Operands(const std::string& in_sql, vireo_uint32 in_entry)
        {
            // Replaces the statement of an earlier call, so a list returned before must not be
            // used after this line.
            m_built.reset(new TestStatementBuild(TestStatementBuild::Run(m_engine, in_sql)));
            m_built->Rethrow();
            AETreeWalker walker(m_built->GetStatement());
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_UNPIVOT == node->GetNodeType())
                {
                    return *node->GetAsRelationalExpr()
                                ->GetAsUnpivot()
                                ->GetUnpivotGroupDefinitionList()
                                ->GetEntry(in_entry)
                                ->GetColumnList();
                }
            }
            throw std::logic_error("no UNPIVOT in " + in_sql);
        }

        // Name column in_index read in parts of at most in_part bytes (-1:
        // whole), its wide characters by their low bytes; each part must fit.
        static std::string Name(ETUnpivotGroupDefinition& io_group, vireo_uint16 in_index, vireo_int32 in_part)
        {
            AutoPtr<SqlTypeMetadata> type = LeafType(SQL_WVARCHAR);
            type->SetLength(40);
            DataRequest request(*type, true);
            request.SetMaxSize(in_part);
            std::string text;
            bool more = true;
            // The bound of 40 parts ends the loop even if the group keeps reporting more data.
            for (int parts = 0; more && (parts < 40); ++parts)
            {
                more = io_group.RetrieveData(in_index, request);
                const SqlData& data = *request.GetSqlData();
                if (data.IsNull())
                {
                    return "<null>";
                }
                // With -1 there is no limit to check, and the cast to unsigned would turn it into
                // a huge number.
                if (0 < in_part)
                {
                    EXPECT_GE(static_cast<vireo_uint32>(in_part), data.GetLength());
                }
                const char* bytes = static_cast<const char*>(request.GetSqlData()->GetBuffer());
                for (vireo_uint32 i = 0; i < data.GetLength(); ++i)
                {
                    if ('\0' != bytes[i])
                    {
                        text += bytes[i];
                    }
                }
                // Offsets count bytes, not characters, so the next part starts right after the
                // bytes just received.
                request.SetOffset(request.GetOffset() + static_cast<vireo_int32>(data.GetLength()));
            }
            return text;
        }

        // The list shares the constants with the caller. The second SharedPtr is made from a raw
        // pointer, which relies on the reference count being kept in the object itself.
        static AutoPtr<ETValueList> Aliases(const std::vector<SharedPtr<TestETConstant>>& in_aliases)
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (const SharedPtr<TestETConstant>& alias : in_aliases)
            {
                list->AddNode(SharedPtr<ETValueExpr>(alias.Get()));
            }
            return list;
        }

        // Owns the statement into which the reference from Operands points; it lives until the
        // next call or the end of the test.
        std::unique_ptr<TestStatementBuild> m_built;
    };
}

// Without aliases every name column gives the operands' names joined by
// "_", whole or in parts; the group has no children.
TEST_F(ETUnpivotGroupDefinitionTest, WithoutAliasesTheNameJoinsTheOperandNames)
{
    const AEValueList& abc =
        Operands("SELECT * FROM w UNPIVOT ((v1, v2, v3) FOR n IN ((a, b, c), (c, b, a))) u", 0);
    SharedPtr<ETUnpivotGroupDefinition> group(new ETUnpivotGroupDefinition(abc, AutoPtr<ETValueList>()));
    EXPECT_EQ(ET_NT_UNPIVOT_GROUP_DEFINITION, group->GetNodeType());
    // The number is pinned beside the name, so a new enumerator that shifts the values fails here.
    EXPECT_EQ(42, static_cast<int>(group->GetNodeType()));
    EXPECT_EQ("ETUnpivotGroupDefinition", group->GetLogString().GetAsUTF8());
    UnpivotGroupVisitRecorder visitor;
    group->AcceptVisitor(&visitor);
    EXPECT_EQ(group.Get(), visitor.m_visited);
    EXPECT_FALSE(group->HasAliasList());
    EXPECT_EQ(std::vector<vireo_uint16>({ 1, 2, 3 }),
              std::vector<vireo_uint16>(
                  { group->GetOperandColumnNum(0), group->GetOperandColumnNum(1), group->GetOperandColumnNum(2) }));
    group->Open();
    EXPECT_EQ("a_b_c", Name(*group, 0, -1));
    EXPECT_EQ("a_b_c", Name(*group, 1, -1)) << "every name column gets the same name";
    EXPECT_EQ("a_b_c", Name(*group, 0, 3)) << "in parts of 3 bytes";
    group->Close();
    EXPECT_EQ(0u, group->GetChildCount());
    ExpectInvalidArgumentAt([&] { group->GetChild(0); }, UNPIVOT_GROUP_FILE);

    // From here on abc refers to a statement that is gone; the checks on the first group are
    // finished by now. Entry 0 is the single operand b, so the joined name has no separator.
    const AEValueList& single = Operands("SELECT * FROM w UNPIVOT (v FOR n IN (b, c)) u", 0);
    ETUnpivotGroupDefinition one(single, AutoPtr<ETValueList>());
    EXPECT_EQ("b", Name(one, 0, -1));
    EXPECT_EQ(2, one.GetOperandColumnNum(0));

    // The refusal is located in the operand list's own template rather than in the group, so it
    // comes from accessing an entry the empty list does not have.
    AEValueList empty;
    ExpectInvalidArgumentAt([&] { ETUnpivotGroupDefinition(empty, AutoPtr<ETValueList>()); },
                            "Include/SQLEngine/AETree/AENodeListT");
}

// With aliases name column j gives alias j; the aliases open with rollback
// and are the group's children.
TEST_F(ETUnpivotGroupDefinitionTest, WithAliasesEachNameColumnGivesItsAlias)
{
    // Only the operands a and b of entry 0 are taken from the SQL. The aliases 'x' and 'y' are
    // passed separately below, as constants that count their opens and closes.
    const AEValueList& ab =
        Operands("SELECT * FROM w UNPIVOT ((v1, v2) FOR (n1, n2) IN ((a, b) AS ('x', 'y'), (b, c) AS ('z', 'w'))) u", 0);
    SharedPtr<TestETConstant> x = TestETConstant::Text("x");
    SharedPtr<TestETConstant> y = TestETConstant::Text("y");
    SharedPtr<ETUnpivotGroupDefinition> group(new ETUnpivotGroupDefinition(ab, Aliases({ x, y })));
    EXPECT_TRUE(group->HasAliasList());
    EXPECT_EQ(2, group->GetOperandColumnNum(1));
    group->Open();
    EXPECT_EQ(1, x->m_opens);
    EXPECT_EQ(1, y->m_opens);
    EXPECT_EQ("x", Name(*group, 0, -1));
    EXPECT_EQ("y", Name(*group, 1, -1));
    EXPECT_EQ(y.Get(), group->GetAlias(1));
    // Two aliases allow the indexes 0 and 1 only. The index goes straight to the alias list, whose
    // assertion refuses 2, while a group without aliases ignores the index.
    ExpectLeafAssertion(LeafOutcomeOf([&] { Name(*group, 2, -1); }), "GetNode", "in_index < m_nodes.size()");
    group->Close();
    EXPECT_EQ(1, x->m_closes);

    // Every alias is a child, so walks see them all.
    ASSERT_EQ(2u, group->GetChildCount());
    EXPECT_EQ(static_cast<ETNode*>(x.Get()), group->GetChild(0));
    EXPECT_EQ(static_cast<ETNode*>(y.Get()), group->GetChild(1));
    ExpectLeafAssertion(LeafOutcomeOf([&] { group->GetChild(2); }), "GetNode", "in_index < m_nodes.size()");

    // A second alias that fails to open closes the first and raises.
    SharedPtr<TestETConstant> good = TestETConstant::Text("x");
    SharedPtr<TestETConstant> bad = TestETConstant::Text("y");
    bad->m_throwOnOpen = true;
    // This group may still use ab because Operands has not been called again.
    ETUnpivotGroupDefinition failing(ab, Aliases({ good, bad }));
    // The first alias opens, the second throws, and the first is closed before the error leaves
    // Open. Its counts of one open and one close show that nothing stays open.
    EXPECT_THROW(failing.Open(), std::runtime_error);
    EXPECT_EQ(1, good->m_opens);
    EXPECT_EQ(1, good->m_closes);
}
