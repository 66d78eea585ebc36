#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/SmallStack.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestScalarFunction.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidAetAt;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectLogicErrorAt;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    const char* const PARAMETER_SITE = "AETree/Value/AEParameter";

    // The character literal limit the inference tests run with.
    const vireo_uint32 PARAM_CHAR_LIMIT = 1000;

    // What a parameter ends with; -1 leaves an attribute unchecked.
    struct ParamTyping
    {
        vireo_int16 m_sqlType;
        vireo_int64 m_length;
        int m_precision;
        int m_scale;
        int m_nullable;
        int m_caseSensitive;
        int m_direction;
    };

    void ExpectParamTyping(const AEValueExpr& in_marker, const ParamTyping& in_expected)
    {
        const AEParameter* parameter = in_marker.GetAsParameter();
        const SqlTypeMetadata* type = parameter->GetMetadata();
        ASSERT_NE(nullptr, type);
        EXPECT_EQ(in_expected.m_sqlType, type->GetSqlType());
        if (in_expected.m_length >= 0)
        {
            EXPECT_EQ(static_cast<vireo_uint64>(in_expected.m_length), type->GetLength());
        }
        if (in_expected.m_precision >= 0)
        {
            EXPECT_EQ(in_expected.m_precision, type->GetPrecision());
        }
        if (in_expected.m_scale >= 0)
        {
            EXPECT_EQ(in_expected.m_scale, type->GetScale());
        }
        if (in_expected.m_nullable >= 0)
        {
            EXPECT_EQ(in_expected.m_nullable, static_cast<int>(parameter->IsNullable()));
        }
        if (in_expected.m_caseSensitive >= 0)
        {
            EXPECT_EQ(1 == in_expected.m_caseSensitive, parameter->IsCaseSensitive());
        }
        if (in_expected.m_direction >= 0)
        {
            EXPECT_EQ(in_expected.m_direction, static_cast<int>(parameter->GetParameterType()));
        }
    }

    // A new SQL type from the process-wide factory.
    AutoPtr<SqlTypeMetadata> ParamSqlType(vireo_int16 in_sqlType, bool in_unsigned = false)
    {
        return AutoPtr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(in_sqlType, in_unsigned,
                                                                                              ZUZ_BUFFER_OWNED));
    }

    class AEParameterTest : public AEValueFixture
    {
    protected:
        void SetUp() override
        {
            m_engine.SetLimit(RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN, PARAM_CHAR_LIMIT);
            m_engine.SetLimit(RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN, PARAM_CHAR_LIMIT);
        }

        // A new marker, kept for the checks.
        ValuePtr Marker()
        {
            m_markers.push_back(m_engine.MakeParameter());
            return m_markers.back();
        }

        AutoPtr<AENode> Compare(const std::vector<ValuePtr>& in_left, const std::vector<ValuePtr>& in_right)
        {
            return AutoPtr<AENode>(new AEComparison(&m_engine.GetContext(), SE_COMP_EQ, List(in_left), List(in_right)));
        }

        AutoPtr<AENode> In(const ValuePtr& in_value, const std::vector<ValuePtr>& in_candidates)
        {
            return AutoPtr<AENode>(new AEInPredicate(m_engine.GetContext(), List({ in_value }),
                                                     AutoPtr<AENode>(List(in_candidates).Relinquish())));
        }

        ValuePtr SimpleCase(const ValuePtr& in_operand, const std::vector<std::pair<ValuePtr, ValuePtr>>& in_clauses,
                            const ValuePtr& in_else)
        {
            AutoPtr<AEValueList> clauses(new AEValueList());
            for (const auto& clause : in_clauses)
            {
                clauses->AddNode(ValuePtr(new AESimpleWhenClause(clause.first, clause.second)));
            }
            return ValuePtr(new AESimpleCase(in_operand, std::move(clauses), in_else, Handler()));
        }

        ValuePtr SearchedCase(const std::vector<ValuePtr>& in_results, const ValuePtr& in_else)
        {
            AutoPtr<AEValueList> clauses(new AEValueList());
            for (const ValuePtr& result : in_results)
            {
                clauses->AddNode(
                    ValuePtr(new AESearchedWhenClause(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()), result)));
            }
            return ValuePtr(new AESearchedCase(std::move(clauses), in_else, Handler()));
        }

        // A value node holding in_value, so that in_value has a parent.
        static AutoPtr<AENode> Held(const ValuePtr& in_value)
        {
            return AutoPtr<AENode>(List({ in_value }).Relinquish());
        }

        AutoPtr<AENode> Insert(AutoPtr<AEValueList> in_columns, const std::vector<ValuePtr>& in_row)
        {
            AutoPtr<AETable> target = Table(m_tSource);
            AutoPtr<AERelationalExpr> source(new AETableConstructor(List(in_row)));
            return AutoPtr<AENode>(
                new AEInsert(std::move(target), std::move(in_columns), std::move(source), &m_engine.GetContext()));
        }

        std::vector<ValuePtr> m_markers;
    };

    struct ParamInferenceRow
    {
        const char* m_statement;
        std::function<AutoPtr<AENode>()> m_build;
        std::vector<ParamTyping> m_expected;
    };

}

