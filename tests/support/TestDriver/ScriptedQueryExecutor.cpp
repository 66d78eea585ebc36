/*
 * Answers a query from a script held in memory: results, column metadata and parameter types come
 * from the script or from the query text. Parameter values pushed in pieces gather in m_pushed
 * until Execute, which reads them with the input sets, writes them to the test record if one is
 * active, and keeps the first set as m_echo. GetResults then builds the result list from the
 * script and that echo, so it has to follow Execute for an echo to show the current values. The
 * result sets serve the same cells in two ways, piecewise through RetrieveData or as column
 * segments through DoBulkFetch.
 */
#include "support/TestDriver/ScriptedQueryExecutor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "RUR/IBulkProcessor.h"
#include "RUR/IConnection.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSource.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResults.h"
#include "RUR/RURSimpleResultSet.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/ErrorException.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace TestDriver
{
    namespace
    {
        // The cells of one column for a run of rows as a column segment of
        // the result's scripted kind. Every value is copied to an aligned
        // place of its own, as a data store's buffers would hold it; a custom
        // or invalid kind keeps the strided layout after its kind.
        class ScriptedSegment
        {
        public:
            // Builds both layouts over the same copied values, and Get picks one by kind. at()
            // throws std::out_of_range when the run of rows or the column goes beyond the script.
            ScriptedSegment(const ScriptResult& in_result, vireo_uint16 in_column, std::size_t in_firstRow,
                            std::size_t in_rows)
            {
                // The stride is the longest cell rounded up to ALIGNMENT, and at least one
                // ALIGNMENT, so that rows of empty cells still have places of their own. With an
                // ALIGNMENT of 32, a longest cell of 40 bytes gives (40 + 31) / 32 * 32 = 64.
                std::size_t stride = ALIGNMENT;
                for (std::size_t row = 0; row < in_rows; ++row)
                {
                    const ScriptCell& cell = in_result.m_rows.at(in_firstRow + row).at(in_column);
                    stride = std::max(stride, (cell.m_bytes.size() + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT);
                }
                // The stride is a multiple of ALIGNMENT, so the division is exact: 3 rows of
                // stride 64 at ALIGNMENT 32 need 6 elements. The extra one keeps the vector
                // non-empty when there are no rows. It must not be resized later, as the entries
                // and m_strided point into it.
                m_values.resize(in_rows * stride / ALIGNMENT + 1);
                unsigned char* const values = reinterpret_cast<unsigned char*>(m_values.data());
                for (std::size_t row = 0; row < in_rows; ++row)
                {
                    const ScriptCell& cell = in_result.m_rows.at(in_firstRow + row).at(in_column);
                    unsigned char* const value = values + row * stride;
                    std::memcpy(value, cell.m_bytes.data(), cell.m_bytes.size());
                    const vireo_int32 length =
                        cell.m_null ? Support::COLUMN_SEGMENT_NULL_LENGTH : static_cast<vireo_int32>(cell.m_bytes.size());
                    m_lengths.push_back(length);
                    // The indirect layout shows a null twice, by a null pointer and by the null
                    // length. The strided layout has only the length to show it, since its place
                    // for the row exists either way.
                    m_entries.push_back(Support::ColumnSegmentEntry{cell.m_null ? nullptr : value, length});
                }
                const vireo_uint32 kind = in_result.m_bulk.m_kind;
                m_strided.m_kind = kind;
                m_strided.m_rowCount = static_cast<vireo_uint32>(in_rows);
                m_strided.m_data = values;
                m_strided.m_dataStride = static_cast<vireo_int32>(stride);
                // Taken after the loop, because push_back may move the lengths while they are
                // still being added.
                m_strided.m_lengths = m_lengths.data();
                m_strided.m_lengthStride = sizeof(vireo_int32);
                m_indirect.m_kind = kind;
                m_indirect.m_rowCount = m_strided.m_rowCount;
                m_indirect.m_entries = m_entries.data();
            }

            const Support::AbstractColumnSegment& Get() const
            {
                // Only the indirect kind selects the entries. Any other kind, known or not, gets
                // the strided layout with that kind stamped on it.
                if (Support::COLUMN_SEGMENT_INDIRECT == m_indirect.m_kind)
                {
                    return m_indirect;
                }
                return m_strided;
            }

        private:
            // Not copyable: the two segment descriptions hold raw pointers into this object's
            // vectors, and a copy's pointers would still lead to the original.
            ScriptedSegment(const ScriptedSegment&) = delete;
            ScriptedSegment& operator=(const ScriptedSegment&) = delete;

            static const std::size_t ALIGNMENT = sizeof(std::max_align_t);

            std::vector<std::max_align_t> m_values;
            std::vector<vireo_int32> m_lengths;
            std::vector<Support::ColumnSegmentEntry> m_entries;
            Support::StridedColumnSegment m_strided;
            Support::IndirectColumnSegment m_indirect;
        };

        // The rows of one scripted result set, read forward only.
        class ScriptedResultSet : public RUR::RURSimpleResultSet
        {
        public:
            ScriptedResultSet(RUR::IConnection& in_connection, const ScriptResult& in_result) :
                m_result(in_result),
                m_columns(ScriptedQueryExecutor::MakeColumns(in_connection, in_result.m_columns))
            {
                // Worked out once per column, so that RetrieveData need not ask the metadata for
                // every cell.
                for (vireo_uint16 i = 0; i < m_columns->GetColumnCount(); ++i)
                {
                    m_isVariableLength.push_back(m_columns->GetColumn(i)->GetMetadata()->IsCharacterOrBinaryType());
                }
            }

            using RUR::RURSimpleResultSet::RetrieveData;

            // Copies one piece of the current row's cell and returns true while bytes remain after
            // it. For a 10-byte cell and a maximum of 4, offset 4 copies 4 bytes and returns true
            // (8 < 10); offset 8 copies the last 2 and returns false. A null cell has nothing more
            // to fetch, so it returns false.
            bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                              vireo_int32 in_maxSize) override
            {
                const ScriptCell& cell = Cell(in_column);
                if (cell.m_null)
                {
                    io_data->SetNull(true);
                    return false;
                }
                io_data->SetNull(false);
                // Clamped so that an offset past the end gives a count of 0 and not a wrapped
                // subtraction.
                const size_t offset = std::min<size_t>(static_cast<size_t>(in_offset), cell.m_bytes.size());
                size_t count = cell.m_bytes.size() - offset;
                if (RETRIEVE_ALL_DATA != in_maxSize)
                {
                    count = std::min<size_t>(count, static_cast<size_t>(in_maxSize));
                }
                // The length set is that of this piece, not of the whole cell. Values of other
                // types leave the length in io_data as it was.
                if (m_isVariableLength[in_column])
                {
                    io_data->SetLength(static_cast<vireo_uint32>(count));
                }
                if (0 != count)
                {
                    std::memcpy(io_data->GetBuffer(), cell.m_bytes.data() + offset, count);
                }
                return offset + count < cell.m_bytes.size();
            }

            // A column whose length is known tells what remains; any other
            // answers as a data store that cannot tell.
            vireo_int64 RetrieveData(vireo_uint16 in_column, Support::SqlData& io_data, vireo_uint64 in_offset,
                                     vireo_int32 in_maxSize) override
            {
                if (!m_result.m_columns[in_column].m_lengthKnown)
                {
                    // The qualified name calls the base version directly; an unqualified call with
                    // these arguments would come back to this override.
                    return IResult::RetrieveData(in_column, io_data, in_offset, in_maxSize);
                }
                RetrieveData(in_column, &io_data, static_cast<vireo_int32>(in_offset), in_maxSize);
                const ScriptCell& cell = Cell(in_column);
                // Counted from in_offset, so the bytes just copied are included: 10 bytes read at
                // offset 4 give 6, whatever in_maxSize was. A null gives 0.
                return cell.m_null ? 0 : static_cast<vireo_int64>(cell.m_bytes.size() - in_offset);
            }

            bool HasRowCount() override { return false; }

            RUR::IColumns* GetSelectColumns() override { return m_columns.get(); }

            bool IsBulkFetchSupported(std::set<vireo_uint32>& /* io_columns */) override
            {
                // One switch for the whole result; the set of columns is neither read nor changed.
                return m_result.m_bulk.m_isOn;
            }

        protected:
            // Nothing to release: the rows are this object's own copy and live as long as it does.
            void DoCloseCursor() override {}

            // Only tells whether m_currentRow still names a scripted row; this class reads that
            // counter but does not advance it.
            bool MoveToNextRow() override { return m_currentRow < m_result.m_rows.size(); }

            // The rows from the current one on, up to the rowset, in segments
            // of the scripted sizes, each handed to every column's processor
            // before the next; the rows every processor took.
            vireo_uint32 DoBulkFetch(vireo_uint32 in_rowsetSize,
                                     const std::vector<RUR::IBulkProcessor*>& in_processors) override
            {
                const std::size_t rowCount = m_result.m_rows.size();
                const std::size_t first = m_currentRow;
                // With 10 rows, the current row 2 and a rowset of 5, this is min(5, 8) = 5. At or
                // past the last row it is 0, and the loop does not run.
                const std::size_t total =
                    (first < rowCount) ? std::min<std::size_t>(in_rowsetSize, rowCount - first) : 0;
                const std::vector<vireo_uint32>& sizes = m_result.m_bulk.m_segmentRows;
                std::size_t done = 0;
                for (std::size_t segment = 0; done < total; ++segment)
                {
                    // The scripted sizes repeat in turn and the last segment is cut to fit: sizes
                    // {2} over 5 rows give 2, 2 and 1. Without sizes, one segment takes all that
                    // is left.
                    const std::size_t rows =
                        sizes.empty() ? total - done
                                      : std::min<std::size_t>(sizes[segment % sizes.size()], total - done);
                    // Written before the processors run, so the record shows the rows offered, not
                    // the rows taken.
                    if (TestRecord::IsActive())
                    {
                        TestRecord::Line line("segment");
                        line.Key("rows");
                        line.GetWriter().Uint64(rows);
                        line.Finish();
                    }
                    // Becomes the smallest count that any processor reports. Without processors it
                    // stays at rows, and the whole segment counts as done.
                    std::size_t taken = rows;
                    for (RUR::IBulkProcessor* processor : in_processors)
                    {
                        // Lives for a single Process call. A processor that needs the values later
                        // has to copy them, as the buffers go away with this object.
                        const ScriptedSegment column(m_result, processor->GetColumnIndex(), first + done, rows);
                        taken = std::min<std::size_t>(taken, processor->Process(column.Get()));
                    }
                    // Without this stop, a segment of which nothing is taken would be offered
                    // again without end. A scripted size of 0 ends the fetch here too.
                    if (0 == taken)
                    {
                        break;
                    }
                    // The next segment starts at the first row that some processor did not take.
                    // If 3 rows are offered and the smallest count is 2, it starts at the third.
                    done += taken;
                }
                return static_cast<vireo_uint32>(done);
            }

        private:
            const ScriptCell& Cell(vireo_uint16 in_column) const
            {
                // Both lookups are checked: a row past the end, or a row with fewer cells than
                // there are columns, throws std::out_of_range.
                return m_result.m_rows.at(m_currentRow).at(in_column);
            }

            // A copy: an echo changes with the next execution.
            const ScriptResult m_result;
            // GetSelectColumns lends this pointer out, so it is valid only while the result set
            // lives.
            std::unique_ptr<RUR::RURResultSetColumns> m_columns;
            // Character and binary values carry their length.
            std::vector<bool> m_isVariableLength;
        };

        template <typename T>
        T ReadNative(const void* in_bytes)
        {
            // Copied byte by byte because the bytes of a string need not be aligned for T. The
            // caller checks the size first, since sizeof(T) bytes are read regardless.
            T value;
            std::memcpy(&value, in_bytes, sizeof(value));
            return value;
        }

        // The value in its SQL type: numbers, texts, null, {"default":true},
        // or {"hex":...} for any other type.
        void WriteValue(ScriptedQueryExecutor::JsonWriter& io_writer, const ScriptedQueryExecutor::Value& in_value)
        {
            // Tested before null: ReadValue fetches no data for a default, so the null test alone
            // could not tell the two apart.
            if (in_value.m_isDefault)
            {
                io_writer.StartObject();
                io_writer.Key("default");
                io_writer.Bool(true);
                io_writer.EndObject();
                return;
            }
            if (in_value.m_cell.m_null)
            {
                io_writer.Null();
                return;
            }
            const std::string& bytes = in_value.m_cell.m_bytes;
            const vireo_int16 type = in_value.m_sqlType;
            // Type and size must both match before the bytes are read as a number. An SQL_INTEGER
            // of any size but 4 falls through to the hex form, so no read goes past the value.
            if ((SQL_INTEGER == type) && (4 == bytes.size()))
            {
                io_writer.Int(ReadNative<vireo_int32>(bytes.data()));
            }
            else if ((SQL_SMALLINT == type) && (2 == bytes.size()))
            {
                io_writer.Int(ReadNative<vireo_int16>(bytes.data()));
            }
            else if ((SQL_BIGINT == type) && (8 == bytes.size()))
            {
                io_writer.Int64(ReadNative<vireo_int64>(bytes.data()));
            }
            else if (((SQL_DOUBLE == type) || (SQL_FLOAT == type)) && (8 == bytes.size()))
            {
                io_writer.Double(ReadNative<double>(bytes.data()));
            }
            else if ((SQL_CHAR == type) || (SQL_VARCHAR == type) || (SQL_LONGVARCHAR == type) ||
                     (SQL_WCHAR == type) || (SQL_WVARCHAR == type) || (SQL_WLONGVARCHAR == type))
            {
                // Decoded by the encoding that came with the value, not by one implied from the
                // SQL type, then written as UTF-8.
                const std::string text = Support::vireo_wstring(bytes.data(), static_cast<vireo_int32>(bytes.size()),
                                                                in_value.m_encoding)
                                             .GetAsUTF8();
                io_writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
            }
            else
            {
                static const char* const DIGITS = "0123456789abcdef";
                std::string hex;
                for (const char byte : bytes)
                {
                    // The cast matters where char is signed: byte 0xAF would otherwise shift to a
                    // negative index. It gives "a" from the high half, then "f" from the low half.
                    hex.push_back(DIGITS[static_cast<unsigned char>(byte) >> 4]);
                    hex.push_back(DIGITS[static_cast<unsigned char>(byte) & 0xF]);
                }
                io_writer.StartObject();
                io_writer.Key("hex");
                io_writer.String(hex.c_str(), static_cast<rapidjson::SizeType>(hex.size()));
                io_writer.EndObject();
            }
        }
    }

    ScriptedQueryExecutor::Value ScriptedQueryExecutor::ReadValue(RUR::IParameterSource& in_source,
                                                                  vireo_uint32 in_paramSet)
    {
        // Every path below that finds no data returns this value with the cell as constructed.
        Value value;
        value.m_sqlType = in_source.GetSqlType();
        value.m_encoding = in_source.GetEncoding();
        if (in_source.IsPushedValue())
        {
            // Delivered in pieces before the execution: their concatenation.
            const auto pushed = m_pushed.find(std::make_pair(in_paramSet, in_source.GetParameterNumber()));
            // The lookup uses the same pair of set and parameter number that PushParamData stored
            // under. If no piece was pushed, the cell stays as constructed.
            if (m_pushed.end() != pushed)
            {
                value.m_cell = pushed->second;
            }
            return value;
        }
        value.m_isDefault = in_source.IsInputDefaultValue();
        vireo_uint32 length = 0;
        // The source is asked for data only when it is neither default nor null; length is filled
        // in by that call.
        const void* const data = (value.m_isDefault || in_source.IsNull()) ? nullptr : in_source.GetInputData(length);
        if (nullptr != data)
        {
            value.m_cell.m_null = false;
            // The bytes are copied, so the value does not depend on the source's buffer
            // afterwards. Data of length 0 gives an empty text that is not null.
            value.m_cell.m_bytes.assign(static_cast<const char*>(data), length);
        }
        return value;
    }

    void ScriptedQueryExecutor::PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source)
    {
        // A null piece comes marked as a default value.
        Value piece;
        piece.m_sqlType = in_source->GetSqlType();
        piece.m_encoding = in_source->GetEncoding();
        vireo_uint32 length = 0;
        const void* const data = in_source->IsInputDefaultValue() ? nullptr : in_source->GetInputData(length);
        // Creates the entry on the first piece, even a null one, and later pieces add to it: "ab"
        // and then "cd" reach ReadValue as "abcd".
        ScriptCell& value = m_pushed[std::make_pair(in_paramSet, in_source->GetParameterNumber())];
        if (nullptr != data)
        {
            piece.m_cell.m_null = false;
            piece.m_cell.m_bytes.assign(static_cast<const char*>(data), length);
            // One piece with data makes the whole value non-null; a null piece before or after it
            // adds nothing.
            value.m_null = false;
            value.m_bytes += piece.m_cell.m_bytes;
        }
        if (TestRecord::IsActive())
        {
            TestRecord::Line line("push");
            line.Key("set");
            line.GetWriter().Uint(in_paramSet);
            line.Key("parameter");
            line.GetWriter().Uint(in_source->GetParameterNumber());
            line.Key("value");
            // Records this piece alone; the joined value shows up in the "execute" line.
            WriteValue(line.GetWriter(), piece);
            line.Finish();
        }
    }

    // Adds one column and its cell to the echo's last row, so io_echo must already have a row, as
    // CaptureEcho sees to.
    void ScriptedQueryExecutor::AddEchoColumn(ScriptResult& io_echo, const Value& in_value, vireo_uint64 in_length)
    {
        ScriptColumn column;
        // Numbered from the columns present before this one is added, so the first is P1.
        column.m_name = "P" + std::to_string(io_echo.m_columns.size() + 1);
        column.m_sqlType = in_value.m_sqlType;
        column.m_encoding = static_cast<int>(in_value.m_encoding);
        // The larger of the two, so that the column is never declared shorter than its value: a
        // declared length of 3 with 5 bytes of data gives 5.
        column.m_size = std::max<vireo_uint64>(in_length, in_value.m_cell.m_bytes.size());
        io_echo.m_columns.push_back(column);
        // A default has no bytes to return, so the echo shows a cell as ScriptCell constructs it.
        io_echo.m_rows.back().push_back(in_value.m_isDefault ? ScriptCell() : in_value.m_cell);
    }

    ScriptedQueryExecutor::ScriptedQueryExecutor(RUR::IConnection& in_connection, const ScriptQuery& in_query,
                                                 const std::string& in_text) :
        m_connection(in_connection),
        m_query(in_query),
        m_text(in_text)
    {
        // Without scripted columns m_prepareColumns is left unset, and GetPrepareMetadata then
        // returns null.
        if (m_query.m_hasColumns)
        {
            m_prepareColumns = MakeColumns(m_connection, m_query.m_columns);
        }
    }

    ScriptedQueryExecutor::~ScriptedQueryExecutor() {}

    // Turns scripted columns into result set metadata, for the prepare step and for each result
    // set. Negative values of m_encoding, m_leadingPrecision and m_precision mean "not given".
    std::unique_ptr<RUR::RURResultSetColumns> ScriptedQueryExecutor::MakeColumns(
        RUR::IConnection& in_connection, const std::vector<ScriptColumn>& in_columns)
    {
        std::unique_ptr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        for (const ScriptColumn& column : in_columns)
        {
            Support::AutoPtr<Support::SqlTypeMetadata> metadata(
                in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(column.m_sqlType, false,
                                                                                      Support::ZUZ_BUFFER_OWNED));
            // A given encoding wins for any type. Otherwise character types get UTF-8 and wide
            // ones UTF-16 LE, and other types keep what the factory set.
            if (0 <= column.m_encoding)
            {
                metadata->SetEncoding(static_cast<Support::EncodingType>(column.m_encoding));
            }
            else if (metadata->IsCharacterType())
            {
                metadata->SetEncoding(Support::ENC_UTF8);
            }
            else if (metadata->IsWideCharacterType())
            {
                metadata->SetEncoding(Support::ENC_UTF16_LE);
            }
            // m_size has two uses: the length of character and binary types, and the precision of
            // decimal and numeric ones.
            if (metadata->IsCharacterOrBinaryType())
            {
                metadata->SetLength(column.m_size);
            }
            else if ((SQL_DECIMAL == column.m_sqlType) || (SQL_NUMERIC == column.m_sqlType))
            {
                metadata->SetPrecision(static_cast<vireo_int16>(column.m_size));
                metadata->SetScale(column.m_scale);
            }
            if (0 <= column.m_leadingPrecision)
            {
                metadata->SetIntervalPrecision(column.m_leadingPrecision);
            }
            // Comes after the decimal case on purpose of effect: a decimal with m_size 10 and
            // m_precision 12 ends with a precision of 12.
            if (0 <= column.m_precision)
            {
                metadata->SetPrecision(static_cast<vireo_int16>(column.m_precision));
            }
            Support::AutoPtr<RUR::RURColumnMetadata> columnMetadata(
                new RUR::RURColumnMetadata(Support::SharedPtr<RUR::ICollation>()));
            columnMetadata->m_name = Support::vireo_wstring::CreateFromUTF8(column.m_name);
            columnMetadata->m_label = columnMetadata->m_name;
            columnMetadata->m_unnamed = column.m_name.empty();
            columnMetadata->m_nullable = static_cast<RUR::RURNullable>(column.m_nullable);
            // Both metadata objects pass to the column and the column to the list, so neither
            // local pointer may be used after this.
            columns->AddColumn(Support::AutoPtr<RUR::IColumn>(
                new RUR::RURResultSetColumn(std::move(metadata), std::move(columnMetadata))));
        }
        return columns;
    }

    RUR::IColumns* ScriptedQueryExecutor::GetPrepareMetadata()
    {
        // Still owned by the executor; the caller must not delete it or keep it longer than the
        // executor.
        return m_prepareColumns.get();
    }

    void ScriptedQueryExecutor::PopulateParameters(RUR::IParameterManager* in_manager)
    {
        const vireo_uint16 count = GetNumParams();
        for (vireo_uint16 number = 1; number <= count; ++number)
        {
            // Parameter numbers start at 1 and the scripted list at 0, so parameter 1 reads
            // m_parameters[0]. If the script declares none, each '?' of the text gets a default
            // ScriptParameter.
            const ScriptParameter parameter =
                m_query.m_hasParameters ? m_query.m_parameters[number - 1] : ScriptParameter();
            RUR::IParameterSource* const source = in_manager->RegisterParameter(number);
            source->SetSQLType(parameter.m_sqlType);
            if (m_connection.GetSqlDataTypeUtilities()->IsCharacterOrBinaryType(parameter.m_sqlType))
            {
                source->SetLength(parameter.m_size);
            }
        }
    }

    // Also drops pieces already pushed, so leftovers cannot join the next values. A call between a
    // push and its Execute would therefore lose that data.
    void ScriptedQueryExecutor::ClearCancel()
    {
        m_cancelled = false;
        m_pushed.clear();
    }

    void ScriptedQueryExecutor::Execute(Support::IWarningListener* /* in_listener */,
                                        RUR::IParameterSetIter* io_inputParams,
                                        RUR::IParameterSetIter* /* io_outputParams */,
                                        RUR::IParameterSetStatusSet* /* io_statuses */)
    {
        // Checked first, so a cancelled execution records nothing and leaves both the earlier echo
        // and the pushed pieces in place.
        if (m_cancelled)
        {
            throw Support::ErrorException(Support::DIAG_OPER_CANCELED, Support::ODBC_ERROR,
                                          Support::vireo_wstring(L"OperationCanceled"));
        }
        if (!TestRecord::IsActive())
        {
            // The echo is needed by GetResults even when nothing is recorded, so the sets are read
            // either way.
            CaptureEcho(io_inputParams, nullptr);
            return;
        }
        TestRecord::Line line("execute");
        line.Key("text");
        line.String(m_text);
        line.Key("sets");
        // Writes the value of the "sets" key straight into the open line, so it has to stand
        // between Key and Finish.
        CaptureEcho(io_inputParams, &line.GetWriter());
        line.Finish();
    }

    // Reads all input sets in one pass, since the iterator moves forward as it is read: each set
    // goes to the record, the first also to the echo. For sets (1, 'a') and (2, 'b') the record
    // gets [[1,"a"],[2,"b"]] and the echo the row (1, 'a'). A null io_writer turns off the
    // recording only.
    void ScriptedQueryExecutor::CaptureEcho(RUR::IParameterSetIter* io_inputParams, JsonWriter* io_writer)
    {
        ScriptResult echo;
        // The one row exists from the start, because AddEchoColumn appends to the last row.
        // Without parameters the echo is one row with no columns.
        echo.m_rows.emplace_back();
        if (nullptr != io_writer)
        {
            io_writer->StartArray();
        }
        if ((nullptr != io_inputParams) && !io_inputParams->IsEmpty())
        {
            std::vector<RUR::IParameterSource*> sources;
            while (io_inputParams->Next())
            {
                io_inputParams->GetParameterSet()->GetParamSources(sources);
                // Settled before the loop over the sources: AddEchoColumn fills m_columns, so a
                // test inside that loop would stop after the first parameter.
                const bool isFirst = echo.m_columns.empty();
                if (nullptr != io_writer)
                {
                    io_writer->StartArray();
                }
                for (RUR::IParameterSource* source : sources)
                {
                    const Value value = ReadValue(*source, io_inputParams->GetParameterSetIndex());
                    if (nullptr != io_writer)
                    {
                        WriteValue(*io_writer, value);
                    }
                    if (isFirst)
                    {
                        AddEchoColumn(echo, value, source->GetLength());
                    }
                }
                if (nullptr != io_writer)
                {
                    io_writer->EndArray();
                }
            }
        }
        if (nullptr != io_writer)
        {
            io_writer->EndArray();
        }
        // Replaced only once every set has been read; an exception on the way leaves the earlier
        // echo as it was.
        m_echo = std::move(echo);
        // The pieces belong to this execution alone. They are cleared after the last set, because
        // ReadValue looks them up for each set.
        m_pushed.clear();
    }

    // Builds a new list in script order on each call, so every caller reads from the first row
    // again. An entry marked as echo is treated as one even if it is also marked as a row count.
    Support::AutoPtr<RUR::IQueryExecutor::Results> ScriptedQueryExecutor::GetResults(Result& out_outcome)
    {
        out_outcome.m_outcome = static_cast<ResultOutcome>(m_query.m_outcome);
        Support::AutoPtr<RUR::IResults> results(new RUR::RURResults());
        // A view of the object that results owns, valid for adding until results is moved into
        // WrapIResults.
        RUR::RURResults& list = static_cast<RUR::RURResults&>(*results);
        for (const ScriptResult& result : m_query.m_results)
        {
            if (result.m_isEcho)
            {
                // The result set copies m_echo, so a later Execute can replace it while this one
                // is still being read.
                list.AddResult(new ScriptedResultSet(m_connection, m_echo));
            }
            else if (result.m_isRowCount)
            {
                list.AddResult(new RUR::RURSimpleRowCountResult(result.m_count, result.m_countKnown));
            }
            else
            {
                list.AddResult(new ScriptedResultSet(m_connection, result));
            }
        }
        return WrapIResults(std::move(results));
    }

    vireo_uint16 ScriptedQueryExecutor::GetNumParams()
    {
        // Declared parameters take precedence over the text, even when the list is empty.
        // Otherwise each '?' character counts, with no parsing of the SQL: "a = ? AND b = ?" gives
        // 2.
        if (m_query.m_hasParameters)
        {
            return static_cast<vireo_uint16>(m_query.m_parameters.size());
        }
        return static_cast<vireo_uint16>(std::count(m_text.begin(), m_text.end(), '?'));
    }
}
}
