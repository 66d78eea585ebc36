/*
 * Supplies what tests of catalog results need: rows held in memory, a statement without an engine,
 * and a fixture that builds sources, columns and filters and reads cells back as text. A row keeps
 * its values as strings; the fake source converts a string to the type of the holder it is given,
 * and the fixture's Read and Text turn the holder back into a string. The source has to be moved
 * onto a row before a row value is asked for, and it needs a type factory before it can make
 * column types, which NewSource provides. Public members of the source act as switches and logs,
 * so a test can make it fail at a chosen point and then look at what it was asked. A static count
 * of live sources lets a test check that they are freed.
 */
#ifndef VIREO_TESTS_RUR_CLIENT_METADATASOURCETESTHELPERS_H
#define VIREO_TESTS_RUR_CLIENT_METADATASOURCETESTHELPERS_H

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "MetadataFilterTestHelpers.h"
#include "RUR/IResult.h"
#include "RUR/RURCustomMetadataColumn.h"
#include "RUR/RURMetadataFilter.h"
#include "RUR/RURMetadataSource.h"
#include "RUR/RUROutputMetadataColumn.h"
#include "RUR/RURStatement.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/AutoVector.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"

namespace RURTestHelpers
{
    // One catalog row: tag to text, numbers as decimal text; a tag that is
    // missing reads NULL.
    typedef std::map<Vireo::RUR::RUROutputMetadataColumnTag, std::string> FakeRow;

    // An in-memory metadata source that records what it is asked.
    class FakeMetadataSource : public Vireo::RUR::RURMetadataSource
    {
    public:
        FakeMetadataSource(const Vireo::RUR::RURRestrictionMap& in_restrictions,
                           const std::vector<FakeRow>& in_rows)
            : RURMetadataSource(in_restrictions), m_rows(in_rows)
        {
            // Paired with the decrement in the destructor, so a test can compare the count before
            // and after a result is destroyed.
            ++s_live;
        }

        ~FakeMetadataSource() override { --s_live; }

        void CloseCursor() override
        {
            ++m_closes;
            // Goes back to before the first row, so the next Move lands on row 0 again.
            m_current = -1;
        }

        // Direction and offset are ignored; a call steps one row forward whatever it asks for.
        bool Move(Vireo::RUR::RURDirection, vireo_int32) override
        {
            // Throws before the position changes, so the cursor is where it was when the exception
            // arrives.
            if (m_throwOnMove)
            {
                throw std::runtime_error("source failed");
            }
            // Stops one past the end. With two rows the position goes -1, 0, 1, 2 and the results
            // are true, true, false; further calls stay at 2 and return false. The size is cast to
            // a signed type because -1 compared as unsigned would count as larger than the row
            // count.
            if (m_current < static_cast<vireo_int32>(m_rows.size()))
            {
                ++m_current;
            }
            return m_current < static_cast<vireo_int32>(m_rows.size());
        }