// Shorthand for the tables below, named apart from other units' names.
namespace ParameterTypingRows
{
    const vireo_int64 ANY = -1;
}

// The first request infers the type from where the marker stands, once.
TEST_F(AEParameterTest, EachMarkerIsTypedFromWhereItStands)
{
    using ParameterTypingRows::ANY;
    // T(a INTEGER NOT NULL, b VARCHAR(10), c DECIMAL(10,2)); character
    // types found are widened to the limit of 1000.
    const ParamInferenceRow rows[] = {
        { "T.c = ?", [this] { return Compare({ Value("T.c") }, { Marker() }); },
          { { SQL_DECIMAL, ANY, 10, 2, RUR::RUR_NULLABLE, ANY, RUR::RUR_PARAM_INPUT } } },
        { "? = T.a", [this] { return Compare({ Marker() }, { Value("T.a") }); },
          { { SQL_INTEGER, ANY, ANY, ANY, RUR::RUR_NO_NULLS, ANY, RUR::RUR_PARAM_INPUT } } },
        { "? + 1.5",
          [this] { return Held(ValuePtr(new AEAdd(Handler(), Marker(), Value("1.5")))); },
          { { SQL_DECIMAL, ANY, ANY, 1, ANY, ANY, ANY } } },
        { "-? = T.c",
          [this] { return Compare({ ValuePtr(new AENegate(Marker())) }, { Value("T.c") }); },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY } } },
        { "T.b IN (?, 'x', ?)",
          [this] { return In(Value("T.b"), { Marker(), Value("'x'"), Marker() }); },
          { { SQL_CHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, ANY, ANY },
            { SQL_CHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, ANY, ANY } } },
        { "(T.a, T.b) = (?, ?)",
          [this] { return Compare({ Value("T.a"), Value("T.b") }, { Marker(), Marker() }); },
          { { SQL_INTEGER, ANY, ANY, ANY, RUR::RUR_NO_NULLS, ANY, ANY },
            { SQL_INTEGER, ANY, ANY, ANY, RUR::RUR_NO_NULLS, ANY, ANY } } },
        { "? = ?", [this] { return Compare({ Marker() }, { Marker() }); },
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY }, { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "SELECT ? FROM T",
          [this] {
              return AutoPtr<AENode>(new AEProject(RelationPtr(Table(m_tSource).Relinquish()), List({ Marker() })));
          },
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "? IS NULL", [this] { return AutoPtr<AENode>(new AENullPredicate(List({ Marker() }))); },
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "MAX(?)",
          [this] {
              return Held(ValuePtr(new AEAggrFunction(SE_FUNCT_MAX, SE_SET_QUANTIFIER_ALL, Marker(), Handler())));
          },
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "UPDATE T SET c = ?",
          [this] {
              AutoPtr<AESetClauseList> list(new AESetClauseList());
              list->AddNode(SharedPtr<AESetClause>(new AESetClause(ColumnRef("T.c"), Marker())));
              return AutoPtr<AENode>(list.Relinquish());
          },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY } } },
        { "INSERT INTO T (c, a) VALUES (?, ?)",
          [this] {
              return Insert(List({ Value("T.c"), Value("T.a") }), { Marker(), Marker() });
          },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY }, { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "INSERT INTO T VALUES (?, ?, ?)",
          [this] {
              return Insert(AutoPtr<AEValueList>(new AEValueList()), { Marker(), Marker(), Marker() });
          },
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY },
            { SQL_VARCHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, ANY, ANY },
            { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY } } },
        { "INSERT INTO T (c, a) VALUES (?, ?), (?, ?), rows as an insertion table",
          [this] {
              AutoVector<AEValueList> rows;
              rows.push_back(List({ Marker(), Marker() }).Relinquish());
              rows.push_back(List({ Marker(), Marker() }).Relinquish());
              AutoPtr<RUR::IColumns> targets(List({ Value("T.c"), Value("T.a") }).Relinquish());
              AutoPtr<AERelationalExpr> source(new AEInsertionTable(std::move(targets), rows));
              return AutoPtr<AENode>(new AEInsert(Table(m_tSource), List({ Value("T.c"), Value("T.a") }),
                                                  std::move(source), &m_engine.GetContext()));
          },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY },
            { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY },
            { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY },
            { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "CASE T.b WHEN ? THEN 1 END",
          [this] {
              return Held(SimpleCase(Value("T.b"), { { Marker(), Value("1") } }, ValuePtr()));
          },
          { { SQL_VARCHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, ANY, ANY } } },
        { "CASE T.b WHEN 'x' THEN ? WHEN 'y' THEN ? ELSE 'z' END",
          [this] {
              return Held(SimpleCase(Value("T.b"),
                                       { { Value("'x'"), Marker() }, { Value("'y'"), Marker() } },
                                       Value("'z'")));
          },
          { { SQL_CHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, ANY, ANY },
            { SQL_CHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, ANY, ANY } } },
        { "CASE T.b WHEN 'x' THEN T.c ELSE ? END",
          [this] {
              return Held(SimpleCase(Value("T.b"), { { Value("'x'"), Value("T.c") } }, Marker()));
          },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY } } },
        { "CASE ? WHEN T.c THEN 1 END",
          [this] {
              return Held(SimpleCase(Marker(), { { Value("T.c"), Value("1") } }, ValuePtr()));
          },
          { { SQL_DECIMAL, ANY, 10, 2, RUR::RUR_NULLABLE_UNKNOWN, 1, ANY } } },
        { "CASE WHEN TRUE THEN ? WHEN TRUE THEN T.c END",
          [this] { return Held(SearchedCase({ Marker(), Value("T.c") }, ValuePtr())); },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY } } },
        { "CASE WHEN TRUE THEN ? ELSE T.a END",
          [this] { return Held(SearchedCase({ Marker() }, Value("T.a"))); },
          { { SQL_INTEGER, ANY, ANY, ANY, RUR::RUR_NO_NULLS, ANY, ANY } } },
        { "CASE WHEN TRUE THEN T.c ELSE ? END",
          [this] { return Held(SearchedCase({ Value("T.c") }, Marker())); },
          { { SQL_DECIMAL, ANY, 10, 2, ANY, ANY, ANY } } },
        { "SELECT TOP ? * FROM T",
          [this] {
              return AutoPtr<AENode>(new AETop(RelationPtr(Table(m_tSource).Relinquish()), Marker(), false));
          },
          { { SQL_BIGINT, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "SELECT TOP ? PERCENT * FROM T",
          [this] {
              return AutoPtr<AENode>(new AETop(RelationPtr(Table(m_tSource).Relinquish()), Marker(), true));
          },
          { { SQL_DOUBLE, ANY, ANY, ANY, ANY, ANY, ANY } } },
        { "SELECT TOP ? * FROM T ORDER BY a",
          [this] {
              AutoPtr<std::vector<SESortSpec>> specs(new std::vector<SESortSpec>(1, SESortSpec{ 0, true }));
              return AutoPtr<AENode>(new AETopNSort(RelationPtr(Table(m_tSource).Relinquish()), Marker(), false,
                                                    std::move(specs), 3));
          },
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY } } },
    };
    for (const ParamInferenceRow& row : rows)
    {
        SCOPED_TRACE(row.m_statement);
        m_markers.clear();
        AutoPtr<AENode> tree = row.m_build();
        ASSERT_EQ(row.m_expected.size(), m_markers.size());
        for (size_t i = 0; i < m_markers.size(); ++i)
        {
            SCOPED_TRACE(i + 1);
            ExpectParamTyping(*m_markers[i], row.m_expected[i]);
        }
    }
}

