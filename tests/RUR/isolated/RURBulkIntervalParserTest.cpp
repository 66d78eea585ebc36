// The interval-literal parser of a character-to-interval bulk converter is
// made by the first value in literal form and reused; a failed creation
// leaves it unmade for the next literal. The program counts (and on demand
// fails) the allocations of a parser through its own operator new.

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"
#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/IntervalParser.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"

namespace
{
    std::atomic<bool> g_watching(false);
    std::atomic<int> g_parsersMade(0);
    std::atomic<int> g_parsersToFail(0);
}

void* operator new(std::size_t in_size)
{
    if (g_watching && (sizeof(Vireo::Support::IntervalParser) == in_size))
    {
        if (0 < g_parsersToFail)
        {
            --g_parsersToFail;
            throw std::bad_alloc();
        }
        ++g_parsersMade;
    }
    void* memory = std::malloc((0 == in_size) ? 1 : in_size);
    if (nullptr == memory)
    {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete(void* in_memory) noexcept
{
    std::free(in_memory);
}

void operator delete(void* in_memory, std::size_t) noexcept
{
    std::free(in_memory);
}

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURBulkIntervalParserTests
{
    // A value's text as a SQL column of the case's type holds it.
    struct Case
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        bool m_isWide;
    };

    class RURBulkIntervalParserTest : public RURTestHelpers::ConnectionTest,
                                      public testing::WithParamInterface<Case>
    {
    protected:
        void SetUp() override
        {
            RURTestHelpers::ConnectionTest::SetUp();
            g_parsersMade = 0;
            g_parsersToFail = 0;
            m_sqlMetadata.reset(m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                GetParam().m_sqlType, false, ZUZ_BUFFER_OWNED));
            m_sqlMetadata->SetEncoding(GetParam().m_isWide ? ENC_UTF16_LE : ENC_UTF8);
            m_cMetadata =
                m_connection->GetSqlCTypeMetadataFactory()->CreateNewSqlCTypeMetadata(SQL_C_INTERVAL_DAY);
        }

        AutoPtr<ISqlToCBulkConverter> Build()
        {
            Vireo::RUR::SqlToCBulkBuilderFunc builder =
                Vireo::RUR::Impl::GetCharToFloatBulkBuilder(m_sqlMetadata->GetZUZType(), ZUZ_C_INTERVAL_DAY);
            EXPECT_NE(nullptr, builder);
            return builder(*m_connection, *m_sqlMetadata, *m_cMetadata);
        }

        std::string Encode(const std::string& in_text) const
        {
            if (!GetParam().m_isWide)
            {
                return in_text;
            }
            std::string wide;
            for (char c : in_text)
            {
                wide.push_back(c);
                wide.push_back('\0');
            }
            return wide;
        }

        // Converts the same text on every row and answers the first row's
        // day count.
        SQLUINTEGER Convert(ISqlToCBulkConverter& io_converter, const std::string& in_text,
                            vireo_uint32 in_rows)
        {
            const std::string value = Encode(in_text);
            const BulkConversionTestHelpers::RepeatedValueSegment segment(
                value.data(), static_cast<vireo_int32>(value.size()), in_rows);
            std::vector<SQL_INTERVAL_STRUCT> targets(in_rows);
            std::vector<SQLLEN> slots(in_rows, -99);
            g_watching = true;
            try
            {
                io_converter.Convert(segment, targets.data(), sizeof(SQL_INTERVAL_STRUCT),
                                     sizeof(SQL_INTERVAL_STRUCT), slots.data(), sizeof(SQLLEN),
                                     m_listener);
            }
            catch (...)
            {
                g_watching = false;
                throw;
            }
            g_watching = false;
            EXPECT_EQ(std::vector<SQLLEN>(in_rows, sizeof(SQL_INTERVAL_STRUCT)), slots);
            EXPECT_TRUE(m_listener.m_posts.empty());
            return targets[0].intval.day_second.day;
        }

        std::unique_ptr<SqlTypeMetadata> m_sqlMetadata;
        AutoPtr<SqlCTypeMetadata> m_cMetadata;
        TypedDataTestFakes::RecordingBulkListener m_listener;
    };
}

using namespace RURBulkIntervalParserTests;

INSTANTIATE_TEST_SUITE_P(Sources, RURBulkIntervalParserTest,
                         testing::Values(Case{"Char", SQL_VARCHAR, false},
                                         Case{"WChar", SQL_WVARCHAR, true}),
                         [](const testing::TestParamInfo<Case>& in_info) {
                             return in_info.param.m_name;
                         });

TEST_P(RURBulkIntervalParserTest, OnlyTheFirstLiteralMakesTheParser)
{
    AutoPtr<ISqlToCBulkConverter> converter = Build();

    EXPECT_EQ(5u, Convert(*converter, "5", 1000));
    EXPECT_EQ(0, g_parsersMade);

    EXPECT_EQ(7u, Convert(*converter, "INTERVAL '7' DAY", 1));
    EXPECT_EQ(8u, Convert(*converter, "INTERVAL '8' DAY", 1));
    EXPECT_EQ(1, g_parsersMade);

    // Another converter has a parser of its own.
    AutoPtr<ISqlToCBulkConverter> other = Build();
    EXPECT_EQ(9u, Convert(*other, "INTERVAL '9' DAY", 2));
    EXPECT_EQ(2, g_parsersMade);
}

TEST_P(RURBulkIntervalParserTest, AFailedParserIsMadeAgainByTheNextLiteral)
{
    AutoPtr<ISqlToCBulkConverter> converter = Build();
    g_parsersToFail = 1;

    EXPECT_THROW(Convert(*converter, "INTERVAL '7' DAY", 1), std::bad_alloc);
    EXPECT_EQ(0, g_parsersMade);

    EXPECT_EQ(8u, Convert(*converter, "INTERVAL '8' DAY", 1));
    EXPECT_EQ(1, g_parsersMade);
}
