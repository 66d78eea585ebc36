#include "support/TestSqlDataEngine/TestGeneratedRelation.h"

#include <sqlext.h>

#include <cstring>
#include <stdexcept>

#include "RUR/IColumn.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // Prime to every row count a test uses that is not its multiple.
        const vireo_uint64 PERMUTATION_MULTIPLIER = 7919;
    }

    TestGeneratedRelation::TestGeneratedRelation(const std::string& in_name,
                                                 const std::vector<TestColumnSpec>& in_columns,
                                                 vireo_uint64 in_rowCount, CellFunction in_cells) :
        m_name(in_name),
        m_specs(in_columns),
        m_columns(MakeTestColumns("", "", in_name, in_columns)),
        m_rowCount(in_rowCount),
        m_cells(std::move(in_cells)),
        m_position(in_rowCount)
    {
    }

    TestGeneratedRelation::~TestGeneratedRelation()
    {
    }

    void TestGeneratedRelation::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestGeneratedRelation::GetNodeType() const
    {
        return SQLEngine::ET_NT_TABLE;
    }

    Support::vireo_wstring TestGeneratedRelation::GetLogString() const
    {
        return Support::vireo_wstring::CreateFromUTF8(m_name);
    }

    vireo_uint32 TestGeneratedRelation::GetChildCount() const
    {
        return 0;
    }

    SQLEngine::ETNode* TestGeneratedRelation::GetChild(vireo_uint32)
    {
        throw std::logic_error(m_name + " has no children");
    }

    void TestGeneratedRelation::Open(const Context& in_context)
    {
        ++m_opens;
        m_lastContext = in_context;
        m_isOpen = true;
        m_started = false;
        m_onRow = false;
        m_position = m_rowCount;
    }

    void TestGeneratedRelation::Close()
    {
        ++m_closes;
        m_isOpen = false;
        m_onRow = false;
    }

    bool TestGeneratedRelation::IsOpen() const
    {
        return m_isOpen;
    }

    void TestGeneratedRelation::Reset()
    {
        ++m_resets;
        m_started = false;
        m_onRow = false;
        m_position = m_rowCount;
    }

    RUR::IColumn* TestGeneratedRelation::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    RUR::IColumns* TestGeneratedRelation::GetColumns()
    {
        return m_columns.get();
    }

    vireo_uint16 TestGeneratedRelation::GetColumnCount()
    {
        return m_columns->GetColumnCount();
    }

    bool TestGeneratedRelation::GetRowCount(vireo_uint64& out_rowCount)
    {
        const TestRowCountAnswer& answer = m_isOpen ? m_countAfterOpen : m_countBeforeOpen;
        if (answer.m_isKnown)
        {
            out_rowCount = answer.m_count;
        }
        return answer.m_isKnown;
    }

    bool TestGeneratedRelation::IsOffsetSupported()
    {
        return false;
    }

    bool TestGeneratedRelation::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        if (!m_isOpen || !m_onRow)
        {
            throw std::logic_error(m_name + ": RetrieveData without a current row");
        }
        const TestCell cell = m_cells(m_position, in_column);
        Support::SqlData& data = *io_request.GetSqlData();
        if (cell.m_isNull)
        {
            data.SetNull(true);
            return false;
        }
        data.SetNull(false);
        if (SQL_INTEGER == m_specs.at(in_column).m_sqlType)
        {
            std::memcpy(data.GetBuffer(), &cell.m_number, sizeof(cell.m_number));
            return false;
        }
        return DeliverTestPiece(cell.m_text.data(), cell.m_text.size(), data, io_request.GetOffset(),
                                io_request.GetMaxSize());
    }

    bool TestGeneratedRelation::MarkCell(vireo_uint16)
    {
        return false;
    }

    bool TestGeneratedRelation::DoMove(const SQLEngine::ETMoveRequest& in_request)
    {
        ++m_moves;
        if (!m_isOpen)
        {
            throw std::logic_error(m_name + ": moved while closed");
        }
        vireo_uint64 target = m_rowCount;
        switch (static_cast<vireo_int32>(in_request.GetDirection()))
        {
            case RUR::RUR_DIR_NEXT:
                target = !m_started ? 0 : (m_onRow ? m_position + 1 : m_rowCount);
                break;
            case RUR::ITemporaryTable::DIR_FIRST:
                target = 0;
                break;
            case RUR::ITemporaryTable::DIR_ABSOLUTE:
                target = (in_request.GetOffset() < 0) ? m_rowCount : static_cast<vireo_uint64>(in_request.GetOffset());
                break;
            default:
                throw std::logic_error(m_name + ": direction not generated");
        }
        m_started = true;
        m_onRow = target < m_rowCount;
        m_position = m_onRow ? target : m_rowCount;
        return m_onRow;
    }

    vireo_uint16 TestGeneratedRelation::GetBookmarkSize()
    {
        return m_bookmarkSize;
    }

    void TestGeneratedRelation::GetBookmark(unsigned char* out_bookmark)
    {
        ++m_getBookmarks;
        if (4 == m_bookmarkSize)
        {
            const vireo_uint32 row = static_cast<vireo_uint32>(m_position);
            std::memcpy(out_bookmark, &row, sizeof(row));
        }
        else if (8 == m_bookmarkSize)
        {
            std::memcpy(out_bookmark, &m_position, sizeof(m_position));
        }
        else
        {
            throw std::logic_error(m_name + ": no bookmarks");
        }
    }

    bool TestGeneratedRelation::GotoBookmark(const unsigned char* in_bookmark)
    {
        ++m_gotoBookmarks;
        vireo_uint64 row = 0;
        if (4 == m_bookmarkSize)
        {
            vireo_uint32 narrow = 0;
            std::memcpy(&narrow, in_bookmark, sizeof(narrow));
            row = narrow;
        }
        else if (8 == m_bookmarkSize)
        {
            std::memcpy(&row, in_bookmark, sizeof(row));
        }
        else
        {
            throw std::logic_error(m_name + ": no bookmarks");
        }
        m_started = true;
        m_onRow = m_isOpen && (row < m_rowCount);
        m_position = m_onRow ? row : m_rowCount;
        return m_onRow;
    }

    TestGeneratedRelation::CellFunction PermutedKeys(vireo_uint64 in_rowCount)
    {
        return [in_rowCount](vireo_uint64 in_row, vireo_uint16 in_column) {
            const vireo_int32 key = static_cast<vireo_int32>((in_row * PERMUTATION_MULTIPLIER) % in_rowCount);
            return (0 == in_column) ? IntCell(key) : TextCell("v" + std::to_string(key));
        };
    }

    std::string GeneratedText(vireo_uint64 in_seed, size_t in_length)
    {
        std::string text(in_length, ' ');
        for (size_t i = 0; i < in_length; ++i)
        {
            text[i] = static_cast<char>('a' + (i * 31 + in_seed * 7 + i / 97) % 26);
        }
        return text;
    }
}
}