// The column's attributes come with its type, through a negation too.
TEST_F(AEParameterTest, AComparedMarkerTakesTheColumnsNullabilityAndCaseSensitivity)
{
    for (const char* column : { "T.a", "T.b" })
    {
        SCOPED_TRACE(column);
        const ValuePtr value = Value(column);
        AutoPtr<AENode> tree = Compare({ ValuePtr(new AENegate(Marker())) }, { value });
        const AEValueExpr& marker = *m_markers.back();
        EXPECT_EQ(value->IsNullable(), marker.IsNullable());
        EXPECT_EQ(value->IsCaseSensitive(), marker.IsCaseSensitive());
    }
}

TEST_F(AEParameterTest, TopCountsAreUnsignedAndPercentagesSigned)
{
    for (const bool percent : { false, true })
    {
        SCOPED_TRACE(percent);
        AutoPtr<AENode> top(new AETop(RelationPtr(Table(m_tSource).Relinquish()), Marker(), percent));
        EXPECT_EQ(!percent, m_markers.back()->GetMetadata()->IsUnsigned());
    }
}

// Function arguments take the types the function expects of them.
TEST_F(AEParameterTest, AFunctionArgumentTakesTheExpectedType)
{
    using ParameterTypingRows::ANY;
    SharedPtr<TestScalarFunction> custom(new TestScalarFunction("myfn", { SQL_DOUBLE, SQL_TYPE_DATE }, SQL_INTEGER));
    AutoPtr<AENode> customCall(Held(ValuePtr(new AECustomScalarFn(SharedPtr<RURExtScalarFunction>(custom.Get()), List({ Value("T.a"), Marker() })))));
    ExpectParamTyping(*m_markers.back(), { SQL_TYPE_DATE, ANY, ANY, ANY, ANY, ANY, RUR::RUR_PARAM_INPUT });

    std::vector<SqlTypeMetadata*> expected{ ParamSqlType(SQL_DOUBLE).Relinquish(),
                                            ParamSqlType(SQL_BIGINT).Relinquish() };
    AutoPtr<AENode> builtIn(Held(ValuePtr(new AEScalarFn(W("POWER"), SE_FN_POWER, ParamSqlType(SQL_DOUBLE),
                                                        AutoPtr<RUR::RURColumnMetadata>(), List({ Marker(), Marker() }),
                                                        expected))));
    ExpectParamTyping(*m_markers[1], { SQL_DOUBLE, ANY, ANY, ANY, ANY, ANY, ANY });
    ExpectParamTyping(*m_markers[2], { SQL_BIGINT, ANY, ANY, ANY, ANY, ANY, ANY });

    // Arguments the data store's function does not describe stay unknown.
    SharedPtr<TestScalarFunction> narrow(new TestScalarFunction("narrowfn", {}, SQL_INTEGER));
    AutoPtr<AENode> narrowCall(Held(ValuePtr(new AECustomScalarFn(SharedPtr<RURExtScalarFunction>(narrow.Get()), List({ Marker() })))));
    ExpectParamTyping(*m_markers.back(), { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, ANY });
}