        bool GetMetadata(Vireo::RUR::RUROutputMetadataColumnTag in_tag,
                         Vireo::Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override
        {
            // Logged before the lookup, so a request that then throws is still in the log.
            m_asked.push_back(in_tag);
            // A position of -1 becomes a huge index in the cast, so at() throws std::out_of_range
            // before the first Move just as it does past the last row.
            const FakeRow& row = m_rows.at(static_cast<std::size_t>(m_current));
            const FakeRow::const_iterator value = row.find(in_tag);
            return Write((row.end() == value) ? nullptr : &value->second, io_data, in_offset,
                         in_maxSize);
        }

        bool GetCustomMetadata(vireo_uint16 in_customColumnID, Vireo::Support::SqlData* io_data,
                               vireo_int32 in_offset, vireo_int32 in_maxSize) override
        {
            m_customAsked.push_back(in_customColumnID);
            // The text depends on the column ID and not on the current row: ID 7 gives "custom 7"
            // even before the first Move.
            const std::string text = "custom " + std::to_string(in_customColumnID);
            return Write(&text, io_data, in_offset, in_maxSize);
        }

        vireo_int32 GetRowCount() override { return m_rowCount; }

        void GetCustomColumns(std::vector<Vireo::RUR::RURCustomMetadataColumn*>& io_columns) override
        {
            // The new columns are handed out as raw pointers and the source keeps none of them, so
            // freeing them falls to the caller.
            for (vireo_uint16 id : m_customIDs)
            {
                io_columns.push_back(MakeCustomColumn(id));
            }
            // Comes after the loop on purpose of order: the list already holds the new columns
            // when the exception leaves, so the caller's clean-up of a half-finished call is
            // exercised.
            if (m_throwInCustomColumns)
            {
                throw std::runtime_error("custom columns failed");
            }
        }

        void GetOverriddenColumnMetadata(OverriddenTypeMap& io_types,
                                         OverriddenColumnMetadataMap& io_metadata) override
        {
            // The maps take over the new objects; the source keeps only the SQL type codes and
            // names it made them from.
            for (const auto& entry : m_typeOverrides)
            {
                io_types.TakeOwnership(entry.first, m_typeFactory->CreateNewSqlTypeMetadata(
                                                        entry.second, false,
                                                        Vireo::Support::ZUZ_BUFFER_OWNED));
            }
            for (const auto& entry : m_nameOverrides)
            {
                Vireo::RUR::RURColumnMetadata* metadata = new Vireo::RUR::RURColumnMetadata(
                    Vireo::Support::SharedPtr<Vireo::RUR::ICollation>());
                metadata->m_name = vireo_wstring(entry.second.c_str());
                io_metadata.TakeOwnership(entry.first, metadata);
            }
            // Thrown once both maps are filled, so the caller has entries to release on the
            // failure path.
            if (m_throwInOverrides)
            {
                throw std::runtime_error("overrides failed");
            }
        }

        void PassdownFilters(std::vector<Vireo::RUR::RURMetadataFilter*>& io_filters) override
        {
            ++m_passdowns;
            // The index moves only when a filter stays. With tags 1, 2, 3 and 2 to be taken,
            // erasing at index 1 slides tag 3 into that place, and stepping on would skip it.
            for (std::size_t i = 0; i < io_filters.size();)
            {
                if (m_takenTags.count(io_filters[i]->GetTag()))
                {
                    // Ownership moves here. The pointer is stored first and then erased from a
                    // vector of raw pointers, which drops the entry without deleting the filter.
                    // Filters left in io_filters remain the caller's.
                    m_takenFilters.push_back(io_filters[i]);
                    io_filters.erase(io_filters.begin() + static_cast<std::ptrdiff_t>(i));
                }
                else
                {
                    ++i;
                }
            }
        }

        // A wide column of the source's own.
        Vireo::RUR::RURCustomMetadataColumn* MakeCustomColumn(vireo_uint16 in_id)
        {
            // Held in an AutoPtr so that it is freed if creating the type below throws. The call
            // needs m_typeFactory to be set.
            Vireo::Support::AutoPtr<Vireo::RUR::RURColumnMetadata> metadata(
                new Vireo::RUR::RURColumnMetadata(Vireo::Support::SharedPtr<Vireo::RUR::ICollation>()));
            return new Vireo::RUR::RURCustomMetadataColumn(
                Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>(
                    m_typeFactory->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false,
                                                            Vireo::Support::ZUZ_BUFFER_OWNED)),
                metadata, in_id);
        }

        static int s_live;

        std::vector<FakeRow> m_rows;
        // The index into m_rows; -1 means before the first row and m_rows.size() means past the
        // last.
        vireo_int32 m_current = -1;
        // Set by the test on its own and not derived from m_rows, so the reported count can differ
        // from the rows that Move gives.
        vireo_int32 m_rowCount = -1;
        std::vector<vireo_int32> m_asked;
        std::vector<vireo_uint16> m_customAsked;
        std::vector<vireo_uint16> m_customIDs;
        std::set<vireo_int32> m_takenTags;
        // Owns the filters taken in PassdownFilters, so they live as long as the source does.
        Vireo::Support::AutoVector<Vireo::RUR::RURMetadataFilter> m_takenFilters;
        std::map<Vireo::RUR::RUROutputMetadataColumnTag, vireo_int16> m_typeOverrides;
        std::map<Vireo::RUR::RUROutputMetadataColumnTag, std::string> m_nameOverrides;
        // Borrowed from the connection and null until NewSource sets it.
        Vireo::Support::SqlTypeMetadataFactory* m_typeFactory = nullptr;
        int m_passdowns = 0;
        int m_closes = 0;
        bool m_throwOnMove = false;
        bool m_throwInCustomColumns = false;
        bool m_throwInOverrides = false;

