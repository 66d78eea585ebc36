#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    // The literal limit of the statements below.
    const vireo_uint32 INFERENCE_LITERAL_LIMIT = 1000;

    // A type the character literals stand for: CHAR or WCHAR as the driver
    // makes them.
    const vireo_int16 INFER_LITERAL_CHAR = -999;

    const vireo_int64 INFER_UNCHECKED = -1;

    // What a marker ends with; INFER_UNCHECKED leaves an attribute out.
    struct InferredTyping
    {
        vireo_int16 m_sqlType;
        vireo_int64 m_length;
        vireo_int64 m_precision;
        vireo_int64 m_scale;
        vireo_int64 m_nullable;
        vireo_int64 m_caseSensitive;
        vireo_int64 m_unsigned;
    };

    struct InferenceStatement
    {
        const char* m_sql;
        // One entry per marker node, by marker number (a marker the builders
        // copy, as BETWEEN does, stands there once per copy, in tree order).
        std::vector<InferredTyping> m_markers;
    };

    class AEParameterInferenceTest : public AEQueryBuildFixture
    {
    protected:
        void TearDown() override
        {
            m_statement.Reset(nullptr);
            AEQueryBuildFixture::TearDown();
        }

        // Widening as property 11 says, to the limit; before the first build.
        void Configure(const char* in_widen, vireo_uint32 in_limit)
        {
            m_engine.SetDataEngineProperty(RUREXT_DATAENGINE_WIDEN_PARAMETER_LENGTHS, in_widen);
            m_engine.SetLimit(RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN, in_limit);
            m_engine.SetLimit(RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN, in_limit);
        }

        // The marker nodes below in_node, in pre-order; a TOP holds its count
        // outside its children.
        static void CollectMarkers(AENode& in_node, std::vector<AEParameter*>& io_markers)
        {
            AEValueExpr* count = nullptr;
            switch (in_node.GetNodeType())
            {
                case AE_NT_VX_PARAMETER:
                    io_markers.push_back(in_node.GetAsValueExpr()->GetAsParameter());
                    return;
                case AE_NT_RX_TOP:
                    count = in_node.GetAsRelationalExpr()->GetAsTop()->GetTopValueExpr();
                    break;
                default:
                    break;
            }
            if (nullptr != count)
            {
                CollectMarkers(*count, io_markers);
            }
            for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
            {
                if (nullptr != in_node.GetChild(i))
                {
                    CollectMarkers(*in_node.GetChild(i), io_markers);
                }
            }
        }

        void ExpectStatement(const InferenceStatement& in_statement)
        {
            SCOPED_TRACE(in_statement.m_sql);
            Vireo::Support::AutoPtr<AERelationalExpr> query = BuildQuery(in_statement.m_sql);
            std::vector<AEParameter*> markers;
            CollectMarkers(*query, markers);
            std::stable_sort(markers.begin(), markers.end(), [](const AEParameter* in_left, const AEParameter* in_right) {
                return in_left->GetIndex() < in_right->GetIndex();
            });
            ASSERT_EQ(in_statement.m_markers.size(), markers.size());
            for (size_t i = 0; i < markers.size(); ++i)
            {
                SCOPED_TRACE("marker " + std::to_string(markers[i]->GetIndex()));
                ExpectTyping(*markers[i], in_statement.m_markers[i]);
            }
        }

        // A data change built as the statement dispatch builds it; its
        // markers are the nodes the build registered with the context, by
        // marker number. The statement and its markers stay until the next
        // call.
        std::vector<AEParameter*> ExpectDataChange(const InferenceStatement& in_statement)
        {
            SCOPED_TRACE(in_statement.m_sql);
            const std::vector<AEParameter*>& registered = m_engine.GetContext().GetParameters();
            const size_t before = registered.size();
            m_statement = AEAetBuilder::Build(ParseStatement(in_statement.m_sql), &m_engine);
            std::vector<AEParameter*> markers(registered.begin() + static_cast<std::ptrdiff_t>(before),
                                              registered.end());
            std::stable_sort(markers.begin(), markers.end(), [](const AEParameter* in_left, const AEParameter* in_right) {
                return in_left->GetIndex() < in_right->GetIndex();
            });
            EXPECT_EQ(in_statement.m_markers.size(), markers.size());
            for (size_t i = 0; (i < markers.size()) && (i < in_statement.m_markers.size()); ++i)
            {
                SCOPED_TRACE("marker " + std::to_string(markers[i]->GetIndex()));
                ExpectTyping(*markers[i], in_statement.m_markers[i]);
            }
            return markers;
        }

        void ExpectTyping(const AEParameter& in_marker, const InferredTyping& in_expected)
        {
            const SqlTypeMetadata& type = *in_marker.GetMetadata();
            const vireo_int16 literalChar = m_engine.GetContext().IsDriverUnicode() ? SQL_WCHAR : SQL_CHAR;
            EXPECT_EQ((INFER_LITERAL_CHAR == in_expected.m_sqlType) ? literalChar : in_expected.m_sqlType, type.GetSqlType());
            ExpectIfChecked(in_expected.m_length, static_cast<vireo_int64>(type.GetLength()), "length");
            ExpectIfChecked(in_expected.m_precision, type.GetPrecision(), "precision");
            ExpectIfChecked(in_expected.m_scale, type.GetScale(), "scale");
            ExpectIfChecked(in_expected.m_nullable, in_marker.IsNullable(), "nullable");
            ExpectIfChecked(in_expected.m_caseSensitive, in_marker.IsCaseSensitive(), "case sensitive");
            ExpectIfChecked(in_expected.m_unsigned, type.IsUnsigned(), "unsigned");
            EXPECT_EQ(RUR::RUR_PARAM_INPUT, in_marker.GetParameterType());
        }

        Vireo::Support::AutoPtr<AEStatement> m_statement;

        static void ExpectIfChecked(vireo_int64 in_expected, vireo_int64 in_actual, const char* in_what)
        {
            if (INFER_UNCHECKED != in_expected)
            {
                EXPECT_EQ(in_expected, in_actual) << in_what;
            }
        }
    };

}

