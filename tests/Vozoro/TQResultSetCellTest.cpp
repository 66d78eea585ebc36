// The result-set base over rows built in the test: column descriptions,
// cells of page and stream rows, and cell conversion.

#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTimestamp.h"
#include "Vozoro/TQBaseResultSet.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
namespace Model = Aws::Vozoro::Model;

namespace
{
    // A datum without a value.
    const char* const NO_VALUE = nullptr;

    // A null pointer gives a datum on which no value is ever set, while "" gives one whose value
    // is set and empty. The tests rely on that difference: { "a", NO_VALUE, "" } has to load as a,
    // NULL and an empty text.
    Model::Row PageRow(const std::vector<const char*>& in_values)
    {
        Model::Row row;
        // The list is assigned before the loop, so a row built from no values still has a data
        // list that was set, only empty.
        row.SetData({});
        for (const char* value : in_values)
        {
            Model::Datum datum;
            if (value)
            {
                datum.SetVarCharValue(value);
            }
            row.AddData(datum);
        }
        return row;
    }

    // A streamed row's datums as the result set takes them: text and length.
    std::vector<TQBaseResultSet::Cell> StreamRow(const std::vector<const char*>& in_values)
    {
        // The cells borrow the caller's characters and copy nothing, so the strings must outlive
        // the row; the tests pass literals. A null pointer becomes a null cell of length 0, and ""
        // becomes a non-null cell of length 0, which is how NULL and empty text stay apart.
        std::vector<TQBaseResultSet::Cell> row;
        for (const char* value : in_values)
        {
            row.emplace_back(value, value ? static_cast<vireo_uint32>(std::strlen(value)) : 0u);
        }
        return row;
    }

    // Builds a column description as the service would send it. The type text, precision and scale
    // are passed on unchecked, so a test can make them disagree, as with "numeric(10,2)" and
    // precision 0, to see which of them the result set follows.
    Model::ColumnInfo Column(const std::string& in_type, int in_precision = 0, int in_scale = 0,
                             const std::string& in_name = "c")
    {
        Model::ColumnInfo info;
        info.SetName(in_name);
        // The label differs from the name so that a mix-up of the two getters shows in
        // ColumnNamesAndRowCount.
        info.SetLabel(in_name + "_label");
        info.SetTableName("t");
        info.SetSchemaName("s");
        info.SetCatalogName("hive");
        info.SetType(in_type);
        info.SetPrecision(in_precision);
        info.SetScale(in_scale);
        // Set to NOT_NULL on purpose: ColumnDescriptions expects the column to report itself
        // nullable all the same.
        info.SetNullable(Model::ColumnNullable::NOT_NULL);
        return info;
    }

    // The base with its row loaders opened up; it moves nowhere.
    class CellResultSet : public TQBaseResultSet
    {
    public:
        CellResultSet(TQClient& in_client, const VozoroSettings& in_settings,
                      const std::vector<Model::ColumnInfo>& in_columns) :
            TQBaseResultSet(nullptr, in_client, in_settings, nullptr, false, false)
        {
            // The columns come first because the number of cells to reset is read from them.
            // Settings that shape a column must therefore be in place before the object is
            // constructed.
            InitializeColumns(in_columns);
            ResetCells(m_columns.GetColumnCount());
        }

        using TQBaseResultSet::ParseCurrRow;
        using TQBaseResultSet::LoadStreamCells;

        // Affects only rows loaded afterwards; cells already loaded stay as they are.
        void SetTabDelimited(bool in_on) { m_parseAsTabDelimited = in_on; }

        // The cell as text; "<NULL>" for NULL.
        std::string CellText(size_t in_column) const
        {
            // A column beyond the loaded cells gets a text of its own, so a row with too few cells
            // cannot pass for one that ends in NULLs.
            if (in_column >= m_row.m_count)
            {
                return "<no such cell>";
            }
            const Cell& cell = m_row.m_cells[in_column];
            // The pointer alone decides on NULL, and the length bounds the copy. A cell split out
            // of a tab-delimited datum is followed by the next field and not by a terminator.
            return cell.first ? std::string(cell.first, cell.second) : "<NULL>";
        }