// A marker under a list that does not hold it, or under a node kind no rule
// knows, is a broken tree; the type stays empty, so a later request tries
// again.
TEST_F(AEParameterTest, AMarkerOutsideItsListOrUnderAnUnknownParentIsRefused)
{
    std::vector<SqlTypeMetadata*> expected{ ParamSqlType(SQL_DOUBLE).Relinquish() };
    AutoPtr<AENode> call(Held(ValuePtr(new AEScalarFn(W("ABS"), SE_FN_ABS, ParamSqlType(SQL_DOUBLE),
                                                     AutoPtr<RUR::RURColumnMetadata>(), List({ Value("T.a") }),
                                                     expected))));
    const ValuePtr stray = Marker();
    stray->SetParent(call->GetChild(0)->GetChild(0));
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ExpectLogicErrorAt([&] { stray->GetMetadata(); }, PARAMETER_SITE);
    }

    AEDummyTable dummy;
    const ValuePtr underDummy = Marker();
    underDummy->SetParent(&dummy);
    ExpectInvalidAetAt([&] { underDummy->GetMetadata(); }, PARAMETER_SITE);
}

namespace
{
    struct ProcedureCallRow
    {
        const char* m_call;
        // 0: the procedure returns nothing.
        vireo_int16 m_returnType;
        bool m_callReturns;
        size_t m_markers;
        std::vector<ParamTyping> m_expected;
        // Per marker: the name taken ("" none), the default flag.
        std::vector<std::string> m_names;
        std::vector<bool> m_defaults;
    };
}

