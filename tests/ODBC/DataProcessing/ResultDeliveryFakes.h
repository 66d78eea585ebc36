/*
 * Supplies result rows from memory and converts them with the connection's single-value
 * converters, so fetching can be tested without a data store. Cells leave the result one at a time
 * through RetrieveData or as column segments through BulkFetch, and the bulk converter writes such
 * segments into bound buffers. The fixture's connection hands out both factories, so a test
 * reaches their counters and switches through m_counting. SetUp starts the driver, notes the
 * data-store driver it installed and puts the fixture's own in its place; TearDown puts the noted
 * one back before the connection and the environment go.
 */
#ifndef VIREO_TESTS_ODBC_RESULTDELIVERYFAKES_H
#define VIREO_TESTS_ODBC_RESULTDELIVERYFAKES_H

// The doubles of result delivery: an in-memory RUR result, a bulk converter
// and its counting factory, a converter factory that counts single-value
// converters, and a fixture with a connection, a statement and an ARD.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/Driver.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "ODBC/Statement.h"
#include "RUR/IBulkProcessor.h"
#include "RUR/IResult.h"
#include "RUR/ISqlToCBulkConverterFactory.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/ODBCSemantics.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/AttributeData.h"
#include "Support/ConversionResult.h"
#include "Support/IBulkConversionListener.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/VireoSettingReader.h"
#include "Support/ZUZType.h"
#include "support/TestDriver/TestRURStatement.h"

namespace ResultDeliveryFakes
{
    using namespace Vireo;

    // One cell: bytes in the column's own representation, or NULL.
    struct Cell
    {
        // This flag alone makes a cell NULL; an empty m_bytes without it is an empty value.
        bool m_null;
        // For an INTEGER these are its four bytes in host order, for text the characters without a
        // terminator.
        std::string m_bytes;
    };