    private:
        // Text into character holders, the number into BIT, SMALLINT and
        // INTEGER holders.
        static bool Write(const std::string* in_value, Vireo::Support::SqlData* io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxSize)
        {
            // A null pointer stands for a tag that the row lacks.
            if (nullptr == in_value)
            {
                io_data->SetNull(true);
                return false;
            }
            // The type of the holder decides the conversion, not the row: the text "1" goes out as
            // a byte, a 16-bit or a 32-bit number or as characters. Offset and maximum size matter
            // only in the character case; the numbers are written whole.
            switch (io_data->GetMetadata()->GetSqlType())
            {
                case SQL_BIT:
                {
                    // std::stoi throws on text that is not a number, so a wrong test row shows up
                    // as an exception and not as a zero.
                    const vireo_uint8 value = static_cast<vireo_uint8>(std::stoi(*in_value));
                    // The holder may be used again from row to row, so a NULL from the previous
                    // row has to be cleared.
                    io_data->SetNull(false);
                    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
                    return false;
                }
                case SQL_SMALLINT:
                {
                    const vireo_int16 value = static_cast<vireo_int16>(std::stoi(*in_value));
                    io_data->SetNull(false);
                    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
                    return false;
                }
                case SQL_INTEGER:
                {
                    const vireo_int32 value = std::stoi(*in_value);
                    io_data->SetNull(false);
                    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
                    return false;
                }
                default:
                {
                    const vireo_wstring text(in_value->c_str());
                    return Vireo::RUR::RURTypeUtilities::OutputWVarCharStringData(
                        text, io_data, in_offset, in_maxSize);
                }
            }
        }
    };

    // An inline variable may be defined in a header that several source files include; they all
    // share this one count.
    inline int FakeMetadataSource::s_live = 0;

    // A statement of the filter test connection; its data engine is the
    // test's business.
    class CatalogTestStatement : public Vireo::RUR::RURStatement
    {
    public:
        explicit CatalogTestStatement(Vireo::RUR::IConnection* in_connection)
            : RURStatement(in_connection, true)
        {
        }

        Vireo::Support::AutoPtr<Vireo::RUR::IDataEngine> CreateDataEngine() override
        {
            // An empty pointer, so a test that runs through an engine has to override this in a
            // statement of its own.
            return Vireo::Support::AutoPtr<Vireo::RUR::IDataEngine>();
        }

        Vireo::Support::AutoPtr<Vireo::RUR::IBatchResult> ExecuteBatch(
            const std::vector<vireo_wstring>&) override
        {
            return Vireo::Support::AutoPtr<Vireo::RUR::IBatchResult>();
        }
    };

    // The connection's factories for holders and columns, and a statement.
    class MetadataResultTest : public MetadataFilterTest
    {
    protected:
        void SetUp() override
        {
            MetadataFilterTest::SetUp();
            // The statement is built on the connection, which the base set-up has just made.
            m_statement.reset(new CatalogTestStatement(m_filterConnection.get()));
        }

        void TearDown() override
        {
            // Goes first because the base call destroys the connection that the statement was
            // built on.
            m_statement.reset();
            MetadataFilterTest::TearDown();
        }

        // Sets every maximum identifier length of the connection.
        void SetMaxLengths(vireo_uint16 in_catalog, vireo_uint16 in_schema, vireo_uint16 in_table,
                           vireo_uint16 in_procedure, vireo_uint16 in_column,
                           vireo_uint16 in_user, vireo_uint16 in_identifier)
        {
            using namespace Vireo::RUR;
            // Passing seven different numbers gives each property its own value, so a test can
            // tell which limit a column's length came from.
            const std::pair<RURConnPropertyKey, vireo_uint16> lengths[] = {
                { RUR_CONN_MAX_CATALOG_NAME_LEN, in_catalog },
                { RUR_CONN_MAX_SCHEMA_NAME_LEN, in_schema },
                { RUR_CONN_MAX_TABLE_NAME_LEN, in_table },
                { RUR_CONN_MAX_PROCEDURE_NAME_LEN, in_procedure },
                { RUR_CONN_MAX_COLUMN_NAME_LEN, in_column },
                { RUR_CONN_MAX_USER_NAME_LEN, in_user },
                { RUR_CONN_MAX_IDENTIFIER_LEN, in_identifier },
            };
            for (const auto& entry : lengths)
            {
                Conn().SetProperty(entry.first,
                                   Vireo::Support::AttributeData::MakeNewUInt16AttributeData(
                                       entry.second));
            }
        }

        std::unique_ptr<CatalogTestStatement> m_statement;

        Vireo::Support::SqlTypeMetadataFactory* TypeFactory()
        {
            return Conn().GetSqlTypeMetadataFactory();
        }