    protected:
        void DoCloseCursor() override {}
        // There is no cursor to advance: a test puts each row in place itself through ParseCurrRow
        // or LoadStreamCells.
        bool MoveToNextRow() override { return false; }
        void CheckResultSetBlock() override {}
    };

    class TQResultSetCellTest : public testing::Test, public VozoroTestHelpers::ConnectionHarness
    {
    protected:
        // The metadata factory is given the address of m_utilities, so m_utilities has to be
        // declared before it: members are constructed in order of declaration and destroyed in
        // reverse.
        TQResultSetCellTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        void SetUp() override
        {
            // Make takes the client from the connection, so this has to succeed before a test
            // builds a result set.
            Connect(VozoroTestHelpers::BaseSettings());
            // The shared factory pointer is swapped for the fixture's own factory during the test,
            // and the earlier value is kept for TearDown.
            m_savedMetadataFactory = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = &m_metadataFactory;
        }

        void TearDown() override
        {
            // The fixture's factory is destroyed with the fixture, right after this. Without the
            // restore the shared pointer would dangle into the next test.
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = m_savedMetadataFactory;
        }

        // Describes the columns with the settings as they stand at the call, so a test changes
        // Settings() first. The result set is built on the connection's client by reference and
        // must not outlive the connection.
        std::unique_ptr<CellResultSet> Make(const std::vector<Model::ColumnInfo>& in_columns)
        {
            return std::unique_ptr<CellResultSet>(
                new CellResultSet(*m_connection->GetClient(), Settings(), in_columns));
        }

        // The data object is created from the column's own metadata, so its buffer has the type
        // that the conversion writes and that ValueText later reads. A test that reads in pieces
        // keeps one such object across calls.
        AutoPtr<SqlData> DataFor(CellResultSet& in_result, vireo_uint16 in_column)
        {
            return m_dataFactory.CreateNewSqlData(*in_result.GetSelectColumns()->GetColumn(in_column)->GetMetadata());
        }

        // The converted value as text, or "throw <key>".
        std::string Retrieve(CellResultSet& in_result, vireo_uint16 in_column)
        {
            // A new data object for each call, so nothing from an earlier conversion can stand in
            // for a value that was not written.
            AutoPtr<SqlData> data = DataFor(in_result, in_column);
            try
            {
                // Offset 0 with size -1 asks for the whole cell; BinaryCellsInPieces gets all four
                // bytes that way.
                in_result.RetrieveData(in_column, data.Get(), 0, -1);
            }
            catch (const ErrorException& e)
            {
                // Returning the key as text lets a table hold failures and values in one column.
                // Only ErrorException is turned into text; another exception type leaves the
                // function and fails the test.
                return "throw " + e.GetMessageKeyOrText().GetAsUTF8();
            }
            return ValueText(*data);
        }

