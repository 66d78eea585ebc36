#include "SQLEngine/Executor/ETResultSet.h"

#include <optional>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const RESULT_SET_FILE = "Executor/ETResultSet";
    }

    ETResultSet::ETResultSet(AEQuery* in_aeQuery, bool in_ownsAEQuery, SharedPtr<ETQuery> in_etQuery,
                             ETRowWarnings* in_rowWarnings) :
        m_aeQuery(in_aeQuery),
        m_ownsAEQuery(in_ownsAEQuery),
        m_etQuery(std::move(in_etQuery)),
        m_etRelExpr(nullptr),
        m_isOpen(false),
        m_rowWarnings(in_rowWarnings),
        m_postsRowWarnings(false)
    {
        // The destructor does not run for a failed construction.
        AutoPtr<AEQuery> ownedQuery(in_ownsAEQuery ? in_aeQuery : nullptr);
        VIREO_ASSERT_MSG(nullptr != in_aeQuery, "%s", "in_aeQuery");
        VIREO_ASSERT_MSG(!m_etQuery.IsNull(), "%s", "!m_etQuery.IsNull()");
        m_selectColumns.Reset(in_aeQuery->CreateResultSetColumns().Relinquish());
        m_etRelExpr = m_etQuery->GetRelationalExpr();
        FindConvertingColumns();
        m_postsRowWarnings = m_etRelExpr->EnableRowWarnings();
        ownedQuery.Relinquish();
    }

    void ETResultSet::FindConvertingColumns()
    {
        const vireo_uint16 count = m_selectColumns->GetColumnCount();
        m_heldValues.resize(count);
        // Under a projection root, the columns whose own value converts or
        // passes on one from below (a derived table's, a join's, a union's
        // column) once a conversion is anywhere below; under any other (a
        // UNION ALL, a TOP, a sort), every column once one is below. Where a
        // value passes is not followed.
        ETProject* project = (ET_NT_PROJECT == m_etRelExpr->GetNodeType()) ? static_cast<ETProject*>(m_etRelExpr)
                                                                           : nullptr;
        ETValueList* values = (nullptr != project) ? project->GetProjectList() : nullptr;
        const bool convertsBelow = HasNode(*((nullptr != project) ? project->GetLeftOperand() : m_etRelExpr),
                                           ET_NT_CONVERT);
        for (vireo_uint16 column = 0; column < count; ++column)
        {
            const SqlTypeMetadata& type = *m_selectColumns->GetColumn(column)->GetMetadata();
            bool converts = convertsBelow;
            if (nullptr != values)
            {
                ETNode* value = (column < values->GetChildCount()) ? values->GetChild(column) : nullptr;
                converts = (nullptr != value) && (HasNode(*value, ET_NT_CONVERT) ||
                                                  (convertsBelow && HasNode(*value, ET_NT_COLUMN_REF)));
            }
            if (converts && ETRelationalRetriever::IsHeldWhole(type))
            {
                m_heldValues[column].Reset(new DataRequest(type, true));
            }
        }
    }

    bool ETResultSet::HasNode(ETNode& in_node, ETNodeType in_type)
    {
        if (in_type == in_node.GetNodeType())
        {
            return true;
        }
        for (vireo_uint32 child = 0; child < in_node.GetChildCount(); ++child)
        {
            if (HasNode(*in_node.GetChild(child), in_type))
            {
                return true;
            }
        }
        return false;
    }

    ETResultSet::~ETResultSet()
    {
        if (m_ownsAEQuery)
        {
            delete m_aeQuery;
        }
        m_selectColumns.Reset(nullptr);
        m_etQuery = SharedPtr<ETQuery>();
    }

    void ETResultSet::CloseCursor()
    {
        ETMemoryManager* memManager = m_etQuery->GetMemoryManager();
        try
        {
            m_etRelExpr->Close();
        }
        catch (...)
        {
            memManager->Free();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        m_isOpen = false;
        memManager->Free();
    }

    bool ETResultSet::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                   vireo_int32 in_maxSize)
    {
        VIREO_ASSERT_MSG(nullptr != m_etRelExpr, "%s", "m_etRelExpr");
        VIREO_ASSERT_MSG(nullptr != io_data, "%s", "io_data");
        if ((in_column < m_heldValues.size()) && !m_heldValues[in_column].IsNull())
        {
            return ETRelationalRetriever::DeliverPart(*m_heldValues[in_column]->GetSqlData(), *io_data, in_offset,
                                                      in_maxSize);
        }
        DataRequest request(*io_data);
        request.SetOffset(in_offset);
        request.SetMaxSize(in_maxSize);
        return m_etRelExpr->RetrieveData(in_column, request);
    }

    void ETResultSet::MarkCell(vireo_uint16 in_column)
    {
        m_etRelExpr->MarkCell(in_column);
    }

    RUR::ResultType ETResultSet::GetResultType()
    {
        return RUR::RESULT_SET;
    }

    bool ETResultSet::HasRowCount()
    {
        vireo_uint64 rowCount = 0;
        return m_etRelExpr->GetRowCount(rowCount);
    }

    bool ETResultSet::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_etRelExpr->GetRowCount(out_rowCount);
    }

    RUR::IColumns* ETResultSet::GetSelectColumns()
    {
        return m_selectColumns.Get();
    }

    void ETResultSet::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        ETMemoryManager* memManager = m_etQuery->GetMemoryManager();
        memManager->Allocate();
        ETRelationalExpr::Context context;
        context.SetCursorType(in_cursorType);
        try
        {
            std::optional<ETRowWarnings::Capture> execution;
            if (nullptr != m_rowWarnings)
            {
                execution.emplace(*m_rowWarnings);
            }
            m_etRelExpr->Open(context);
            if (execution)
            {
                execution->PostOnce();
            }
        }
        catch (...)
        {
            memManager->Free();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        m_isOpen = true;
    }

    bool ETResultSet::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        if (!m_isOpen)
        {
            SE_THROW_INVALID_OPR("Move", RESULT_SET_FILE);
        }
        if (RUR::RUR_DIR_NEXT != in_direction)
        {
            ThrowRURExtRefusal(L"ResultSetTraverseDirNotSupported", static_cast<vireo_int64>(in_direction));
        }
        std::optional<ETRowWarnings::Capture> fetch;
        if (nullptr != m_rowWarnings)
        {
            fetch.emplace(*m_rowWarnings);
        }
        const bool hasRow = MoveToRow(in_offset);
        if (fetch)
        {
            fetch->PostOnce();
        }
        return hasRow;
    }

    bool ETResultSet::MoveToRow(vireo_int32 in_offset)
    {
        // The root's own move, with its listeners told as Move tells those
        // of the inputs below, so that caches over the last row's values go.
        const bool hasRow = m_etRelExpr->DoMove(ETMoveRequest(RUR::RUR_DIR_NEXT, in_offset));
        m_etRelExpr->NotifyCacheInvalidationListeners();
        if (!hasRow)
        {
            return false;
        }
        for (vireo_uint16 column = 0; column < m_heldValues.size(); ++column)
        {
            DataRequest* held = m_heldValues[column].Get();
            if (nullptr != held)
            {
                ETRelationalRetriever::ReadWhole(*m_etRelExpr, column, *held);
            }
        }
        if (m_postsRowWarnings)
        {
            m_etRelExpr->PostRowWarnings();
        }
        return true;
    }

    const RUR::ExecutedSQLInfo& ETResultSet::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::SELECT_CURSOR;
    }

    ETResultSet* ETResultSet::GetAsResultSet()
    {
        return this;
    }
}
}