// An argument takes its procedure parameter's type, direction, default flag,
// case sensitivity and name; the index mapping depends on both kinds of
// return value.
TEST_F(AEParameterTest, AProcedureArgumentTakesItsParametersDescription)
{
    using ParameterTypingRows::ANY;
    // p(x DOUBLE INPUT DEFAULT, case-insensitive; y unnamed VARCHAR
    // INPUT_OUTPUT).
    const std::vector<TestDeclaredParameter> declared = {
        { "x", RUR::RUR_PARAM_INPUT, SQL_DOUBLE, true, false },
        { "", RUR::RUR_PARAM_INPUT_OUTPUT, SQL_VARCHAR, false, true },
    };
    const ProcedureCallRow rows[] = {
        { "{call p(?, ?)}", 0, false, 2,
          { { SQL_DOUBLE, ANY, ANY, ANY, ANY, 0, RUR::RUR_PARAM_INPUT },
            { SQL_VARCHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, 1, RUR::RUR_PARAM_INPUT_OUTPUT } },
          { "x", "" }, { true, false } },
        { "{? = call p(?, ?)}", 0, true, 3,
          { { SQL_INTEGER, ANY, ANY, ANY, ANY, ANY, RUR::RUR_PARAM_OUTPUT },
            { SQL_DOUBLE, ANY, ANY, ANY, ANY, 0, RUR::RUR_PARAM_INPUT },
            { SQL_VARCHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, 1, RUR::RUR_PARAM_INPUT_OUTPUT } },
          { "", "x", "" }, { false, true, false } },
        { "{? = call r(?, ?)}", SQL_TYPE_DATE, true, 3,
          { { SQL_TYPE_DATE, ANY, ANY, ANY, ANY, ANY, RUR::RUR_PARAM_RETURN_VALUE },
            { SQL_DOUBLE, ANY, ANY, ANY, ANY, 0, RUR::RUR_PARAM_INPUT },
            { SQL_VARCHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, 1, RUR::RUR_PARAM_INPUT_OUTPUT } },
          { "", "x", "" }, { false, true, false } },
        { "{call r(?, ?)}", SQL_TYPE_DATE, false, 2,
          { { SQL_DOUBLE, ANY, ANY, ANY, ANY, 0, RUR::RUR_PARAM_INPUT },
            { SQL_VARCHAR, PARAM_CHAR_LIMIT, ANY, ANY, ANY, 1, RUR::RUR_PARAM_INPUT_OUTPUT } },
          { "x", "" }, { true, false } },
    };
    for (const ProcedureCallRow& row : rows)
    {
        SCOPED_TRACE(row.m_call);
        m_markers.clear();
        SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
        procedure->Declare(declared, row.m_returnType);
        std::vector<ValuePtr> arguments;
        for (size_t i = 0; i < row.m_markers; ++i)
        {
            arguments.push_back(Marker());
        }
        AEProcedure call(SharedPtr<RURExtProcedure>(procedure.Get()), List(arguments), row.m_callReturns);
        for (size_t i = 0; i < row.m_markers; ++i)
        {
            SCOPED_TRACE(i);
            ExpectParamTyping(*m_markers[i], row.m_expected[i]);
            const AEParameter& marker = *m_markers[i]->GetAsParameter();
            EXPECT_EQ(row.m_defaults[i], marker.HasDefaultValue());
            EXPECT_EQ(row.m_names[i].empty(), marker.IsUnnamed());
            vireo_wstring name;
            marker.GetName(name);
            EXPECT_EQ(row.m_names[i], name.GetAsUTF8());
        }
    }
}

TEST_F(AEParameterTest, AProcedureArgumentListWithoutTheMarkerIsALogicError)
{
    SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
    procedure->Declare({ { "x", RUR::RUR_PARAM_INPUT, SQL_DOUBLE, false, true } });
    AEProcedure call(SharedPtr<RURExtProcedure>(procedure.Get()), List({ Value("1") }), false);
    const ValuePtr stray = Marker();
    stray->SetParent(call.GetArguments());
    ExpectLogicErrorAt([&] { stray->GetMetadata(); }, PARAMETER_SITE);
}

namespace
{
    struct ParamConstruction
    {
        vireo_uint16 m_index;
        bool m_useDefault;
        bool m_refused;
    };
}

