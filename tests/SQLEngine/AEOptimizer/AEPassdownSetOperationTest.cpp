#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEPassdownExcept.h"
#include "SQLEngine/AEOptimizer/AEPassdownIntersect.h"
#include "SQLEngine/AEOptimizer/AEPassdownUnion.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IExceptHandler.h"
#include "SQLEngine/RURExt/IIntersectHandler.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    // What the set-operation handlers saw and answer.
    struct SetOfferScript
    {
        bool m_createsHandler = true;
        SharedPtr<RURExtResultSet> m_answer;
        std::vector<AERelationalExpr*> m_offered;
    };

    template <typename Interface, typename Node>
    class ScriptedSetHandler : public Interface
    {
    public:
        explicit ScriptedSetHandler(SetOfferScript& io_script) : m_script(io_script)
        {
        }

        SharedPtr<RURExtResultSet> Passdown(Node* in_node) override
        {
            m_script.m_offered.push_back(in_node);
            return m_script.m_answer;
        }

    private:
        SetOfferScript& m_script;
    };

    class ScriptedSetFactory : public RURExtOperationHandlerFactory
    {
    public:
        explicit ScriptedSetFactory(SetOfferScript& io_script) : m_script(io_script)
        {
        }

        AutoPtr<IUnionHandler> CreateUnionHandler() override
        {
            return Make<IUnionHandler, AEUnion>();
        }

        AutoPtr<IExceptHandler> CreateExceptHandler() override
        {
            return Make<IExceptHandler, AEExcept>();
        }

        AutoPtr<IIntersectHandler> CreateIntersectHandler() override
        {
            return Make<IIntersectHandler, AEIntersect>();
        }

    private:
        template <typename Interface, typename Node>
        AutoPtr<Interface> Make()
        {
            return m_script.m_createsHandler ? AutoPtr<Interface>(new ScriptedSetHandler<Interface, Node>(m_script))
                                             : AutoPtr<Interface>();
        }

        SetOfferScript& m_script;
    };

    class AEPassdownSetOperationTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        static RelPtr StoreTab(const std::string& in_name)
        {
            return RelPtr(new AETable(SharedPtr<RURExtResultSet>(
                Vireo::TestSqlEngine::MakeDataSourceTable(in_name, Vireo::TestSqlEngine::CatalogColumns("T")).Get())));
        }

        RURExtCoercionHandler m_coercion;
    };

    TEST_F(AEPassdownSetOperationTest, ATakenSetOperationBecomesATableNamedAfterItsLeftOperand)
    {
        typedef std::function<AutoPtr<AETable>(RURExtOperationHandlerFactory&, RelPtr&)> Offer;
        const std::vector<std::pair<const char*, Offer>> kinds = {
            { "UNION",
              [this](RURExtOperationHandlerFactory& in_factory, RelPtr& out_node) {
                  out_node.Reset(new AEUnion(&m_coercion, StoreTab("a"), StoreTab("b"), false));
                  return AEPassdownUnion(in_factory).Passdown(*static_cast<AEUnion*>(out_node.Get()));
              } },
            { "EXCEPT",
              [this](RURExtOperationHandlerFactory& in_factory, RelPtr& out_node) {
                  out_node.Reset(new AEExcept(&m_coercion, StoreTab("a"), StoreTab("b"), false));
                  return AEPassdownExcept(in_factory).Passdown(*static_cast<AEExcept*>(out_node.Get()));
              } },
            { "INTERSECT",
              [this](RURExtOperationHandlerFactory& in_factory, RelPtr& out_node) {
                  out_node.Reset(new AEIntersect(m_coercion, StoreTab("a"), StoreTab("b"), false));
                  return AEPassdownIntersect(in_factory).Passdown(*static_cast<AEIntersect*>(out_node.Get()));
              } },
        };
        const SharedPtr<RURExtResultSet> store(
            Vireo::TestSqlEngine::MakeDataSourceTable("s", Vireo::TestSqlEngine::CatalogColumns("T")).Get());
        struct AnswerCase
        {
            bool m_createsHandler;
            bool m_answers;
        };
        for (const auto& kind : kinds)
        {
            for (const AnswerCase c : { AnswerCase{ false, false }, AnswerCase{ true, false }, AnswerCase{ true, true } })
            {
                SCOPED_TRACE(std::string(kind.first) + (c.m_createsHandler ? " handler" : " none") +
                             (c.m_answers ? " answers" : ""));
                SetOfferScript script;
                script.m_createsHandler = c.m_createsHandler;
                script.m_answer = c.m_answers ? store : SharedPtr<RURExtResultSet>();
                ScriptedSetFactory factory(script);
                RelPtr node;
                AutoPtr<AETable> result = kind.second(factory, node);

                EXPECT_EQ(c.m_createsHandler ? std::vector<AERelationalExpr*>{ node.Get() }
                                             : std::vector<AERelationalExpr*>{},
                          script.m_offered);
                EXPECT_EQ(c.m_answers, !result.IsNull());
                // The node keeps both operands either way; the caller replaces it.
                EXPECT_EQ("a", Shape(node->GetChild(0)));
                EXPECT_EQ("b", Shape(node->GetChild(1)));
                if (!result.IsNull())
                {
                    EXPECT_EQ(store.Get(), result->GetTable().Get());
                    EXPECT_EQ(SESortInfo::NO_SORT, result->GetPassdownSortInfo().m_sortValue);
                    EXPECT_TRUE(result->GetPassdownSortInfo().m_sortSpecs.empty());
                }
            }
        }
    }

    TEST_F(AEPassdownSetOperationTest, TheReplacementTakesTheLeftCorrelationNameAndColumnNames)
    {
        RelPtr left = StoreTab("a");
        left->GetAsNamedRelationalExpr()->SetCorName(vireo_wstring("x"));
        std::vector<vireo_wstring> names;
        for (size_t i = 0; i < Vireo::TestSqlEngine::CatalogColumns("T").size(); ++i)
        {
            names.push_back(vireo_wstring(("c" + std::to_string(i)).c_str()));
        }
        left->GetAsNamedRelationalExpr()->OverrideColumnNames(names);
        AEUnion node(&m_coercion, std::move(left), StoreTab("b"), true);
        SetOfferScript script;
        script.m_answer = SharedPtr<RURExtResultSet>(
            Vireo::TestSqlEngine::MakeDataSourceTable("s", Vireo::TestSqlEngine::CatalogColumns("T")).Get());
        ScriptedSetFactory factory(script);

        AutoPtr<AETable> result = AEPassdownUnion(factory).Passdown(node);

        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(vireo_wstring("x"), result->GetCorName());
        std::vector<vireo_wstring> taken;
        result->GetColumnNames(taken);
        EXPECT_EQ(names, taken);
    }

    TEST_F(AEPassdownSetOperationTest, OperandsThatAreNotTablesAreRefused)
    {
        SetOfferScript script;
        ScriptedSetFactory factory(script);
        AEUnion node(&m_coercion, StoreTab("a"), Select(StoreTab("b"), Cond("1 = 1")), false);
        EngineTestHelpers::ExpectAssertion([&] { AEPassdownUnion(factory).Passdown(node); },
                                           "AE_NT_RX_TABLE == in_node.GetRightOperand()->GetNodeType()");
        EXPECT_TRUE(script.m_offered.empty());
    }
}
