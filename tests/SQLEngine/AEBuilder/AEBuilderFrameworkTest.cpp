/*
 * Checks the machinery shared by the query builders, using two small builders made for the
 * purpose, and the entry point that turns a parse tree into a statement tree. Build visits a parse
 * node, the visit override stores its product in m_nodePtr, and Build passes that product to the
 * caller. One test builder shares its product and the other gives up sole ownership, which covers
 * both pointer kinds. Further tests cover the null-node and identifier helpers, the constants, the
 * class of a raised error and the test engine's answers for objects it lacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "RUR/RURException.h"
#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AEBuilder/AEBuilderConstants.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // A builder of literal values: a literal parse node becomes an AELiteral;
    // with m_buildNothing set its visit returns without a product.
    class TestLiteralBuilder : public AEBuilderBaseT<AEValueExpr, SharedPtr<AEValueExpr>>
    {
    public:
        bool m_buildNothing = false;

    protected:
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override
        {
            if (!m_buildNothing)
            {
                m_nodePtr = new AELiteral(in_node->GetLiteralType(), in_node->ToString(), false, true);
            }
        }
    };

    // A builder with an owned product: a list of one literal per literal node.
    class TestListBuilder : public AEBuilderBaseT<AEValueList, AutoPtr<AEValueList>>
    {
    public:
        // Shows what the builder still holds after Build, which the returned pointer alone cannot
        // tell.
        const AEValueList* Held() const
        {
            return m_nodePtr.Get();
        }

    protected:
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override
        {
            // A new list has to be stored before AddNode, since m_nodePtr is empty at first and
            // again after each product is handed over.
            m_nodePtr = AutoPtr<AEValueList>(new AEValueList());
            m_nodePtr->AddNode(SharedPtr<AEValueExpr>(new AELiteral(in_node->GetLiteralType(), in_node->ToString(), false, true)));
        }
    };

    class AEBuilderFrameworkTest : public AERelationalFixture
    {
    };

    void ThrowOddDigits()
    {
        // The text 0x1 has one digit after its prefix, an odd number, which fits the error key.
        SETHROW(SESqlErrorException(SE_ERR_ODD_NUM_HEXDIGITS, std::vector<vireo_wstring>{ vireo_wstring(L"0x1") }));
    }
}

TEST_F(AEBuilderFrameworkTest, EntryRefusesANullTreeAndStatementsItCannotBuild)
{
    // A null tree is refused as an invalid argument, and so is a null given to the statement
    // builder's constructor, where the error comes before any Build call.
    ExpectInvalidArgumentAt([&] { AEAetBuilder::Build(nullptr, &m_engine); }, "AEBuilder/AEBuilderBaseT");
    ExpectInvalidArgumentAt([&] { AEStatementBuilder builder(nullptr); },
                            "AEBuilder/Statement/AEStatementBuilderBase");
    // Never an empty tree for a root the builders cannot make a statement of.
    TestParseTreeBuilder made;
    // A WHERE clause node is a known non-terminal but no statement, so the statement builder
    // itself refuses it.
    ExpectError<SEInvalidParseTreeException>(
        [&] { AEAetBuilder::Build(made.Node(PS_NT_WHERE_CLAUSE, { made.Null() }), &m_engine); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "AEBuilder/Statement/AEStatementBuilder", "*" } });
    // A literal is not even a non-terminal, so the refusal comes from the base visitor and the
    // error names that place instead.
    PSLiteralParseNode literal(W("1"), PS_LITERAL_USINT);
    ExpectError<SEInvalidParseTreeException>([&] { AEAetBuilder::Build(&literal, &m_engine); },
                                             { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree",
                                               { "AEBuilder/AEParseTreeVisitor", "*" } });
}

TEST_F(AEBuilderFrameworkTest, BuildHandsOverEachProductAndRefusesNodesItDoesNotVisit)
{
    PSLiteralParseNode one(W("1"), PS_LITERAL_USINT);
    PSLiteralParseNode two(W("2"), PS_LITERAL_USINT);
    TestLiteralBuilder builder;
    SharedPtr<AEValueExpr> first = builder.Build(&one);
    // The same builder is used again on purpose: the second product must be a new node and leave
    // the first one unchanged.
    SharedPtr<AEValueExpr> second = builder.Build(&two);
    ASSERT_NE(first.Get(), second.Get());
    EXPECT_EQ("1", U8(first->GetAsLiteral()->GetLiteralValue()));
    EXPECT_EQ("2", U8(second->GetAsLiteral()->GetLiteralValue()));

    // TestLiteralBuilder overrides only the literal visit, so an identifier falls through to the
    // base visitor, which refuses it.
    PSIdentifierParseNode identifier(W("c"), false);
    ExpectError<SEInvalidParseTreeException>([&] { builder.Build(&identifier); },
                                             { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree",
                                               { "AEBuilder/AEParseTreeVisitor", "*" } });
    ExpectInvalidArgumentAt([&] { builder.Build(nullptr); }, "AEBuilder/AEBuilderBaseT");
    // Set only after the normal builds, as every later Build on this builder then yields nothing.
    builder.m_buildNothing = true;
    // The assertion can fire only if m_nodePtr is empty, so it also shows that the literals built
    // earlier were not left in the builder to be returned again. The expected text is the asserted
    // expression itself and has to change along with it.
    ExpectAssertion([&] { builder.Build(&one); }, "!this->m_nodePtr.IsNull()");
    // The products handed out before are the callers'.
    EXPECT_EQ("1", U8(first->GetAsLiteral()->GetLiteralValue()));

    TestListBuilder lists;
    AutoPtr<AEValueList> list = lists.Build(&one);
    // With an AutoPtr product, Build moves ownership out, so the builder must hold nothing
    // afterwards.
    EXPECT_EQ(nullptr, lists.Held());
    AutoPtr<AEValueList> other = lists.Build(&two);
    // Still one entry: the literal 2 went into a list of its own and not into the one already
    // handed out.
    EXPECT_EQ(1u, list->GetChildCount());
    EXPECT_NE(list.Get(), other.Get());
}

TEST_F(AEBuilderFrameworkTest, NullNodesAndIdentifiers)
{
    PSNullParseNode absent;
    PSIdentifierParseNode identifier(W("c"), true);
    // The helpers are static, so one instantiation of the template is enough to call them without
    // a builder.
    typedef AEBuilderBaseT<AEValueExpr, SharedPtr<AEValueExpr>> Base;
    EXPECT_TRUE(Base::IsNull(&absent));
    EXPECT_FALSE(Base::IsNull(&identifier));
    EXPECT_EQ("", U8(Base::GetIdentifier(&absent)));
    EXPECT_EQ("c", U8(Base::GetIdentifier(&identifier)));
    // A null parse node is a valid way to say that a part is absent, and its identifier is empty.
    // A null pointer is a caller's mistake and trips the assertion.
    ExpectAssertion([] { Base::IsNull(nullptr); }, "in_node");
}

TEST_F(AEBuilderFrameworkTest, ConstantsAndTheInvalidTreeError)
{
    EXPECT_EQ("InvalidAET", U8(AE_EK_INVALID_AET));
    EXPECT_EQ("EXPR_", U8(AE_EXPR_COLUMN_PREFIX));
    EXPECT_EQ("\\", U8(AE_DML_SEARCH_ESCAPE));
    EXPECT_EQ("\"", U8(AE_DML_IDENTIFIER_QUOTE));
    // The exception must carry its key and both parameters through unchanged and in order.
    ExpectError<AEInvalidAetException>(
        [] { throw AEInvalidAetException(AE_EK_INVALID_AET, std::vector<vireo_wstring>{ W("f"), W("7") }); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidAET", { "f", "7" } });
}

// The throw keeps the raised class: a handler of the SQL error catches it,
// not only one of its base.
TEST_F(AEBuilderFrameworkTest, RaisedErrorsKeepTheirOwnClass)
{
    // If the error were thrown as a copy of its base class, this handler would not match and the
    // exception would leave the test, failing it.
    try
    {
        ThrowOddDigits();
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const SESqlErrorException& e)
    {
        // On a reference to a polymorphic class, typeid gives the type of the object thrown, so a
        // class derived from SESqlErrorException would fail here too.
        EXPECT_EQ(typeid(SESqlErrorException), typeid(e));
    }
}

TEST_F(AEBuilderFrameworkTest, DataEngineDefaults)
{
    // The cast selects the base class's GetContext, which returns a pointer, while the test
    // engine's own returns a reference. Both must lead to the same object.
    RURExtDataEngineContext* context = static_cast<RURExtSqlDataEngine&>(m_engine).GetContext();
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(context, &m_engine.GetContext());
    EXPECT_TRUE(m_engine.OpenProcedure(W(""), W(""), W("p")).IsNull());
    const std::vector<vireo_wstring> none;
    // Native result sets and native value expressions are refused with an error, unlike an unknown
    // procedure or table, for which the engine returns a null pointer.
    ExpectError<Vireo::RUR::RURException>([&] { m_engine.CreateNativeResultSet(W("x"), none); },
                                          { "HY000", RUR_ERROR, "FuncNotSupported", {} });
    ExpectError<Vireo::RUR::RURException>([&] { m_engine.CreateNativeValueExpression(W("x"), none); },
                                          { "HY000", RUR_ERROR, "FuncNotSupported", {} });
    EXPECT_TRUE(m_engine.OpenTable(W(""), W(""), W("T"), TABLE_OPEN_READ_ONLY).IsNull());
    m_engine.AddTable(Source("s.T", { "a" }));
    // The table was added as s.T and is found as t, so this lookup ignores case.
    EXPECT_FALSE(m_engine.OpenTable(W(""), W("s"), W("t"), TABLE_OPEN_READ_WRITE).IsNull());
    m_engine.ClearTables();
}