TEST_F(AEParameterTest, ConstructionRefusesIndexZeroAndAStaticDefaultWithoutTheRequest)
{
    const ParamConstruction rows[] = {
        { 0, false, true }, { 0, true, true }, { 0xFFFF, false, true },
        { 0xFFFF, true, false }, { 1, false, false }, { 0xFFFE, true, false },
    };
    for (const ParamConstruction& row : rows)
    {
        SCOPED_TRACE(row.m_index);
        SCOPED_TRACE(row.m_useDefault);
        if (row.m_refused)
        {
            ExpectInvalidArgumentAt([&] { AEParameter(row.m_index, row.m_useDefault, &m_engine.GetContext()); },
                                    PARAMETER_SITE);
            continue;
        }
        AEParameter parameter(row.m_index, row.m_useDefault, &m_engine.GetContext());
        EXPECT_EQ(0xFFFF == row.m_index, parameter.IsStaticDefault());
        EXPECT_EQ(row.m_useDefault, parameter.UseDefaultValue());
    }
    ExpectAssertion([] { AEParameter(1, false, nullptr); }, "in_deContext");
}

TEST_F(AEParameterTest, ANewMarkerIsANullableInputWithoutType)
{
    AEParameter parameter(3, false, &m_engine.GetContext());
    EXPECT_EQ(AE_NT_VX_PARAMETER, parameter.GetNodeType());
    EXPECT_EQ("AEParameter", parameter.GetLogString().GetAsUTF8());
    EXPECT_EQ(RUR::RUR_PARAM_INPUT, parameter.GetParameterType());
    EXPECT_EQ(RUR::RUR_NULLABLE, parameter.GetNullable());
    EXPECT_FALSE(parameter.HasDefaultValue());
    EXPECT_TRUE(parameter.IsDynamicParameterExpr());
    EXPECT_EQ(0, static_cast<int>(parameter.GetCollatingCoercibility()));
    EXPECT_EQ(&parameter, parameter.GetAsParameter());

    ExpectInvalidArgumentAt([&] { parameter.SetIndex(0); }, PARAMETER_SITE);
    EXPECT_EQ(3, parameter.GetIndex());
    parameter.SetIndex(9);
    EXPECT_EQ(9, parameter.GetIndex());
}

// During pass-down the value is not fixed yet: neither the bytes nor the
// default request may be read.
TEST_F(AEParameterTest, TheValueCannotBeReadWhileItVaries)
{
    AEParameter parameter(1, true, &m_engine.GetContext());
    const char bytes[] = "abc";
    parameter.SetInputData(bytes, 3);
    parameter.SetValueVariesDuringExecution(true);
    size_t length = 99;
    ExpectSqlError([&] { parameter.GetInputData(length); }, "HY000", "CannotQueryParameterValueDuringPassdown");
    ExpectSqlError([&] { parameter.UseDefaultValue(); }, "HY000", "CannotQueryParameterValueDuringPassdown");
    EXPECT_EQ(99u, length);

    parameter.SetValueVariesDuringExecution(false);
    EXPECT_EQ(bytes, parameter.GetInputData(length));
    EXPECT_EQ(3u, length);
    EXPECT_TRUE(parameter.UseDefaultValue());
}

TEST_F(AEParameterTest, InferenceRunsOnceAndAnOutsideTypeReplacesIt)
{
    AutoPtr<AENode> tree = Compare({ Value("T.c") }, { Marker() });
    AEParameter& parameter = *m_markers.back()->GetAsParameter();
    const SqlTypeMetadata* inferred = parameter.GetMetadata();
    EXPECT_EQ(inferred, parameter.GetMetadata());

    AutoPtr<SqlTypeMetadata> outside = ParamSqlType(SQL_DOUBLE);
    const SqlTypeMetadata* given = outside.Get();
    parameter.SetMetadata(std::move(outside));
    EXPECT_EQ(given, parameter.GetMetadata());
    EXPECT_EQ(SQL_DOUBLE, parameter.GetMetadata()->GetSqlType());

    ExpectInvalidArgumentAt([&] { parameter.SetMetadata(AutoPtr<SqlTypeMetadata>()); }, PARAMETER_SITE);
    EXPECT_EQ(given, parameter.GetMetadata());
}