// Shorthand for the tables below, named apart from other units' names.
namespace ParameterInferenceRows
{
    const vireo_int64 X = INFER_UNCHECKED;
}

// T(a INTEGER NOT NULL, b VARCHAR(10), c DECIMAL(10,2)).
TEST_F(AEParameterInferenceTest, EveryMarkerOfAQueryIsTypedFromWhereItStands)
{
    using ParameterInferenceRows::X;
    Configure("Y", INFERENCE_LITERAL_LIMIT);
    const InferenceStatement statements[] = {
        { "SELECT a FROM T WHERE c = ?", { { SQL_DECIMAL, X, 10, 2, RUR::RUR_NULLABLE, X, X } } },
        { "SELECT a FROM T WHERE a = ?", { { SQL_INTEGER, X, X, X, RUR::RUR_NO_NULLS, X, X } } },
        { "SELECT a FROM T WHERE ? + 1.5 = c", { { SQL_DECIMAL, X, 38, 1, X, X, X } } },
        { "SELECT a FROM T WHERE -? = c", { { SQL_DECIMAL, X, 10, 2, RUR::RUR_NULLABLE, X, X } } },
        { "SELECT a FROM T WHERE b IN (?, 'x', ?)",
          { { INFER_LITERAL_CHAR, INFERENCE_LITERAL_LIMIT, X, X, X, X, X },
            { INFER_LITERAL_CHAR, INFERENCE_LITERAL_LIMIT, X, X, X, X, X } } },
        { "SELECT a FROM T WHERE (a, b) = (?, ?)",
          { { SQL_INTEGER, X, X, X, RUR::RUR_NO_NULLS, X, X }, { SQL_INTEGER, X, X, X, RUR::RUR_NO_NULLS, X, X } } },
        { "SELECT a FROM T WHERE ? = ?", { { SQL_INTEGER, X, X, X, X, X, 0 }, { SQL_INTEGER, X, X, X, X, X, 0 } } },
        { "SELECT ? FROM T", { { SQL_INTEGER, X, X, X, X, X, 0 } } },
        { "SELECT a FROM T WHERE ? IS NULL", { { SQL_INTEGER, X, X, X, X, X, 0 } } },
        { "SELECT MAX(?) FROM T", { { SQL_INTEGER, X, X, X, X, X, 0 } } },
        // The acceptance statement.
        { "SELECT a FROM T WHERE b = ? AND c > ? AND ? IS NULL",
          { { SQL_VARCHAR, INFERENCE_LITERAL_LIMIT, X, X, X, X, X },
            { SQL_DECIMAL, X, 10, 2, X, X, X },
            { SQL_INTEGER, X, X, X, X, X, 0 } } },
        { "SELECT TOP ? a FROM T", { { SQL_BIGINT, X, X, X, X, X, 1 } } },
        // Under ORDER BY the count stands under the top-N sort, which gives
        // no type.
        { "SELECT TOP ? a FROM T ORDER BY a", { { SQL_INTEGER, X, X, X, X, X, 0 } } },
        { "SELECT T.a FROM T JOIN U ON T.c = ?", { { SQL_DECIMAL, X, 10, 2, X, X, X } } },
        { "SELECT a FROM T UNION SELECT ? FROM U", { { SQL_INTEGER, X, X, X, X, X, 0 } } },
        // Typed where they finally stand, not where the builders made them.
        { "SELECT a FROM T WHERE c IN (?, 'x')", { { INFER_LITERAL_CHAR, INFERENCE_LITERAL_LIMIT, X, X, X, X, X } } },
        { "SELECT a FROM T WHERE ? IN (c)", { { SQL_DECIMAL, X, 10, 2, X, X, X } } },
        { "SELECT b FROM T WHERE ? BETWEEN a AND c",
          { { SQL_INTEGER, X, X, X, RUR::RUR_NO_NULLS, X, X }, { SQL_DECIMAL, X, 10, 2, X, X, X } } },
        // Built once and read both by the test and as the result, the marker
        // takes the type of its value: not the INTEGER of a lone IS NULL
        // operand, nor the WCHAR of the NULL beside the ELSE.
        { "SELECT COALESCE(?, b) FROM T", { { SQL_VARCHAR, INFERENCE_LITERAL_LIMIT, X, X, RUR::RUR_NULLABLE, X, X } } },
        { "SELECT NULLIF(?, c) FROM T", { { SQL_DECIMAL, X, 10, 2, RUR::RUR_NULLABLE, X, X } } },
        { "SELECT NULLIF(NULLIF(?, c), 1), COALESCE(COALESCE(?, b), 'z') FROM T",
          { { SQL_DECIMAL, X, 10, 2, RUR::RUR_NULLABLE, X, X },
            { SQL_VARCHAR, INFERENCE_LITERAL_LIMIT, X, X, RUR::RUR_NULLABLE, X, X } } },
    };
    for (const InferenceStatement& statement : statements)
    {
        ExpectStatement(statement);
    }
}