        // Reads the buffer as the C++ type that belongs to the metadata's type. A new fixed-size
        // type needs its own case here, or the default would take its raw bytes for characters.
        static std::string ValueText(SqlData& in_data)
        {
            // Checked before the buffer is touched, since a NULL has no value to read there.
            if (in_data.IsNull())
            {
                return "<NULL>";
            }
            void* buffer = in_data.GetBuffer();
            switch (in_data.GetMetadata()->GetZUZType())
            {
                case ZUZ_SQL_BIT: return std::to_string(*static_cast<vireo_uint8*>(buffer));
                // to_string promotes the one-byte integer to int, so -128 comes out as "-128" and
                // not as a character.
                case ZUZ_SQL_STINYINT: return std::to_string(*static_cast<vireo_int8*>(buffer));
                case ZUZ_SQL_SSMALLINT: return std::to_string(*static_cast<vireo_int16*>(buffer));
                case ZUZ_SQL_SINTEGER: return std::to_string(*static_cast<vireo_int32*>(buffer));
                case ZUZ_SQL_SBIGINT: return std::to_string(*static_cast<vireo_int64*>(buffer));
                // to_string writes six decimals for floating point, hence expected texts such as
                // "1.500000" for a cell of "1.5".
                case ZUZ_SQL_REAL: return std::to_string(*static_cast<float*>(buffer));
                case ZUZ_SQL_DOUBLE: return std::to_string(*static_cast<double*>(buffer));
                case ZUZ_SQL_DECIMAL: return static_cast<ZUZExactNumericType*>(buffer)->ToString(false);
                case ZUZ_SQL_TYPE_DATE:
                {
                    // The parts are printed without padding, so the cell "2024-02-29" is expected
                    // back as "2024-2-29".
                    const ZUZDate& date = *static_cast<ZUZDate*>(buffer);
                    return std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" +
                           std::to_string(date.Day);
                }
                case ZUZ_SQL_TYPE_TIMESTAMP:
                    return static_cast<ZUZTimestamp*>(buffer)->ToString(3, true);
                default:
                    // Text and binary both end up here. The length comes from the data object
                    // because the bytes may contain zeros and need not be terminated.
                    return std::string(static_cast<const char*>(buffer), in_data.GetLength());
            }
        }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        SqlTypeMetadataFactory* m_savedMetadataFactory = nullptr;
    };