    inline Cell Null() { return Cell{ true, std::string() }; }
    inline Cell Text(const std::string& in_bytes) { return Cell{ false, in_bytes }; }
    inline Cell Int(vireo_int32 in_value)
    {
        // The size is given because the bytes may contain zeros: the value 1 has three of them,
        // and a plain C string would end too early.
        return Cell{ false, std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value)) };
    }

    // A result over rows held in memory. With m_knownLength it reports the
    // total length from each offset, as a data store should; without it,
    // SQL_NO_TOTAL while more remains. Bulk fetch hands out one segment per
    // call, of the next scripted size.
    class FakeResult : public RUR::IResult
    {
    public:
        // Keeps only a reference, so the connection has to outlive the result.
        explicit FakeResult(RUR::IConnection& in_connection) : m_connection(in_connection), m_columns(true) {}

        // Returns the 0-based index.
        vireo_uint16 AddColumn(SQLSMALLINT in_sqlType, Support::EncodingType in_encoding, vireo_uint64 in_length,
                               bool in_isUnsigned = false)
        {
            // The metadata is completed first, because the column takes it over below. Encoding
            // reaches character types only, and length reaches character and binary types only, so
            // both arguments are ignored for an INTEGER.
            Support::AutoPtr<Support::SqlTypeMetadata> metadata(
                m_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned,
                                                                                   Support::ZUZ_BUFFER_OWNED));
            if (metadata->IsCharacterType() || metadata->IsWideCharacterType())
            {
                metadata->SetEncoding(in_encoding);
            }
            if (metadata->IsCharacterOrBinaryType())
            {
                metadata->SetLength(in_length);
            }
            Support::AutoPtr<RUR::RURColumnMetadata> columnMetadata(
                new RUR::RURColumnMetadata(Support::SharedPtr<RUR::ICollation>()));
            m_columns.AddColumn(Support::AutoPtr<RUR::IColumn>(
                new RUR::RURResultSetColumn(std::move(metadata), std::move(columnMetadata))));
            return static_cast<vireo_uint16>(m_columns.GetColumnCount() - 1);
        }

        // Cells belong to columns by position and are not checked here, so a row needs one cell
        // for every column.
        void AddRow(const std::vector<Cell>& in_row) { m_rows.push_back(in_row); }

        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_processors) override
        {
            // m_current is the last row already delivered, -1 at the start. With five rows and
            // segment sizes 3 and 2, the first call delivers rows 0 to 2 and leaves m_current at
            // 2, the second delivers rows 3 and 4, and a third finds nothing left and returns 0.
            const size_t first = static_cast<size_t>(m_current + 1);
            vireo_uint32 count = static_cast<vireo_uint32>(std::min<size_t>(in_rowsetSize, m_rows.size() - first));
            if (!m_segmentSizes.empty())
            {
                // A scripted size only lowers the count, never below what the script says nor
                // above the rows left. The script starts again after its last entry, so { 3, 2 }
                // goes on as 3, 2, 3.
                count = std::min(count, m_segmentSizes[m_segmentCalls % m_segmentSizes.size()]);
            }
            // Counts calls that deliver nothing as well, since it comes before the early return.
            ++m_segmentCalls;
            if (0 == count)
            {
                return 0;
            }
            for (RUR::IBulkProcessor* processor : in_processors)
            {
                // One column is finished before the next begins. Within a segment the processors
                // therefore meet their cells by column and not by row.
                std::vector<Support::ColumnSegmentEntry> entries;
                for (vireo_uint32 row = 0; row < count; ++row)
                {
                    const Cell& cell = m_rows[first + row][processor->GetColumnIndex()];
                    // The entry points at the bytes in m_rows without copying them. NULL is told
                    // by the length alone, as the data pointer is filled in either way.
                    entries.push_back(Support::ColumnSegmentEntry{
                        cell.m_bytes.data(), cell.m_null ? Support::COLUMN_SEGMENT_NULL_LENGTH
                                                         : static_cast<vireo_int32>(cell.m_bytes.size()) });
                }
                // The segment and its entries last for this pass of the loop only, so a processor
                // has to use them up within Process.
                Support::IndirectColumnSegment segment;
                segment.m_kind = Support::COLUMN_SEGMENT_INDIRECT;
                segment.m_rowCount = count;
                segment.m_entries = entries.data();
                processor->Process(segment);
            }
            // The position ends on the last delivered row, so the next segment, or a Move, goes on
            // directly behind it.
            m_current += count;
            return count;
        }

        void CloseCursor() override
        {
            // Counted before the callback runs, so the callback already sees this call in
            // m_closeCalls.
            ++m_closeCalls;
            if (m_onClose)
            {
                m_onClose();
            }
        }

        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override
        {
            // Only recorded, in call order; GetDataNeeded below answers true whatever was set
            // here.
            m_dataNeeded.push_back(std::make_pair(in_column, in_needed));
        }

        bool GetDataNeeded(vireo_uint16) override { return true; }

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override
        {
            // Copies one piece of a cell and returns true while bytes remain behind it. For
            // "abcdef", offset 2 with a limit of 3 copies "cde" and returns true, and offset 5
            // then copies "f" and returns false. The position must be on a row, otherwise at()
            // throws.
            ++m_retrieveCalls;
            const Cell& cell = m_rows.at(static_cast<size_t>(m_current)).at(in_column);
            if (cell.m_null)
            {
                io_data->SetNull(true);
                return false;
            }
            // An offset past the end is pulled back to it, which gives an empty piece and no
            // further data.
            const size_t offset = std::min<size_t>(static_cast<size_t>(in_offset), cell.m_bytes.size());
            size_t count = cell.m_bytes.size() - offset;
            // A negative limit means no limit, so the whole rest of the cell is copied.
            if (0 <= in_maxSize)
            {
                count = std::min<size_t>(count, static_cast<size_t>(in_maxSize));
            }
            io_data->SetLength(static_cast<vireo_uint32>(count));
            if (0 < count)
            {
                std::memcpy(io_data->GetBuffer(), cell.m_bytes.data() + offset, count);
            }
            return offset + count < cell.m_bytes.size();
        }

        vireo_int64 RetrieveData(vireo_uint16 in_column, Support::SqlData& io_data, vireo_uint64 in_offset,
                                 vireo_int32 in_maxSize) override
        {
            // The switches are tried in this order, and the first that is set decides. This one
            // answers before any cell is looked at, so even a NULL cell claims more data and
            // m_retrieveCalls does not move.
            if (m_emptyChunks)
            {
                io_data.SetLength(0);
                return MORE_DATA_NO_TOTAL;
            }
            if (m_reportNoTotal)
            {
                // The address selects the overload that returns bool; passing the reference would
                // call this method again. The piece is delivered, but its answer about remaining
                // bytes is dropped.
                RetrieveData(in_column, &io_data, static_cast<vireo_int32>(in_offset), in_maxSize);
                return MORE_DATA_NO_TOTAL;
            }
            if (!m_knownLength)
            {
                // Leaves the answer to the interface's own implementation instead of working out a
                // total here.
                return IResult::RetrieveData(in_column, io_data, in_offset, in_maxSize);
            }
            RetrieveData(in_column, &io_data, static_cast<vireo_int32>(in_offset), in_maxSize);
            const Cell& cell = m_rows.at(static_cast<size_t>(m_current)).at(in_column);
            // Counts from in_offset and not from the end of the piece: "abcdef" at offset 2 with a
            // limit of 3 copies three bytes and reports 4. A caller can thus learn the length from
            // one short read.
            return cell.m_null ? 0 : static_cast<vireo_int64>(cell.m_bytes.size() - in_offset);
        }

        // With m_cellTexts, the current row's text of every column (a null
        // optional for NULL); without, the result holds no text.
        bool GetCellText(vireo_uint16, const char*& out_text, vireo_uint32& out_length) override
        {
            // Counted even when there is no text to give, so a test can tell whether it was asked
            // for at all.
            ++m_textCalls;
            if (m_cellTexts.empty())
            {
                return false;
            }
            const std::optional<std::string>& text = m_cellTexts.at(static_cast<size_t>(m_current));
            // A null pointer together with true stands for NULL, while false means that the caller
            // has to get the value another way. The pointer leads into m_cellTexts and holds only
            // while that vector is unchanged.
            out_text = text ? text->data() : nullptr;
            out_length = text ? static_cast<vireo_uint32>(text->size()) : 0;
            return true;
        }

        void MarkCell(vireo_uint16) override {}
        RUR::ResultType GetResultType() override { return static_cast<RUR::ResultType>(1); }
        bool HasRowCount() override { return false; }
        // With m_noColumns the result has no column list at all, which is not the same as an empty
        // one.
        RUR::IColumns* GetSelectColumns() override { return m_noColumns ? nullptr : &m_columns; }

        bool IsBulkFetchSupported(std::set<vireo_uint32>& in_columns) override
        {
            // Keeps a copy of the question and leaves the caller's set as it is, so the answer
            // covers all the columns asked about.
            m_bulkQueries.push_back(in_columns);
            return m_bulkSupported;
        }

        void SetCursorType(RUR::RURCursorType in_type) override { m_cursorTypes.push_back(in_type); }
        void SetFetchRowsetSize(vireo_uint32 in_size) override { m_rowsetSizes.push_back(in_size); }

        bool Move(RUR::RURDirection, vireo_int32) override
        {
            // Steps one row forward whatever direction and count are given. Behind the last row
            // the position becomes the number of rows and stays there on further calls; an empty
            // result goes from -1 to 0 and returns false at once.
            if (static_cast<size_t>(m_current + 1) >= m_rows.size())
            {
                m_current = static_cast<vireo_int64>(m_rows.size());
                return false;
            }
            ++m_current;
            return true;
        }

        // The row the next RetrieveData reads (0-based); for tests that read
        // cells without a cursor.
        // With m_keepsRowTexts, the current row's texts as one list, as a
        // service's result keeps them.
        const RowCellTexts* GetRowCellTexts() override
        {
            // Hands out the texts that SetCurrentRow collected. Move and BulkFetch do not collect
            // any, so a test that wants this list positions the result with SetCurrentRow.
            m_rowView = { m_rowTexts.data(), m_rowTexts.size() };
            return m_keepsRowTexts ? &m_rowView : nullptr;
        }

        // Sets the position and rebuilds the text list for that row. m_cellTexts and
        // m_keepsRowTexts must be set beforehand, since they are read here; a row without an entry
        // in m_cellTexts gets an empty list. A view handed out earlier is no longer valid
        // afterwards.
        void SetCurrentRow(vireo_int64 in_row)
        {
            m_current = in_row;
            m_rowTexts.clear();
            if (m_keepsRowTexts && (static_cast<size_t>(in_row) < m_cellTexts.size()))
            {
                const std::optional<std::string>& text = m_cellTexts[static_cast<size_t>(in_row)];
                m_rowTexts.emplace_back(text ? text->data() : nullptr,
                                        text ? static_cast<vireo_uint32>(text->size()) : 0);
            }
            m_rowView = { m_rowTexts.data(), m_rowTexts.size() };
        }

        RUR::IConnection& m_connection;
        RUR::RURResultSetColumns m_columns;
        std::vector<std::vector<Cell>> m_rows;
        // -1 before the first row, then the 0-based row, and the number of rows once Move has run
        // past the end.
        vireo_int64 m_current = -1;
        bool m_knownLength = true;
        // A store that claims more but delivers nothing.
        bool m_emptyChunks = false;
        // A store that never tells a total, even for whole reads.
        bool m_reportNoTotal = false;
        bool m_noColumns = false;
        bool m_bulkSupported = false;
        // Upper bounds for the segments of successive BulkFetch calls. When empty, a call is
        // bounded only by the rowset size and the rows left.
        std::vector<vireo_uint32> m_segmentSizes;
        size_t m_segmentCalls = 0;
        int m_retrieveCalls = 0;
        // One entry for each row, found by m_current; a test that uses it needs as many entries as
        // rows it visits.
        std::vector<std::optional<std::string>> m_cellTexts;
        int m_textCalls = 0;
        bool m_keepsRowTexts = false;
        std::vector<CellText> m_rowTexts;
        RowCellTexts m_rowView = { nullptr, 0 };
        int m_closeCalls = 0;
        std::function<void()> m_onClose;
        std::vector<std::pair<vireo_uint16, bool>> m_dataNeeded;
        // In call order, so a test sees not only which sizes were set but also whether one was set
        // twice.
        std::vector<vireo_uint32> m_rowsetSizes;
        std::vector<RUR::RURCursorType> m_cursorTypes;
        std::vector<std::set<vireo_uint32>> m_bulkQueries;
    };

    // Converts each row of a segment with the connection's single-value
    // converter, as the generic bulk converter does, and reports lengths in
    // ODBC conventions or in its own (0x80000000 for NULL).
    class FakeBulkConverter : public Support::ISqlToCBulkConverter
    {
    public:
        FakeBulkConverter(RUR::IConnection& in_connection, const Support::SqlTypeMetadata& in_source,
                          const Support::SqlCTypeMetadata& in_target, Support::IWarningListener& in_warnings,
                          bool in_odbcConventions) :
            m_connection(in_connection),
            m_warnings(in_warnings),
            m_value(in_connection.GetSqlDataFactory()->CreateNewSqlData(in_source)),
            m_target(*in_connection.GetSqlCTypeMetadataFactory(), in_target.GetCType()),
            m_odbcConventions(in_odbcConventions)
        {
            // m_target is built from the C type alone, so the requested length and encoding are
            // carried over here.
            m_target.GetMetadata()->SetLength(in_target.GetLength());
            m_target.GetMetadata()->SetEncoding(in_target.GetEncoding());
        }

        bool UsesODBCConventionsForOutputLengths() const override { return m_odbcConventions; }

        vireo_uint32 Convert(const Support::AbstractColumnSegment& in_segment, void* in_target, SQLLEN in_targetLength,
                             SQLLEN in_targetStride, SQLLEN* io_lengths, SQLLEN in_lengthStride,
                             Support::IBulkConversionListener& in_listener) override
        {
            // The converter is made at the first call, when the length of the target buffers is
            // known, and then kept for later segments. It comes from the connection's factory, so
            // it is counted there like any other single-value converter.
            if (m_converter.IsNull())
            {
                m_target.GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(in_targetLength));
                m_converter = m_connection.GetSqlConverterFactory()->CreateNewSqlToCConverter(*m_value, m_target,
                                                                                              &m_warnings);
            }
            for (vireo_uint32 row = 0; row < in_segment.m_rowCount; ++row)
            {
                // Strides are in bytes and the row counts from the start of this segment. The same
                // sum therefore serves a plain array, with a stride of sizeof(SQLLEN), and a field
                // inside an array of structures.
                SQLLEN* slot = reinterpret_cast<SQLLEN*>(reinterpret_cast<unsigned char*>(io_lengths) +
                                                         static_cast<SQLLEN>(row) * in_lengthStride);
                // The fake result hands out indirect segments only.
                const Support::ColumnSegmentEntry& entry =
                    static_cast<const Support::IndirectColumnSegment&>(in_segment).m_entries[row];
                // A NULL writes only its length entry and leaves the target bytes alone. The
                // converter's own marker is negative after the cast, -2147483648, and stays so in
                // a wider SQLLEN; this is the one place where the conventions make a difference.
                if (Support::COLUMN_SEGMENT_NULL_LENGTH == entry.m_length)
                {
                    *slot = m_odbcConventions ? SQL_NULL_DATA : static_cast<vireo_int32>(0x80000000u);
                }
                else
                {
                    // One value object serves every row, so its NULL state, length and bytes are
                    // all set anew before each conversion.
                    m_value->SetNull(false);
                    m_value->SetLength(static_cast<vireo_uint32>(entry.m_length));
                    std::memcpy(m_value->GetBuffer(), entry.m_data, static_cast<size_t>(entry.m_length));
                    m_target.SetBuffer(static_cast<unsigned char*>(in_target) +
                                       static_cast<SQLLEN>(row) * in_targetStride);
                    // The target is shared by the rows too. Offset and octet length are set again,
                    // so nothing from the conversion of the row before reaches this one.
                    m_target.SetOffset(0);
                    m_target.GetMetadata()->SetOctetLength(static_cast<vireo_uint32>(in_targetLength));
                    Support::AutoPtr<Support::ConversionResult> result(m_converter->Convert(*m_value, m_target));
                    *slot = m_target.GetLength();
                    // An empty result means that there is nothing to report. The length was stored
                    // before this test, so a cut text still tells its full length.
                    if (!result.IsNull())
                    {
                        in_listener.Post(*result);
                    }
                }
                // Moves on for NULL rows as well, and only after posting, so a result is posted
                // while the number still stands for its own row.
                ++in_listener.GetRowNumberSource();
            }
            return in_segment.m_rowCount;
        }

    private:
        RUR::IConnection& m_connection;
        Support::IWarningListener& m_warnings;
        Support::AutoPtr<Support::SqlData> m_value;
        Support::SqlCData m_target;
        Support::AutoPtr<Support::ISqlToCConverter> m_converter;
        bool m_odbcConventions;
    };

    // Makes fake bulk converters and counts them; refuses the C types in
    // m_refused.
    class FakeBulkFactory : public RUR::ISqlToCBulkConverterFactory
    {
    public:
        explicit FakeBulkFactory(RUR::IConnection& in_connection) : m_connection(in_connection) {}

        Support::AutoPtr<Support::ISqlToCBulkConverter> Create(const Support::SqlTypeMetadata& in_source,
                                                               const Support::SqlCTypeMetadata& in_target,
                                                               Support::IWarningListener& in_warnings) const override
        {
            // Counts requests rather than converters: a refused one is included, which lets a test
            // see that bulk conversion was tried.
            ++m_created;
            if (0 != m_refused.count(in_target.GetCType()))
            {
                // An empty pointer is the refusal; the caller has to find another way to convert
                // the column.
                return Support::AutoPtr<Support::ISqlToCBulkConverter>();
            }
            return Support::AutoPtr<Support::ISqlToCBulkConverter>(
                new FakeBulkConverter(m_connection, in_source, in_target, in_warnings, m_odbcConventions));
        }

        RUR::IConnection& m_connection;
        // Mutable because Create is const in the interface and still has to count.
        mutable int m_created = 0;
        std::set<SQLSMALLINT> m_refused;
        // Read when a converter is made, so changing it later does not affect converters that
        // already exist.
        bool m_odbcConventions = true;
    };

    // The connection's converter factory, counting the single-value
    // converters it makes.
    class CountingConverterFactory : public Support::SqlConverterFactory
    {
    public:
        int m_sqlToCCreated = 0;

    protected:
        Support::AutoPtr<Support::ISqlToCConverter> CreateNewCustomSqlToCConverter(
            const Support::SqlData&, const Support::SqlCData&, Support::IWarningListener*) override
        {
            // Counts the request and then returns no converter of its own, which leaves the choice
            // of the real one to the base class.
            ++m_sqlToCCreated;
            return Support::AutoPtr<Support::ISqlToCConverter>();
        }
    };

    // Semantics whose forward-only strictness a test chooses.
    class TestSemantics : public RUR::ODBCSemantics
    {
    public:
        bool StrictFowardOnlyCursorOrientation(RUR::IConnection&) override { return m_strict; }
        // Read at each question, so a test can change it between two cursors.
        bool m_strict = true;
    };

    // One diagnostic record as the application reads it.
    struct Record
    {
        std::string m_state;
        SQLLEN m_row;
        SQLINTEGER m_column;

        bool operator<(const Record& in_other) const
        {
            // Orders by state, then row, then column, which a std::set needs to hold records: {
            // "01004", 2, 1 } comes before { "22002", 3, 3 }, and that before { "22003", 2, 2 }.
            return std::tie(m_state, m_row, m_column) < std::tie(in_other.m_state, in_other.m_row, in_other.m_column);
        }
        bool operator==(const Record& in_other) const
        {
            return std::tie(m_state, m_row, m_column) == std::tie(in_other.m_state, in_other.m_row, in_other.m_column);
        }
    };

    inline std::vector<Record> Records(ODBC::DiagManager& in_diagnostics)
    {
        std::vector<Record> records;
        // Diagnostic records are numbered from 1 in ODBC, so the last number is the count itself.
        for (SQLSMALLINT number = 1; number <= in_diagnostics.GetNumberOfRecords(); ++number)
        {
            Record record;
            record.m_state = DiagTestDoubles::ReadRec(in_diagnostics, number).m_sqlState;
            // ODBC uses -1 and -2 for no number and an unknown one, so -99 remains only if the
            // field was not written.
            record.m_row = -99;
            record.m_column = -99;
            in_diagnostics.SQLGetDiagFieldW(number, SQL_DIAG_ROW_NUMBER, &record.m_row, 0, nullptr);
            in_diagnostics.SQLGetDiagFieldW(number, SQL_DIAG_COLUMN_NUMBER, &record.m_column, 0, nullptr);
            records.push_back(record);
        }
        return records;
    }

    // A connection whose converter and bulk factories the test sees, a
    // statement over it, the statement's ARD and a result; the chunk sizes
    // of the driver are the test's.
    class ResultDeliveryTest : public DescriptorTestFixture::DescriptorTest
    {
    protected:
        void SetUp() override
        {
            DescriptorTest::SetUp();
            // The base's connection goes before its raw pointer is replaced, so that
            // m_rurConnection is not left in use by the old one.
            m_connection.reset();
            m_rurConnection = new CountingConnection(m_environment->GetRUREnvironment());
            // The same object under its own type, for the counters and switches. The connection
            // made next takes ownership, so neither raw pointer may be deleted.
            m_counting = static_cast<CountingConnection*>(m_rurConnection);
            m_connection.reset(new ODBC::Connection(m_environment.get(),
                                                    Support::AutoPtr<RUR::IConnection>(m_rurConnection),
                                                    Support::AutoPtr<Support::ICredentials>()));
            m_statement.reset(new DescriptorTestFixture::FakeStatement(m_connection.get()));
            // A statement's attributes ask the started driver for its
            // semantics; its start-up keeps the wide text the records are
            // read back in.
            Support::VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
            ODBC::Driver::GetDriver();
            // Read after the start, which is what installs it, and before SetChunkSizes replaces
            // it at the end of SetUp.
            m_startedRURDriver = RUR::RURDriverSingleton::GetRURDriver();
            m_odbcStatement.reset(new ODBC::Statement(m_connection.get()));
            // The ARD belongs to the fake statement, while Diagnostics() reads the records of
            // m_odbcStatement, so the two statements are not interchangeable in a test.
            m_ard.reset(new ODBC::ImplicitAppDescriptor(&m_messages, nullptr, true, *m_statement));
            m_result.reset(new FakeResult(*m_rurConnection));
            // Comes last because it also makes m_driver the data-store driver in use. Both sizes
            // are large enough that short cells are read in one piece unless a test lowers them.
            SetChunkSizes(65532, 65532);
        }

        void TearDown() override
        {
            // The result and the ARD refer to the connection and the statement, so they go while
            // both still exist.
            m_result.reset();
            m_ard.reset();
            m_odbcStatement.reset();
            // The started driver's own data-store driver goes back in, so that
            // the driver's shutdown deletes it.
            RUR::RURDriverSingleton::SetInstance(nullptr, 0);
            RUR::RURDriverSingleton::SetInstance(m_startedRURDriver, 1);
            // The base's objects go while the platform the started driver
            // brought up still stands.
            m_statement.reset();
            m_connection.reset();
            // The object was deleted with the connection; clearing the pointer keeps the base's
            // teardown from finding it.
            m_rurConnection = nullptr;
            m_environment.reset();
            // By now the singleton holds the started driver's own instance again, so nothing there
            // points at this one.
            m_driver.reset();
            ODBC::Driver::TakeDriver();
            DescriptorTest::TearDown();
        }

        // The first bounds each read, the second how far a length is counted.
        void SetChunkSizes(vireo_int32 in_chunk, vireo_int32 in_countLimit)
        {
            // May be called again in a test to force reads in pieces. With a chunk of 4, for
            // example, one read is bounded to 4 bytes, so a longer cell takes several.
            m_driver->SetProperty(RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                                  Support::AttributeData::MakeNewInt32AttributeData(in_chunk));
            m_driver->SetProperty(RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_FOR_LENGTH,
                                  Support::AttributeData::MakeNewInt32AttributeData(in_countLimit));
            // The singleton is emptied before m_driver goes in, the same two steps that TearDown
            // uses to put the other driver back.
            RUR::RURDriverSingleton::SetInstance(nullptr, 0);
            RUR::RURDriverSingleton::SetInstance(m_driver.get(), 1);
        }

        ODBC::DiagManager& Diagnostics() { return m_odbcStatement->GetDiagManager(); }

        // The data-store driver the driver's start-up installed, while the
        // fixture's own stands in for it.
        RUR::IDriver* m_startedRURDriver = nullptr;

        class CountingConnection : public RURTestHelpers::TestConnection
        {
        public:
            explicit CountingConnection(RUR::IEnvironment* in_environment) :
                TestConnection(in_environment), m_bulkFactory(*this)
            {
                // Done in the body, when m_converters already exists. The qualified name fixes
                // which GetTypeConversionInfo is called, so the factory shares the connection's
                // conversion settings.
                m_converters.AssociateTypeConversionInfo(*RURConnection::GetTypeConversionInfo());
            }

            // A statement needs its RUR statement from the start.
            RUR::IStatement* CreateStatement() override { return new TestDriver::TestRURStatement(this); }

            RUR::ISqlToCBulkConverterFactory* GetSqlToCBulkConverterFactory() override { return &m_bulkFactory; }
            Support::SqlConverterFactory* GetSqlConverterFactory() override { return &m_converters; }

            // Public, so that a test can refuse C types, choose the length conventions and read
            // the count. It keeps a reference to this connection, whose member it is, so it cannot
            // outlive it.
            FakeBulkFactory m_bulkFactory;
            CountingConverterFactory m_converters;
        };

        // Does not own the connection and is not cleared in TearDown, so it may be used only while
        // the test runs.
        CountingConnection* m_counting = nullptr;
        std::unique_ptr<ODBC::Statement> m_odbcStatement;
        std::unique_ptr<ODBC::ImplicitAppDescriptor> m_ard;
        std::unique_ptr<FakeResult> m_result;
    };
}

#endif