TEST_F(AEParameterInferenceTest, WithoutWideningAMarkerKeepsTheColumnsLength)
{
    using ParameterInferenceRows::X;
    Configure("N", INFERENCE_LITERAL_LIMIT);
    ExpectStatement({ "SELECT a FROM T WHERE b = ? AND c > ? AND ? IS NULL",
                      { { SQL_VARCHAR, 10, X, X, X, X, X },
                        { SQL_DECIMAL, X, 10, 2, X, X, X },
                        { SQL_INTEGER, X, X, X, X, X, X } } });
    ExpectStatement({ "SELECT a FROM T WHERE c IN (?, 'x')", { { INFER_LITERAL_CHAR, 1, X, X, X, X, X } } });
}

TEST_F(AEParameterInferenceTest, AColumnLongerThanTheLimitKeepsItsLength)
{
    using ParameterInferenceRows::X;
    Configure("Y", 5);
    ExpectStatement({ "SELECT a FROM T WHERE b = ?", { { SQL_VARCHAR, 10, X, X, X, X, X } } });
    ExpectStatement({ "SELECT a FROM T WHERE b IN (?, 'x')", { { INFER_LITERAL_CHAR, 5, X, X, X, X, X } } });
}

namespace
{
    struct BinaryWideningRow
    {
        const char* m_widen;
        vireo_uint32 m_limit;
        vireo_int64 m_length;
    };