TEST_F(AEParameterTest, ACopyKeepsEveryFieldAndEqualityComparesIndexAndDirection)
{
    SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
    procedure->Declare({ { "x", RUR::RUR_PARAM_INPUT_OUTPUT, SQL_DOUBLE, true, false } });
    AEProcedure call(SharedPtr<RURExtProcedure>(procedure.Get()), List({ Marker() }), false);
    AEParameter& original = *m_markers.back()->GetAsParameter();
    original.GetMetadata();
    const char bytes[] = "xyz";
    original.SetInputData(bytes, 2);
    AutoPtr<SqlData> output = m_engine.GetContext().GetSqlDataFactory()->CreateNewSqlData(*ParamSqlType(SQL_DOUBLE));
    original.SetOutputData(*output);
    original.SetValueVariesDuringExecution(true);

    AutoPtr<AEParameter> copy(original.Clone());
    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_EQ(original.GetIndex(), copy->GetIndex());
    EXPECT_EQ(RUR::RUR_PARAM_INPUT_OUTPUT, copy->GetParameterType());
    EXPECT_TRUE(copy->HasDefaultValue());
    EXPECT_TRUE(copy->ValueVariesDuringExecution());
    EXPECT_EQ(output.Get(), copy->GetOutputData());
    EXPECT_NE(original.GetMetadata(), copy->GetMetadata());
    EXPECT_EQ(SQL_DOUBLE, copy->GetMetadata()->GetSqlType());
    EXPECT_FALSE(copy->IsCaseSensitive());
    copy->SetValueVariesDuringExecution(false);
    size_t length = 0;
    EXPECT_EQ(bytes, copy->GetInputData(length));
    EXPECT_EQ(2u, length);

    EXPECT_TRUE(original.IsEqual(copy.Get()));
    AEParameter sameIndex(original.GetIndex(), false, &m_engine.GetContext());
    EXPECT_FALSE(original.IsEqual(&sameIndex));
    AEParameter otherIndex(original.GetIndex() + 1, false, &m_engine.GetContext());
    AEParameter sameIndexInput(original.GetIndex(), false, &m_engine.GetContext());
    EXPECT_TRUE(sameIndex.IsEqual(&sameIndexInput));
    EXPECT_FALSE(sameIndex.IsEqual(&otherIndex));
    EXPECT_FALSE(sameIndex.IsEqual(Value("T.a").Get()));
}

namespace
{
    struct ParamWidening
    {
        const char* m_name;
        const char* m_widen;
        vireo_uint32 m_limit;
        vireo_int16 m_sqlType;
        vireo_uint64 m_length;
        // 0: the octet length follows the length.
        vireo_uint64 m_storedOctetLength;
        vireo_uint64 m_expectedLength;
        // PARAM_OCTETS_UNCHECKED, PARAM_OCTETS_WIDENED (the limit times the
        // widest code point of the type's encoding) or the length itself.
        vireo_int64 m_expectedOctetLength;
    };

    const vireo_int64 PARAM_OCTETS_UNCHECKED = -1;
    const vireo_int64 PARAM_OCTETS_WIDENED = -2;

    // A marker beside a value of the type in a list of its own, in an
    // engine of its own.
    void CheckParamWidening(const ParamWidening& in_row)
    {
        TestSqlDataEngine engine;
        engine.SetDataEngineProperty(RUREXT_DATAENGINE_WIDEN_PARAMETER_LENGTHS, in_row.m_widen);
        engine.SetLimit(RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN, in_row.m_limit);
        engine.SetLimit(RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN, in_row.m_limit);
        AutoPtr<SqlTypeMetadata> type = ParamSqlType(in_row.m_sqlType);
        type->SetLength(in_row.m_length);
        if (0 != in_row.m_storedOctetLength)
        {
            type->SetOctetLength(in_row.m_storedOctetLength);
        }
        SharedPtr<TestValue> other(new TestValue("other", AE_NT_VX_COLUMN));
        other->SetType(*type);
        SharedPtr<AEValueExpr> marker(new AEParameter(1, false, &engine.GetContext()));
        AEValueList row;
        row.AddNode(SharedPtr<AEValueExpr>(other.Get()));
        row.AddNode(marker);
        const SqlTypeMetadata& inferred = *marker->GetMetadata();
        EXPECT_EQ(in_row.m_sqlType, inferred.GetSqlType());
        EXPECT_EQ(in_row.m_expectedLength, inferred.GetLength());
        if (PARAM_OCTETS_WIDENED == in_row.m_expectedOctetLength)
        {
            const vireo_uint64 widest = EncodingInfo::GetMaxBytesInCodePoint(type->GetEncoding());
            EXPECT_EQ(in_row.m_limit * widest, inferred.GetOctetLength());
        }
        else if (PARAM_OCTETS_UNCHECKED != in_row.m_expectedOctetLength)
        {
            EXPECT_EQ(static_cast<vireo_uint64>(in_row.m_expectedOctetLength), inferred.GetOctetLength());
        }
    }
}