        FakeMetadataSource* NewSource(const std::vector<FakeRow>& in_rows)
        {
            // The caller gets an owning raw pointer and has to pass it on to whatever takes the
            // source. The restriction map is empty.
            FakeMetadataSource* source =
                new FakeMetadataSource(Vireo::RUR::RURRestrictionMap(), in_rows);
            // The constructor does not set this; without it custom columns and type overrides
            // would go through a null pointer.
            source->m_typeFactory = TypeFactory();
            return source;
        }

        // A wide output column of the tag.
        Vireo::RUR::RUROutputMetadataColumn* MakeColumn(
            Vireo::RUR::RUROutputMetadataColumnTag in_tag,
            Vireo::RUR::RURDerivedMetadataColumnID in_derived = Vireo::RUR::MDD_NONE)
        {
            // The same order as in MakeCustomColumn: the metadata has an owner before the type is
            // created. The finished column belongs to the caller.
            Vireo::Support::AutoPtr<Vireo::RUR::RURColumnMetadata> metadata(
                new Vireo::RUR::RURColumnMetadata(Vireo::Support::SharedPtr<Vireo::RUR::ICollation>()));
            return new Vireo::RUR::RUROutputMetadataColumn(
                Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>(
                    TypeFactory()->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false,
                                                            Vireo::Support::ZUZ_BUFFER_OWNED)),
                metadata, in_tag, in_derived);
        }

        // An exact-name filter on a wide column.
        Vireo::RUR::RURMetadataFilter* MakeFilter(Vireo::RUR::RUROutputMetadataColumnTag in_tag,
                                                  const char* in_value)
        {
            // Goes through the connection's factory, so with the recording one the call also lands
            // in m_calls, as "OA", the tag and "wide". Relinquish lets go of the filter, and the
            // caller has to free it or hand it on.
            return Conn()
                .GetMetadataFilterFactory()
                ->CreateOrdinaryFilter(vireo_wstring(in_value), vireo_wstring("\\"),
                                       vireo_wstring("\""), Vireo::RUR::MDT_TABLES, in_tag, true)
                .Relinquish();
        }

        // The cell as text: "<NULL>" for NULL, the number for BIT and the
        // integer types, else the wide text.
        std::string Read(Vireo::RUR::IResult& in_result, vireo_uint16 in_column,
                         vireo_int16 in_sqlType = SQL_WVARCHAR)
        {
            // The caller picks the type of the holder, so a numeric column needs in_sqlType to
            // match. The type is declared before the holder made from it and is therefore
            // destroyed after it.
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type(
                TypeFactory()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                        Vireo::Support::ZUZ_BUFFER_OWNED));
            Vireo::Support::AutoPtr<Vireo::Support::SqlData> data =
                Conn().GetSqlDataFactory()->CreateNewSqlData(*type);
            // Starts as not NULL, so a NULL in the result was put there by RetrieveData.
            data->SetNull(false);
            in_result.RetrieveData(in_column, data.Get(), 0, Vireo::RUR::IResult::RETRIEVE_ALL_DATA);
            return Text(*data);
        }

        static std::string Text(Vireo::Support::SqlData& in_data)
        {
            // Checked before the buffer is read, as a NULL holder has no value there to show.
            if (in_data.IsNull())
            {
                return "<NULL>";
            }
            switch (in_data.GetMetadata()->GetSqlType())
            {
                case SQL_BIT:
                {
                    vireo_uint8 value = 0;
                    std::memcpy(&value, in_data.GetBuffer(), sizeof(value));
                    // The byte is promoted to int, so it prints as the digit "1" and not as a
                    // character.
                    return std::to_string(value);
                }
                case SQL_SMALLINT:
                {
                    vireo_int16 value = 0;
                    std::memcpy(&value, in_data.GetBuffer(), sizeof(value));
                    return std::to_string(value);
                }
                case SQL_INTEGER:
                {
                    vireo_int32 value = 0;
                    std::memcpy(&value, in_data.GetBuffer(), sizeof(value));
                    return std::to_string(value);
                }
                default:
                    // The length and the encoding both come from the holder, so the text does not
                    // depend on a terminator in the buffer.
                    return Narrow(vireo_wstring(in_data.GetBuffer(),
                                                static_cast<vireo_int32>(in_data.GetLength()),
                                                in_data.GetMetadata()->GetEncoding()));
            }
        }

        // The column of every row the result gives, in order.
        std::vector<std::string> Walk(Vireo::RUR::IResult& in_result, vireo_uint16 in_column)
        {
            std::vector<std::string> values;
            // Runs until Move returns false, which leaves the result past its last row. Cells are
            // read as wide text, so this suits character columns.
            while (in_result.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
            {
                values.push_back(Read(in_result, in_column));
            }
            return values;
        }
    };
}

#endif