    // The data engine reads its properties once: one engine per row.
    class AEParameterBinaryWideningTest :
        public AEParameterInferenceTest,
        public ::testing::WithParamInterface<BinaryWideningRow>
    {
    };
}

// VB(vb VARBINARY(8)): a binary type found is widened as a character one,
// its octet length with it.
TEST_P(AEParameterBinaryWideningTest, BinaryMarkersAreWidenedAlike)
{
    using ParameterInferenceRows::X;
    const BinaryWideningRow& row = GetParam();
    Vireo::TestSqlEngine::TestColumnSpec vb = Vireo::TestSqlEngine::TypedColumn("vb", SQL_VARBINARY);
    vb.m_length = 8;
    m_engine.AddTable(Vireo::TestSqlEngine::MakeDataSourceTable("VB", { vb }));
    Configure(row.m_widen, row.m_limit);
    // The engine compares no binary values: the marker is a SET source.
    const std::vector<AEParameter*> markers =
        ExpectDataChange({ "UPDATE VB SET vb = ?", { { SQL_VARBINARY, row.m_length, X, X, X, X, X } } });
    ASSERT_EQ(1u, markers.size());
    EXPECT_EQ(static_cast<vireo_uint64>(row.m_length), markers[0]->GetMetadata()->GetOctetLength());
}

INSTANTIATE_TEST_SUITE_P(Rows, AEParameterBinaryWideningTest,
                         ::testing::Values(BinaryWideningRow{ "Y", INFERENCE_LITERAL_LIMIT, INFERENCE_LITERAL_LIMIT },
                                           BinaryWideningRow{ "N", INFERENCE_LITERAL_LIMIT, 8 },
                                           BinaryWideningRow{ "Y", 5, 8 }));

// The markers of UPDATE and INSERT take their target columns through the
// data-change builders too, not a type fixed while those build.
TEST_F(AEParameterInferenceTest, DataChangeMarkersTakeTheirTargetColumns)
{
    using ParameterInferenceRows::X;
    Configure("Y", INFERENCE_LITERAL_LIMIT);
    ExpectDataChange({ "UPDATE T SET c = ?, b = ? WHERE a = ?",
                       { { SQL_DECIMAL, X, 10, 2, RUR::RUR_NULLABLE, X, X },
                         { SQL_VARCHAR, INFERENCE_LITERAL_LIMIT, X, X, RUR::RUR_NULLABLE, X, X },
                         { SQL_INTEGER, X, X, X, RUR::RUR_NO_NULLS, X, X } } });
    ExpectDataChange({ "INSERT INTO T VALUES (?, ?, ?)",
                       { { SQL_INTEGER, X, X, X, X, X, X },
                         { SQL_VARCHAR, INFERENCE_LITERAL_LIMIT, X, X, X, X, X },
                         { SQL_DECIMAL, X, 10, 2, X, X, X } } });
    const std::vector<AEParameter*> markers =
        ExpectDataChange({ "INSERT INTO T (c, a) VALUES (?, ?), (?, ?)",
                           { { SQL_DECIMAL, X, 10, 2, X, X, X },
                             { SQL_INTEGER, X, X, X, X, X, X },
                             { SQL_DECIMAL, X, 10, 2, X, X, X },
                             { SQL_INTEGER, X, X, X, X, X, X } } });
    // An inserted marker reports the listed column's nullability.
    ASSERT_EQ(4u, markers.size());
    EXPECT_EQ(RUR::RUR_NULLABLE, markers[0]->GetNullable());
    EXPECT_EQ(RUR::RUR_NO_NULLS, markers[1]->GetNullable());
}