// Character and binary types found are widened to the literal limits while
// data-engine property 11 is "Y"; longer types keep their length.
TEST(AEParameterWideningTest, FoundLengthsAreWidenedToTheLiteralLimits)
{
    const ParamWidening rows[] = {
        { "VARCHAR(10), widening on", "Y", 1000, SQL_VARCHAR, 10, 0, 1000, PARAM_OCTETS_UNCHECKED },
        { "VARCHAR(10), widening off", "N", 1000, SQL_VARCHAR, 10, 0, 10, PARAM_OCTETS_UNCHECKED },
        { "VARCHAR(10), limit below the length", "Y", 5, SQL_VARCHAR, 10, 0, 10, PARAM_OCTETS_UNCHECKED },
        { "VARCHAR(10) stored octet length", "Y", 1000, SQL_VARCHAR, 10, 30, 1000, PARAM_OCTETS_WIDENED },
        { "WVARCHAR(10) stored octet length", "Y", 1000, SQL_WVARCHAR, 10, 20, 1000, PARAM_OCTETS_WIDENED },
        { "WVARCHAR(10) stored octet length, off", "N", 1000, SQL_WVARCHAR, 10, 20, 10, 20 },
        { "WVARCHAR(10) stored octet length, limit below", "Y", 5, SQL_WVARCHAR, 10, 20, 10, 20 },
        { "VARBINARY(8), widening on", "Y", 1000, SQL_VARBINARY, 8, 0, 1000, 1000 },
        { "VARBINARY(8), widening off", "N", 1000, SQL_VARBINARY, 8, 0, 8, 8 },
        { "VARBINARY(8) stored octet length", "Y", 1000, SQL_VARBINARY, 8, 8, 1000, 1000 },
        { "INTEGER is never widened", "Y", 1000, SQL_INTEGER, 0, 0, 0, PARAM_OCTETS_UNCHECKED },
        { "VARCHAR(10), property 11 y is not Y", "y", 1000, SQL_VARCHAR, 10, 0, 10, PARAM_OCTETS_UNCHECKED },
    };
    for (const ParamWidening& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        CheckParamWidening(row);
    }
}

// Markers whose types depend on each other all end typed, SQL_INTEGER where
// nothing else is known.
TEST_F(AEParameterTest, CyclesOfMarkersEndInTheDefaultType)
{
    const struct
    {
        const char* m_statement;
        std::function<AutoPtr<AENode>()> m_build;
        // Per marker; 0: any type.
        std::vector<vireo_int16> m_types;
    } rows[] = {
        { "CASE ? WHEN ? THEN 1 END",
          [this] {
              return Held(SimpleCase(Marker(), { { Marker(), Value("1") } }, ValuePtr()));
          },
          { SQL_INTEGER, SQL_INTEGER } },
        { "CASE ? WHEN ? THEN ? ELSE ? END",
          [this] {
              return Held(SimpleCase(Marker(), { { Marker(), Marker() } }, Marker()));
          },
          { SQL_INTEGER, SQL_INTEGER, SQL_INTEGER, SQL_INTEGER } },
        // The sum is typed first; the lone marker takes the sum's type. One
        // statement per marker: the arguments of one call run in an order
        // the compiler picks, and m_markers must list them as written.
        { "? = (? + ?)",
          [this] {
              ValuePtr lone = Marker();
              ValuePtr augend = Marker();
              ValuePtr addend = Marker();
              return Compare({ lone }, { ValuePtr(new AEAdd(Handler(), augend, addend)) });
          },
          { 0, SQL_INTEGER, SQL_INTEGER } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_statement);
        m_markers.clear();
        AutoPtr<AENode> tree;
        VireoTest::RunOnSmallStack([&] {
            tree = row.m_build();
            for (const ValuePtr& marker : m_markers)
            {
                marker->GetMetadata();
            }
        });
        ASSERT_EQ(row.m_types.size(), m_markers.size());
        for (size_t i = 0; i < m_markers.size(); ++i)
        {
            SCOPED_TRACE(i + 1);
            ASSERT_NE(nullptr, m_markers[i]->GetMetadata());
            if (0 != row.m_types[i])
            {
                EXPECT_EQ(row.m_types[i], m_markers[i]->GetMetadata()->GetSqlType());
            }
        }
    }
}
