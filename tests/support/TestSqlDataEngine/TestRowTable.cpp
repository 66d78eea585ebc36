/*
 * Rows held in memory are served through the engine's result set interface: scanned, fetched by
 * bookmark, reached through indexes and, if the table accepts changes, written in batches. Cursors
 * cloned from a writable table work on one shared store, reached through Store(), while position,
 * scan end and batch state stay with each cursor. A batch runs from OnStartDMLBatch through
 * AppendRow or OnStartRowUpdate, WriteData and OnFinishRowUpdate to OnFinishDMLBatch. Deleting
 * only sets a mark, so row numbers stay put and can serve as bookmarks. The shared mutex is
 * recursive because locked methods call one another.
 */
#include "support/TestSqlDataEngine/TestRowTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/RURExt/RURExtColumnConditionType.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtIndexMetadata.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/vireo_number_cast.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // Fills the number only, which suits a signed INTEGER column. An unsigned one is read from the
    // text, so its cells need TextCell.
    TestCell IntCell(vireo_int32 in_value)
    {
        return TestCell{ false, in_value, std::string() };
    }

    // Also the form for converted columns: a decimal is given as TextCell("1.50") and turned into
    // its SQL value when it is read.
    TestCell TextCell(const std::string& in_value)
    {
        return TestCell{ false, 0, in_value };
    }

    TestCell NullCell()
    {
        return TestCell{ true, 0, std::string() };
    }

    int CompareTestCells(const TestCell& in_left, const TestCell& in_right, vireo_int16 in_sqlType)
    {
        if (in_left.m_isNull || in_right.m_isNull)
        {
            // NULL sorts before every value and equals another NULL. NULL against a value gives 0
            // - 1 = -1, a value against NULL 1 - 0 = 1, and two NULLs 0.
            return (in_left.m_isNull ? 0 : 1) - (in_right.m_isNull ? 0 : 1);
        }
        if (SQL_INTEGER == in_sqlType)
        {
            return (in_left.m_number < in_right.m_number) ? -1 : ((in_left.m_number == in_right.m_number) ? 0 : 1);
        }
        // Every type but INTEGER is compared by the bytes of its text, so "10" comes before "9".
        return in_left.m_text.compare(in_right.m_text) < 0 ? -1 : (in_left.m_text == in_right.m_text ? 0 : 1);
    }

    bool TestOrderSatisfies(int in_order, SQLEngine::SEComparisonType in_op)
    {
        // in_order is a sign as CompareTestCells returns it: negative, 0 or positive. The default
        // branch answers as less-or-equal, for any operator without a case of its own.
        switch (in_op)
        {
            case SQLEngine::SE_COMP_EQ:
                return 0 == in_order;
            case SQLEngine::SE_COMP_NE:
                return 0 != in_order;
            case SQLEngine::SE_COMP_GT:
                return 0 < in_order;
            case SQLEngine::SE_COMP_GE:
                return 0 <= in_order;
            case SQLEngine::SE_COMP_LT:
                return 0 > in_order;
            default:
                return 0 >= in_order;
        }
    }

    // Copies one piece of a value and tells whether more is left. For 10 bytes, offset 4 and
    // maximum 3, bytes 4 to 6 are copied and 7 < 10 gives true; the next call, at offset 7, copies
    // the last 3 and gives false.
    bool DeliverTestPiece(const void* in_bytes, size_t in_size, SqlData& io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize)
    {
        // A negative offset counts as 0 and one past the end as the end, so the subtraction below
        // cannot wrap around.
        const size_t start = std::min(in_size, static_cast<size_t>(std::max(in_offset, 0)));
        size_t length = in_size - start;
        // A negative maximum means no limit, and the sign is tested before the cast, which would
        // make a huge number of it.
        if ((in_maxSize >= 0) && (static_cast<size_t>(in_maxSize) < length))
        {
            length = static_cast<size_t>(in_maxSize);
        }
        io_data.SetLength(VIREO_NUMBER_CAST(vireo_uint32, length));
        // An empty value may come with a null pointer, which must not reach memcpy.
        if (0 < length)
        {
            std::memcpy(io_data.GetBuffer(), static_cast<const unsigned char*>(in_bytes) + start, length);
        }
        return start + length < in_size;
    }

    namespace
    {
        // Room for the text form of any value of a converted column.
        const vireo_uint32 TEXT_CAPACITY = 4096;

        // One process-wide factory: building the converter tables is the
        // costly part, and they are only read.
        SqlConverterFactory& Converters()
        {
            // Made at the first call; C++ guarantees that threads arriving together still build it
            // once.
            static SqlConverterFactory converters;
            return converters;
        }

        // Takes the outcome over.
        void CheckExact(ConversionResult* in_outcome, const char* in_what)
        {
            // Null means an exact conversion. Anything else, a mere warning included, becomes an
            // exception, and the AutoPtr frees the outcome after its message key has been read.
            AutoPtr<ConversionResult> outcome(in_outcome);
            if (!outcome.IsNull())
            {
                throw std::logic_error(std::string(in_what) + " does not convert exactly: " +
                                       outcome->GetMessageKey().GetAsUTF8());
            }
        }
    }

    // A converted column's text and value holders with the converters
    // between them, so that a cell costs no allocation once they exist.
    class TestRowTableCodec
    {
    public:
        // Both converters are made for the types of m_text and m_value. ValueOf and TextOf also
        // run them on the caller's holder, which must therefore have the column's type.
        explicit TestRowTableCodec(const SqlTypeMetadata& in_columnType) :
            m_textType(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                SQL_VARCHAR, false, ZUZ_BUFFER_OWNED))
        {
            m_textType->SetLength(TEXT_CAPACITY);
            SqlDataFactory data;
            m_text = data.CreateNewSqlData(*m_textType);
            m_value = data.CreateNewSqlData(in_columnType);
            m_toValue = Converters().CreateNewSqlToSqlConverter(*m_text, *m_value, &m_listener);
            m_toText = Converters().CreateNewSqlToSqlConverter(*m_value, *m_text, &m_listener);
        }

        // The value of the text, into io_value when it is of a fixed size;
        // else into a holder of the codec's kept until the next call.
        SqlData& ValueOf(const std::string& in_text, SqlData& io_value)
        {
            // The holder is reused from cell to cell, so the NULL mark is cleared before each use.
            m_text->SetNull(false);
            DeliverTestPiece(in_text.data(), in_text.size(), *m_text, 0, -1);
            // Exact numerics and the like are objects, not bytes: only a
            // character or binary value is converted aside and cut.
            SqlData& target = m_value->GetMetadata()->IsCharacterOrBinaryType() ? *m_value : io_value;
            target.SetNull(false);
            CheckExact(m_toValue->Convert(*m_text, target), in_text.c_str());
            // The reference tells the caller where the value went: to io_value itself, or to
            // m_value, which still has to be copied out.
            return target;
        }

        // The value of the text in a holder of the codec's, kept until the
        // next call.
        SqlData& Decode(const std::string& in_text)
        {
            // With m_value passed as the caller's holder, the result lands there for every type,
            // fixed size or not.
            return ValueOf(in_text, *m_value);
        }

        // The text of a value of the column's type.
        std::string TextOf(SqlData& in_value)
        {
            m_text->SetNull(false);
            CheckExact(m_toText->Convert(in_value, *m_text), "a written value");
            // Built from buffer and length, as the text need not end in a zero byte and may
            // contain some.
            return std::string(static_cast<const char*>(m_text->GetBuffer()), m_text->GetLength());
        }

    private:
        AutoPtr<SqlTypeMetadata> m_textType;
        AutoPtr<SqlData> m_text;
        AutoPtr<SqlData> m_value;
        // Declared before the converters, which hold its address: members are destroyed in reverse
        // order, so it outlives them.
        TypedDataTestFakes::RecordingWarningListener m_listener;
        AutoPtr<ISqlToSqlConverter> m_toValue;
        AutoPtr<ISqlToSqlConverter> m_toText;
    };

    TestRowTable::TestRowTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                               const std::vector<std::vector<TestCell>>& in_rows, bool in_acceptsChanges) :
        m_rows(in_rows),
        m_deleted(in_rows.size(), false),
        m_openedIndexes(std::make_shared<std::vector<TestIndex*>>()),
        m_indexTally(std::make_shared<TestIndexTally>()),
        m_indexJournal(std::make_shared<TestIndexJournal>()),
        m_scannedRows(std::make_shared<int>(0)),
        m_name(in_name),
        m_specs(in_columns),
        m_columns(MakeTestColumns("", "", in_name, in_columns)),
        m_codecs(in_columns.size()),
        m_acceptsChanges(in_acceptsChanges),
        m_lock(std::make_shared<std::recursive_mutex>())
    {
        // m_kinds gets one entry per column, in column order. It decides how a cell is kept and
        // moved: as a number, as raw bytes, or as text that a codec converts.
        for (const TestColumnSpec& spec : in_columns)
        {
            switch (spec.m_sqlType)
            {
                case SQL_INTEGER:
                    // IntCell takes a signed 32-bit number, which cannot hold the upper half of
                    // the unsigned range, so unsigned columns are kept as text.
                    m_kinds.push_back(spec.m_isUnsigned ? CONVERTED_CELL : NUMBER_CELL);
                    break;
                case SQL_CHAR:
                case SQL_VARCHAR:
                case SQL_LONGVARCHAR:
                case SQL_BINARY:
                case SQL_VARBINARY:
                case SQL_LONGVARBINARY:
                    m_kinds.push_back(BYTES_CELL);
                    break;
                default:
                    m_kinds.push_back(CONVERTED_CELL);
                    break;
            }
        }
    }

    TestRowTable::~TestRowTable()
    {
        if (!m_store.IsNull())
        {
            // The store's count is changed under its lock only; the lock
            // stays while the store may go with this reference.
            const std::shared_ptr<std::recursive_mutex> lock = m_lock;
            std::lock_guard<std::recursive_mutex> guard(*lock);
            // Dropped here, under the guard. Left to the member's own destructor, the reference
            // would go after the lock had been released.
            m_store = SharedPtr<TestRowTable>();
        }
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestRowTable::Clone()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        // A writable table's copy is another cursor over the same rows and
        // journal, as a store opens a table again; a read-only one is a
        // copy of its own.
        TestRowTable* copy = new TestRowTable(m_name, m_specs,
                                              m_acceptsChanges ? std::vector<std::vector<TestCell>>() : m_rows,
                                              m_acceptsChanges);
        if (m_acceptsChanges)
        {
            // Points to the store itself, not to this cursor, so a clone of a clone refers to the
            // same store directly and no chain builds up.
            copy->m_store = SharedPtr<TestRowTable>(&Store());
            copy->m_lock = m_lock;
        }
        else
        {
            // The constructor marked every copied row as present, so the deletion marks have to
            // follow separately.
            copy->m_deleted = m_deleted;
        }
        copy->m_hasBookmarks = m_hasBookmarks;
        copy->m_bookmarkSize = m_bookmarkSize;
        copy->m_hasRowCount = m_hasRowCount;
        copy->m_offsetSupported = m_offsetSupported;
        copy->m_journalsRetrieveData = m_journalsRetrieveData;
        // Keys and indexes are built anew instead of shared, because their metadata refers to the
        // column objects of the table they belong to.
        for (vireo_uint16 column : m_uniqueKeys)
        {
            copy->AddUniqueKey(column);
        }
        for (const TestUseableIndexMetadata* index : m_useableIndexes)
        {
            std::vector<std::string> keyColumns(index->GetIndexColumns().size());
            std::vector<SQLEngine::ColumnSortOrder> orders;
            // The map leads from table column to index position, and the key names are put back in
            // key order. With columns a, b, c and the map 0 to 1, 2 to 0, the names become "c",
            // "a". Positions beyond the key columns are passed over.
            for (const std::pair<const vireo_uint16, vireo_uint16>& mapped : index->GetColumnMap())
            {
                if (mapped.second < keyColumns.size())
                {
                    keyColumns[mapped.second] = m_specs[mapped.first].m_name;
                }
            }
            for (const SQLEngine::RURExtIndexColumn* column : index->GetIndexColumns())
            {
                orders.push_back(column->GetSortOrder());
            }
            copy->AddSeekableIndex(index->GetName().GetAsUTF8(), keyColumns, orders).CopySwitchesFrom(*index);
        }
        // Shared by read-only copies too, so a test can look at the first table and see the index
        // openings and row counts of all its cursors.
        copy->m_openedIndexes = m_openedIndexes;
        copy->m_indexTally = m_indexTally;
        copy->m_indexJournal = m_indexJournal;
        copy->m_scannedRows = m_scannedRows;
        return SharedPtr<SQLEngine::RURExtResultSet>(copy);
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestRowTable::OpenCursor()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        // Read before the returned pointer adds a reference of its own. If 1 holder is seen at the
        // first call, a later count of 2 means that cursor is still in use and a clone is made; a
        // count of 1 means it was given back and the table hands out itself again.
        const vireo_unsigned_native holders = m_refCount;
        if (m_handedOut && (holders > m_holdersBeforeHandOut))
        {
            return Clone();
        }
        m_handedOut = true;
        m_holdersBeforeHandOut = holders;
        return SharedPtr<SQLEngine::RURExtResultSet>(this);
    }

    void TestRowTable::GetCatalogName(vireo_wstring& out_catalogName)
    {
        out_catalogName = vireo_wstring(L"");
    }

    void TestRowTable::GetSchemaName(vireo_wstring& out_schemaName)
    {
        out_schemaName = vireo_wstring(L"");
    }

    void TestRowTable::GetTableName(vireo_wstring& out_tableName)
    {
        out_tableName = vireo_wstring::CreateFromUTF8(m_name);
    }

    RUR::IColumns* TestRowTable::GetSelectColumns()
    {
        return m_columns.get();
    }

    bool TestRowTable::HasRowCount()
    {
        return m_hasRowCount;
    }

    vireo_int32 TestRowTable::GetRowCount()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        vireo_int32 count = 0;
        for (size_t row = 0; row < Store().m_rows.size(); ++row)
        {
            // What counts depends on the cursor: its own unfinished rows are included, those that
            // another cursor is still writing are not.
            count += IsReadable(row) ? 1 : 0;
        }
        return count;
    }

    bool TestRowTable::IsOffsetSupported()
    {
        return m_offsetSupported;
    }

    void TestRowTable::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        Store().m_calls.push_back("SetCursorType " + std::to_string(static_cast<int>(in_cursorType)));
        SQLEngine::RURExtSimpleResultSet::SetCursorType(in_cursorType);
    }

    TestRowTableCodec& TestRowTable::CodecOf(vireo_uint16 in_column)
    {
        std::unique_ptr<TestRowTableCodec>& codec = m_codecs[in_column];
        if (!codec)
        {
            // Made when a column first needs conversion, as many tables never do. Each cursor has
            // its own codecs, so a conversion in one does not overwrite a value that another has
            // just fetched.
            codec.reset(new TestRowTableCodec(*m_columns->GetColumn(in_column)->GetMetadata()));
        }
        return *codec;
    }

    TestCell& TestRowTable::CurrentCell(vireo_uint16 in_column)
    {
        // Fails before the first row, past the last one and for an unknown column. The deletion
        // mark is not looked at, so the cells of a row just deleted stay within reach until the
        // cursor moves.
        if ((m_position < 0) || (static_cast<size_t>(m_position) >= Store().m_rows.size()) ||
            (in_column >= m_specs.size()))
        {
            throw std::logic_error("no current cell");
        }
        return Store().m_rows[static_cast<size_t>(m_position)][in_column];
    }

    bool TestRowTable::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                    vireo_int32 in_maxSize)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        if (m_journalsRetrieveData)
        {
            Store().m_calls.push_back("RetrieveData " + std::to_string(in_column) + " " +
                                      std::to_string(in_offset) + " " + std::to_string(in_maxSize));
        }
        const TestCell& cell = CurrentCell(in_column);
        // Set in both cases, as the caller may reuse a holder that still carries the NULL of an
        // earlier row.
        io_data->SetNull(cell.m_isNull);
        if (cell.m_isNull)
        {
            return false;
        }
        switch (m_kinds[in_column])
        {
            case NUMBER_CELL:
                // A number is delivered whole in one call; offset and maximum size play no part.
                std::memcpy(io_data->GetBuffer(), &cell.m_number, sizeof(cell.m_number));
                return false;
            case BYTES_CELL:
                return DeliverTestPiece(cell.m_text.data(), cell.m_text.size(), *io_data, in_offset, in_maxSize);
            case CONVERTED_CELL:
                break;
        }
        SqlData& value = CodecOf(in_column).ValueOf(cell.m_text, *io_data);
        // If the codec wrote straight into io_data, the value is complete and the answer is false.
        // Otherwise it sits in the codec's holder, and the piece asked for is cut from it,
        // converted afresh at each call.
        return (&value != io_data) &&
               DeliverTestPiece(value.GetBuffer(), value.GetLength(), *io_data, in_offset, in_maxSize);
    }

    std::vector<unsigned char> TestRowTable::ValueBytesOf(vireo_uint16 in_column, const TestCell& in_cell)
    {
        // NULL and an empty string both give an empty vector; a caller that must tell them apart
        // has to look at m_isNull.
        if (in_cell.m_isNull)
        {
            return std::vector<unsigned char>();
        }
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        switch (m_kinds.at(in_column))
        {
            case NUMBER_CELL:
                bytes = reinterpret_cast<const unsigned char*>(&in_cell.m_number);
                size = sizeof(in_cell.m_number);
                break;
            case BYTES_CELL:
                bytes = reinterpret_cast<const unsigned char*>(in_cell.m_text.data());
                size = in_cell.m_text.size();
                break;
            case CONVERTED_CELL:
            {
                SqlData& value = CodecOf(in_column).Decode(in_cell.m_text);
                bytes = static_cast<const unsigned char*>(value.GetBuffer());
                size = value.GetLength();
                break;
            }
        }
        // Copied, because the codec's holder is overwritten by the next conversion in the same
        // column.
        return std::vector<unsigned char>(bytes, bytes + size);
    }

    vireo_uint16 TestRowTable::GetBookmarkSize()
    {
        return m_hasBookmarks ? m_bookmarkSize : 0;
    }

    std::vector<unsigned char> TestRowTable::BookmarkOf(vireo_uint32 in_row, vireo_uint16 in_size)
    {
        VIREO_ASSERT((4 == in_size) || (8 == in_size));
        std::vector<unsigned char> bookmark(in_size);
        // The bookmark is the row number in the machine's own byte order, so it can be compared or
        // decoded only as an integer of the same width.
        if (4 == in_size)
        {
            std::memcpy(bookmark.data(), &in_row, sizeof(in_row));
        }
        else
        {
            const vireo_uint64 wide = in_row;
            std::memcpy(bookmark.data(), &wide, sizeof(wide));
        }
        return bookmark;
    }

    void TestRowTable::GetBookmark(unsigned char* out_bookmark)
    {
        // The cursor must stand on a row, and out_bookmark must have room for m_bookmarkSize
        // bytes.
        const std::vector<unsigned char> bookmark =
            BookmarkOf(static_cast<vireo_uint32>(m_position), m_bookmarkSize);
        std::memcpy(out_bookmark, bookmark.data(), bookmark.size());
    }

    bool TestRowTable::GotoBookmark(const unsigned char* in_bookmark)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        vireo_uint64 row = 0;
        if (4 == m_bookmarkSize)
        {
            vireo_uint32 narrow = 0;
            std::memcpy(&narrow, in_bookmark, sizeof(narrow));
            row = narrow;
        }
        else
        {
            std::memcpy(&row, in_bookmark, sizeof(row));
        }
        // Recorded before the row is checked, so fetches that find nothing are in the journal too.
        m_indexJournal->RecordBookmarkFetch(row);
        // A deleted row, or one that another cursor has not finished, is reported as missing, and
        // the position stays where it was.
        if ((row >= Store().m_rows.size()) || !IsReadable(static_cast<size_t>(row)))
        {
            return false;
        }
        m_position = static_cast<vireo_int64>(row);
        return true;
    }

    void TestRowTable::CheckChangesAccepted(const char* in_operation) const
    {
        if (!m_acceptsChanges)
        {
            SE_THROW_INVALID_OPR(in_operation, "TestRowTable");
        }
    }

    void TestRowTable::AppendRow()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("AppendRow");
        Store().m_dmlJournal.push_back("AppendRow()");
        // Asked before the row is there, which a scan that sees appended
        // rows would count as its own.
        const bool isScanning = (0 <= m_position) && (static_cast<size_t>(m_position) < ScanEnd());
        Store().m_rows.push_back(std::vector<TestCell>(m_specs.size(), NullCell()));
        Store().m_deleted.push_back(false);
        // Remembers where the scan stood, since the position now moves to the new row. With a scan
        // on row 1 of 3, the new row is 3; OnFinishRowUpdate goes back to 1 and the scan continues
        // with 2. A second append before that must not overwrite the place.
        if (isScanning && (m_resumeAt < 0))
        {
            m_resumeAt = m_position;
        }
        m_position = static_cast<vireo_int64>(Store().m_rows.size()) - 1;
        // The same row number is noted three times: for this cursor, which may see the row and
        // must drop it if it stays unfinished; for the store, which hides it from other cursors;
        // and for the batch, as a row it touched.
        m_unfinishedRows.insert(Store().m_rows.size() - 1);
        Store().m_pendingRows.insert(Store().m_rows.size() - 1);
        m_batchRows.push_back(Store().m_rows.size() - 1);
    }

    namespace
    {
        // The bounded character and binary types, whose length a value must fit.
        bool IsBoundedBytesType(vireo_int16 in_sqlType)
        {
            return (SQL_CHAR == in_sqlType) || (SQL_VARCHAR == in_sqlType) || (SQL_BINARY == in_sqlType) ||
                   (SQL_VARBINARY == in_sqlType);
        }

        // The bytes of a bounded value the column keeps: its length in
        // bytes, or where the column states an octet length of its own, in
        // whole UTF-8 characters within both.
        size_t TakenBytes(const TestColumnSpec& in_spec, const std::string& in_value)
        {
            // Without an octet length the limit is plain bytes: m_length 3 keeps 3 of the 5 bytes
            // of "abcde".
            if (0 == in_spec.m_octetLength)
            {
                return std::min(in_value.size(), static_cast<size_t>(in_spec.m_length));
            }
            size_t characters = 0;
            size_t end = 0;
            // Each start of a character closes the one before it, and the end of the string closes
            // the last. With m_length 3 and m_octetLength 2, the value "aéb" has character ends at
            // 1, 3 and 4; 1 fits, 3 is past 2, so 1 byte is kept and the é is not split.
            for (size_t i = 0; i <= in_value.size(); ++i)
            {
                // In UTF-8 a byte of the form 10xxxxxx continues a character; any other byte
                // starts one.
                const bool startsCharacter =
                    (i == in_value.size()) || (0x80 != (static_cast<unsigned char>(in_value[i]) & 0xC0));
                if (!startsCharacter || (0 == i))
                {
                    continue;
                }
                if ((characters == in_spec.m_length) || (i > in_spec.m_octetLength))
                {
                    break;
                }
                ++characters;
                end = i;
            }
            return end;
        }

        std::string WriteDataEntry(vireo_uint16 in_column, SqlData* in_data, vireo_int32 in_offset, bool in_isDefault)
        {
            // Notes the length, not the content: a 3-byte value for column 1 reads "WriteData(1, 3
            // bytes, 0, false)".
            const std::string value = (nullptr == in_data)
                                          ? "none"
                                          : (in_data->IsNull() ? "NULL"
                                                               : std::to_string(in_data->GetLength()) + " bytes");
            return "WriteData(" + std::to_string(in_column) + ", " + value + ", " + std::to_string(in_offset) + ", " +
                   (in_isDefault ? "true" : "false") + ")";
        }

        const char* DmlTypeName(SQLEngine::RURExtResultSet::DMLType in_type)
        {
            switch (in_type)
            {
                case SQLEngine::RURExtResultSet::DML_INSERT:
                    return "DML_INSERT";
                case SQLEngine::RURExtResultSet::DML_UPDATE:
                    return "DML_UPDATE";
                case SQLEngine::RURExtResultSet::DML_DELETE:
                    return "DML_DELETE";
                case SQLEngine::RURExtResultSet::DML_UPSERT:
                    return "DML_UPSERT";
            }
            return "DML_?";
        }
    }

    bool TestRowTable::WriteData(vireo_uint16 in_column, SqlData* in_data, vireo_int32 in_offset, bool in_isDefault)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("WriteData");
        // Written before the value is checked, so a NULL that the column refuses still shows in
        // the journal.
        Store().m_dmlJournal.push_back(WriteDataEntry(in_column, in_data, in_offset, in_isDefault));
        TestCell& cell = CurrentCell(in_column);
        if ((nullptr == in_data) || in_data->IsNull())
        {
            // Checked before the cell is touched, so a refused NULL leaves the old value in place.
            CheckNullAllowed(in_column);
            cell = NullCell();
            return false;
        }
        if (NUMBER_CELL == m_kinds[in_column])
        {
            vireo_int32 value = 0;
            std::memcpy(&value, in_data->GetBuffer(), sizeof(value));
            cell = IntCell(value);
            return false;
        }
        if (CONVERTED_CELL == m_kinds[in_column])
        {
            cell = TextCell(CodecOf(in_column).TextOf(*in_data));
            return false;
        }
        const std::string piece(static_cast<const char*>(in_data->GetBuffer()), in_data->GetLength());
        // A piece with an offset above 0 is appended to what the cell holds, whatever the exact
        // offset, so pieces must come in order. "ab" at 0 and "cd" at 2 give "abcd"; a piece at 0
        // starts over.
        std::string whole = (0 < in_offset) && !cell.m_isNull ? cell.m_text + piece : piece;
        const TestColumnSpec& spec = m_specs[in_column];
        // The limit applies to the joined value, not to the piece. In a VARCHAR of length 3, "ab"
        // followed by "cd" is cut to "abc" and the second call returns true. Long types take any
        // length.
        const size_t kept = IsBoundedBytesType(spec.m_sqlType) ? TakenBytes(spec, whole) : whole.size();
        const bool truncated = (kept < whole.size());
        whole.resize(kept);
        cell = TextCell(whole);
        return truncated;
    }

    void TestRowTable::DeleteRow()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("DeleteRow");
        Store().m_dmlJournal.push_back("DeleteRow()");
        // Called for its check alone: without a current row it throws before anything is marked.
        CurrentCell(0);
        Store().m_deleted[static_cast<size_t>(m_position)] = true;
        m_batchRows.push_back(static_cast<size_t>(m_position));
    }

    void TestRowTable::OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                                       const std::vector<vireo_uint16>& in_columns)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("OnStartDMLBatch");
        std::string columns;
        for (vireo_uint16 column : in_columns)
        {
            columns += (columns.empty() ? "" : ",") + std::to_string(column);
        }
        Store().m_dmlJournal.push_back(std::string("OnStartDMLBatch(") + DmlTypeName(in_type) + ", " +
                               std::to_string(in_rowCount) + ", [" + columns + "])");
        m_batchColumns = in_columns;
        // Only the list of touched rows starts afresh; the journal goes on growing across batches.
        m_batchRows.clear();
        // In this mode the call also goes to the base class, whose handling of the batch then
        // applies.
        if (ChangedRows::REFUSED == Store().m_changedRows)
        {
            SQLEngine::RURExtSimpleResultSet::OnStartDMLBatch(in_type, in_rowCount, in_columns);
        }
    }

    void TestRowTable::OnStartRowUpdate()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("OnStartRowUpdate");
        Store().m_dmlJournal.push_back("OnStartRowUpdate()");
        m_batchRows.push_back(static_cast<size_t>(m_position));
    }

    void TestRowTable::CheckNullAllowed(vireo_uint16 in_column) const
    {
        // Both are needed: the store's switch and a column declared without NULLs. The switch is
        // read from the store, so it holds for all its cursors alike.
        if (Store().m_refusesNulls && (RUR::RUR_NO_NULLS == m_specs[in_column].m_nullable))
        {
            throw ErrorException(true, DIAG_INTEG_CONSTRAINT_VIOLATION, 0,
                                 vireo_wstring::CreateFromUTF8("Column " + m_specs[in_column].m_name +
                                                               " of table " + m_name + " does not take NULL."));
        }
    }

    bool TestRowTable::IsAppendedHere(size_t in_row) const
    {
        return 0 != m_unfinishedRows.count(in_row);
    }

    void TestRowTable::OnFinishRowUpdate()
    {
        std::function<void(size_t)> hold;
        {
            std::lock_guard<std::recursive_mutex> guard(*m_lock);
            if ((0 <= m_position) && IsAppendedHere(static_cast<size_t>(m_position)))
            {
                // The hook is copied under the lock and called after it is released, so other
                // threads can use the table while the hook waits. Held through the call, the lock
                // would shut them out.
                hold = Store().m_beforeAppendedRowFinishes;
            }
        }
        if (hold)
        {
            hold(static_cast<size_t>(m_position));
        }
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("OnFinishRowUpdate");
        Store().m_dmlJournal.push_back("OnFinishRowUpdate()");
        const bool isAppended = IsAppendedHere(static_cast<size_t>(m_position));
        // An appended row starts with NULL in each cell, so this also finds columns that were
        // never written. Rows that were merely updated skip the loop.
        for (vireo_uint16 column = 0; isAppended && (column < m_specs.size()); ++column)
        {
            if (CurrentCell(column).m_isNull)
            {
                // Left unfinished: the batch's end drops it.
                CheckNullAllowed(column);
            }
        }
        if (isAppended)
        {
            // From here on other cursors can see the row, which is why the NULL check has to come
            // first.
            Store().m_pendingRows.erase(static_cast<size_t>(m_position));
        }
        m_unfinishedRows.erase(static_cast<size_t>(m_position));
        // Returns an interrupted scan to its row; -1 means that no scan was under way.
        if (0 <= m_resumeAt)
        {
            m_position = m_resumeAt;
            m_resumeAt = -1;
        }
    }

    void TestRowTable::OnFinishDMLBatch()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        CheckChangesAccepted("OnFinishDMLBatch");
        Store().m_dmlJournal.push_back("OnFinishDMLBatch()");
        for (size_t row : m_unfinishedRows)
        {
            // Marked as deleted, not removed, since removal would shift the numbers of later rows
            // and break bookmarks.
            Store().m_deleted[row] = true;
            Store().m_pendingRows.erase(row);
        }
        m_unfinishedRows.clear();
    }

    void TestRowTable::OnFinishDMLBatch(Support::AutoPtr<RUR::IResult>& out_result)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        out_result.Reset(nullptr);
        // Each row once, in the order the batch first touched it.
        std::vector<size_t> touched;
        std::unordered_set<size_t> seen;
        // Has to run before OnFinishDMLBatch() below, which empties m_unfinishedRows; afterwards
        // dropped rows could not be told from finished ones. Touched rows 4, 2, 4 become 4, 2.
        for (size_t row : m_batchRows)
        {
            if (!IsAppendedHere(row) && seen.insert(row).second)
            {
                touched.push_back(row);
            }
        }
        OnFinishDMLBatch();
        if ((ChangedRows::RETURNED != Store().m_changedRows) || m_batchColumns.empty())
        {
            return;
        }
        std::vector<TestColumnSpec> specs;
        for (vireo_uint16 column : m_batchColumns)
        {
            specs.push_back(m_specs.at(column));
        }
        std::vector<std::vector<TestCell>> rows;
        // Read after the batch has ended, so the cells show the final values, with the columns in
        // the order the batch named them.
        for (size_t row : touched)
        {
            std::vector<TestCell> cells;
            for (vireo_uint16 column : m_batchColumns)
            {
                cells.push_back(Store().m_rows[row][column]);
            }
            rows.push_back(cells);
        }
        // A read-only table with its own copy of the cells: later changes to the store do not
        // reach it.
        out_result.Reset(new TestRowTable("changed", specs, rows, false));
    }

    std::vector<std::string> TestRowTable::LiveRows() const
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        std::vector<std::string> rows;
        for (size_t r = 0; r < Store().m_rows.size(); ++r)
        {
            // Only deletion is checked, so rows that a cursor is still writing are listed as well.
            // The rows of MakeRowTableT come out as "1|x", "2|y" and "3|-", the dash standing for
            // NULL.
            if (Store().m_deleted[r])
            {
                continue;
            }
            std::string row;
            for (size_t c = 0; c < m_specs.size(); ++c)
            {
                const TestCell& cell = Store().m_rows[r][c];
                const std::string text = cell.m_isNull ? "-"
                                                       : ((NUMBER_CELL == m_kinds[c]) ? std::to_string(cell.m_number)
                                                                                      : cell.m_text);
                row += ((0 == c) ? "" : "|") + text;
            }
            rows.push_back(row);
        }
        return rows;
    }

    bool TestRowTable::IsReadable(size_t in_row) const
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        const TestRowTable& store = Store();
        // The size is tested first, as it guards the access to the deletion mark.
        if ((in_row >= store.m_rows.size()) || store.m_deleted[in_row])
        {
            return false;
        }
        return (0 == store.m_pendingRows.count(in_row)) ||
               IsAppendedHere(in_row);
    }

    void TestRowTable::CreateIndex(const vireo_wstring& in_name, std::vector<SQLEngine::RURExtIndexColumn>& in_columns,
                                   const vireo_wstring& in_type, bool in_isUnique)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        Store().m_dmlJournal.push_back("CreateIndex(" + in_name.GetAsUTF8() + ", " +
                                       std::to_string(in_columns.size()) + " columns, " + in_type.GetAsUTF8() + ", " +
                                       std::to_string(in_isUnique ? 1 : 0) + ")");
        // By name: the columns may be those of a cursor over the store.
        std::vector<std::string> keyColumns;
        std::vector<SQLEngine::ColumnSortOrder> orders;
        for (const SQLEngine::RURExtIndexColumn& column : in_columns)
        {
            vireo_wstring name;
            column.GetName(name);
            keyColumns.push_back(name.GetAsUTF8());
            orders.push_back(column.GetSortOrder());
        }
        // A store's own index: it seeks on every condition kind, NULLs and
        // leading keys included, and leads back to the table's rows.
        TestUseableIndexMetadata& index = Store().AddSeekableIndex(in_name.GetAsUTF8(), keyColumns, orders);
        index.m_unique = in_isUnique;
        index.m_conditionKinds.assign(keyColumns.size(), SQLEngine::RUREXT_COND_NOT_NULL | SQLEngine::RUREXT_COND_RANGE |
                                                             SQLEngine::RUREXT_COND_IN_SET |
                                                             SQLEngine::RUREXT_COND_PREFIX);
        for (vireo_uint16 key = 0; key < keyColumns.size(); ++key)
        {
            index.m_nullSeekColumns.insert(key);
        }
        index.m_partialKeySeek = true;
        index.m_canProduceTableBookmarks = Store().m_hasBookmarks;
    }

    void TestRowTable::DropIndex(const SQLEngine::IIndexMetadata* in_index)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        // A copy of the name, as in_index may be the very object that is removed below.
        const vireo_wstring name = in_index->GetName();
        Store().m_dmlJournal.push_back("DropIndex(" + name.GetAsUTF8() + ")");
        TestRowTable& store = Store();
        for (vireo_uint32 i = 0; i < store.m_indexes.GetIndexCount(); ++i)
        {
            const SQLEngine::IIndexMetadata* index = store.m_indexes.GetIndexMetadata(i);
            if (index->GetName().IsEqual(name, true))
            {
                // The list of bare pointers is cleaned before the metadata is removed from
                // m_indexes, so it does not keep a pointer to a removed entry.
                store.m_useableIndexes.erase(
                    std::remove(store.m_useableIndexes.begin(), store.m_useableIndexes.end(), index),
                    store.m_useableIndexes.end());
                store.m_indexes.RemoveIndexMetadata(i);
                return;
            }
        }
    }

    void TestRowTable::AddUniqueKey(vireo_uint16 in_column)
    {
        AutoVector<SQLEngine::RURExtIndexColumn> columns;
        columns.push_back(
            new SQLEngine::RURExtIndexColumn(m_columns->GetColumn(in_column), SQLEngine::RUREXT_SORT_ASCENDING));
        SQLEngine::RURExtIndexMetadata* key = new SQLEngine::RURExtIndexMetadata(
            vireo_wstring::CreateFromUTF8(m_name + "_key"), SQLEngine::RUREXT_INDEX_OTHER, columns);
        AutoPtr<SQLEngine::IIndexMetadata> owned(key);
        key->SetUnique(true);
        m_indexes.AddIndexMetadata(owned);
        // Remembered so that Clone can build the key again. It is not put into m_useableIndexes,
        // so OpenIndex leaves it to the base class.
        m_uniqueKeys.push_back(in_column);
    }

    TestUseableIndexMetadata& TestRowTable::AddUseableIndex(const std::string& in_name,
                                                            const std::vector<std::string>& in_keyColumns)
    {
        return AddSeekableIndex(
            in_name, in_keyColumns,
            std::vector<SQLEngine::ColumnSortOrder>(in_keyColumns.size(), SQLEngine::RUREXT_SORT_ASCENDING));
    }

    TestUseableIndexMetadata& TestRowTable::AddSeekableIndex(const std::string& in_name,
                                                             const std::vector<std::string>& in_keyColumns,
                                                             const std::vector<SQLEngine::ColumnSortOrder>& in_orders)
    {
        VIREO_ASSERT(in_keyColumns.size() == in_orders.size());
        AutoVector<SQLEngine::RURExtIndexColumn> columns;
        std::vector<vireo_uint16> tableColumns;
        for (size_t key = 0; key < in_keyColumns.size(); ++key)
        {
            size_t found = 0;
            // Finds the table column by exact name. For a table with columns a and b, the keys
            // "b", "a" give the table columns 1, 0.
            while ((found < m_specs.size()) && (in_keyColumns[key] != m_specs[found].m_name))
            {
                ++found;
            }
            VIREO_ASSERT_MSG(found < m_specs.size(), "no column %s", in_keyColumns[key].c_str());
            tableColumns.push_back(static_cast<vireo_uint16>(found));
            columns.push_back(new SQLEngine::RURExtIndexColumn(m_columns->GetColumn(static_cast<vireo_uint16>(found)),
                                                               in_orders[key]));
        }
        TestUseableIndexMetadata* index = new TestUseableIndexMetadata(in_name, columns, tableColumns);
        AutoPtr<SQLEngine::IIndexMetadata> owned(index);
        m_indexes.AddIndexMetadata(owned);
        m_useableIndexes.push_back(index);
        // The caller may go on setting switches through the reference for as long as the index
        // stays in m_indexes.
        return *index;
    }

    AutoPtr<SQLEngine::RURExtIndex> TestRowTable::OpenIndex(const SQLEngine::IUseableIndexMetadata* in_index,
                                                            bool in_flag1, bool in_flag2)
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        // Compares pointers, not names: metadata taken from another cursor is not found here, even
        // if it describes the same index.
        std::vector<TestUseableIndexMetadata*>::const_iterator found =
            std::find(m_useableIndexes.begin(), m_useableIndexes.end(), in_index);
        if (found == m_useableIndexes.end())
        {
            // Not one of ours: the simple store's refusal.
            return SQLEngine::RURExtSimpleResultSet::OpenIndex(in_index, in_flag1, in_flag2);
        }
        TestIndex* index = new TestIndex(*found, *this);
        index->m_tally = m_indexTally;
        index->m_journal = m_indexJournal;
        m_indexJournal->RecordOpen(in_index->GetName().GetAsUTF8(), in_flag1, in_flag2);
        // The list only notes the index; the returned AutoPtr owns it, so an entry may be used
        // only while the caller keeps the index.
        m_openedIndexes->push_back(index);
        return AutoPtr<SQLEngine::RURExtIndex>(index);
    }

    void TestRowTable::DoCloseCursor()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        Store().m_calls.push_back("DoCloseCursor");
        m_position = -1;
        // Forgotten along with the position, or a row finished later would throw a new scan back
        // to the old place.
        m_resumeAt = -1;
    }

    void TestRowTable::DoReset()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        Store().m_calls.push_back("DoReset");
        m_position = -1;
        m_resumeAt = -1;
    }

    size_t TestRowTable::ScanEnd() const
    {
        // Read from the store at each call, so with the switch on the end moves along as rows are
        // added.
        return Store().m_scansSeeAppendedRows ? Store().m_rows.size() : m_scanEnd;
    }

    bool TestRowTable::MoveToNextRow()
    {
        std::lock_guard<std::recursive_mutex> guard(*m_lock);
        if (m_position < 0)
        {
            // Fixes the end when a scan starts. A statement that reads a table and inserts into it
            // thus visits the 3 rows it found and not the ones it adds, which could otherwise keep
            // it running forever.
            m_scanEnd = Store().m_rows.size();
        }
        do
        {
            // Deleted rows and other cursors' unfinished ones are stepped over; the end is tested
            // first, so no row past it is asked about.
            ++m_position;
        } while ((static_cast<size_t>(m_position) < ScanEnd()) && !IsReadable(static_cast<size_t>(m_position)));
        const bool onRow = static_cast<size_t>(m_position) < ScanEnd();
        if (onRow)
        {
            // Counts delivered rows only, not skipped ones, and sums them over all cursors that
            // share the counter.
            ++*m_scannedRows;
        }
        return onRow;
    }

    RowTablePtr MakeRowTableT()
    {
        return RowTablePtr(new TestRowTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                                            { { IntCell(1), TextCell("x") },
                                              { IntCell(2), TextCell("y") },
                                              { IntCell(3), NullCell() } },
                                            false));
    }

    RowTablePtr MakeRowTableU()
    {
        // Made to be joined with MakeRowTableT on a: the value 1 matches twice, 4 has no partner
        // there, and 2 and 3 have none here.
        return RowTablePtr(new TestRowTable("u", { TypedColumn("a", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                                            { { IntCell(1), IntCell(1) },
                                              { IntCell(1), IntCell(2) },
                                              { IntCell(4), IntCell(1) } },
                                            false));
    }

    RowTablePtr MakeRowTableD()
    {
        RowTablePtr d(
            new TestRowTable("d", { TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_VARCHAR) }, {}, true));
        // The key is a description for the engine. Writing does not check it, so two rows with the
        // same k would both be stored.
        d->AddUniqueKey(0);
        return d;
    }
}
}