    // Checks how the service's type name, precision and scale become a column's metadata, with the
    // two settings that change the SQL type.
    TEST_F(TQResultSetCellTest, ColumnDescriptions)
    {
        // The first three fields go in, the two flags are settings, and the rest is expected. Some
        // rows show where a size comes from: "varchar" with 100 stays a varchar of 100, with 0 or
        // 2147483647 it becomes a "string" of 255, and with 70000 a "string" of 70000. "character
        // varying(20)" with precision 0 takes the 20 from its own text, and "array" ignores the 7
        // it is given.
        const struct
        {
            const char* m_type;
            int m_precision;
            int m_scale;
            bool m_unicode;
            bool m_odbc2;
            vireo_int16 m_sqlType;
            const char* m_typeName;
            vireo_uint64 m_columnSize;
        } rows[] = {
            { "boolean", 0, 0, false, false, -7, "boolean", 1 },
            { "tinyint", 3, 0, false, false, -6, "tinyint", 3 },
            { "smallint", 5, 0, false, false, 5, "smallint", 5 },
            { "int", 10, 0, false, false, 4, "integer", 10 },
            { "integer", 10, 0, false, false, 4, "integer", 10 },
            { "bigint", 19, 0, false, false, -5, "bigint", 19 },
            { "real", 0, 0, false, false, 7, "real", 7 },
            { "float", 0, 0, false, false, 7, "float", 7 },
            { "double", 0, 0, false, false, 8, "double", 15 },
            { "decimal(12,4)", 12, 4, false, false, 3, "decimal", 12 },
            { "date", 0, 0, false, false, 91, "date", 10 },
            { "date", 0, 0, false, true, 9, "date", 10 },
            { "timestamp", 0, 0, false, false, 93, "timestamp", 23 },
            { "timestamp", 0, 0, false, true, 11, "timestamp", 23 },
            { "varbinary", 0, 0, false, false, -3, "varbinary", 32767 },
            { "binary", 0, 0, false, false, -3, "varbinary", 32767 },
            { "char", 10, 0, false, false, 1, "char", 10 },
            { "char", 10, 0, true, false, -8, "char", 10 },
            { "varchar", 100, 0, false, false, 12, "varchar", 100 },
            { "varchar", 100, 0, true, false, -9, "varchar", 100 },
            { "varchar", 2147483647, 0, false, false, 12, "string", 255 },
            { "varchar", 0, 0, false, false, 12, "string", 255 },
            { "varchar(30)", 30, 0, false, false, 12, "varchar", 30 },
            { "char(5)", 5, 0, false, false, 1, "char", 5 },
            { "varchar", 70000, 0, false, false, 12, "string", 70000 },
            { "string", 2147483647, 0, false, false, 12, "string", 255 },
            { "array", 7, 0, false, false, 12, "array", 65535 },
            { "map", 7, 0, false, false, 12, "map", 65535 },
            { "struct", 7, 0, false, false, 12, "struct", 65535 },
            { "array(integer)", 0, 0, false, false, 12, "array", 65535 },
            { "array<int>", 0, 0, false, false, 12, "array", 65535 },
            { "row", 7, 0, false, false, 12, "struct", 65535 },
            { "timestamp with time zone", 7, 0, false, false, 12, "timestamp with time zone", 27 },
            { "ipaddress", 7, 0, false, false, 12, "ipaddress", 255 },
            // The standard spellings the service keeps as they were written.
            { "double precision", 0, 0, false, false, 8, "double", 15 },
            { "numeric(10,2)", 10, 2, false, false, 3, "decimal", 10 },
            { "text", 0, 0, true, false, -9, "string", 255 },
            { "character varying(20)", 0, 0, false, false, 12, "varchar", 20 },
            { "character(3)", 0, 0, false, false, 1, "char", 3 },
            { "bit", 0, 0, false, false, -7, "boolean", 1 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_type) + (row.m_unicode ? " unicode" : "") + (row.m_odbc2 ? " odbc2" : ""));
            // Both settings are written for each row, before Make, because the columns are
            // described during construction. Setting them only where true would carry a flag over
            // into the rows that follow.
            Settings().m_useSqlUnicodeTypes = row.m_unicode;
            Settings().m_odbc2Behaviour = row.m_odbc2;
            std::unique_ptr<CellResultSet> result = Make({ Column(row.m_type, row.m_precision, row.m_scale) });
            // Fatal on failure, since the lines below dereference column 0.
            ASSERT_EQ(1, result->GetSelectColumns()->GetColumnCount());
            const Vireo::RUR::IColumn& column = *result->GetSelectColumns()->GetColumn(0);
            const SqlTypeMetadata& type = *column.GetMetadata();
            EXPECT_EQ(row.m_sqlType, type.GetSqlType());
            EXPECT_EQ(row.m_typeName, type.GetTypeName().GetAsUTF8());
            EXPECT_EQ(row.m_typeName, type.GetLocalTypeName().GetAsUTF8());
            EXPECT_EQ(row.m_columnSize, type.GetColumnSize());
            if (type.IsCharacterType() || type.IsWideCharacterType())
            {
                EXPECT_EQ(ZUZ_BUFFER_ATTACHED, type.GetBufferOwnership()) << "character cells are not copied";
                // This holds for the wide SQL types too: the unicode setting changes the reported
                // type (-8, -9), while the cell text stays UTF-8.
                EXPECT_EQ(ENC_UTF8, type.GetEncoding());
            }
            // 3 is the SQL type of the decimal rows. Precision and scale are compared only there,
            // because other rows pass a precision that the metadata need not keep.
            if (3 == row.m_sqlType)
            {
                EXPECT_EQ(row.m_precision, type.GetPrecision());
                EXPECT_EQ(row.m_scale, type.GetScale());
            }
            if ((93 == row.m_sqlType) || (11 == row.m_sqlType))
            {
                // The timestamp rows pass precision 0, so this 3 does not come from the service.
                EXPECT_EQ(3, type.GetPrecision());
            }
            EXPECT_EQ(Vireo::RUR::RUR_NULLABLE, column.IsNullable()) << "whatever the service says";
            EXPECT_EQ(Vireo::RUR::RUR_PRED_BASIC, column.GetSearchable());
            EXPECT_EQ(Vireo::RUR::RUR_READWRITE_UNKNOWN, column.GetUpdatable());
        }
    }

    // The sizes that follow from what the service says of a column: a
    // decimal's precision bounds its text unless the service gives none, and
    // a time's precision counts its fraction digits.
    TEST_F(TQResultSetCellTest, DecimalAndTimeSizesFollowThePrecision)
    {
        // A decimal with a known precision has room for a sign and a point: decimal(10,2) gives 10
        // + 2 = 12, and numeric at 38 gives 40. Plain "decimal" without a precision reports 38 as
        // well, but a display size of 136. A time is 8 characters, plus a point and the fraction
        // digits if there are any: 8 + 1 + 3 = 12 for precision 3, 15 for 6, and just 8 for 0.
        const struct
        {
            const char* m_type;
            int m_precision;
            int m_scale;
            vireo_uint64 m_columnSize;
            vireo_uint64 m_displaySize;
            vireo_uint64 m_octetLength;
        } rows[] = {
            { "decimal(10,2)", 10, 2, 10, 12, 12 },
            { "decimal(1,0)", 1, 0, 1, 3, 3 },
            { "decimal", 0, 0, 38, 136, 136 },
            // The type's own when the service gives none.
            { "numeric(10,2)", 0, 0, 10, 12, 12 },
            { "decimal(10, 2)", 0, 0, 10, 12, 12 },
            { "numeric", 0, 0, 38, 40, 40 },
            { "time", 3, 0, 12, 12, 12 },
            { "time(6)", 6, 0, 15, 15, 15 },
            { "time", 0, 0, 8, 8, 8 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_type);
            std::unique_ptr<CellResultSet> result = Make({ Column(row.m_type, row.m_precision, row.m_scale) });
            // The reference belongs to the result set's column, so result has to stay alive while
            // it is used.
            const SqlTypeMetadata& type = *result->GetSelectColumns()->GetColumn(0)->GetMetadata();
            EXPECT_EQ(row.m_columnSize, type.GetColumnSize());
            EXPECT_EQ(row.m_displaySize, type.GetDisplaySize());
            EXPECT_EQ(row.m_octetLength, type.GetOctetLength());
        }
    }

    TEST_F(TQResultSetCellTest, ColumnNamesAndRowCount)
    {
        // The name holds a two-byte UTF-8 character, so the getters are also checked for
        // converting to wide text and back without loss.
        std::unique_ptr<CellResultSet> result = Make({ Column("varchar", 5, 0, "n\xC3\xA9"), Column("integer") });
        const Vireo::RUR::IColumn& column = *result->GetSelectColumns()->GetColumn(0);
        vireo_wstring text;
        column.GetName(text);
        EXPECT_EQ("n\xC3\xA9", text.GetAsUTF8());
        column.GetLabel(text);
        EXPECT_EQ("n\xC3\xA9_label", text.GetAsUTF8());
        column.GetTableName(text);
        EXPECT_EQ("t", text.GetAsUTF8());
        column.GetSchemaName(text);
        EXPECT_EQ("s", text.GetAsUTF8());
        column.GetCatalogName(text);
        EXPECT_EQ("hive", text.GetAsUTF8());
        // Starts at 0 so that the check below proves the call wrote the count even though it
        // returned false.
        vireo_uint64 count = 0;
        EXPECT_FALSE(result->GetRowCount(count));
        EXPECT_EQ(4294967295u, count);
        EXPECT_FALSE(result->HasRowCount());
    }

    // Sends each text through the real path: load it as a page row, then retrieve it into data of
    // the column's type. Numbers must use up the whole cell, so "12 " fails like "x1", and a
    // well-formed number that is too large, 300 for a tinyint, fails with a different key.
    TEST_F(TQResultSetCellTest, CellConversions)
    {
        const struct
        {
            const char* m_type;
            const char* m_text;
            const char* m_expected;
        } rows[] = {
            { "boolean", "true", "1" },
            { "boolean", "false", "0" },
            // Any other text is no boolean, never false.
            { "boolean", "TRUE", "throw TQInvalidBooleanText" },
            { "boolean", "true ", "throw TQInvalidBooleanText" },
            { "boolean", "maybe", "throw TQInvalidBooleanText" },
            { "boolean", "", "throw TQInvalidBooleanText" },
            // A client's bit column holds 1 and 0.
            { "bit", "1", "1" },
            { "bit", "0", "0" },
            { "bit", "2", "throw TQInvalidBooleanText" },
            { "double precision", "-2.25", "-2.250000" },
            { "numeric(10,2)", "12.34", "12.34" },
            { "tinyint", "-128", "-128" },
            { "tinyint", "300", "throw StrToNumConvFailedOverflow" },
            { "smallint", "-32768", "-32768" },
            { "integer", "2147483647", "2147483647" },
            { "integer", "x1", "throw StrToNumConvFailed" },
            { "integer", "", "throw StrToNumConvFailed" },
            { "integer", "12 ", "throw StrToNumConvFailed" },
            { "bigint", "-9223372036854775808", "-9223372036854775808" },
            { "real", "1.5", "1.500000" },
            { "double", "-2.25", "-2.250000" },
            { "double", "abc", "throw StrToNumConvFailed" },
            { "decimal(10,3)", "-12.345", "-12.345" },
            { "date", "2024-02-29", "2024-2-29" },
            { "timestamp", "2024-02-29 13:14:15.678", "2024-02-29 13:14:15.678" },
            { "varchar", "h\xC3\xA9llo", "h\xC3\xA9llo" },
            { "varchar", "", "" },
            { "char", "ab", "ab" },
            { "array(integer)", "[1, 2]", "[1, 2]" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_type) + " '" + row.m_text + "'");
            std::unique_ptr<CellResultSet> result = Make({ Column(row.m_type, 10, 3) });
            // The cells point into this row's datums, so the row has to live until the last
            // Retrieve on it.
            const Model::Row page = PageRow({ row.m_text });
            ASSERT_TRUE(result->ParseCurrRow(&page));
            EXPECT_EQ(row.m_expected, Retrieve(*result, 0));
            // Nothing is cached: the same cell converts the same way again.
            EXPECT_EQ(row.m_expected, Retrieve(*result, 0));
        }
    }

    // Offsets and sizes count decoded bytes, not hex characters. The spaces are skipped, so "de ad
    // be ef" is four bytes, DE AD BE EF.
    TEST_F(TQResultSetCellTest, BinaryCellsInPieces)
    {
        std::unique_ptr<CellResultSet> result = Make({ Column("varbinary") });
        const Model::Row page = PageRow({ "de ad be ef" });
        ASSERT_TRUE(result->ParseCurrRow(&page));
        AutoPtr<SqlData> data = DataFor(*result, 0);
        EXPECT_TRUE(result->RetrieveData(0, data.Get(), 0, 3)) << "more remains";
        EXPECT_EQ(std::string("\xDE\xAD\xBE", 3), ValueText(*data));
        // Three bytes are asked for from offset 3, but only EF is left. The false says that this
        // piece reached the end.
        EXPECT_FALSE(result->RetrieveData(0, data.Get(), 3, 3));
        EXPECT_EQ(std::string("\xEF", 1), ValueText(*data));
        EXPECT_FALSE(result->RetrieveData(0, data.Get(), 0, -1));
        EXPECT_EQ(std::string("\xDE\xAD\xBE\xEF", 4), ValueText(*data));
        // A piece tells the length from its offset to the end.
        EXPECT_EQ(4, result->RetrieveData(0, *data, 0U, 3));
        // The overload that takes the data by reference returns a length where the pointer one
        // returns a bool. From offset 2 of four bytes it returns 2, although the size of 1 lets
        // only BE into the buffer.
        EXPECT_EQ(2, result->RetrieveData(0, *data, 2U, 1));
        EXPECT_EQ(std::string("\xBE", 1), ValueText(*data));
        EXPECT_EQ(1, result->RetrieveData(0, *data, 3U, 3));

        // Hex digits may be of either case, and an empty cell is an empty value rather than NULL.
        // "abc" fails for its odd length, "zz" for its characters.
        const struct
        {
            const char* m_text;
            const char* m_expected;
        } rows[] = { { "", "" },
                     { "0A0b", "\x0A\x0B" },
                     { "abc", "throw RURHexToBinaryConversionOddLengthError" },
                     { "zz", "throw RURHexToBinaryConversionInvalidCharacterError" } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            const Model::Row other = PageRow({ row.m_text });
            ASSERT_TRUE(result->ParseCurrRow(&other));
            EXPECT_EQ(row.m_expected, Retrieve(*result, 0));
        }
    }

    // A text is handed out whole from the offset asked, whatever the size.
    TEST_F(TQResultSetCellTest, TextCellsFromAnOffset)
    {
        std::unique_ptr<CellResultSet> result = Make({ Column("varchar", 10) });
        const Model::Row page = PageRow({ "abcdef" });
        ASSERT_TRUE(result->ParseCurrRow(&page));
        AutoPtr<SqlData> data = DataFor(*result, 0);
        // The size does not cut text: offset 2 with size 1 still yields "cdef" and returns 4. An
        // offset at the end (6) or beyond it (9) yields an empty text that is not NULL.
        const struct
        {
            vireo_uint64 m_offset;
            vireo_int32 m_maxSize;
            const char* m_text;
        } rows[] = { { 0, -1, "abcdef" }, { 0, 2, "abcdef" }, { 2, 1, "cdef" }, { 6, 4, "" }, { 9, -1, "" } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_offset);
            // The same data object serves all five reads, so each one has to replace both the text
            // and the length of the read before.
            EXPECT_EQ(static_cast<vireo_int64>(std::strlen(row.m_text)),
                      result->RetrieveData(0, *data, row.m_offset, row.m_maxSize));
            EXPECT_FALSE(data->IsNull());
            EXPECT_EQ(row.m_text, ValueText(*data));
        }
    }

    // Covers the ways a row's datums are laid onto the columns: one to one, joined with commas
    // when there is a single column, or one datum split at its tabs. The two loaders differ in the
    // joined case: a page row drops an empty datum unless it is the last, and a stream row keeps
    // it.
    TEST_F(TQResultSetCellTest, RowShapes)
    {
        // In m_cells a failing row starts with "throw" and the error's parameters, the number of
        // datums found and the number expected. "throw 3 2" is three datums for two columns;
        // "throw 2 1" is two datums where a tab-delimited row takes one.
        const struct
        {
            const char* m_name;
            size_t m_columns;
            bool m_tabs;
            bool m_stream;
            std::vector<const char*> m_datums;
            std::vector<std::string> m_cells;
        } rows[] = {
            { "plain, a datum without value is NULL", 3, false, false, { "a", NO_VALUE, "" }, { "a", "<NULL>", "" } },
            // A value would be lost, or read as NULL: the row fails, no cell
            // left pointing into it.
            { "plain, an extra datum", 2, false, false, { "a", "b", "c" }, { "throw 3 2", "<NULL>", "<NULL>" } },
            { "plain, a short row", 3, false, true, { "a" }, { "throw 1 3", "<NULL>", "<NULL>", "<NULL>" } },
            { "a row without datums", 2, false, false, {}, { "throw 0 2", "<NULL>", "<NULL>" } },
            { "joined page row skips empty datums", 1, false, false, { "a", "", "c" }, { "a,c" } },
            { "joined page row keeps an empty last", 1, false, false, { "a", "b", "" }, { "a,b," } },
            { "joined page row skips datums without value", 1, false, false, { "a", NO_VALUE, "c" }, { "a,c" } },
            { "joined stream row keeps empty datums", 1, false, true, { "a", "", "c" }, { "a,,c" } },
            { "joined, all without value", 1, false, false, { NO_VALUE, NO_VALUE }, { "" } },
            { "tabs, short field list", 3, true, false, { "x\ty" }, { "x", "y", "<NULL>" } },
            { "tabs, four fields keep three", 3, true, false, { "p\tq\tr\ts" }, { "p", "q", "r" } },
            { "tabs, empty fields", 3, true, false, { "\t\t" }, { "", "", "" } },
            { "tabs, first datum without value", 3, true, false, { NO_VALUE }, { "<NULL>", "<NULL>", "<NULL>" } },
            { "tabs, a row without datums", 3, true, false, {}, { "<NULL>", "<NULL>", "<NULL>" } },
            { "tabs, a datum more", 3, true, true, { "x", "y" }, { "throw 2 1", "<NULL>", "<NULL>", "<NULL>" } },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::vector<Model::ColumnInfo> columns;
            for (size_t i = 0; i < row.m_columns; ++i)
            {
                columns.push_back(Column("varchar", 10));
            }
            std::unique_ptr<CellResultSet> result = Make(columns);
            // A full row first, so that a row that fails to overwrite a cell shows.
            const Model::Row full = PageRow(std::vector<const char*>(row.m_columns, "old"));
            ASSERT_TRUE(result->ParseCurrRow(&full));
            // Switched on only after the full row is loaded. That row has one datum per column,
            // and three datums would be refused as a tab-delimited row.
            result->SetTabDelimited(row.m_tabs);
            const Model::Row page = PageRow(row.m_datums);
            const std::vector<TQBaseResultSet::Cell> stream = StreamRow(row.m_datums);
            std::vector<std::string> cells;
            try
            {
                // The same datums are prepared in both forms, and m_stream picks the loader that
                // gets them.
                const bool parsed = row.m_stream ? result->LoadStreamCells(stream) : result->ParseCurrRow(&page);
                // False is expected only of the tab-delimited row without datums, which loads as
                // NULLs. The plain row without datums never gets here, because it throws.
                EXPECT_EQ(!row.m_datums.empty(), parsed);
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ("TQUnexpectedNumResultColumns", e.GetMessageKeyOrText().GetAsUTF8());
                std::string text = "throw";
                // The parameters are compared along with the key, so swapped counts would show up
                // as "throw 2 3" instead of "throw 3 2".
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    text += " " + param.GetAsUTF8();
                }
                cells.push_back(text);
            }
            // Runs after a failure as well: the "old" cells of the first row must then be NULL,
            // neither kept nor half overwritten.
            for (size_t i = 0; i < row.m_columns; ++i)
            {
                cells.push_back(result->CellText(i));
            }
            EXPECT_EQ(row.m_cells, cells);
        }
    }

    TEST_F(TQResultSetCellTest, CellsAreNotTerminatedCopies)
    {
        // Tab-split cells point into the datum: a conversion must read only
        // the cell's own characters.
        std::unique_ptr<CellResultSet> result =
            Make({ Column("integer"), Column("boolean"), Column("varchar", 10) });
        // Makes the single datum below fill three columns. Without it the row would count as one
        // datum for three columns and be refused.
        result->SetTabDelimited(true);
        const Model::Row page = PageRow({ "12\ttrue\tzz" });
        ASSERT_TRUE(result->ParseCurrRow(&page));
        // A conversion that ran on to the terminator would see "12" followed by a tab and more
        // text, and would fail just as "12 " does in CellConversions.
        EXPECT_EQ("12", Retrieve(*result, 0));
        EXPECT_EQ("1", Retrieve(*result, 1));
        EXPECT_EQ("zz", Retrieve(*result, 2));
    }

    // A NULL cell is not an error: the data is marked NULL and the call returns false, as nothing
    // remains to be read.
    TEST_F(TQResultSetCellTest, NullCellsAndBadColumns)
    {
        std::unique_ptr<CellResultSet> result = Make({ Column("integer"), Column("varbinary") });
        const Model::Row page = PageRow({ NO_VALUE, NO_VALUE });
        ASSERT_TRUE(result->ParseCurrRow(&page));
        AutoPtr<SqlData> data = DataFor(*result, 0);
        EXPECT_FALSE(result->RetrieveData(0, data.Get(), 0, -1));
        EXPECT_TRUE(data->IsNull());
        AutoPtr<SqlData> binary = DataFor(*result, 1);
        // A size limit makes no difference to a NULL; a caller that reads in pieces stops after
        // this first call.
        EXPECT_FALSE(result->RetrieveData(1, binary.Get(), 0, 3));
        EXPECT_TRUE(binary->IsNull());
        try
        {
            // Columns count from 0, so 2 is the first index past the two columns. The data object
            // of column 0 is reused because there is no metadata to build one for column 2.
            result->RetrieveData(2, data.Get(), 0, -1);
            // Without this line the test would pass if the call returned normally.
            ADD_FAILURE() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("InvalidColumnNum", e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
}
