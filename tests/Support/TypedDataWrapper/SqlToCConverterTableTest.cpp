/*
 * Checks which pairs of SQL type and C type have a converter builder in the conversion table, and
 * that the builders found there really convert. A base fixture owns the factories and answers
 * whether a cell is filled. One derived fixture probes the metadata factories for ODBC codes that
 * reach the table's rows and columns, then drives the filled cells through real conversions.
 * Another converts chosen texts and keeps the output bytes and length for inspection. The table
 * tests work on internal type numbers, while the conversion tests start from ODBC codes.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "SqlToCFilledCells.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"

using namespace Vireo::Support;

namespace SqlToCConverterTableTests
{
    // Row first, then column: the SQL type converted from and the C type converted to, both as
    // ZUZType numbers.
    typedef std::pair<int, int> Cell;

    // Collects the expected cells into a set, so a pair listed twice counts once and shows up as a
    // wrong size in the caller's check.
    std::set<Cell> SupportedCells()
    {
        std::set<Cell> cells;
        SqlToCFilledCellsData::ForEachFilledCell([&cells](int s, int c) { cells.insert(Cell(s, c)); });
        return cells;
    }

    class SqlToCConverterTableTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // A derived fixture's constructor runs after this body, so the platform is already
        // initialized when the smoke fixture starts creating metadata.
        SqlToCConverterTableTest() : m_cFactory(&m_cUtilities) { Platform::InitializePlatform(); }

        // Members of derived fixtures, such as stored metadata, are destroyed before this body
        // runs and so never outlive the platform.
        ~SqlToCConverterTableTest() override { Platform::UninitializePlatform(); }

        // A null builder is how the table marks an unsupported pair. The casts let tests walk the
        // table with plain integers.
        bool IsFilled(int in_row, int in_column) const
        {
            return nullptr != m_converters.GetSqlToCBuilder(static_cast<ZUZType>(in_row),
                                                            static_cast<ZUZType>(in_column));
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

    TEST_F(SqlToCConverterTableTest, TheFilledCellsAreExactlyTheSupportedPairs)
    {
        const std::set<Cell> supported = SupportedCells();
        // Stops the test at once if the expected list itself is off, since the comparisons below
        // would then mean nothing.
        ASSERT_EQ(887u, supported.size());
        int filled = 0;
        for (int row = 0; row < ZUZ_TYPE_COUNT; ++row)
        {
            for (int column = 0; column < ZUZ_TYPE_COUNT; ++column)
            {
                SCOPED_TRACE("(" + std::to_string(row) + ", " + std::to_string(column) + ")");
                const Cell cell(row, column);
                if (IsFilled(row, column))
                {
                    ++filled;
                    EXPECT_EQ(1u, supported.count(cell)) << "a cell the table must not have";
                }
                else
                {
                    EXPECT_EQ(0u, supported.count(cell)) << "a supported pair without a builder";
                }
            }
        }
        // The loop visits only cells inside the table. An expected pair outside its bounds would
        // pass the checks above unnoticed, but would leave this count short of 887.
        EXPECT_EQ(887, filled);
    }

    TEST_F(SqlToCConverterTableTest, TheIrregularGapsAndTheirNeighbours)
    {
        // Single holes that a rule over whole ranges would wrongly fill. For example (55, 29) is
        // empty although rows 54 and 56 have a builder in the same column, and (78, 35) lies one
        // column past the filled (78, 34).
        const Cell nulls[] = {{55, 29}, {72, 7}, {40, 15}, {42, 15}, {43, 15}, {44, 15},
                              {62, 19}, {63, 18}, {78, 1}, {78, 35}, {39, 35}, {61, 80}};
        for (const Cell& cell : nulls)
        {
            SCOPED_TRACE("(" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")");
            EXPECT_FALSE(IsFilled(cell.first, cell.second));
        }
        // Filled cells close to the holes above, so that a gap made too wide fails here. Rows 39
        // and 41 enclose the hole at (40, 15).
        const Cell filled[] = {{54, 29}, {56, 29}, {69, 7}, {75, 7}, {39, 15}, {41, 15}, {78, 34},
                               {39, 0}, {44, 2}, {61, 17}};
        for (const Cell& cell : filled)
        {
            SCOPED_TRACE("(" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")");
            EXPECT_TRUE(IsFilled(cell.first, cell.second));
        }
        for (int index = 0; index < ZUZ_TYPE_COUNT; ++index)
        {
            for (int other = 0; other < ZUZ_TYPE_COUNT; ++other)
            {
                // Despite its name this also covers columns: from 35 on, a cell must be empty
                // whatever its row. So (39, 35) qualifies by its column and (38, 0) by its row,
                // while (78, 34) does not and is left to the lists above.
                const bool inEmptyRow = (index <= 38) || (ZUZ_SQL_NOTYPE == index) ||
                                        (ZUZ_SQL_CUSTOM == index) || (35 <= other);
                if (inEmptyRow)
                {
                    EXPECT_FALSE(IsFilled(index, other)) << index << ", " << other;
                }
            }
        }
    }

    // Answers every flag with true, unlike the factory's default.
    class AllFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return true; }
        bool ShouldNumericToStringTruncateZero() override { return true; }
        bool IsPaddingIntervalLeadingField() override { return true; }
        bool IsKeepTimestampZeroFraction() override { return true; }
        bool IsKeepTimeZeroFraction() override { return true; }
    };

    TEST_F(SqlToCConverterTableTest, TheFlagsSourceDoesNotShapeTheTable)
    {
        // Both arrays start as all null, so a cell that the initializer leaves untouched compares
        // equal in the two tables.
        SqlToCConverterBuilder withFlags[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT] = {};
        SqlToCConverterBuilder withoutFlags[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT] = {};
        AllFlags flags;
        InitializeSqlToCConverterTable(&flags, withFlags);
        InitializeSqlToCConverterTable(nullptr, withoutFlags);
        // Compares the tables as raw bytes, which demands the same builder in each cell and not
        // merely the same pattern of filled cells.
        EXPECT_EQ(0, std::memcmp(withFlags, withoutFlags, sizeof(withFlags)));
        for (int row = 0; row < ZUZ_TYPE_COUNT; ++row)
        {
            for (int column = 0; column < ZUZ_TYPE_COUNT; ++column)
            {
                // Ties the locally built table to the one the factory serves, so the result above
                // holds for the factory too.
                EXPECT_EQ(m_converters.GetSqlToCBuilder(static_cast<ZUZType>(row),
                                                        static_cast<ZUZType>(column)),
                          withoutFlags[row][column]);
            }
        }
    }

    // The ODBC codes that name each type, found by asking the metadata
    // factories about every code they may know.
    struct OdbcCode
    {
        vireo_int16 m_code;
        // Needed beside the code because one SQL code can stand for two types that differ only in
        // signedness.
        bool m_isUnsigned;
    };

    class SqlToCConverterTableSmokeTest : public SqlToCConverterTableTest
    {
    protected:
        SqlToCConverterTableSmokeTest()
        {
            // One range of codes is tried both as SQL and as C types. Codes rise, so the lowest
            // one that yields a type is kept.
            for (int code = TypeConversionInfo::C_TYPE_MIN; code <= TypeConversionInfo::C_TYPE_MAX; ++code)
            {
                // Signed is tried first. When a code gives the same type either way, the entry is
                // stored as signed, and the convertibility test, which skips unsigned entries,
                // still covers it.
                for (bool isUnsigned : {false, true})
                {
                    // A code the factory rejects with ErrorException simply names no type here, so
                    // the exception is swallowed and the scan goes on.
                    try
                    {
                        std::unique_ptr<SqlTypeMetadata> sql =
                            Create(static_cast<vireo_int16>(code), isUnsigned);
                        // The rows that may hold cells.
                        const int type = sql->GetZUZType();
                        if ((ZUZ_SQL_CHAR <= type) && (type <= ZUZ_SQL_GUID) &&
                            (0 == m_sqlCodes.count(type)))
                        {
                            m_sqlCodes[type] = OdbcCode{static_cast<vireo_int16>(code), isUnsigned};
                        }
                    }
                    catch (const ErrorException&)
                    {
                    }
                }
                try
                {
                    AutoPtr<SqlCTypeMetadata> c =
                        m_cFactory.CreateNewSqlCTypeMetadata(static_cast<vireo_int16>(code));
                    const int type = c->GetZUZType();
                    // Keeps only types that can be a column, from 0 to ZUZ_C_DEFAULT, and does not
                    // overwrite a code already found.
                    if ((0 <= type) && (type <= ZUZ_C_DEFAULT) && (0 == m_cCodes.count(type)))
                    {
                        m_cCodes[type] = static_cast<vireo_int16>(code);
                    }
                }
                catch (const ErrorException&)
                {
                }
            }
            // No ODBC code names these three: their C types read as the
            // signed types of their width.
            m_cCodes[ZUZ_C_TINYINT] = SQL_C_TINYINT;
            // Reading this code back through the factory gives another type than the key. Users of
            // the map must therefore skip the entry or set the type by hand, as the two tests
            // below do.
            m_cCodes[ZUZ_C_SHORT] = SQL_C_SHORT;
            m_cCodes[ZUZ_C_LONG] = SQL_C_LONG;
        }

        // Keyed by table row; the value holds what Create needs to build metadata of that type
        // again.
        std::map<int, OdbcCode> m_sqlCodes;
        // Keyed by table column.
        std::map<int, vireo_int16> m_cCodes;
    };

    // CanConvertSqlToC receives bare ODBC codes with no signedness, so only types that their code
    // names by itself can be compared with the table.
    TEST_F(SqlToCConverterTableSmokeTest, TheConvertibilityAnswerIsTheTable)
    {
        TypeConversionInfo info(&m_cUtilities, &m_utilities, &m_converters);
        for (const auto& sql : m_sqlCodes)
        {
            for (const auto& c : m_cCodes)
            {
                SCOPED_TRACE(std::to_string(sql.second.m_code) + " into " + std::to_string(c.second));
                if (sql.second.m_isUnsigned || (ZUZ_C_TINYINT == c.first) ||
                    (ZUZ_C_SHORT == c.first) || (ZUZ_C_LONG == c.first))
                {
                    continue; // the ODBC code names another type
                }
                // The default C type is expected to be convertible from each SQL type, without
                // consulting its cell.
                const bool expected = (ZUZ_C_DEFAULT == c.first) || IsFilled(sql.first, c.first);
                try
                {
                    EXPECT_EQ(expected, info.CanConvertSqlToC(sql.second.m_code, c.second));
                }
                catch (const ErrorException& e)
                {
                    // Reports the exception as a non-fatal failure, so the remaining pairs are
                    // still checked.
                    ADD_FAILURE() << e.GetMessageKeyOrText().GetAsUTF8();
                }
            }
        }
    }

    // A smoke test: it asks that a converter is built, runs without throwing and stays inside its
    // buffer. The converted value and any returned result are not examined.
    TEST_F(SqlToCConverterTableSmokeTest, EveryFilledCellConvertsAValue)
    {
        // Only the first 64 bytes are offered to the converter; the other 192 serve as a guard
        // zone.
        unsigned char buffer[256];
        int converted = 0;
        for (const auto& sql : m_sqlCodes)
        {
            for (const auto& c : m_cCodes)
            {
                if (!IsFilled(sql.first, c.first))
                {
                    continue;
                }
                SCOPED_TRACE(std::to_string(sql.first) + " into " + std::to_string(c.first));
                std::unique_ptr<SqlTypeMetadata> metadata = Create(sql.second.m_code, sql.second.m_isUnsigned);
                AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
                // Character and binary values get a length and content here; the other types are
                // converted as the data factory created them.
                if (metadata->IsCharacterType() || metadata->IsBinaryType())
                {
                    // "1" in the value's own code units.
                    const vireo_uint32 width = metadata->IsWideCharacterType() ? 2 : 1;
                    value->SetLength(width);
                    std::memset(value->GetBuffer(), 0, width);
                    // Only the first byte is set. For wide text the bytes become 0x31 0x00, which
                    // is "1" in little-endian UTF-16; the zero comes from the memset above.
                    static_cast<unsigned char*>(value->GetBuffer())[0] =
                        metadata->IsBinaryType() ? 0x01 : '1';
                }
                std::memset(buffer, 0xAA, sizeof(buffer));
                SqlCData target(m_cFactory, c.second);
                // Forces the column under test. Without it the three hand-set C codes would select
                // the cell of the signed type instead. It must happen before the converter is
                // created, as that is when the cell is chosen.
                target.GetMetadata()->SetZUZType(static_cast<ZUZType>(c.first));
                target.SetBuffer(buffer);
                target.GetMetadata()->SetOctetLength(64);
                AutoPtr<ISqlToCConverter> converter =
                    m_converters.CreateNewSqlToCConverter(*value, target, &m_listener);
                ASSERT_FALSE(converter.IsNull());
                // Takes ownership of the returned result, which may be null, and frees it at the
                // end of the iteration.
                std::unique_ptr<ConversionResult> result(converter->Convert(*value, target));
                for (size_t i = 64; i < sizeof(buffer); ++i)
                {
                    ASSERT_EQ(0xAA, buffer[i]) << "wrote past the buffer";
                }
                ++converted;
            }
        }
        // Every type of a row or a column that holds cells was reached.
        EXPECT_EQ(static_cast<size_t>(ZUZ_SQL_GUID - ZUZ_SQL_CHAR + 1), m_sqlCodes.size());
        // The loops skip types missing from the maps without a word, so complete maps are what
        // makes the test cover all filled cells. This count includes the three entries set by
        // hand.
        EXPECT_EQ(static_cast<size_t>(ZUZ_C_DEFAULT + 1), m_cCodes.size());
        // Fails if the loops ran without finding a single filled cell.
        EXPECT_LT(0, converted);
    }

    // What the cursor does with a fetched value: a converter from the
    // factory, run once.
    class SqlToCConverterTableFactoryTest : public SqlToCConverterTableTest
    {
    protected:
        AutoPtr<SqlData> Text(const std::string& in_text)
        {
            // The fixture keeps the metadata, so it outlives the value handed back to the test.
            m_metadata.push_back(Create(SQL_VARCHAR));
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            // The length counts bytes without a terminator: "1-6" gives 3.
            value->SetLength(static_cast<vireo_uint32>(in_text.size()));
            std::memcpy(value->GetBuffer(), in_text.data(), in_text.size());
            return value;
        }

        // The key of the returned result, "" for none.
        std::string Convert(SqlData& io_value, vireo_int16 in_cType)
        {
            // Refilled on each call, so bytes left by an earlier conversion cannot satisfy a later
            // check.
            std::memset(m_buffer, 0xAA, sizeof(m_buffer));
            SqlCData target(m_cFactory, in_cType);
            target.SetBuffer(m_buffer);
            target.GetMetadata()->SetOctetLength(sizeof(m_buffer));
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(io_value, target, &m_listener);
            std::unique_ptr<ConversionResult> result(converter->Convert(io_value, target));
            // The target is local to this call, so its length is saved for the test to read
            // afterwards.
            m_length = target.GetLength();
            return (nullptr == result) ? "" : result->GetMessageKey().GetAsUTF8();
        }

        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        unsigned char m_buffer[64];
        vireo_signed_native m_length = 0;
    };

    TEST_F(SqlToCConverterTableFactoryTest, VarcharCellsConvertAsTheCursorAsks)
    {
        AutoPtr<SqlData> number = Text("  42  ");
        EXPECT_EQ("", Convert(*number, SQL_C_SLONG));
        EXPECT_EQ(4, m_length);
        vireo_int32 value = 0;
        // Copied out because a byte array has no alignment guarantee for wider types.
        std::memcpy(&value, m_buffer, sizeof(value));
        EXPECT_EQ(42, value);
        // The byte after the integer keeps its fill, so no more than the reported four bytes were
        // written there.
        EXPECT_EQ(0xAA, m_buffer[4]);

        AutoPtr<SqlData> stamp = Text("2020-01-02 10:11:12");
        // The time part 10:11:12 does not fit a date. It is dropped and reported through the
        // result, yet the date is still delivered.
        EXPECT_EQ("FractionalTrunc", Convert(*stamp, SQL_C_TYPE_DATE));
        // Three 2-byte fields: year, month and day.
        EXPECT_EQ(6, m_length);
        SQL_DATE_STRUCT date;
        std::memcpy(&date, m_buffer, sizeof(date));
        EXPECT_EQ(2020, date.year);
        EXPECT_EQ(1, date.month);
        EXPECT_EQ(2, date.day);

        AutoPtr<SqlData> interval = Text("1-6");
        EXPECT_EQ("", Convert(*interval, SQL_C_INTERVAL_YEAR_TO_MONTH));
        // The size of the whole interval structure, not just the two fields used: 4 bytes of type,
        // 2 of sign, 2 of padding and a 20-byte union sized by its day-to-second member.
        EXPECT_EQ(28, m_length);
        SQL_INTERVAL_STRUCT structure;
        std::memcpy(&structure, m_buffer, sizeof(structure));
        EXPECT_EQ(SQL_IS_YEAR_TO_MONTH, structure.interval_type);
        // Zero marks a non-negative interval.
        EXPECT_EQ(0, structure.interval_sign);
        EXPECT_EQ(1u, structure.intval.year_month.year);
        EXPECT_EQ(6u, structure.intval.year_month.month);
    }

    TEST_F(SqlToCConverterTableFactoryTest, AMissingCellIsRefusedWithBothTypeNames)
    {
        m_metadata.push_back(Create(SQL_TYPE_DATE));
        AutoPtr<SqlData> date = m_dataFactory.CreateNewSqlData(*m_metadata.back());
        SqlCData time(m_cFactory, SQL_C_TYPE_TIME);
        // Stays in place if nothing is thrown, so the final comparison fails in that case too.
        std::string refusal = "none";
        try
        {
            // The refusal is expected while the converter is being created, so the target needs no
            // buffer.
            m_converters.CreateNewSqlToCConverter(*date, time, &m_listener);
        }
        catch (const ErrorException& e)
        {
            refusal = e.GetMessageKeyOrText().GetAsUTF8();
            for (const vireo_wstring& parameter : e.GetMessageParams())
            {
                // Joins the message key and its parameters with bars, so one comparison checks the
                // key, both type names and their order.
                refusal += "|" + parameter.GetAsUTF8();
            }
        }
        EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_TYPE_DATE|SQL_C_TYPE_TIME", refusal);
    }
}
