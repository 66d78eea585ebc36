#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const INDEX_FILE = "ETree/Relational/ETIndex";
    }

    ETIndex::ETIndex(SharedPtr<RURExtResultSet> in_table, AutoPtr<RURExtIndex> in_index,
                     AutoPtr<ETSeekConditionGenerator> in_generator, bool in_isOuterJoinExpr) :
        m_isOpen(false),
        m_isSeeked(false),
        m_isOuterJoin(in_isOuterJoinExpr),
        m_hasRow(false),
        m_noRows(false),
        m_table(in_table),
        m_index(in_index),
        m_generator(in_generator)
    {
        VIREO_ASSERT_MSG(!m_table.IsNull(), "%s", "!m_table.IsNull()");
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        m_columnMap.assign(m_table->GetSelectColumns()->GetColumnCount(), SE_INVALID_COLUMN_NUMBER);
        const IUseableIndexMetadata* metadata = m_index->GetIndexMetadata();
        VIREO_ASSERT_MSG(metadata, "%s", "metadata");
        for (auto it = metadata->GetColumnMap().begin(); it != metadata->GetColumnMap().end(); ++it)
        {
            VIREO_ASSERT_MSG(it->first < m_columnMap.size(), "%s", "it->first < m_columnMap.size()");
            VIREO_ASSERT_MSG(SE_INVALID_COLUMN_NUMBER != it->second, "%s", "SE_INVALID_COLUMN_NUMBER != it->second");
            m_columnMap[it->first] = it->second;
        }
    }

    ETIndex::~ETIndex()
    {
    }

    void ETIndex::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitIndex(this);
    }

    ETNodeType ETIndex::GetNodeType() const
    {
        return ET_NT_INDEX;
    }

    vireo_uint32 ETIndex::GetChildCount() const
    {
        return m_generator.IsNull() ? 0 : 1;
    }

    ETNode* ETIndex::GetChild(vireo_uint32 in_index)
    {
        if ((0 != in_index) || m_generator.IsNull())
        {
            SE_THROW_INVALID_ARG(INDEX_FILE);
        }
        return m_generator.Get();
    }

    vireo_wstring ETIndex::GetLogString() const
    {
        return L"ETIndex";
    }

    void ETIndex::Open(const Context& in_context)
    {
        if (RUR::RUR_FORWARD_ONLY != in_context.GetCursorType())
        {
            SE_THROW_INVALID_ARG(INDEX_FILE);
        }
        m_index->Open();
        if (!m_generator.IsNull())
        {
            m_generator->Open();
        }
        m_isOpen = true;
    }

    void ETIndex::Close()
    {
        m_index->Close();
        if (!m_generator.IsNull())
        {
            m_generator->Close();
        }
        m_table->CloseCursor();
        m_isOpen = false;
        m_isSeeked = false;
        m_hasRow = false;
    }

    bool ETIndex::IsOpen() const
    {
        return m_isOpen;
    }

    void ETIndex::Reset()
    {
        SeekAndReset();
    }

    bool ETIndex::DoMove(const ETMoveRequest& in_request)
    {
        if (RUR::RUR_DIR_NEXT != in_request.GetDirection())
        {
            SE_THROW_INVALID_ARG(INDEX_FILE);
        }
        return MoveToNextRow();
    }

    RUR::IColumns* ETIndex::GetColumns()
    {
        VIREO_ASSERT_MSG(!m_table.IsNull(), "%s", "!m_table.IsNull()");
        return m_table->GetSelectColumns();
    }

    vireo_uint16 ETIndex::GetColumnCount()
    {
        return GetColumns()->GetColumnCount();
    }

    RUR::IColumn* ETIndex::GetColumn(vireo_uint16 in_column)
    {
        if (in_column >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(INDEX_FILE);
        }
        return GetColumns()->GetColumn(in_column);
    }

    bool ETIndex::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_table->GetDataNeeded(in_column);
    }

    bool ETIndex::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETIndex::IsOffsetSupported()
    {
        return false;
    }

    bool ETIndex::MarkCell(vireo_uint16)
    {
        return false;
    }

    bool ETIndex::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT_MSG(io_request.GetSqlData(), "%s", "io_dataRequest.GetSqlData()");
        const vireo_uint16 indexColumn = GetMappedColumnIndex(in_column);
        if (m_isOuterJoin && !m_hasRow)
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        return m_index->RetrieveData(indexColumn, io_request.GetSqlData(), io_request.GetOffset(),
                                     io_request.GetMaxSize());
    }

    vireo_uint16 ETIndex::GetMappedColumnIndex(vireo_uint16 in_columnIndex) const
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        VIREO_ASSERT_MSG(in_columnIndex < m_columnMap.size(), "%s", "in_columnIndex < m_columnMap.size()");
        const vireo_uint16 mappedColumn = m_columnMap[in_columnIndex];
        VIREO_ASSERT_MSG(SE_INVALID_COLUMN_NUMBER != mappedColumn, "%s", "SE_INVALID_COLUMN_NUMBER != mappedColumn");
        return mappedColumn;
    }

    void ETIndex::AppendRow()
    {
        SE_THROW_INVALID_OPR("AppendRow", INDEX_FILE);
    }

    void ETIndex::DeleteRow()
    {
        GetIndex()->DeleteRow();
    }

    AutoPtr<RUR::IResult> ETIndex::OnFinishDMLBatch()
    {
        AutoPtr<RUR::IResult> result;
        GetIndex()->OnFinishDMLBatch(result);
        return result;
    }

    void ETIndex::OnFinishRowUpdate()
    {
        GetIndex()->OnFinishRowUpdate();
    }

    void ETIndex::OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount, const std::vector<vireo_uint16>& in_columns)
    {
        GetIndex()->OnStartDMLBatch(in_type, in_rowCount, in_columns);
    }

    void ETIndex::OnStartRowUpdate()
    {
        GetIndex()->OnStartRowUpdate();
    }

    bool ETIndex::WriteData(vireo_uint16 in_column, SqlData* in_data, vireo_int32 in_offset, bool in_isDefault)
    {
        return GetIndex()->WriteData(GetMappedColumnIndex(in_column), in_data, in_offset, in_isDefault);
    }

    vireo_uint16 ETIndex::GetBookmarkSize()
    {
        return 0;
    }

    void ETIndex::GetBookmark(unsigned char*)
    {
        SE_THROW_INVALID_OPR("GetBookmark", INDEX_FILE);
    }

    bool ETIndex::GotoBookmark(const unsigned char*)
    {
        SE_THROW_INVALID_OPR("GotoBookmark", INDEX_FILE);
    }

    RURExtIndex* ETIndex::GetIndex() const
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        return m_index.Get();
    }

    bool ETIndex::Seek()
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        if (m_generator.IsNull())
        {
            m_index->Seek(nullptr);
            return false;
        }
        switch (m_generator->GenerateSeekCondition())
        {
            case ET_SEEK_CONDITION_CHANGED:
                m_noRows = false;
                m_index->Seek(&m_generator->GetGeneratedSeekCondition());
                return true;
            case ET_SEEK_CONDITION_UNCHANGED:
                if (m_isSeeked)
                {
                    if (m_noRows)
                    {
                        // Still nothing to match: the index is not asked.
                        return false;
                    }
                    m_index->Reset();
                    return false;
                }
                m_noRows = false;
                m_index->Seek(&m_generator->GetGeneratedSeekCondition());
                return true;
            case ET_SEEK_CONDITION_NO_MATCH:
            {
                const bool entered = !m_noRows;
                m_noRows = true;
                return entered;
            }
            default:
                SE_THROW_INVALID_OPR("Seek", INDEX_FILE);
        }
    }

    bool ETIndex::SeekAndReset()
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        if (!m_generator.IsNull())
        {
            m_generator->Reset();
            return Seek();
        }
        m_index->Reset();
        return false;
    }

    bool ETIndex::MoveToNextRow()
    {
        VIREO_ASSERT_MSG(!m_index.IsNull(), "%s", "!m_index.IsNull()");
        if (!m_isSeeked)
        {
            Seek();
            m_isSeeked = true;
        }
        m_hasRow = m_noRows ? false : m_index->MoveToNextRow();
        NotifyCacheInvalidationListeners();
        return m_hasRow;
    }
}
}
