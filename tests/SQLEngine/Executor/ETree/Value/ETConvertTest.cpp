/*
 * Drives ETConvert over constants whose node type the test chooses, checking which operands have
 * their converted value kept and what the statement's listener receives. The fixture puts a
 * counting converter factory in the engine's connection, so a retrieval runs from the cast through
 * that factory's converting source to the operand, leaving counts and listener records behind.
 * Those counts tell a cached literal from an operand converted again at each retrieval. The later
 * tests use the opposite direction, where text written to the cast's own holder is converted back
 * to the operand's type for an output parameter.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/DataRequest.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "support/TestSqlDataEngine/TestCountingConverterFactory.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestValueSources.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::ConversionResult;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlData;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestCountingConverterFactory;
using Vireo::TestSqlEngine::TestETConstant;
using Vireo::TestSqlEngine::TestScriptedDataSource;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Stands for a node of another kind (a NULL literal, a parameter, a
    // column, a negation) over a counting constant, to which it reads through.
    class ConvertOperandStandIn : public ETUnaryValueExpr
    {
    public:
        // The inner node becomes the single operand, while in_type is only what GetNodeType
        // reports. The same constant can therefore be presented to the cast as a column, a
        // parameter or a negation.
        ConvertOperandStandIn(ETNodeType in_type, SharedPtr<ETValueExpr> in_inner) :
            ETUnaryValueExpr(in_inner), m_type(in_type)
        {
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            // This answer alone separates the caching cases below: over the same constant 5,
            // ET_NT_UNARY_ARITHMETIC_EXPR gives one conversion in three rows and ET_NT_COLUMN_REF
            // gives three.
            return m_type;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"ConvertOperandStandIn");
        }

        bool RetrieveData(DataRequest& io_request) override
        {
            // The request goes on unchanged, so no negation or NULL is applied here whatever type
            // is reported. A read of this node is also a read of the constant, which keeps
            // m_retrievals exact.
            return GetOperand()->RetrieveData(io_request);
        }

    private:
        ETNodeType m_type;
    };

    class ETConvertTest : public ::testing::Test
    {
    protected:
        // The counting factory is built from the connection's present factory, so that one must be
        // fetched before the body puts the counting factory in its place.
        ETConvertTest() : m_converters(*m_engine.GetConnection().GetSqlConverterFactory())
        {
            m_engine.GetConnection().SetSqlConverterFactory(&m_converters);
        }

        ~ETConvertTest() override
        {
            // A destructor's body runs before the members are destroyed, and m_converters is
            // destroyed before m_engine. Without this call the connection would still point at the
            // destroyed factory while the engine is torn down.
            m_engine.GetConnection().SetSqlConverterFactory(nullptr);
        }

        // The node over in_operand, which has in_operandType's type.
        AutoPtr<ETConvert> Convert(const SqlTypeMetadata& in_target, SharedPtr<ETValueExpr> in_operand,
                                   const SqlTypeMetadata& in_operandType)
        {
            // The statement listener passed here is the one whose records the tests read, so a
            // posting by the cast can be checked through Listener().
            return AutoPtr<ETConvert>(
                new ETConvert(in_target, in_operand, in_operandType, Listener(), m_engine.GetConnection()));
        }

        TypedDataTestFakes::RecordingWarningListener& Listener()
        {
            return m_engine.GetStatementListener();
        }

        void SetUp() override
        {
            // Drops whatever was recorded while the fixture was being built, so that a test counts
            // only its own postings.
            Listener().m_records.clear();
        }

        // A length of 0 leaves the sizes as the factory set them, which suits the numeric and date
        // types. For characters, column size and octet length get the same number, so a length of
        // 10 means ten one-byte characters.
        AutoPtr<SqlTypeMetadata> ConvertTestType(vireo_int16 in_sqlType, vireo_uint64 in_length = 0)
        {
            AutoPtr<SqlTypeMetadata> type(m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(
                in_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED));
            if (0 < in_length)
            {
                type->SetColumnSize(in_length);
                type->SetOctetLength(in_length);
            }
            return type;
        }

        // Must be declared before m_converters: members are initialized in declaration order, and
        // m_converters takes its factory from this engine's connection.
        TestSqlDataEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        // Every node's conversions go through it.
        TestCountingConverterFactory m_converters;
    };

    // The request must hold a non-NULL SQL_INTEGER, because the buffer is read as 32 bits without
    // a check.
    vireo_int32 IntegerOf(DataRequest& in_request)
    {
        return *static_cast<const vireo_int32*>(in_request.GetSqlData()->GetBuffer());
    }

    // The length comes from the holder, so the bytes need no terminator. NULL gets a text of its
    // own and cannot be mistaken for an empty value.
    std::string TextOf(DataRequest& in_request)
    {
        SqlData& data = *in_request.GetSqlData();
        return data.IsNull() ? std::string("<null>")
                             : std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength());
    }
}

TEST_F(ETConvertTest, ALiteralIsConvertedOnceAndItsWarningIsPostedOnEveryRow)
{
    // SELECT CAST(2.5 AS INTEGER) FROM T over three rows.
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> dbl = ConvertTestType(SQL_DOUBLE);
    // The test keeps its own pointer to the constant, since m_retrievals is read after the cast
    // has finished with it.
    SharedPtr<TestETConstant> literal = TestETConstant::Double(2.5);
    AutoPtr<ETConvert> cast = Convert(*integer, SharedPtr<ETValueExpr>(literal.Get()), *dbl);
    EXPECT_EQ(ET_NT_CONVERT, cast->GetNodeType());
    EXPECT_EQ("ETConvert", cast->GetLogString().GetAsUTF8());
    DataRequest request(*integer, false);
    for (int row = 1; row <= 3; ++row)
    {
        SCOPED_TRACE(row);
        // Cleared for each row, so the size of 1 checked below means one posting by this row and
        // not a running total.
        Listener().m_records.clear();
        EXPECT_FALSE(cast->RetrieveData(request));
        EXPECT_EQ(2, IntegerOf(request));
        ASSERT_EQ(1u, Listener().m_records.size()) << "exactly one posting, the first row included";
        // The form with an exception marks a replayed posting. Even the first row's warning
        // arrives this way, so the conversion's own posting was kept and then replayed, not passed
        // straight on.
        EXPECT_EQ("PostWarning(exception)", Listener().m_records[0].m_call);
        EXPECT_EQ(std::to_string(static_cast<int>(Vireo::Support::DIAG_FRACTIONAL_TRUNC)),
                  Listener().m_records[0].m_state);
        // Stands for the node being run again between rows. If any of the three calls dropped the
        // cached value, the counts after the loop would be above 1.
        cast->Reset();
        cast->Close();
        cast->Open();
    }
    EXPECT_EQ(1, literal->m_retrievals) << "one conversion; Reset and Close keep the cache";
    EXPECT_EQ(1, m_converters.GetConversions());
}

TEST_F(ETConvertTest, OnlyALiteralOrANegatedLiteralIsCached)
{
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    const struct
    {
        const char* m_sql;
        // When false, the constant itself is the operand and reports its own type, and m_wrapper
        // is not used.
        bool m_wrap;
        ETNodeType m_wrapper;
        // Expected for three rows together: 1 when the first result is kept, 3 when each row
        // converts again. A conversion inside a conversion counts as uncached, even with a literal
        // at the bottom.
        int m_conversions;
    } cases[] = {
        { "CAST(-5 AS SMALLINT)", true, ET_NT_UNARY_ARITHMETIC_EXPR, 1 },
        { "CAST(5 AS SMALLINT)", false, ET_NT_LITERAL, 1 },
        { "CAST(NULL AS SMALLINT)", true, ET_NT_NULL, 3 },
        { "CAST(? AS SMALLINT)", true, ET_NT_PARAMETER, 3 },
        { "CAST(CAST(5 AS INTEGER) AS SMALLINT)", true, ET_NT_CONVERT, 3 },
        { "CAST(a AS SMALLINT)", true, ET_NT_COLUMN_REF, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        AutoPtr<SqlTypeMetadata> smallint = ConvertTestType(SQL_SMALLINT);
        SharedPtr<TestETConstant> value = TestETConstant::Integer(5);
        SharedPtr<ETValueExpr> operand(value.Get());
        if (c.m_wrap)
        {
            operand = SharedPtr<ETValueExpr>(new ConvertOperandStandIn(c.m_wrapper, operand));
        }
        AutoPtr<ETConvert> cast = Convert(*smallint, operand, *integer);
        DataRequest request(*smallint, false);
        // The factory lives as long as the fixture and its counts run on from case to case, so
        // each case compares the difference from these starting values.
        const int sources = m_converters.GetSourcesMade();
        const int conversions = m_converters.GetConversions();
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_FALSE(cast->RetrieveData(request));
            EXPECT_EQ(5, *static_cast<const vireo_int16*>(request.GetSqlData()->GetBuffer()));
        }
        // The operand is read exactly as often as a conversion runs, so a cached row does not
        // touch the operand at all.
        EXPECT_EQ(c.m_conversions, value->m_retrievals);
        EXPECT_EQ(c.m_conversions, m_converters.GetConversions() - conversions);
        EXPECT_EQ(1, m_converters.GetSourcesMade() - sources) << "one converting source, made at the first row";
    }
}

TEST_F(ETConvertTest, ANullOperandGivesNullAtEveryRow)
{
    // CAST(NULL AS INTEGER): not cached, NULL each time.
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    // Here the constant really is NULL, unlike the NULL case of the previous test, where only the
    // node type says so and the value read is 5.
    SharedPtr<TestETConstant> null = TestETConstant::Null();
    AutoPtr<ETConvert> cast = Convert(
        *integer, SharedPtr<ETValueExpr>(new ConvertOperandStandIn(ET_NT_NULL, SharedPtr<ETValueExpr>(null.Get()))),
        *integer);
    DataRequest request(*integer, false);
    for (int row = 0; row < 2; ++row)
    {
        EXPECT_FALSE(cast->RetrieveData(request));
        EXPECT_TRUE(request.GetSqlData()->IsNull());
    }
    EXPECT_EQ(2, null->m_retrievals);
}

TEST_F(ETConvertTest, AFailedLiteralConversionStaysUncachedAndFailsAgain)
{
    // CAST('abc' AS INTEGER) raises at every retrieval until a conversion succeeds.
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> varchar = ConvertTestType(SQL_VARCHAR, 3);
    SharedPtr<TestETConstant> literal = TestETConstant::Text("abc");
    AutoPtr<ETConvert> cast = Convert(*integer, SharedPtr<ETValueExpr>(literal.Get()), *varchar);
    DataRequest request(*integer, false);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        try
        {
            cast->RetrieveData(request);
            ADD_FAILURE() << "no error: the failed conversion was cached";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_EQ("InvalidCharValForCast", TypedDataTestFakes::RecordOf(e).m_keyOrText);
        }
    }
    EXPECT_TRUE(Listener().m_records.empty()) << "an error is raised, not posted";
    // Two attempts and two conversions: the second error comes from converting again, not from a
    // stored failure.
    EXPECT_EQ(2, m_converters.GetConversions());
}

TEST_F(ETConvertTest, ALongLiteralReadInPiecesFromTheFirstRowIsConvertedOnce)
{
    // CAST('abcdefghij' AS VARCHAR(10)) read at offsets 0, 4 and 8, four bytes at a time.
    AutoPtr<SqlTypeMetadata> varchar = ConvertTestType(SQL_VARCHAR, 10);
    SharedPtr<TestETConstant> literal = TestETConstant::Text("abcdefghij");
    AutoPtr<ETConvert> cast = Convert(*varchar, SharedPtr<ETValueExpr>(literal.Get()), *varchar);
    const struct
    {
        vireo_int32 m_offset;
        const char* m_piece;
        // True while bytes remain after the piece: 0 + 4 and 4 + 4 are below 10, while the piece
        // at offset 8 reaches the end with 2 bytes.
        bool m_more;
    } pieces[] = { { 0, "abcd", true }, { 4, "efgh", true }, { 8, "ij", false } };
    // The second row starts again at offset 0. It must get the same pieces from the kept value,
    // since the counts below stay at 1 after six reads.
    for (int row = 0; row < 2; ++row)
    {
        for (const auto& p : pieces)
        {
            SCOPED_TRACE(p.m_piece);
            DataRequest request(*varchar, false);
            request.SetOffset(p.m_offset);
            request.SetMaxSize(4);
            // The first piece asks for 4 bytes, yet all 10 must be kept at that moment, because
            // the operand is not read again for offsets 4 and 8.
            EXPECT_EQ(p.m_more, cast->RetrieveData(request));
            EXPECT_EQ(p.m_piece, TextOf(request));
        }
    }
    EXPECT_EQ(1, literal->m_retrievals);
    EXPECT_EQ(1, m_converters.GetConversions());
}

TEST_F(ETConvertTest, AColumnReadInPiecesIsConvertedAgainForEachPiece)
{
    // CAST(s AS VARCHAR(10)) over a column holding 'abcdefghij'.
    AutoPtr<SqlTypeMetadata> varchar = ConvertTestType(SQL_VARCHAR, 10);
    SharedPtr<TestETConstant> value = TestETConstant::Text("abcdefghij");
    AutoPtr<ETConvert> cast = Convert(
        *varchar,
        SharedPtr<ETValueExpr>(new ConvertOperandStandIn(ET_NT_COLUMN_REF, SharedPtr<ETValueExpr>(value.Get()))),
        *varchar);
    const char* expected[] = { "abcd", "efgh", "ij" };
    for (vireo_int32 i = 0; i < 3; ++i)
    {
        DataRequest request(*varchar, false);
        // Gives the offsets 0, 4 and 8, with more to come after the first two.
        request.SetOffset(4 * i);
        request.SetMaxSize(4);
        EXPECT_EQ(i < 2, cast->RetrieveData(request));
        EXPECT_EQ(expected[i], TextOf(request));
    }
    // The counts follow the pieces, not the rows: one row read in three pieces costs three operand
    // reads and three conversions, all through one converting source.
    EXPECT_EQ(3, value->m_retrievals);
    EXPECT_EQ(3, m_converters.GetConversions());
    EXPECT_EQ(1, m_converters.GetSourcesMade());
}

TEST_F(ETConvertTest, TheConvertingSourcesCountSaysWhetherBytesRemain)
{
    // CAST(s AS VARCHAR(10)) over a column, its converting source scripted.
    AutoPtr<SqlTypeMetadata> varchar = ConvertTestType(SQL_VARCHAR, 10);
    // The source answers for the column: its own value is never read.
    auto columnCast = [&] {
        // Each case needs a new node, because a node makes its converting source once, at its
        // first retrieval, and would not take up a script set later.
        return Convert(*varchar,
                       SharedPtr<ETValueExpr>(new ConvertOperandStandIn(
                           ET_NT_COLUMN_REF, SharedPtr<ETValueExpr>(TestETConstant::Text("").Get()))),
                       *varchar);
    };
    const struct
    {
        const char* m_case;
        // The answer holds the NULL flag, the bytes delivered and the count the source returns.
        TestScriptedDataSource::Answer m_answer;
        bool m_more;
        const char* m_value;
    } cases[] = {
        { "no total", { false, "abcd", SQL_NO_TOTAL }, true, "abcd" },
        { "more than delivered", { false, "abcd", 9 }, true, "abcd" },
        { "all delivered", { false, "abcd", 4 }, false, "abcd" },
        { "NULL", { true, "", 0 }, false, "<null>" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_case);
        m_converters.SetSourceScript({ c.m_answer });
        AutoPtr<ETConvert> cast = columnCast();
        DataRequest request(*varchar, false);
        // The four bytes of "abcd" fill this limit. A count of 9 then means five bytes remain, 4
        // means none do, and SQL_NO_TOTAL leaves the total unknown, so more is reported.
        request.SetMaxSize(4);
        EXPECT_EQ(c.m_more, cast->RetrieveData(request));
        EXPECT_EQ(c.m_value, TextOf(request));
    }
    // Counts that break the source's contract: -2 is negative without being SQL_NO_TOTAL, and a
    // NULL value cannot have 3 bytes. Either one must stop at an assertion instead of being turned
    // into an answer.
    const struct
    {
        TestScriptedDataSource::Answer m_answer;
        const char* m_assertion;
    } broken[] = {
        { { false, "abcd", -2 }, "(SQL_NO_TOTAL == result) || (result >= 0)" },
        { { true, "", 3 }, "!io_dataRequest.GetSqlData()->IsNull() || !result" },
    };
    for (const auto& b : broken)
    {
        SCOPED_TRACE(b.m_assertion);
        m_converters.SetSourceScript({ b.m_answer });
        AutoPtr<ETConvert> cast = columnCast();
        DataRequest request(*varchar, false);
        EngineTestHelpers::ExpectAssertion([&] { cast->RetrieveData(request); }, b.m_assertion);
    }
}

TEST_F(ETConvertTest, ACachedLiteralReplaysTheOneConversionsPostingsOnEveryRowAndAColumnPostsItsOwn)
{
    // CAST(5 AS SMALLINT) and CAST(a AS SMALLINT) whose conversions post a
    // warning and an error: the literal's are replayed as exceptions, each
    // once a row; the column's conversion posts afresh at every row.
    m_converters.SetPostings({ { false, Vireo::Support::DIAG_FRACTIONAL_TRUNC, L"TestTruncated", { L"5.5" } },
                               { true, Vireo::Support::DIAG_GENERAL_ERROR, L"TestFailed", { L"a", L"b" } } });
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> smallint = ConvertTestType(SQL_SMALLINT);
    const struct
    {
        const char* m_sql;
        bool m_literal;
        // The names of the listener calls tell the two routes apart: with "(exception)" for a
        // posting replayed from the cache, without it for one the running conversion makes
        // directly.
        const char* m_warning;
        const char* m_error;
        int m_conversions;
    } cases[] = {
        { "CAST(5 AS SMALLINT)", true, "PostWarning(exception)", "PostError(exception)", 1 },
        { "CAST(a AS SMALLINT)", false, "PostWarning", "PostError", 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        SharedPtr<ETValueExpr> operand(TestETConstant::Integer(5).Get());
        if (!c.m_literal)
        {
            operand = SharedPtr<ETValueExpr>(new ConvertOperandStandIn(ET_NT_COLUMN_REF, operand));
        }
        AutoPtr<ETConvert> cast = Convert(*smallint, operand, *integer);
        DataRequest request(*smallint, false);
        const int conversions = m_converters.GetConversions();
        for (int row = 1; row <= 3; ++row)
        {
            SCOPED_TRACE(row);
            Listener().m_records.clear();
            // A posted error does not end the retrieval: the call returns as usual and the value 5
            // is delivered beside both postings.
            EXPECT_FALSE(cast->RetrieveData(request));
            EXPECT_EQ(5, *static_cast<const vireo_int16*>(request.GetSqlData()->GetBuffer()));
            // The order counts as well: the warning was posted first and must be recorded first,
            // whether direct or replayed.
            ASSERT_EQ(2u, Listener().m_records.size());
            const auto& warning = Listener().m_records[0];
            EXPECT_EQ(c.m_warning, warning.m_call);
            EXPECT_EQ(std::to_string(static_cast<int>(Vireo::Support::DIAG_FRACTIONAL_TRUNC)), warning.m_state);
            EXPECT_EQ("TestTruncated", warning.m_keyOrText);
            EXPECT_EQ(std::vector<std::string>{ "5.5" }, warning.m_params);
            EXPECT_EQ(TestCountingConverterFactory::POSTING_COMPONENT, warning.m_componentId);
            const auto& error = Listener().m_records[1];
            EXPECT_EQ(c.m_error, error.m_call);
            EXPECT_EQ(std::to_string(static_cast<int>(Vireo::Support::DIAG_GENERAL_ERROR)), error.m_state);
            EXPECT_EQ("TestFailed", error.m_keyOrText);
            EXPECT_EQ((std::vector<std::string>{ "a", "b" }), error.m_params);
        }
        // The literal has posted on three rows from a single conversion, while the column needed
        // three conversions for the same number of postings.
        EXPECT_EQ(c.m_conversions, m_converters.GetConversions() - conversions);
    }
}

TEST_F(ETConvertTest, TheInputConverterGoesFromTheTargetTypeBackToTheOperandType)
{
    // An INTEGER output parameter behind CAST(? AS VARCHAR(5)).
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> varchar = ConvertTestType(SQL_VARCHAR, 5);
    AutoPtr<ETConvert> cast = Convert(
        *varchar,
        SharedPtr<ETValueExpr>(new ConvertOperandStandIn(ET_NT_PARAMETER, SharedPtr<ETValueExpr>(TestETConstant::Integer(0).Get()))),
        *integer);
    ETConvertBase* base = cast->GetAsETConvertBase();
    ASSERT_NE(nullptr, base);
    EXPECT_EQ(&Listener(), base->GetWarningListener());
    // This holder has the cast's target type, VARCHAR, since it takes what the engine writes
    // before the value goes back to the parameter's type.
    SqlData* written = base->GetSqlData();
    ASSERT_NE(nullptr, written);
    EXPECT_EQ(SQL_VARCHAR, written->GetMetadata()->GetSqlType());
    EXPECT_EQ(written, base->GetSqlData()) << "made once";

    // Plays the parameter's own value, in the operand's type. It is reused for both cases, so each
    // conversion must overwrite the last.
    DataRequest output(*integer, false);
    const struct
    {
        const char* m_written;
        vireo_int32 m_value;
        bool m_warns;
    } cases[] = { { "42", 42, false }, { "42.5", 42, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_written);
        const std::string text(c.m_written);
        // The holder is VARCHAR(5) and the texts have 2 and 4 bytes, so the copy fits. Length and
        // NULL flag are set by hand because the bytes are written straight into the buffer.
        written->SetLength(static_cast<vireo_uint32>(text.size()));
        written->SetNull(false);
        std::copy(text.begin(), text.end(), static_cast<char*>(written->GetBuffer()));
        AutoPtr<ConversionResult> result(base->GetInputConverter()->Convert(*written, *output.GetSqlData()));
        EXPECT_EQ(c.m_value, IntegerOf(output));
        // A null result means nothing to report, as for "42". For "42.5" the value is still
        // written as 42, and the result carries the lost fraction.
        EXPECT_EQ(c.m_warns, !result.IsNull());
        if (!result.IsNull())
        {
            Listener().m_records.clear();
            // The conversion itself only returns its result; this call is what posts it. The zeros
            // passed here are the column and row found in the record.
            result->Check(*base->GetWarningListener(), 0, 0, true);
            ASSERT_EQ(1u, Listener().m_records.size());
            EXPECT_EQ(0, Listener().m_records[0].m_column);
            EXPECT_EQ(0, Listener().m_records[0].m_row);
        }
    }
}

TEST_F(ETConvertTest, AMissingRequestHolderIsAnAssertion)
{
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<ETConvert> cast = Convert(*integer, SharedPtr<ETValueExpr>(TestETConstant::Integer(1).Get()), *integer);
    EXPECT_EQ(1u, cast->GetChildCount());
    // A null visitor is refused by an assertion on the parameter before any visit is made.
    EngineTestHelpers::ExpectAssertion([&] { cast->AcceptVisitor(nullptr); }, "in_visitor");
}

TEST_F(ETConvertTest, AnOutputParameterReceivesTheEnginesValueConvertedBackToItsType)
{
    // An INTEGER output parameter behind CAST(? AS VARCHAR(5)): the data
    // engine writes text, the parameter holds the integer.
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> varchar = ConvertTestType(SQL_VARCHAR, 5);
    DataRequest output(*integer, false);
    // Starting from NULL lets the check after the first write show that the flag was cleared along
    // with the value being stored.
    output.GetSqlData()->SetNull(true);
    // The parameter node is given the holder of output, so what the cast converts back can be read
    // there without retrieving anything.
    AutoPtr<ETConvert> cast = Convert(
        *varchar, SharedPtr<ETValueExpr>(new Vireo::TestSqlEngine::TestETParameter(output.GetSqlData())), *integer);
    RURExtParameterValue value(*varchar, cast.Get(), false);
    value.SetStringValue("42");
    EXPECT_FALSE(output.GetSqlData()->IsNull());
    EXPECT_EQ(42, IntegerOf(output));
    EXPECT_TRUE(Listener().m_records.empty());

    // The fraction is cut, leaving 43. The first write posted nothing, so the single record below
    // belongs to this one.
    value.SetStringValue("43.5");
    EXPECT_EQ(43, IntegerOf(output));
    ASSERT_EQ(1u, Listener().m_records.size()) << "the conversion's warning, on its own listener";
    EXPECT_EQ(0, Listener().m_records[0].m_column);
    EXPECT_EQ(0, Listener().m_records[0].m_row);
}

TEST_F(ETConvertTest, ALocaleSetOrReadWhileCachingReachesTheStatementsListener)
{
    // CAST(5 AS SMALLINT): its conversion's listener caches postings, not the locale.
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> smallint = ConvertTestType(SQL_SMALLINT);
    AutoPtr<ETConvert> cast = Convert(*smallint, SharedPtr<ETValueExpr>(TestETConstant::Integer(5).Get()), *integer);
    DataRequest request(*smallint, false);
    // The retrieval has to come first, because it runs the conversion that hands the factory the
    // listener fetched next.
    cast->RetrieveData(request);
    Vireo::Support::IWarningListener* conversionListener = m_converters.GetLastListener();
    ASSERT_NE(nullptr, conversionListener);
    // Being a different object shows that the literal's conversion reports to a listener in
    // between, so the locale checks below really test forwarding, once for setting and once for
    // reading.
    ASSERT_NE(static_cast<Vireo::Support::IWarningListener*>(&Listener()), conversionListener);
    conversionListener->SetLocale("tr-TR");
    EXPECT_EQ("tr-TR", Listener().GetLocale());
    Listener().SetLocale("de-DE");
    EXPECT_EQ("de-DE", conversionListener->GetLocale());
}

TEST_F(ETConvertTest, ATypePairWithoutAConverterRaisesTheFactorysErrorWhenFirstUsed)
{
    // CAST(a AS DATE) over an INTEGER column: no converter in either direction.
    AutoPtr<SqlTypeMetadata> integer = ConvertTestType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> date = ConvertTestType(SQL_TYPE_DATE);
    const struct
    {
        const char* m_use;
        std::function<void(ETConvert&, DataRequest&)> m_action;
    } uses[] = {
        { "first retrieval", [](ETConvert& io_cast, DataRequest& io_request) { io_cast.RetrieveData(io_request); } },
        { "first input converter",
          [](ETConvert& io_cast, DataRequest&) { io_cast.GetAsETConvertBase()->GetInputConverter(); } },
    };
    // Each use gets a fresh cast, so neither can rely on a converter the other asked for.
    for (const auto& use : uses)
    {
        SCOPED_TRACE(use.m_use);
        // Built outside the try block: creating the node must succeed for a pair without a
        // converter, and only the use below may raise the error.
        AutoPtr<ETConvert> cast = Convert(
            *date,
            SharedPtr<ETValueExpr>(
                new ConvertOperandStandIn(ET_NT_COLUMN_REF, SharedPtr<ETValueExpr>(TestETConstant::Integer(1).Get()))),
            *integer);
        DataRequest request(*date, false);
        try
        {
            use.m_action(*cast, request);
            ADD_FAILURE() << "converted";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_EQ("DataConvAlgorithmNotSupported", TypedDataTestFakes::RecordOf(e).m_keyOrText);
        }
    }
}
